// The end of a copying round on the sample mini-game level: the money booked, the stand-alone
// game's last day with its two trophies and its local score, and the answers of the result
// dialog in each mode.
#include "tests/game/minigames/copy_zozu_round/CopyZozuFixture.h"

#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using CopyZozuTests::CopyZozuTest;

// The sample copying game's level and its days.
constexpr int kLevelId = 1;
constexpr int kMapDay = 0;
// The stand-alone game runs over days 18 and 19 here: Continue on 18 moves to 19, and Continue on
// 19 leaves for the main menu.
constexpr int kFirstStandaloneDay = 18;
constexpr int kLastStandaloneDay = 19;
constexpr int kCopyZozuTable = 1;
constexpr int kSucceedTrophy = 24;
constexpr int kHighScoreTrophy = 28;

// The tests share one path: enter a mode, play a day through PlayDay with a forced score, update
// until the result shows, then answer its dialog. The level manager and the player manager are
// singletons, so what a test changes there outlives the fixture unless it is put back.
class CopyZozuEndTest : public CopyZozuTest
{
protected:
    // The sample levels are read for the test and the lists put back after it, so that the
    // other tests of the program keep the level manager they expect.
    void SetUp() override
    {
        CopyZozuTest::SetUp();
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        // The snapshot comes before the load that replaces the lists. If the load fails, the
        // ASSERT leaves SetUp, but GoogleTest still calls TearDown, which then has valid lists to
        // put back.
        mSaved = *levels;
        ASSERT_TRUE(levels->LoadLevelsDefinition());
        // The career goes back to what the base fixture had set up; the tests here need the
        // mini-game levels from the definition.
        levels->mCareerLevels = mSaved.career;
        // TableSize is compared with exact counts, so scores left by an earlier test have to go
        // first.
        Kite::PlayerManager::Instance()->GetHSDB()->ClearCopyZozuTable();
    }

    void TearDown() override
    {
        // The base fixture takes down its screen and player first, while the sample levels are
        // still in place; the saved lists return last.
        CopyZozuTest::TearDown();
        mSaved.PutBack(*Kite::LevelManager::Instance());
    }

    struct SavedLists
    {
        Kite::LevelList career, miniGames, tutorials, packs;
        Kite::LevelTemplateList careerTemplates, miniGameTemplates, tutorialTemplates,
            packTemplates;

        // Assigning a level manager takes its eight lists only. The current level, the current day
        // and the mode are not saved; PutBack sets them to fixed values.
        SavedLists& operator=(const Kite::LevelManager& levels)
        {
            career = levels.mCareerLevels;
            miniGames = levels.mMiniGameLevels;
            tutorials = levels.mTutorialLevels;
            packs = levels.mPackLevels;
            careerTemplates = levels.mCareerTemplates;
            miniGameTemplates = levels.mMiniGameTemplates;
            tutorialTemplates = levels.mTutorialTemplates;
            packTemplates = levels.mPackTemplates;
            return *this;
        }

        // The career levels are left out on purpose of the copy back: SetUp has already restored
        // them, and the base teardown has run since.
        void PutBack(Kite::LevelManager& levels) const
        {
            // The current pointers are cleared before the lists are replaced, so that they do not
            // go on naming an entry of the old ones. The base SetUp also pointed the current day
            // at the fixture's own mDay, which ends with the test.
            levels.mCurrentLevel = nullptr;
            levels.mCurrentSubLevel = nullptr;
            levels.mGameMode = Kite::kGameModeCareer;
            levels.mMiniGameLevels = miniGames;
            levels.mTutorialLevels = tutorials;
            levels.mPackLevels = packs;
            levels.mCareerTemplates = careerTemplates;
            levels.mMiniGameTemplates = miniGameTemplates;
            levels.mTutorialTemplates = tutorialTemplates;
            levels.mPackTemplates = packTemplates;
        }
    };
    SavedLists mSaved;

