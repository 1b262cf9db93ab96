// The dialogs around a shop day and their answers, the save slots' answer tree among them,
// and the failed save at a day's end.
#include "tests/game/shopfloor/scene_day/SceneDayFixture.h"
#include "tests/support/CapturedLog.h"

#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenKind.h"
#include "game/dialogs/UText.h"
#include "platform/files/AtomicFile.h"

namespace SceneDayTests {
namespace {

class SceneDayDialogsTest : public SceneDayTest
{
protected:
    void SetUp() override
    {
        SceneDayTest::SetUp();
        LoadDayTemplates();
    }

    std::string TextOf(Kite::DialogHandle& dialog, int index)
    {
        return dialog->GetText(index)->mText;
    }

    // Takes the fade-out away before it can lead anywhere.
    void DropFadeOut()
    {
        Kite::Transitions* fade = mScene->mFadeOut;
        if (fade == nullptr)
            return;
        mScene->mFadeOut = nullptr;
        if (fade->mWidgetManager != nullptr)
            fade->mWidgetManager->RemoveWidget(fade);
        mApp.AddDeferredDelete(fade);
        mApp.ProcessDeferredDeletes();
    }

    // Closes every dialog a row opened and waits until the application holds none of them.
    void CloseEverything()
    {
        mScene->Kite::Screen::ClosePlayerSaveSlotsDialog();
        mScene->CloseConfirmDialog();
        mScene->CloseWinDialog();
        mScene->CloseMenuDialog();
        DropFadeOut();
        for (int i = 0; i < 100 && (mApp.GetDialog(1003) != nullptr ||
                                    mApp.GetDialog(Kite::Scene::WIN_DIALOG_ID) != nullptr);
             ++i)
            Frame();
    }

    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
};

// The seams' calls that store the fridge or move the day on, in order; making the next day
// current calls the others.
Strings DayCalls(const Strings& log)
{
    Strings calls;
    for (const std::string& call : log)
        if (call == "StoreFridgeCakes" || call.rfind("SetCurrentProgress", 0) == 0)
            calls.push_back(call);
    return calls;
}

Kite::SaveSlotRecord SlotRecord(int slot)
{
    Kite::SaveSlotRecord record;
    record.slot = slot;
    return record;
}

TEST_F(SceneDayDialogsTest, TheStartDialogShowsTheGoalsTheLengthAndTheDayNumber)
{
    mScene->mLevelHud.Start(0, 120, 300, 90);
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mCurrentSubLevel = mDays->GetSubLevel(0, 2);
    mScene->ShowStartDialog();
    ASSERT_TRUE(mScene->mStartDialog);
    ASSERT_GE(mScene->mStartDialog->GetTextCount(), 15);
    EXPECT_EQ(TextOf(mScene->mStartDialog, 3), "120");
    EXPECT_EQ(TextOf(mScene->mStartDialog, 4), "120");
    EXPECT_EQ(TextOf(mScene->mStartDialog, 8), "300");
    EXPECT_EQ(TextOf(mScene->mStartDialog, 11), "90");
    EXPECT_EQ(TextOf(mScene->mStartDialog, 14), "3");
    // Asked again while it is open, nothing changes.
    Kite::DU3Dialog* first = mScene->mStartDialog.Get();
    mScene->ShowStartDialog();
    EXPECT_EQ(mScene->mStartDialog.Get(), first);
    mScene->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    EXPECT_FALSE(mScene->mStartDialog);
    EXPECT_TRUE(mScene->mDayBegun);

    // The stand-alone mini-games count their days from 18.
    levels->mGameMode = Kite::kGameModeStandaloneMiniGame;
    mDays->GetSubLevel(0, 1)->number = 18;
    levels->mCurrentSubLevel = mDays->GetSubLevel(0, 1);
    mScene->ShowStartDialog();
    ASSERT_TRUE(mScene->mStartDialog);
    EXPECT_EQ(TextOf(mScene->mStartDialog, 13), "1");
    mScene->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);

