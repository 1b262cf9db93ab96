/*
 * Finds the dialog owner by casting the current screen, so a screen of another kind gives null, as
 * no screen does.
 */
#include "game/dialogs/DialogOwner.h"

#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"

namespace Kite {

DialogOwner* CurrentDialogOwner()
{
    return dynamic_cast<DialogOwner*>(ScreenManager::Instance()->GetCurrentScreen());
}

DialogOwner* CurrentDayScene()
{
    DialogOwner* current = CurrentDialogOwner();
    return current != nullptr && current->KeepsGameState() ? current : nullptr;
}

} // namespace Kite
