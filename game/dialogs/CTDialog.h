#pragma once

#include "game/dialogs/CustomerToolSettings.h"
#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The level screen's customer-tool dialog ("CTDialog0"): one edit field per setting of the
// customer tool, shown with the sub-level's values; button 0 makes the day, button 1 closes.
class CTDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1;
    static constexpr int kMakeDayButton = 0;
    static constexpr int kCancelButton = 1;
    // The edit fields, in the template's order.
    enum Field
    {
        kGoal,
        kSuperGoal,
        kSeconds,
        kMaxLayers,
        kZozuOnlyPercent,
        kDrinkOnlyPercent,
        kDoublePercent,
        kDifficultyIds,
        kCustomerIds,
        kFieldCount
    };

    explicit CTDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

    // Writes the settings into the fields; a field the template lacks is passed over.
    void ShowSettings(const CustomerToolSettings& settings);
    // The settings as the fields read now: numbers as the C library reads them (an empty field
    // is 0), id lists cut at commas; a field the template lacks keeps the value of `shown`.
    CustomerToolSettings ReadSettings(const CustomerToolSettings& shown);

private:
    void SetField(int field, const std::string& text);
    // The field's text; false when the template has no such field.
    bool GetField(int field, std::string& text);
};

} // namespace Kite
