/*
 * Carries out the player's answer itself unless the owner has claimed it, and passes the button to
 * the base handling in either case. When it acts, it goes through the current day scene and not
 * through its owner.
 */
#include "game/dialogs/SaveAndExitDialog.h"

#include "game/app/GameApp.h"
#include "game/dialogs/DialogOwner.h"

namespace Kite {

namespace {

constexpr int kSaveButton = 0;
constexpr int kDontSaveButton = 1;

void QuitNow()
{
    if (gGameApp != nullptr)
        gGameApp->QuitNow();
}

} // namespace

SaveAndExitDialog::SaveAndExitDialog(DialogOwner* owner, bool afterSubLevel, bool subLevelWon,
                                     bool ownerHandles)
    : DU3Dialog(kId, owner, true), mAfterSubLevel(afterSubLevel), mSubLevelWon(subLevelWon),
      mOwnerHandles(ownerHandles)
{
}

SaveAndExitDialog::~SaveAndExitDialog() = default;

void SaveAndExitDialog::OnButtonReleased(int id)
{
    if (!mOwnerHandles) {
        // The removal is deferred: the dialog lives to the end of this call.
        DialogOwner* scene = CurrentDayScene();
        if (scene != nullptr)
            scene->CloseSaveAndExitDialog();
        else
            Remove();
        // After a finished day the slots open with (false, true, won), so saving does not quit;
        // otherwise they open with (true, false, false), which does. Without a scene button 0
        // quits, even after a finished day.
        if (id == kSaveButton) {
            if (scene == nullptr)
                QuitNow();
            else if (mAfterSubLevel)
                scene->ShowPlayerSaveSlotsDialog(false, true, mSubLevelWon);
            else
                scene->ShowPlayerSaveSlotsDialog(true, false, false);
        } else if (id == kDontSaveButton && !mAfterSubLevel) {
            QuitNow();
        }
    }
    DU3Dialog::OnButtonReleased(id);
}

bool SaveAndExitDialog::IsAfterSubLevel()
{
    return mAfterSubLevel;
}

bool SaveAndExitDialog::IsSubLevelWon()
{
    return mSubLevelWon;
}

} // namespace Kite