    // Thirteen elements: no room for the day number's pair.
    levels->mGameMode = Kite::kGameModeCareer;
    auto shortTemplate = std::make_shared<Kite::DU3DialogTemplate>(*mScene->mStartTemplate);
    shortTemplate->GetTextTemplates().resize(13);
    mScene->mStartTemplate = shortTemplate;
    mScene->ShowStartDialog();
    ASSERT_TRUE(mScene->mStartDialog);
    EXPECT_EQ(mScene->mStartDialog->GetTextCount(), 13);
    EXPECT_EQ(TextOf(mScene->mStartDialog, 12), "90");
    mScene->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
}

TEST_F(SceneDayDialogsTest, TheWinAndLoseDialogsShowTheDayAndPlayTheirCues)
{
    mPlayer->points = 200;
    mScene->mResultEarned = 45;
    mScene->mResultMoney = 30;
    TakeCommands();
    mScene->ShowWinDialog();
    EXPECT_TRUE(mScene->IsLevelWon());
    EXPECT_TRUE(mPlayer->HasAutoSave());
    ASSERT_TRUE(mScene->mWinDialog);
    EXPECT_EQ(TextOf(mScene->mWinDialog, 2),
              Kite::TextManager::Instance()->GetText("ID_TEXT__SUMMARY_POINTS"));
    EXPECT_EQ(TextOf(mScene->mWinDialog, 3),
              Kite::TextManager::Instance()->GetText("ID_TEXT__SUMMARY_CASH"));
    EXPECT_EQ(TextOf(mScene->mWinDialog, 6), "245");
    EXPECT_EQ(TextOf(mScene->mWinDialog, 7), "30");

    mScene->ShowLoseDialog();
    EXPECT_TRUE(mScene->mLoseDialog);
    EXPECT_EQ(TakeCommands(), (Strings{"PLAY,SOUND_WIN_LEVEL", "PLAY,SOUND_LOSE_LEVEL"}));

    // The win dialog's answer saves the profiles; its first button marks the game unsaved.
    mPlayer->gameInProgress = true;
    mScene->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 1);
    EXPECT_TRUE(mPlayer->IsGameInProgress());
    mScene->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_FALSE(mPlayer->IsGameInProgress());
    mScene->CloseLoseDialog();
    CloseEverything();
}

TEST_F(SceneDayDialogsTest, TheFocusTestsLastDayOpensItsFarewellInsteadOfTheSummary)
{
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mFocusTest = true;
    levels->mCurrentSubLevel = mDays->GetSubLevel(0, 2);
    mSeams->mPlayers.mCompleted = {7};
    mScene->ShowWinDialog();
    levels->mFocusTest = false;
    EXPECT_TRUE(mScene->IsLevelWon());
    EXPECT_FALSE(mScene->mWinDialog);
    EXPECT_TRUE(mScene->mSharedDialogs[Kite::Screen::FOCUS_TEST_DIALOG]);
}

TEST_F(SceneDayDialogsTest, TheMenuAndQuestionAnswers)
{
    // The main-menu question's "no" goes back to the menu, but not over an ended day.
    mScene->ShowConfirmDialog(Kite::Scene::CONFIRM_MAIN_MENU_ID);
    mScene->OnDialogButton(Kite::Scene::CONFIRM_MAIN_MENU_ID, 1);
    EXPECT_FALSE(mScene->mConfirmDialog);
    EXPECT_TRUE(mScene->mMenuDialog);
    mScene->CloseMenuDialog();

    mScene->ShowWinDialog();
    mScene->ShowConfirmDialog(Kite::Scene::CONFIRM_MAIN_MENU_ID);
    mScene->OnDialogButton(Kite::Scene::CONFIRM_MAIN_MENU_ID, 1);
    EXPECT_FALSE(mScene->mConfirmDialog);
    EXPECT_FALSE(mScene->mMenuDialog);

    // The menu's buttons: the main-menu and restart questions.
    mScene->ShowMenuDialog();
    mScene->OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 0);
    EXPECT_FALSE(mScene->mMenuDialog);
    ASSERT_TRUE(mScene->mConfirmDialog);
    EXPECT_EQ(mScene->mConfirmDialog->mId, Kite::Scene::CONFIRM_MAIN_MENU_ID);
    mScene->OnDialogButton(Kite::Scene::CONFIRM_MAIN_MENU_ID, 0);
    mScene->ShowMenuDialog();
    mScene->OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 2);
    ASSERT_TRUE(mScene->mConfirmDialog);
    EXPECT_EQ(mScene->mConfirmDialog->mId, Kite::Scene::CONFIRM_RESTART_ID);
    mScene->OnDialogButton(Kite::Scene::CONFIRM_RESTART_ID, 1);
    EXPECT_TRUE(mScene->mMenuDialog);
    CloseEverything();
}

