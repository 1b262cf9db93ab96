// The game screen's answers to its dialogs: the start of the day, the won day's next day,
// save, main menu and replay, the lost day's retry, the restart and main-menu questions and
// the yes/no question. The rest, and what these pass on, the scene answers.
#include "game/shopfloor/GameScreen.h"

#include "game/app/EquipmentSeam.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/dialogs/CTDialog.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

namespace {

constexpr int kFadeOutStyle = 6;
constexpr int kYesButton = 0;
constexpr int kNoButton = 1;

// The won day's buttons.
constexpr int kWinNext = 0;
constexpr int kWinSave = 1;
constexpr int kWinMainMenu = 2;
constexpr int kWinReplay = 3;
// The lost day's buttons.
constexpr int kLoseRetry = 0;
constexpr int kLoseMainMenu = 1;
// The levels whose first day tells of their special upgrade.
constexpr int kFirstUpgradeLevel = 0;
constexpr int kLastUpgradeLevel = 5;

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

// The effects of the day that the next screen must not inherit.
void ClearDayEffects()
{
    // These flags live in the global managers rather than in the screen, so closing the screen
    // would not reset them.
    if (gEquipmentManager != nullptr)
        gEquipmentManager->sugarRush = false;
    if (gCustomerManager != nullptr) {
        gCustomerManager->mPatienceFrozen = false;
        gCustomerManager->mMenusAtArrival = false;
    }
}

// The fridge as the profile kept it, for a day played again.
void RestoreProfileFridge()
{
    if (Player* player = CurrentPlayer())
        player->RestoreFridgeCakes();
}

} // namespace

// A case that breaks also hands the answer on to the scene; a case that returns has dealt with it
// completely. The start dialog and the two confirm questions break, whichever button was pressed.
void GameScreen::OnDialogButton(int dialogId, int buttonId)
{
    // The scene is not asked either, since this return comes before the call at the end.
    if (mTutorial)
        return;
    switch (dialogId) {
    case START_DIALOG_ID: {
        Player* player = CurrentPlayer();
        const int levelId = LevelManager::Instance()->GetCurrentLevelId();
        // Sub-level 0 of level 3 sets the flag; sub-level 1 of level 3, or any day of level 6,
        // does not. While it is set IsDayPaused stays true, so the floor keeps still after the
        // start dialog until the information has had its turn.
        if (player != nullptr && player->currentSubLevel == 0 && levelId >= kFirstUpgradeLevel &&
            levelId <= kLastUpgradeLevel)
            mUpgradeInfoPending = true;
        break;
    }
    case WIN_DIALOG_ID:
        ClearDayEffects();
        // The save comes before the button is looked at, so it happens for each of the four
        // choices.
        if (CurrentPlayer() != nullptr)
            gPlayerManager->Save();
        AnswerWinDialog(buttonId);
        return;
    case LOSE_DIALOG_ID:
        ClearDayEffects();
        // Unlike a restart, a retry also puts the shop state back and leads to the shop screen,
        // not straight into the day.
        if (buttonId == kLoseRetry) {
            if (Player* player = CurrentPlayer()) {
                player->RestoreFridgeCakes();
                player->RestoreShopState();
            }
            StartFadeOut(kFadeOutStyle, kScreenShop, nullptr);
            CloseLoseDialog();
        } else if (buttonId == kLoseMainMenu) {
            // Only asks; a yes comes back through this method as CONFIRM_MAIN_MENU_ID.
            ShowConfirmDialog(CONFIRM_MAIN_MENU_ID);
        }
        return;
    case CONFIRM_RESTART_ID:
        if (buttonId == kYesButton) {
            ClearDayEffects();
            RestoreProfileFridge();
            StartFadeOut(kFadeOutStyle, kScreenGame, nullptr);
        }
        break;
    case CONFIRM_MAIN_MENU_ID:
        if (buttonId == kYesButton) {
            if (gPlayerManager != nullptr)
                gPlayerManager->SaveCurrentGame();
            ShowSaveAndExitDialog(true, mLevelWon, false);
            CloseMenuDialog();
        }
        break;
    case CTDialog::kId:
        // An empty handle gives null here, and the answer is then dropped.
        if (auto* tool = dynamic_cast<CTDialog*>(mCustomerToolDialog.Get())) {
            // The settings are read out of the dialog itself, so this has to come before the close
            // below.
            if (buttonId == CTDialog::kMakeDayButton)
                ApplyCustomerTool(tool->ReadSettings(mCustomerToolShown));
            // Any other button leaves the tool open, and with it the day paused.
            if (buttonId == CTDialog::kMakeDayButton || buttonId == CTDialog::kCancelButton)
                CloseDialog(mCustomerToolDialog);
        }
        return;
    case TEMPLATE_DIALOG_ID:
        if (buttonId == kYesButton) {
            CloseTemplateDialog(TEMPLATE_DIALOG_ID);
            // The heroine's queued actions are dropped before the fade to the main menu begins.
            if (gHeroineManager != nullptr)
                gHeroineManager->ClearActions();
            StartFadeOut(kFadeOutStyle, kScreenMainMenu, nullptr);
        } else if (buttonId == kNoButton) {
            CloseTemplateDialog(TEMPLATE_DIALOG_ID);
        }
        return;
    default:
        break;
    }
    Scene::OnDialogButton(dialogId, buttonId);
}

void GameScreen::AnswerWinDialog(int buttonId)
{
    LevelManager* levels = LevelManager::Instance();
    switch (buttonId) {
    case kWinNext:
        // The finished day's cakes and state are stored before the step to the next sub-level, and
        // the current game is saved only after that step.
        levels->Equipment().StoreFridgeCakes();
        StoreGameState();
        if (Player* player = CurrentPlayer())
            player->ClearGameInProgress();
        levels->GoToNextSubLevel(levels->mGameMode);
        StartFadeOut(kFadeOutStyle, kScreenNextInFlow, nullptr);
        CloseWinDialog();
        if (gPlayerManager != nullptr)
            gPlayerManager->SaveCurrentGame();
        break;
    case kWinSave:
        // Neither this choice nor the main-menu one closes the win dialog here, so the player can
        // still pick another button.
        ShowPlayerSaveSlotsDialog(false, false, false);
        break;
    case kWinMainMenu:
        ShowConfirmDialog(CONFIRM_MAIN_MENU_ID);
        break;
    case kWinReplay:
        // Only the next-day choice stores the day's cakes, so the profile still holds the earlier
        // ones to restore.
        RestoreProfileFridge();
        if (gScreenManager != nullptr)
            gScreenManager->ApplyRequestedLevel(false, false);
        StartFadeOut(kFadeOutStyle, kScreenGame, nullptr);
        CloseWinDialog();
        break;
    default:
        break;
    }
}

} // namespace Kite
