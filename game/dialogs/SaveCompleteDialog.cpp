/*
 * Asks the game to quit on button 0, then hands whichever button it was to the base handling.
 */
#include "game/dialogs/SaveCompleteDialog.h"

#include "game/app/GameApp.h"

namespace Kite {

SaveCompleteDialog::SaveCompleteDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

SaveCompleteDialog::~SaveCompleteDialog() = default;

void SaveCompleteDialog::OnButtonReleased(int id)
{
    if (id == 0 && gGameApp != nullptr)
        gGameApp->QuitNow();
    DU3Dialog::OnButtonReleased(id);
}

} // namespace Kite
