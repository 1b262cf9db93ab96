/*
 * Runs the inherited template build and then passes ApplySubLevelText the SubLevel member for the
 * failure text.
 */
#include "game/dialogs/LoseDialog.h"

#include "game/app/SubLevel.h"

namespace Kite {

LoseDialog::LoseDialog(DialogOwner* owner) : TamselDialog(kId, owner, false) {}

LoseDialog::~LoseDialog() = default;

void LoseDialog::OnDetachedFromManager(WidgetManager* manager)
{
    // The inherited detach handling is not called from here.
    DetachControlsOnly(manager);
}

void LoseDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    TamselDialog::BuildFromTemplate(dialogTemplate);
    ApplySubLevelText(&SubLevel::FailureText);
}

} // namespace Kite
