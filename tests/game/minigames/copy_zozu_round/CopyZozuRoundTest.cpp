// The copying game's round on the sample day of 30 seconds: the start dialog, STOP usable once
// the clock runs, the cuckoo at 5 seconds left, the end with its bell and one scoring, and the
// result once the clock has slid out; the first-time notice, the stand-alone game without
// power-ups, and the model's time kept inside the clock's range.
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using CopyZozuTests::CopyZozuTest;

TEST_F(CopyZozuTest, TheRoundRunsFromTheStartDialogToTheResultOnceTheClockHasSlidOut)
{
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(mScreen->mScreenActive);
    EXPECT_EQ(mScreen->mSceneName, "CopyZozu");
    EXPECT_EQ(mScreen->mModelElements.time, 30);
    ASSERT_NE(mScreen->mModel, nullptr);
    ASSERT_NE(mScreen->mClock, nullptr);
    ASSERT_NE(mScreen->mStartStopButton, nullptr);

    // Before the start dialog is answered the button is hidden and does nothing.
    ASSERT_NE(WaitOpen(mScreen->mStartDialog), nullptr);
    EXPECT_FALSE(mScreen->mStartStopButton->mVisible);
    mScreen->OnButtonClicked(Kite::CopyZozu::kStartStopButtonId);
    EXPECT_FALSE(mScreen->mRunning);
    EXPECT_FALSE(mScreen->mFinished);

    TakeCommands();
    mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    ASSERT_TRUE(mScreen->mRunning);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_START"), 1);
    EXPECT_TRUE(mScreen->mStartStopButton->mVisible);
    EXPECT_TRUE(mScreen->mStartStopButton->mDisabled);
    for (int i = 0; i < 200 && mScreen->mStartDialog; ++i)
        Frame();

    // STOP stays unusable while the clock drops in.
    while (mScreen->mClock->mState != Kite::CustomClock::STATE_SHOWN) {
        Tick();
        if (mScreen->mClock->mState != Kite::CustomClock::STATE_SHOWN)
            ASSERT_TRUE(mScreen->mStartStopButton->mDisabled);
    }
    Tick();
    EXPECT_FALSE(mScreen->mStartStopButton->mDisabled);

    // The cuckoo comes at 5 seconds left, not before.
    while (mScreen->mLevelHud.mSecondsLeft > 5 && !mScreen->mFinished) {
        ASSERT_EQ(mScreen->mCuckoo, nullptr) << mScreen->mLevelHud.mSecondsLeft;
        Tick();
    }
    Tick();
    EXPECT_NE(mScreen->mCuckoo, nullptr);

    // Time up: the bell, one scoring, the button gone.
    TakeCommands();
    for (int i = 0; i < 1000 && !mScreen->mFinished; ++i)
        Tick();
    ASSERT_TRUE(mScreen->mFinished);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_DING"), 1);
    EXPECT_EQ(mScreen->mScoreCount, 1);
    EXPECT_EQ(mScreen->mCuckoo, nullptr);
    EXPECT_FALSE(mScreen->mStartStopButton->mVisible);
    EXPECT_EQ(mScreen->mSecondsLeft, 0);
    EXPECT_EQ(mScreen->mSecondsUsed, 30);

    // The result waits for the clock to slide out.
    while (mScreen->mClock->mState != Kite::CustomClock::STATE_HIDDEN) {
        ASSERT_FALSE(mScreen->mWinDialog);
        Tick();
    }
    Tick();
    EXPECT_TRUE(mScreen->mWinDialog);
    EXPECT_TRUE(mScreen->IsLevelWon());
    EXPECT_EQ(mScreen->mScoreCount, 1);
    EXPECT_TRUE(mScreen->mRunning);
}

TEST_F(CopyZozuTest, StopEndsTheRoundAndButtonsAreIgnoredOnceItHasEnded)
{
    ASSERT_NE(Load(), nullptr);
    StartTheRound();
    UntilTheClockRuns();
    Tick();
    TakeCommands();
    mScreen->OnButtonClicked(Kite::CopyZozu::kStartStopButtonId);
    ASSERT_TRUE(mScreen->mFinished);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_DING"), 1);
    EXPECT_GT(mScreen->mSecondsLeft, 0);
    // A second STOP, the menu and a dialog answer do nothing while the end is pending.
    mScreen->OnButtonClicked(Kite::CopyZozu::kStartStopButtonId);
    mScreen->OnButtonClicked(Kite::CopyZozu::kMenuButtonId);
    EXPECT_FALSE(mScreen->mMenuDialog);
    mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    EXPECT_EQ(mScreen->mScoreCount, 1);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_DING"), 0);
}