    // The day of the copying game in the mode, loaded, its round played and scored `total`
    // with the money of that score.
    void PlayDay(int mode, int day, int total)
    {
        // The mode and day must be set before Load, because loading depends on them: the
        // stand-alone game, for one, loads no power-ups.
        ASSERT_TRUE(Kite::LevelManager::Instance()->SetGameMode(mode, kLevelId, day, 0));
        ASSERT_NE(Load(), nullptr);
        StartTheRound();
        UntilTheClockRuns();
        // Ending the round scores the cake as it stands, here an empty one. The two assignments
        // below replace that score before further updates book it, so a test can choose its total
        // without building a cake.
        mScreen->EndRound();
        ASSERT_TRUE(mScreen->mFinished);
        mScreen->mTotalScore = static_cast<uint8_t>(total);
        // The money is that of the score alone, without a time bonus: 96 gives 60, 80 gives 40, 60
        // gives 20 and 49 gives 0. The expected amounts in the tests rest on this.
        mScreen->mMoney = Kite::CopyZozu::MoneyForScore(total);
    }

    // Updates until the end of the round has been shown.
    void UntilTheResult()
    {
        // The bound makes a result that never comes fail the test instead of hanging it. The
        // updates cover the clock's slide out and, where trophies are won, their popups.
        for (int i = 0; i < 2000 && !mScreen->mWinDialog; ++i)
            Tick();
        ASSERT_TRUE(mScreen->mWinDialog);
    }

    // Duplicates are counted, so a trophy awarded twice shows up as 2, which a mere search would
    // miss.
    int Count(int trophy) const
    {
        const std::vector<int>& trophies = mPlayer->GetTrophies();
        return static_cast<int>(std::count(trophies.begin(), trophies.end(), trophy));
    }

    size_t TableSize() const
    {
        return Kite::PlayerManager::Instance()->GetHSDB()->GetLocalTable(kCopyZozuTable).size();
    }

    // Gives -1 while no fade out is under way, meaning that no change of screen has been asked
    // for.
    int FadeTarget() const
    {
        return mScreen->mFadeOut != nullptr ? mScreen->mFadeOut->GetNextScreen() : -1;
    }

    // As the main menu's entry leaves the profile of a player who has played the career.
    void EnterStandAloneFromTheMenu(const char* savedMode)
    {
        mPlayer->gameMode = savedMode;
        // The menu's entry leaves the profile's progress at the first level's first day.
        Kite::PlayerManager::Instance()->SetCurrentProgress(0, 0);
        // Cleared here so that a later true can only have been set by the round under test.
        Kite::PlayerManager::Instance()->SetShowHighScores(false);
    }
};

TEST_F(CopyZozuEndTest, TheStandAloneLastDayAwardsBothTrophiesOnceAndScoresIntoItsTable)
{
    // The mode saved in the profile must make no difference to the awards. Both passes use the
    // same player, so trophies and table are emptied at the start of each; otherwise the second
    // pass would count the first one's.
    for (const char* savedMode : {"MODE_CAREER", "MODE_STAND_MINIGAME"}) {
        SCOPED_TRACE(savedMode);
        mPlayer->trophies.clear();
        Kite::PlayerManager::Instance()->GetHSDB()->ClearCopyZozuTable();
        EnterStandAloneFromTheMenu(savedMode);
        PlayDay(Kite::kGameModeStandaloneMiniGame, kLastStandaloneDay, 96);
        UntilTheResult();
        EXPECT_EQ(Count(kSucceedTrophy), 1);
        EXPECT_EQ(Count(kHighScoreTrophy), 1);
        EXPECT_EQ(TableSize(), 1u);
        // A total of 96 lies in the top band, from 95 up, and so brings 60. In the stand-alone
        // game it is added to the points held when the screen was loaded.
        EXPECT_EQ(mPlayer->points, mScreen->mPlayerPointsAtLoad + 60);
        // Whichever mode was saved before, the profile now holds the stand-alone one.
        EXPECT_EQ(mPlayer->gameMode, "MODE_STAND_MINIGAME");
        EXPECT_TRUE(Kite::PlayerManager::Instance()->GetShowHighScores());
        EXPECT_EQ(mScreen->mResultMoney, 60);
        EXPECT_EQ(mScreen->mResultEarned, 60);
        // The same end again brings neither trophy a second time.
        mScreen->CloseWinDialog();
        // Called directly to run the booking again on the same screen and score, after the first
        // result has been closed.
        mScreen->FinishGame();
        EXPECT_EQ(Count(kSucceedTrophy), 1);
        EXPECT_EQ(Count(kHighScoreTrophy), 1);
        mScreen->CloseWinDialog();
        // The closed dialogs are deleted before the next pass loads a new screen.
        mApp.ProcessDeferredDeletes();
    }
}

