// The end of a belt game: the answers of its win and lose dialogs, which the two games share.
#include "game/minigames/ZozuConveyor.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevelStorage.h"
#include "game/dialogs/DU3Dialog.h"

namespace Kite {

namespace {

// Turns the buttons of a belt game's round dialogs into saves, further dialogs or a fade to
// another screen. The game passes in its own screen kind and won flag, so one set of answers
// serves either game. Progress is stored before the fade or the question that may lead away from
// the screen.
constexpr int kFadeStyle = 6;

} // namespace

bool ZozuConveyor::AnswerWinDialog(int buttonId, bool Player::*wonFlag, int ownKind,
                                   bool resultShown)
{
    SoundCommand("STOP,SOUND_CONVEYOR");
    CloseWinDialog();
    PlayerManager* players = PlayerManager::Instance();
    Player* player = players->GetCurrentPlayer();
    // The win is recorded before the switch, so it is kept even when the player goes to the save
    // slots or the main menu instead of continuing. Button 3 skips this.
    if (buttonId >= 0 && buttonId <= 2 && player != nullptr) {
        player->*wonFlag = true;
        players->Save();
    }
    LevelManager* levels = LevelManager::Instance();
    switch (buttonId) {
    case 0: {
        bool toMainMenu = false;
        if (player != nullptr) {
            if (levels->mGameMode == kGameModeStandaloneMiniGame) {
                // A false answer means there is no further day to go to, so the fade leads to the
                // main menu with the high scores requested.
                if (!levels->GoToNextSubLevel(kGameModeStandaloneMiniGame)) {
                    players->SetShowHighScores(true);
                    toMainMenu = true;
                }
            } else {
                // The storage is made on first use, since the next call dereferences it.
                if (player->finishedMiniGames == nullptr)
                    player->finishedMiniGames = std::make_shared<SubLevelStorage>();
                AddUniqueToIntListMap(*player->finishedMiniGames, levels->GetCurrentLevelId(),
                                      levels->GetCurrentSubLevelNumber());
            }
            // The game's state is stored first, so that the save below includes it.
            StoreGameState();
            players->SaveCurrentGame();
        }
        // This runs without a current player too: nothing is booked or saved then, and the fade
        // goes to the next screen in the flow.
        StartFadeOut(kFadeStyle, toMainMenu ? kScreenMainMenu : kScreenNextInFlow, nullptr);
        return true;
    }
    case 1:
        ShowPlayerSaveSlotsDialog(false, false, resultShown);
        return true;
    case 2:
        ShowConfirmDialog(CONFIRM_MAIN_MENU_ID);
        return true;
    case 3:
        StartFadeOut(kFadeStyle, ownKind, nullptr);
        return true;
    default:
        return false;
    }
}

void ZozuConveyor::AnswerLoseDialog(int buttonId, int ownKind)
{
    SoundCommand("STOP,SOUND_CONVEYOR");
    if (DU3Dialog* dialog = mLoseDialog.Get(); dialog != nullptr && gApplication != nullptr)
        gApplication->CloseDialogWidget(dialog);
    // The handle is cleared even when there was no dialog to close; while it is set, BeltMayMove
    // holds the belt still.
    mLoseDialog.Reset();
    if (buttonId == 0)
        StartFadeOut(kFadeStyle, ownKind, nullptr);
    else if (buttonId == 1)
        ShowConfirmDialog(CONFIRM_MAIN_MENU_ID);
}

void ZozuConveyor::AnswerRoundDialog(int dialogId, int buttonId, int ownKind)
{
    switch (dialogId) {
    case LOSE_DIALOG_ID:
        // The lose dialog is answered completely here and returns, so the base's handler does not
        // see it.
        AnswerLoseDialog(buttonId, ownKind);
        return;
    case START_DIALOG_ID:
        SoundCommand("PLAY,SOUND_CONVEYOR");
        break;
    case CONFIRM_RESTART_ID:
        if (buttonId == 0)
            StartFadeOut(kFadeStyle, ownKind, nullptr);
        break;
    case CONFIRM_MAIN_MENU_ID:
        if (buttonId == 0) {
            PlayerManager::Instance()->SaveCurrentGame();
            ShowSaveAndExitDialog(true, mLevelWon, false);
            CloseMenuDialog();
        }
        break;
    default:
        break;
    }
    // The qualified name bypasses virtual dispatch: a game's own OnDialogButton may call this
    // method without being entered again.
    ZozuConveyor::OnDialogButton(dialogId, buttonId);
}

} // namespace Kite
