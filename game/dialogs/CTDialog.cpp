/*
 * Carries the customer tool's settings into the dialog's edit fields and back again as text. Both
 * directions pass through one pair of field helpers that check whether the edit exists, so a
 * template with fewer fields still works. Reading starts from a copy of the values last shown and
 * overwrites just what a field supplies.
 */
#include "game/dialogs/CTDialog.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/TextUtils.h"

#include <string>

namespace Kite {

namespace {

// Empty text gives an empty list without reaching the parser.
std::vector<int> ReadIdList(const std::string& text)
{
    return text.empty() ? std::vector<int>() : ParseIntList(text.c_str());
}

} // namespace

void CTDialog::ShowSettings(const CustomerToolSettings& settings)
{
    SetField(kGoal, std::to_string(settings.goal));
    SetField(kSuperGoal, std::to_string(settings.superGoal));
    SetField(kSeconds, std::to_string(settings.seconds));
    SetField(kMaxLayers, std::to_string(settings.maxLayers));
    SetField(kZozuOnlyPercent, std::to_string(settings.zozuOnlyPercent));
    SetField(kDrinkOnlyPercent, std::to_string(settings.drinkOnlyPercent));
    SetField(kDoublePercent, std::to_string(settings.doublePercent));
    SetField(kDifficultyIds, JoinIntList(settings.difficultyIds));
    SetField(kCustomerIds, JoinIntList(settings.customerIds));
}

CustomerToolSettings CTDialog::ReadSettings(const CustomerToolSettings& shown)
{
    CustomerToolSettings settings = shown;
    std::string text;
    // Pairs each numeric field with the member it fills, so one loop reads them all; a new number
    // needs a row here and a line in ShowSettings.
    const struct
    {
        int field;
        int CustomerToolSettings::*value;
    } numbers[] = {
        {kGoal, &CustomerToolSettings::goal},
        {kSuperGoal, &CustomerToolSettings::superGoal},
        {kSeconds, &CustomerToolSettings::seconds},
        {kMaxLayers, &CustomerToolSettings::maxLayers},
        {kZozuOnlyPercent, &CustomerToolSettings::zozuOnlyPercent},
        {kDrinkOnlyPercent, &CustomerToolSettings::drinkOnlyPercent},
        {kDoublePercent, &CustomerToolSettings::doublePercent},
    };
    // The text is used only after GetField succeeds, so a missing field cannot pick up the text of
    // the one before it.
    for (const auto& number : numbers)
        if (GetField(number.field, text))
            settings.*number.value = ReadLeadingInt(text);
    if (GetField(kDifficultyIds, text))
        settings.difficultyIds = ReadIdList(text);
    if (GetField(kCustomerIds, text))
        settings.customerIds = ReadIdList(text);
    return settings;
}

void CTDialog::SetField(int field, const std::string& text)
{
    if (field < GetEditCount() && GetEdit(field) != nullptr)
        GetEdit(field)->SetText(text, true);
}

// On false, `text` keeps its former content.
bool CTDialog::GetField(int field, std::string& text)
{
    if (field >= GetEditCount() || GetEdit(field) == nullptr)
        return false;
    text = GetEdit(field)->mString;
    return true;
}

} // namespace Kite
