// The dialogs around a shop day: the start, win and lose dialogs, the answers of every dialog
// the scene owns, and the player's choice in the screen's save-slots dialog at the day's end.
#include "game/shopfloor/Scene.h"

#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/EquipmentSeam.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/dialogs/EndSubLevelDialog.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/StartPlayDialog.h"
#include "game/dialogs/UText.h"

#include <string>

namespace Kite {

namespace {

// Builds the dialogs that open and end a shop day from loaded templates, and turns button answers
// into scene actions. An answer arrives in OnDialogButton, which handles it and either stops there
// or passes it on to Screen. The save-slots answers decide the next screen and whether the day
// still has to be moved on here, then end in GoOnAfterSave, which closes the dialog, stores the
// results in the player and saves the game. ShowWinDialog has to run before that, because
// mLevelWon decides what StoreGameState credits.
constexpr int kSaveSlotsId = PlayerSaveSlotsDialog::kId;
constexpr int kFadeOutStyle = 6;
// The last pair written by ShowWinDialog sits at 7 and 8, so nine elements are the least that hold
// all four pairs.
constexpr int kWinTextCount = 9;
// The stand-alone mini-games number their days from 18.
constexpr int kFirstStandaloneDay = 17;

// The save-slots dialog's buttons that are no slot.
constexpr int kReopenWinButton = 8;
constexpr int kGoOnButton = PlayerSaveSlotsDialog::kGoOnButton;

// The pause menu's buttons.
constexpr int kMenuMainMenu = 0;
constexpr int kMenuOptions = 1;
constexpr int kMenuRestart = 2;
constexpr int kMenuBackToGame = 4;
constexpr int kYesButton = 0;
constexpr int kNoButton = 1;

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

// The index is not checked here; SetPair tests the element count before it calls this.
void SetText(DU3Dialog& dialog, int index, const std::string& text)
{
    dialog.GetText(index)->mText = text;
}

// The pair of elements `first` and `first + 1`, when the dialog has both.
void SetPair(DU3Dialog& dialog, int first, const std::string& text)
{
    // Both elements or neither are written: for a pair at 7 the dialog needs at least nine texts,
    // and a shorter one keeps what its template gave it.
    if (dialog.GetTextCount() > first + 1) {
        SetText(dialog, first, text);
        SetText(dialog, first + 1, text);
    }
}

std::string Decimal(int value)
{
    return std::to_string(value);
}

// The day's completed mini-game day, booked once under the current level.
void BookMiniGameDay(Player& player)
{
    LevelManager* levels = LevelManager::Instance();
    // A player without the map books nothing, and the day still goes on.
    if (player.finishedMiniGames != nullptr)
        AddUniqueToIntListMap(*player.finishedMiniGames, levels->GetCurrentLevelId(),
                              levels->GetCurrentSubLevelNumber());
}

} // namespace

void Scene::ShowStartDialog()
{
    // An open start dialog is kept, and without a template none is made. The day then has no start
    // answer to wait for, since mDayBegun is set in CloseStartDialog only when there is a dialog
    // to close.
    if (mStartDialog || mStartTemplate == nullptr)
        return;
    auto* dialog = new StartPlayDialog(this);
    dialog->BuildFromTemplate(*mStartTemplate);
    mStartDialog = DialogHandle(dialog);

    LevelManager* levels = LevelManager::Instance();
    const int subLevel = levels->GetCurrentSubLevelNumber();
    // Sub-levels count from 0 and days from 1, so sub-level 4 shows day 5 and a negative one shows
    // 0. In the stand-alone mode the number is shifted instead: 18 - 17 shows day 1.
    int day = subLevel >= 0 ? subLevel + 1 : 0;
    if (levels->mGameMode == kGameModeStandaloneMiniGame)
        day = subLevel - kFirstStandaloneDay;
    SetPair(*dialog, 3, Decimal(mLevelHud.mGoal));
    SetPair(*dialog, 7, Decimal(mLevelHud.mSuperGoal));
    SetPair(*dialog, 11, Decimal(mLevelHud.mTotalSeconds));
    SetPair(*dialog, 13, Decimal(day));
    dialog->Show();
}

void Scene::ShowWinDialog()
{
    // Set ahead of every early return, because StoreGameState credits a level's money and points
    // only when it was won, whether or not a win dialog could be shown.
    mLevelWon = true;
    Player* player = CurrentPlayer();
    if (player != nullptr)
        player->StoreAutoSave();
    LevelManager* levels = LevelManager::Instance();
    if (levels->mFocusTest && levels->IsFinalSubLevel()) {
        ShowFocusTestDialog();
        return;
    }
    if (mWinDialog || mWinTemplate == nullptr)
        return;
    auto* dialog = new EndSubLevelDialog(this);
    dialog->BuildFromTemplate(*mWinTemplate);
    mWinDialog = DialogHandle(dialog);
    if (dialog->GetTextCount() >= kWinTextCount) {
        TextManager* texts = TextManager::Instance();
        SetPair(*dialog, 1, texts->GetText("ID_TEXT__SUMMARY_POINTS"));
        SetPair(*dialog, 3, texts->GetText("ID_TEXT__SUMMARY_CASH"));
        // The points are a running total: 500 held by the player and 120 earned show 620. They are
        // only added up for display here; the player's own figure is written in StoreGameState.
        SetPair(*dialog, 5, Decimal(mResultEarned + (player != nullptr ? player->points : 0)));
        SetPair(*dialog, 7, Decimal(mResultMoney));
    }
    dialog->Show();
    SoundCommand("PLAY,SOUND_WIN_LEVEL");
}

void Scene::ShowLoseDialog()
{
    if (mLoseDialog || mLoseTemplate == nullptr)
        return;
    auto* dialog = new LoseDialog(this);
    dialog->BuildFromTemplate(*mLoseTemplate);
    mLoseDialog = DialogHandle(dialog);
    dialog->Show();
    SoundCommand("PLAY,SOUND_LOSE_LEVEL");
}

void Scene::TakeFocus()
{
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
}

void Scene::OnDialogButton(int dialogId, int buttonId)
{
    // A case that returns ends the answer here, while one that breaks also hands it to Screen at
    // the bottom.
    switch (dialogId) {
    case START_DIALOG_ID:
        CloseStartDialog();
        TakeFocus();
        return;
    case WIN_DIALOG_ID:
        if (gPlayerManager != nullptr) {
            gPlayerManager->Save();
            // Runs after the save, so the clearing is not part of what that call wrote. Only
            // button 0 clears the game in progress.
            if (Player* player = CurrentPlayer(); player != nullptr && buttonId == 0)
                player->ClearGameInProgress();
        }
        return;
    case LOSE_DIALOG_ID:
        return;
    case MENU_DIALOG_ID:
        CloseMenuDialog();
        // The menu is closed before its successor opens, and the scene takes the focus back only
        // for the button that returns to the game.
        if (buttonId == kMenuMainMenu)
            ShowConfirmDialog(CONFIRM_MAIN_MENU_ID);
        else if (buttonId == kMenuOptions)
            ShowOptionsDialog();
        else if (buttonId == kMenuRestart)
            ShowConfirmDialog(CONFIRM_RESTART_ID);
        else if (buttonId == kMenuBackToGame)
            TakeFocus();
        break;
    case INFO_DIALOG_ID:
        CloseInfoDialog();
        TakeFocus();
        return;
    case OPTIONS_DIALOG_ID:
        CloseOptionsDialog();
        TakeFocus();
        break;
    case CONFIRM_RESTART_ID:
        CloseConfirmDialog();
        if (buttonId == kNoButton)
            ShowMenuDialog();
        break;
    case CONFIRM_MAIN_MENU_ID:
        CloseConfirmDialog();
        // The question can also be asked over a win or lose dialog. A refusal then leaves the
        // player at that dialog instead of opening the pause menu on top of it.
        if (buttonId == kNoButton && !mWinDialog && !mLoseDialog)
            ShowMenuDialog();
        break;
    case CONFIRM_SAVE_OVERWRITE_ID: {
        CloseConfirmDialog();
        auto* slots = dynamic_cast<PlayerSaveSlotsDialog*>(mSharedDialogs[SAVE_SLOTS_DIALOG].Get());
        // Without the save-slots dialog there is no slot to write, so the answer ends here and
        // does not reach Screen.
        if (slots == nullptr)
            return;
        if (buttonId == kYesButton)
            slots->SaveIntoSelectedSlot();
        break;
    }
    case kSaveSlotsId:
        AnswerSaveSlots(buttonId);
        return;
    default:
        break;
    }
    Screen::OnDialogButton(dialogId, buttonId);
}

// The dialog has already stored the fridge's cakes and moved the day on when it saved into a
// slot; only a report above 9 asks the scene to do it.
void Scene::AnswerSaveSlots(int buttonId)
{
    Player* player = CurrentPlayer();
    if (player == nullptr) {
        Screen::ClosePlayerSaveSlotsDialog();
        return;
    }
    auto* slots = dynamic_cast<PlayerSaveSlotsDialog*>(mSharedDialogs[SAVE_SLOTS_DIALOG].Get());
    // The three flags are read while the dialog is still there, as the branches below close it.
    // Without a dialog all are false, which leads to the next screen in the flow.
    const bool first = slots != nullptr && slots->IsQuitAfterSave();
    const bool second = slots != nullptr && slots->IsFromSubLevelEnd();
    const bool third = slots != nullptr && slots->IsSubLevelWon();
    LevelManager* levels = LevelManager::Instance();
    const int mode = levels->mGameMode;

    // The win dialog comes back only for a won level whose save dialog was neither quitting nor
    // opened from the sub-level's end; otherwise this button just closes the slots.
    if (buttonId == kReopenWinButton) {
        if (third && !first && !second)
            ShowWinDialog();
        Screen::ClosePlayerSaveSlotsDialog();
        return;
    }
    // Going on without a slot: no save has moved the day, so it is done here. A stand-alone
    // mini-game with no further day turns to the main menu.
    if (buttonId == kGoOnButton) {
        int target = second ? kScreenMainMenu : kScreenNextInFlow;
        if (mode == kGameModeCareer || mode == kGameModeExpPack) {
            if (!first)
                levels->GoToNextSubLevel(mode);
        } else if (mode == kGameModeStandaloneMiniGame) {
            if (!levels->GoToNextSubLevel(mode))
                target = kScreenMainMenu;
        } else if (mode == kGameModeMiniGame) {
            BookMiniGameDay(*player);
        }
        levels->Equipment().StoreFridgeCakes();
        GoOnAfterSave(target, false);
        return;
    }
    // A taken slot only raises the question. Nothing is stored or moved on until the overwrite
    // answer comes back through OnDialogButton, where yes calls SaveIntoSelectedSlot.
    if (player->SelectedSlotExists(mode == kGameModeExpPack)) {
        ShowConfirmDialog(CONFIRM_SAVE_OVERWRITE_ID);
        return;
    }
    // Stays false for reports that do not move the day here; only a failed step in the stand-alone
    // mode sets it.
    bool noNextDay = false;
    if (buttonId > kGoOnButton) {
        if (mode == kGameModeCareer) {
            levels->Equipment().StoreFridgeCakes();
            levels->GoToNextSubLevel(kGameModeCareer);
        } else if (mode == kGameModeStandaloneMiniGame) {
            noNextDay = !levels->GoToNextSubLevel(kGameModeStandaloneMiniGame);
        } else if (mode == kGameModeMiniGame) {
            BookMiniGameDay(*player);
        }
    }
    if (mode == kGameModeStandaloneMiniGame) {
        const bool locationComplete = ScreenFlow::Instance()->IsLocationComplete;
        if (locationComplete)
            gPlayerManager->SetShowHighScores(true);
        // Either reason ends the stand-alone run at the main menu, ahead of the choice by the
        // dialog's origin below.
        if (noNextDay || locationComplete) {
            GoOnAfterSave(kScreenMainMenu, false);
            return;
        }
    }
    if (second)
        GoOnAfterSave(kScreenMainMenu, true);
    else
        GoOnAfterSave(kScreenNextInFlow, false);
}

void Scene::GoOnAfterSave(int nextScreen, bool fadeLast)
{
    // The fade starts either before the dialog closes or after the scene has the focus again; the
    // steps between keep their order in both cases.
    if (!fadeLast)
        StartFadeOut(kFadeOutStyle, nextScreen, nullptr);
    // The call names Screen because the scene's own override would find the dialog still open and
    // call GoOnAfterSave again, without end.
    Screen::ClosePlayerSaveSlotsDialog();
    // Must precede the save below, which would otherwise write the player without this day's
    // money, points and equipment.
    StoreGameState();
    if (gPlayerManager != nullptr)
        gPlayerManager->SaveCurrentGame();
    TakeFocus();
    if (fadeLast)
        StartFadeOut(kFadeOutStyle, nextScreen, nullptr);
}

// The save-slots dialog calls this only when its save failed: the fridge is stored and the day
// moved on already, so the day goes on as after a saved slot, and the next save that succeeds
// writes it. A dialog that quits after saving leaves the day where it is.
void Scene::ClosePlayerSaveSlotsDialog()
{
    auto* slots = dynamic_cast<PlayerSaveSlotsDialog*>(mSharedDialogs[SAVE_SLOTS_DIALOG].Get());
    // Read before the base class closes the dialog, since the choice below still needs both
    // answers.
    const bool dayEnd = slots != nullptr && !slots->IsQuitAfterSave();
    const bool toMainMenu = slots != nullptr && slots->IsFromSubLevelEnd();
    Screen::ClosePlayerSaveSlotsDialog();
    if (!dayEnd || CurrentPlayer() == nullptr)
        return;
    if (toMainMenu)
        GoOnAfterSave(kScreenMainMenu, true);
    else
        GoOnAfterSave(kScreenNextInFlow, false);
}

} // namespace Kite
