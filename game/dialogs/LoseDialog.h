#pragma once

#include "game/dialogs/TamselDialog.h"

namespace Kite {

// The dialog of a lost day: the heroine and the day's failure text.
class LoseDialog : public TamselDialog
{
public:
    static constexpr int kId = 3;

    explicit LoseDialog(DialogOwner* owner);
    ~LoseDialog() override;

    // Only takes the controls out of the widget tree: the focus stays where it is.
    void OnDetachedFromManager(WidgetManager* manager) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
};

} // namespace Kite