TEST_F(CopyZozuTest, TheFirstTimeNoticeComesBeforeTheStartDialogAndIsClearedWhileLoading)
{
    mPlayer->copyZozuFirstTime = true;
    ASSERT_NE(Load(), nullptr);
    EXPECT_FALSE(mPlayer->copyZozuFirstTime);
    ASSERT_NE(WaitOpen(mScreen->mScreenDialog), nullptr);
    EXPECT_EQ(mScreen->mScreenDialog->mId, Kite::CopyZozu::kFirstTimeDialogId);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(mScreen->mStartDialog);
    mScreen->OnDialogButton(Kite::CopyZozu::kFirstTimeDialogId, 0);
    EXPECT_FALSE(mScreen->mScreenDialog);
    EXPECT_NE(WaitOpen(mScreen->mStartDialog), nullptr);
}

TEST_F(CopyZozuTest, TheStandAloneGameLoadsNoPowerUpsAndNeverAwardsAPoint)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeStandaloneMiniGame;
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(mScreen->mBreakTime.mIcon, nullptr);
    EXPECT_EQ(mScreen->mLightningFeet.mIcon, nullptr);
    EXPECT_EQ(mScreen->mNamedObjects.count("ID_IMAGE_PUP_ICON_TIME"), 0u);
    // Even a perfect copy brings no point.
    PlayerBuilds(mScreen->mModelElements);
    mScreen->mLevelHud.mSecondsLeft = 10;
    EXPECT_EQ(mScreen->ComputeScore(), 100);
    EXPECT_EQ(mScreen->mPowerUpAward, 0);
    EXPECT_EQ(mScreen->mExtraObject, nullptr);
}

TEST_F(CopyZozuTest, TheCareerLoadsThePowerUps)
{
    ASSERT_NE(Load(), nullptr);
    EXPECT_NE(mScreen->mBreakTime.mIcon, nullptr);
    EXPECT_NE(mScreen->mLightningFeet.mIcon, nullptr);
}

TEST_F(CopyZozuTest, AModelTimeOutsideTheClockRangeCountsAsSixtySeconds)
{
    ASSERT_NE(Load(), nullptr);
    TestSupport::TempFolder folder;
    struct Case
    {
        const char* time;
        int kept;
        int seconds;
    };
    for (const Case& c : {Case{"0", 0, 60}, Case{"-5", -5, 60}, Case{"65536", 65536, 60},
                          Case{"1", 1, 1}, Case{"65535", 65535, 65535}}) {
        const std::string path = folder.File("day.xml");
        std::ofstream(path) << "<SubLevel><ZozuDescription time=\"" << c.time
                            << "\"><Element type=\"OBJ_TYPE_ZOZU\" id=\"0\" ox=\"0\" oy=\"0\" "
                               "scale=\"1\"/></ZozuDescription></SubLevel>";
        ASSERT_TRUE(mScreen->LoadModelZozu(path)) << c.time;
        EXPECT_EQ(mScreen->mModelElements.time, c.kept) << c.time;
        EXPECT_EQ(mScreen->RoundSeconds(), c.seconds) << c.time;
        EXPECT_EQ(mScreen->mModelElements.elements.size(), 1u) << "loading appends";
    }
}

TEST_F(CopyZozuTest, ADayWithoutAModelStillRunsForSixtySeconds)
{
    mDay.path = "Resources/Levels/MiniGames/RoruzEVeda/Day0.xml";
    ASSERT_NE(Load(), nullptr);
    ASSERT_NE(mScreen->mModel, nullptr);
    EXPECT_TRUE(mScreen->mModelElements.elements.empty());
    EXPECT_EQ(mScreen->RoundSeconds(), 60);
    StartTheRound();
    EXPECT_EQ(mScreen->mLevelHud.mTotalSeconds, 60);
}

} // namespace