// One answer of the save-slots dialog: the options it was opened with, the mode, the button it
// reports and whether the selected slot holds a saved game; then the calls the seams saw, the
// fade-out's target, whether the game was stored and saved, and the dialogs opened.
struct SlotsCase
{
    const char* name;
    bool quitAfterSave;
    bool fromSubLevelEnd;
    bool subLevelWon;
    Kite::GameMode mode;
    int button;
    bool slotUsed;
    Strings seams;
    int fadeTarget;
    bool stored;
    bool saved;
    bool overwriteAsked;
    bool winReopened;
};

TEST_F(SceneDayDialogsTest, TheSaveSlotsAnswers)
{
    const int next = Kite::kScreenNextInFlow;
    const int menu = Kite::kScreenMainMenu;
    const Strings fridgeAfterAdvance{"SetCurrentProgress 7 1", "StoreFridgeCakes"};
    // clang-format off
    const SlotsCase cases[] = {
        // name, quitAfterSave, fromSubLevelEnd, subLevelWon, mode, button, slot used,
        // seams, fade target, stored, saved, overwrite asked, win dialog again
        {"back to the won day", false, false, true, Kite::kGameModeCareer, 8, false,
         {}, -1, false, true, false, true},
        {"back, quitting", true, false, true, Kite::kGameModeCareer, 8, false,
         {}, -1, false, false, false, false},
        {"go on", false, false, false, Kite::kGameModeCareer, 9, false,
         fridgeAfterAdvance, next, true, true, false, false},
        {"go on, quitting", true, false, false, Kite::kGameModeCareer, 9, false,
         {"StoreFridgeCakes"}, next, true, true, false, false},
        {"go on after a won day", false, true, true, Kite::kGameModeCareer, 9, false,
         fridgeAfterAdvance, menu, true, true, false, false},
        {"saved slot", false, false, false, Kite::kGameModeCareer, 2, false,
         {}, next, true, true, false, false},
        {"saved slot after a won day", false, true, true, Kite::kGameModeCareer, 2, false,
         {}, menu, true, true, false, false},
        {"a report above 9", false, false, false, Kite::kGameModeCareer, 12, false,
         {"StoreFridgeCakes", "SetCurrentProgress 7 1"}, next, true, true, false, false},
        {"occupied slot", false, false, false, Kite::kGameModeCareer, 2, true,
         {}, -1, false, false, true, false},
        {"stand-alone, location complete", false, false, false,
         Kite::kGameModeStandaloneMiniGame, 2, false, {}, menu, true, true, false, false},
        {"mini-game, go on", false, false, false, Kite::kGameModeMiniGame, 9, false,
         {"StoreFridgeCakes"}, next, true, true, false, false},
    };
    // clang-format on
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(c.name);
        levels->mGameMode = c.mode;
        levels->mCurrentSubLevel = mDays->GetSubLevel(0, 0);
        Kite::ScreenFlow::Instance()->IsLocationComplete =
            c.mode == Kite::kGameModeStandaloneMiniGame;
        players->SetShowHighScores(false);
        mPlayer->careerSlots.clear();
        mPlayer->ClearSelectedSlot();
        if (c.slotUsed) {
            mPlayer->careerSlots.push_back(SlotRecord(c.button));
            mPlayer->SetSelectedSlot(c.button);
        }
        mPlayer->finishedMiniGames->clear();
        mPlayer->lastShopScreenLocation.clear();
        mPlayer->hasAutoSave = false;
        mScene->mLevelWon = false;
        mScene->ShowPlayerSaveSlotsDialog(c.quitAfterSave, c.fromSubLevelEnd, c.subLevelWon);
        ASSERT_TRUE(SaveSlots());
        mSeams->mLog.clear();

        mScene->OnDialogButton(Kite::PlayerSaveSlotsDialog::kId, c.button);
        EXPECT_EQ(DayCalls(mSeams->mLog), c.seams);
        EXPECT_EQ(FadeTarget(), c.fadeTarget);
        EXPECT_EQ(mPlayer->lastShopScreenLocation == "Sweetville", c.stored);
        EXPECT_EQ(mPlayer->HasAutoSave(), c.saved);
        EXPECT_EQ(static_cast<bool>(SaveSlots()), c.overwriteAsked);
        EXPECT_EQ(mScene->mConfirmDialog &&
                      mScene->mConfirmDialog->mId == Kite::Scene::CONFIRM_SAVE_OVERWRITE_ID,
                  c.overwriteAsked);
        EXPECT_EQ(static_cast<bool>(mScene->mWinDialog), c.winReopened);
        EXPECT_EQ(players->GetShowHighScores(), c.mode == Kite::kGameModeStandaloneMiniGame);
        EXPECT_EQ(mPlayer->finishedMiniGames->count(7) == 1, c.mode == Kite::kGameModeMiniGame);
        CloseEverything();
    }
    Kite::ScreenFlow::Instance()->IsLocationComplete = false;
    players->SetShowHighScores(false);
}