TEST_F(CopyZozuEndTest, TheResultWaitsForTheTrophyPopups)
{
    EnterStandAloneFromTheMenu("MODE_CAREER");
    PlayDay(Kite::kGameModeStandaloneMiniGame, kLastStandaloneDay, 100);
    // The loop stops at whichever comes first, the pending result or the open dialog, so the two
    // checks after it prove that the result was held back and not shown at once.
    for (int i = 0; i < 2000 && !mScreen->mResultPending && !mScreen->mWinDialog; ++i)
        Tick();
    EXPECT_TRUE(mScreen->mResultPending);
    EXPECT_FALSE(mScreen->mWinDialog);
    // The larger bound leaves time for the trophy popups to come and go one after another; the
    // result may open when their queue is empty.
    for (int i = 0; i < 5000 && !mScreen->mWinDialog; ++i)
        Tick();
    EXPECT_TRUE(mScreen->mWinDialog);
    EXPECT_TRUE(mScreen->mTrophyQueue.empty());
}

TEST_F(CopyZozuEndTest, BelowHalfNothingIsBookedOrSubmitted)
{
    EnterStandAloneFromTheMenu("MODE_STAND_MINIGAME");
    // Taken before the round is played, so that it also covers changes made while loading.
    const int points = mPlayer->points;
    // 49 is the highest total that earns nothing; 50 would already bring 20.
    PlayDay(Kite::kGameModeStandaloneMiniGame, kLastStandaloneDay, 49);
    UntilTheResult();
    EXPECT_EQ(TableSize(), 0u);
    EXPECT_EQ(Count(kSucceedTrophy), 0);
    EXPECT_EQ(mPlayer->points, points);
    EXPECT_EQ(mScreen->mResultMoney, 0);
    EXPECT_FALSE(Kite::PlayerManager::Instance()->GetShowHighScores());
}

TEST_F(CopyZozuEndTest, AnEarlierStandAloneDayWinsNoTrophy)
{
    EnterStandAloneFromTheMenu("MODE_STAND_MINIGAME");
    // A perfect score on day 18 shows that it is the day, not the score, that withholds the trophy
    // and the table entry.
    PlayDay(Kite::kGameModeStandaloneMiniGame, kFirstStandaloneDay, 100);
    UntilTheResult();
    EXPECT_EQ(Count(kSucceedTrophy), 0);
    EXPECT_EQ(TableSize(), 0u);
}

TEST_F(CopyZozuEndTest, ContinueOnAStandAloneDayGoesToTheNextDay)
{
    EnterStandAloneFromTheMenu("MODE_STAND_MINIGAME");
    PlayDay(Kite::kGameModeStandaloneMiniGame, kFirstStandaloneDay, 80);
    UntilTheResult();
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_FALSE(mScreen->mWinDialog);
    EXPECT_TRUE(mPlayer->copyZozuWon);
    // The answer itself moves the level manager on from day 18 to 19; the fade then follows the
    // flow to that day.
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), kLastStandaloneDay);
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
    EXPECT_FALSE(mScreen->mRunning);
    EXPECT_FALSE(mScreen->mStartStopButton->mDisabled);
    EXPECT_FALSE(mScreen->mStartStopButton->mVisible);
}

