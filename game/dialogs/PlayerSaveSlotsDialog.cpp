/*
 * Routes a button to a save, to the owner's question about an occupied slot, or past saving
 * altogether. The chosen slot is parked in the player, and SaveIntoSelectedSlot takes it from
 * there, whether called here for a free slot or later by the owner. That method first gathers
 * equipment, progress and the scene's state into the profile, then writes the slot and after it
 * the save file. Success is reported only when both writes worked.
 */
#include "game/dialogs/PlayerSaveSlotsDialog.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/EquipmentSeam.h"
#include "game/app/GameApp.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/DialogOwner.h"
#include "game/dialogs/SlotButtonCaptions.h"

namespace Kite {

namespace {

constexpr int kLastSlotButton = 7;

void QuitNow()
{
    if (gGameApp != nullptr)
        gGameApp->QuitNow();
}

} // namespace

PlayerSaveSlotsDialog::PlayerSaveSlotsDialog(DialogOwner* owner, bool quitAfterSave,
                                             bool fromSubLevelEnd, bool subLevelWon)
    : DU3Dialog(kId, owner, true), mQuitAfterSave(quitAfterSave), mFromSubLevelEnd(fromSubLevelEnd),
      mPackSlots(LevelManager::Instance()->mGameMode == kGameModeExpPack), mSubLevelWon(subLevelWon)
{
}

PlayerSaveSlotsDialog::~PlayerSaveSlotsDialog() = default;

void PlayerSaveSlotsDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    BuildMenuDialog(*this, dialogTemplate);
}

void PlayerSaveSlotsDialog::Update()
{
    UpdateSlotDialog(*this, mInitialised, mPackSlots);
}

void PlayerSaveSlotsDialog::OnButtonReleased(int id)
{
    if (id == kGoOnButton) {
        if (mQuitAfterSave)
            QuitNow();
        DU3Dialog::OnButtonReleased(id);
        return;
    }
    // Any other number outside 0 to 7, such as 8, goes to the base handling without touching a
    // save.
    if (id < 0 || id > kLastSlotButton) {
        DU3Dialog::OnButtonReleased(id);
        return;
    }
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr) {
        Close();
        return;
    }
    // Set before the slot is tested, because both the save below and the owner's later call read
    // the choice from the player.
    player->SetSelectedSlot(id);
    // HasSlot looks in the list of the running game's mode.
    if (player->HasSlot(id)) {
        DU3Dialog::OnButtonReleased(id);
        return;
    }
    if (SaveIntoSelectedSlot())
        FinishQuit();
}

bool PlayerSaveSlotsDialog::FinishQuit()
{
    if (!mQuitAfterSave)
        return false;
    DialogOwner* screen = mOwner != nullptr ? mOwner : CurrentDialogOwner();
    if (screen != nullptr)
        screen->ShowSaveCompleteDialog();
    else
        QuitNow();
    return true;
}

bool PlayerSaveSlotsDialog::IsQuitAfterSave()
{
    return mQuitAfterSave;
}

bool PlayerSaveSlotsDialog::IsFromSubLevelEnd()
{
    return mFromSubLevelEnd;
}

bool PlayerSaveSlotsDialog::IsSubLevelWon()
{
    return mSubLevelWon;
}

bool PlayerSaveSlotsDialog::SaveIntoSelectedSlot()
{
    PlayerManager* players = PlayerManager::Instance();
    Player* player = players->GetCurrentPlayer();
    if (player == nullptr) {
        Close();
        return false;
    }
    // The game mode is read afresh at every use: moving on to the next day can change it.
    LevelManager* levels = LevelManager::Instance();
    // Copied out first, since the next line clears the selection; from here on only this copy
    // names the slot.
    const int slot = player->GetSelectedSlot();
    player->ClearSelectedSlot();
    player->gameMode = LevelManager::GetModeName(levels->mGameMode);

    // A day that was won counts as finished even when the program quits after saving. Quitting in
    // the middle of a day (quit true, end false) leaves the fridge cakes unstored.
    const bool wonDayEnded = mFromSubLevelEnd && mSubLevelWon;
    if (!mQuitAfterSave || wonDayEnded)
        levels->Equipment().StoreFridgeCakes();
    switch (levels->mGameMode) {
    case kGameModeStandaloneMiniGame:
        if (mSubLevelWon)
            levels->GoToNextSubLevel(kGameModeStandaloneMiniGame);
        break;
    case kGameModeMiniGame:
        if (mSubLevelWon)
            AddUniqueToIntListMap(*player->finishedMiniGames, levels->GetCurrentLevelId(),
                                  levels->GetCurrentSubLevelNumber());
        if (mOwner != nullptr && mOwner->KeepsGameState())
            mOwner->StoreGameState();
        break;
    default:
        // Saving without quitting or a day's end moves on, and so does a won day. A lost day (quit
        // false, end true, won false) and a quit in mid-day stay where they are, so the save names
        // the same day again.
        if ((!mQuitAfterSave && !mFromSubLevelEnd) || wonDayEnded)
            levels->GoToNextSubLevel(levels->mGameMode == kGameModeExpPack ? kGameModeExpPack
                                                                           : kGameModeCareer);
        break;
    }
    // The current scene stores its day too, also when it is the owner stored above: storing
    // sets the profile's values, it adds nothing.
    if (DialogOwner* scene = CurrentDayScene())
        scene->StoreGameState();
    // Runs after the move to the next day and after the scene has stored its state, so that both
    // are in place when the game is gathered.
    players->SaveCurrentGame();
    if (levels->mGameMode == kGameModeCareer) {
        // Read after the possible move above, so the profile gets the day to be played next and
        // not the one just won.
        player->SetCurrentLevel(levels->GetCurrentLevelId());
        player->currentSubLevel = levels->GetCurrentSubLevelNumber();
    }
    // Written a second time because moving on can have changed the mode since the first
    // assignment.
    player->gameMode = LevelManager::GetModeName(levels->mGameMode);

    // A slot of -1 (none selected) becomes a number above 8 and is refused.
    bool saved = player->SaveToSlot(static_cast<unsigned>(slot));
    // The save file is attempted only once the slot is written, and its result replaces the
    // slot's, so a failure of either ends in the report below.
    if (saved) {
        player->AddLevelToHistory(player->GetCurrentLevel());
        saved = players->Save();
    }
    if (!saved) {
        ReportSaveFailure();
        return false;
    }
    if (!mQuitAfterSave) {
        // The base version is called by name: this class's own handler would take the number as a
        // new slot choice and start over.
        DU3Dialog::OnButtonReleased(slot);
        return true;
    }
    if (mOwner != nullptr && mOwner->KeepsGameState())
        mOwner->ShowSaveCompleteDialog();
    else if (DialogOwner* scene = CurrentDayScene())
        scene->ShowSaveCompleteDialog();
    else
        QuitNow();
    return true;
}

void PlayerSaveSlotsDialog::ReportSaveFailure()
{
    // Without an application object the message is left out, but the dialog is still closed.
    if (gApplication != nullptr)
        gApplication->MsgBox(TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED"),
                             gApplication->mProductName, MB_OK | MB_ICONERROR);
    // The screen that opened the dialog forgets it as it closes it; without one it closes
    // itself.
    if (mOwner != nullptr)
        mOwner->ClosePlayerSaveSlotsDialog();
    if (!mZoomingOut)
        Close();
}

} // namespace Kite
