/*
 * Routes its template build through BuildMenuDialog, which itself calls the DU3Dialog build and
 * then colours the buttons.
 */
#include "game/dialogs/InfoDialog.h"

#include "game/dialogs/DialogButtonColours.h"

namespace Kite {

InfoDialog::InfoDialog(int id, DialogOwner* owner) : DU3Dialog(id, owner, false) {}

InfoDialog::~InfoDialog() = default;

void InfoDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    BuildMenuDialog(*this, dialogTemplate);
}

} // namespace Kite