TEST_F(CopyZozuEndTest, ContinueOnTheLastStandAloneDayGoesToTheMainMenu)
{
    EnterStandAloneFromTheMenu("MODE_STAND_MINIGAME");
    PlayDay(Kite::kGameModeStandaloneMiniGame, kLastStandaloneDay, 80);
    UntilTheResult();
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_EQ(FadeTarget(), Kite::kScreenMainMenu);
    // The stand-alone booking: the day's money as points, the progress on this level.
    EXPECT_EQ(mPlayer->points, mScreen->mPlayerPointsAtLoad + 40);
    // The menu entry had put the progress at level 0, so level 1 here comes from the booking.
    EXPECT_EQ(mPlayer->GetCurrentLevel(), kLevelId);
}

TEST_F(CopyZozuEndTest, ContinueOnAMapDayBooksTheMoneyAndTheWonDay)
{
    mPlayer->money = 500;
    // 95 is the lowest total of the top band, so the player's 500 grows by 60 to the 560 expected
    // below. On a map day the amount goes to the money, not to the points.
    PlayDay(Kite::kGameModeMiniGame, kMapDay, 95);
    UntilTheResult();
    TakeCommands();
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_TRUE(mPlayer->copyZozuWon);
    // An ASSERT, because at() on the next line would throw if the level had no entry.
    ASSERT_EQ(mPlayer->finishedMiniGames->count(kLevelId), 1u);
    EXPECT_EQ(mPlayer->finishedMiniGames->at(kLevelId), (std::vector<int>{kMapDay}));
    EXPECT_EQ(mPlayer->money, 560);
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
}

TEST_F(CopyZozuEndTest, ContinueWithoutAPlayerGoesOnInTheFlow)
{
    PlayDay(Kite::kGameModeMiniGame, kMapDay, 20);
    UntilTheResult();
    // The player is taken away once the result is open, so that just the button's handler runs
    // without one, and is put back before the checks and the teardown use the manager.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
    EXPECT_FALSE(mPlayer->copyZozuWon);
}

TEST_F(CopyZozuEndTest, SaveOpensTheSaveSlotsAndPlayAgainReloadsTheScreen)
{
    PlayDay(Kite::kGameModeMiniGame, kMapDay, 60);
    UntilTheResult();
    // Button 1 saves: the won day is booked and the save slots open, but no fade starts, so the
    // player stays on this screen.
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 1);
    EXPECT_FALSE(mScreen->mWinDialog);
    EXPECT_TRUE(mPlayer->copyZozuWon);
    EXPECT_TRUE(mScreen->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG]);
    EXPECT_FALSE(mScreen->mRunning);
    EXPECT_EQ(FadeTarget(), -1);

    mScreen->ClosePlayerSaveSlotsDialog();
    // The save answer closed the result, so it is opened again by hand to try button 2, which
    // fades to this same kind of screen.
    mScreen->ShowWinDialog();
    ASSERT_TRUE(mScreen->mWinDialog);
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 2);
    EXPECT_FALSE(mScreen->mWinDialog);
    EXPECT_EQ(FadeTarget(), Kite::kScreenCopyZozu);
}

TEST_F(CopyZozuEndTest, TheResultsButtonsAreIgnoredWhileTheEndIsPending)
{
    PlayDay(Kite::kGameModeMiniGame, kMapDay, 60);
    // Opened by hand instead of through UntilTheResult, so that mFinished is still set. In that
    // state both Continue and Play again must leave the dialog open and book nothing.
    mScreen->ShowWinDialog();
    ASSERT_TRUE(mScreen->mWinDialog);
    ASSERT_TRUE(mScreen->mFinished);
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    mScreen->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 2);
    EXPECT_TRUE(mScreen->mWinDialog);
    EXPECT_EQ(FadeTarget(), -1);
    EXPECT_FALSE(mPlayer->copyZozuWon);
}

} // namespace
