/*
 * Opens a confirmation dialog and raises it above the application's other widgets.
 */
#include "game/dialogs/ConfirmDialog.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"

namespace Kite {

void ShowInFront(DU3Dialog& dialog)
{
    // The qualified call bypasses virtual dispatch; otherwise ConfirmDialog::Show would call
    // itself without end.
    dialog.DU3Dialog::Show();
    if (gApplication != nullptr && gApplication->GetWidgetManager() != nullptr)
        gApplication->GetWidgetManager()->BringToFront(&dialog);
}

ConfirmDialog::ConfirmDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::Show()
{
    ShowInFront(*this);
}

} // namespace Kite