TEST_F(SceneDayDialogsTest, WithoutAPlayerTheSaveSlotsOnlyClose)
{
    mScene->ShowPlayerSaveSlotsDialog(false, false, false);
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    mScene->OnDialogButton(Kite::PlayerSaveSlotsDialog::kId, 9);
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    EXPECT_FALSE(SaveSlots());
    EXPECT_EQ(FadeTarget(), -1);
    EXPECT_TRUE(mSeams->mLog.empty());
    CloseEverything();
}

// The player clicks an occupied slot and answers yes to the overwrite question: the dialog
// saves, stores the fridge and moves the day on once, and the scene goes on to the next screen.
TEST_F(SceneDayDialogsTest, YesToTheOverwriteQuestionSavesIntoTheSelectedSlot)
{
    mPlayer->careerSlots.push_back(SlotRecord(2));
    mScene->ShowPlayerSaveSlotsDialog(false, false, false);
    Click(WaitOpen(SaveSlots()), 2);
    ASSERT_TRUE(mScene->mConfirmDialog);
    EXPECT_EQ(mScene->mConfirmDialog->mId, Kite::Scene::CONFIRM_SAVE_OVERWRITE_ID);
    mSeams->mLog.clear();
    Click(WaitOpen(mScene->mConfirmDialog), 0);

    EXPECT_EQ(mOpened, (std::vector<int>{1003, Kite::Scene::CONFIRM_SAVE_OVERWRITE_ID}));
    EXPECT_EQ(DayCalls(mSeams->mLog), (Strings{"StoreFridgeCakes", "SetCurrentProgress 7 1"}));
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
    EXPECT_FALSE(SaveSlots());
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 1);
    DropFadeOut();
}

struct FailedSaveCase
{
    const char* name;
    bool quitAfterSave;
    bool fromSubLevelEnd;
    bool subLevelWon;
    int fadeTarget;
};

// The write fails: the dialog has already stored the fridge and moved the day on, so the day
// goes on once, as after a saved slot, without either again.
TEST_F(SceneDayDialogsTest, AFailedSaveAtTheDaysEndGoesOnOnce)
{
    const FailedSaveCase cases[] = {
        {"the win answer", false, false, false, Kite::kScreenNextInFlow},
        {"the invitation after a won day", false, true, true, Kite::kScreenMainMenu},
        {"quitting after the save", true, false, false, -1},
    };
    Platform::SetWriteStageSeamForTesting(
        [](Platform::WriteStage, const std::string&, const std::string&) { return false; });
    const std::string failure = Kite::TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED");
    ASSERT_FALSE(failure.empty());
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::CapturedLog log;
        Kite::LevelManager::Instance()->mCurrentSubLevel = mDays->GetSubLevel(0, 0);
        // The failed save before kept its record in the profile.
        mPlayer->careerSlots.clear();
        mScene->ShowPlayerSaveSlotsDialog(c.quitAfterSave, c.fromSubLevelEnd, c.subLevelWon);
        mSeams->mLog.clear();
        mScene->mAnswers.clear();
        Click(WaitOpen(SaveSlots()), 3);
        for (int i = 0; i < 60 && mApp.GetDialog(1003) != nullptr; ++i)
            Frame();

        EXPECT_NE(log.Text().find(failure), std::string::npos);
        EXPECT_EQ(mApp.GetDialog(1003), nullptr);
        EXPECT_TRUE(TestSupport::CallsStartingWith(mScene->mAnswers, "1003 ").empty());
        EXPECT_EQ(FadeTarget(), c.fadeTarget);
        const Strings dayCalls =
            c.quitAfterSave ? Strings{} : Strings{"StoreFridgeCakes", "SetCurrentProgress 7 1"};
        EXPECT_EQ(DayCalls(mSeams->mLog), dayCalls);
        CloseEverything();
    }
}

} // namespace
} // namespace SceneDayTests
