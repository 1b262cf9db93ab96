#pragma once

#include "game/dialogs/TamselDialog.h"

namespace Kite {

// The dialog of a won day: the heroine and the day's success text.
class EndSubLevelDialog : public TamselDialog
{
public:
    static constexpr int kId = 2;

    explicit EndSubLevelDialog(DialogOwner* owner);
    ~EndSubLevelDialog() override;

    // Only takes the controls out of the widget tree: the focus stays where it is.
    void OnDetachedFromManager(WidgetManager* manager) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
};

} // namespace Kite
