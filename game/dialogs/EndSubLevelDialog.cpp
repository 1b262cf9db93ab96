/*
 * Fills the dialog by running the inherited template build and then passing ApplySubLevelText the
 * SubLevel member for the success text.
 */
#include "game/dialogs/EndSubLevelDialog.h"

#include "game/app/SubLevel.h"

namespace Kite {

EndSubLevelDialog::EndSubLevelDialog(DialogOwner* owner) : TamselDialog(kId, owner, false) {}

EndSubLevelDialog::~EndSubLevelDialog() = default;

void EndSubLevelDialog::OnDetachedFromManager(WidgetManager* manager)
{
    // The inherited detach handling is not called from here.
    DetachControlsOnly(manager);
}

void EndSubLevelDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    TamselDialog::BuildFromTemplate(dialogTemplate);
    ApplySubLevelText(&SubLevel::SuccessText);
}

} // namespace Kite
