// A won day on the game screen: the area trophies of a level's last day and the wait for their
// popups, the story's end on level 5 with and without a player, its high scores, and the
// summary dialog.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"
#include "tests/support/TempFolder.h"

#include "game/app/HSDB.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectStatic.h"

#include <algorithm>
#include <fstream>

namespace GameScreenDayTests {
namespace {

// The trophy ids of the award table: level 0's area, its first area, the story, the super
// goals and the top high score.
constexpr int kAreaComplete0 = 1;
constexpr int kAreaCompleteFirst0 = 2;
constexpr int kAreaComplete5 = 11;
constexpr int kStoryComplete = 12;
constexpr int kHighScoreTop = 26;

class WonDayTest : public GameScreenDayTest
{
protected:
    void SetUp() override
    {
        GameScreenDayTest::SetUp();
        if (HasFatalFailure())
            return;
        mPlayer->gameMode = Kite::LevelManager::GetModeName(Kite::kGameModeCareer);
        Kite::PlayerManager::Instance()->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
    }

    // The fixture's level under another id, for the story's last level, in the sample shop.
    void UseLevelId(int id)
    {
        std::ofstream definition(mFolder.File("Screens_definition.xml"));
        definition << "<Screens>";
        for (int screen = 0; screen <= id; ++screen)
            definition << "<Screen id=\"" << screen
                       << "\" name=\"Sweetville\" strID=\"Sweetville\"/>";
        definition << "</Screens>";
        definition.close();
        ASSERT_TRUE(mScreens->LoadScreensDefinition(mFolder.File("Screens_definition.xml")));
        auto level = TestSupport::MakeLevelOfDays(id, 2);
        level->name = mLevel->name;
        level->musicID = mLevel->musicID;
        for (int day = 0; day < 2; ++day) {
            *level->GetSubLevel(0, day) = *Day(day);
            level->GetSubLevel(0, day)->number = day;
        }
        mLevel = level;
        Kite::LevelManager::Instance()->mCareerLevels = {mLevel};
    }

    // Opens the day, ends its start, books `money` and closes the shop at once.
    void WinDay(int subLevel, int money)
    {
        mApp.mActive = true;
        ASSERT_NE(OpenDay(subLevel), nullptr);
        for (int i = 0; i < 1000 && !mScreen->mStartDialog; ++i)
            Tick();
        ASSERT_TRUE(mScreen->mStartDialog);
        const Kite::DialogHandle start = mScreen->mStartDialog;
        mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        // The first day's news of the special upgrade would pause the floor; not wanted here.
        mScreen->mUpgradeInfoPending = false;
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        for (int i = 0; i < 1000 && start && manager.HasWidget(start.Get()); ++i)
            Frame();
        ASSERT_FALSE(start && manager.HasWidget(start.Get()));
        mScreen->mLevelHud.AddMoney(static_cast<uint16_t>(money));
        Tick();
        mScreen->mLevelHud.mSecondsLeft = 0;
        mScreen->mLevelHud.mClockRunning = false;
    }

    // Updates until the day is decided: the area's trophies awarded or a dialog open.
    int RunToDecision()
    {
        int updates = 0;
        while (!mScreen->mLevelWon && !mScreen->mWinDialog && !mScreen->mLoseDialog &&
               updates < 300) {
            Tick();
            ++updates;
        }
        return updates;
    }

    TestSupport::TempFolder mFolder;

    bool HasTrophy(int id) const
    {
        const std::vector<int>& trophies = mPlayer->GetTrophies();
        return std::find(trophies.begin(), trophies.end(), id) != trophies.end();
    }
};

TEST_F(WonDayTest, TheFirstAreaCompletedEarnsAreaCompleteFirstAndTheWinDialogWaitsForItsPopup)
{
    mPlayer->levelHistory = {0};
    WinDay(1, kGoal);
    EXPECT_EQ(RunToDecision(), 102);
    EXPECT_TRUE(mScreen->mLevelWon);
    EXPECT_TRUE(mScreen->mAreaTrophiesAwarded);
    EXPECT_TRUE(HasTrophy(kAreaCompleteFirst0));
    EXPECT_FALSE(HasTrophy(kAreaComplete0));
    EXPECT_FALSE(mScreen->mWinDialog) << "the popup comes first";

    // The popup grows, shows and fades; the summary opens only after it.
    Tick();
    ASSERT_NE(mScreen->mTrophyPopup, nullptr) << "the sample trophy room has the album";
    int updates = 0;
    while (mScreen->mTrophyPopup != nullptr && updates < 2000) {
        EXPECT_FALSE(mScreen->mWinDialog);
        Tick();
        ++updates;
    }
    ASSERT_EQ(mScreen->mTrophyPopup, nullptr);
    EXPECT_FALSE(mScreen->mWinDialog);
    Tick();
    EXPECT_TRUE(mScreen->mTrophyPopupsFinished);
    EXPECT_TRUE(mScreen->mWinDialog);
    EXPECT_EQ(mScreen->mWinDialog->mId, Kite::Scene::WIN_DIALOG_ID);
}

TEST_F(WonDayTest, ALaterAreaEarnsAreaComplete)
{
    mPlayer->levelHistory = {0, 1};
    WinDay(1, kGoal);
    RunToDecision();
    EXPECT_TRUE(HasTrophy(kAreaComplete0));
    EXPECT_FALSE(HasTrophy(kAreaCompleteFirst0));
}

TEST_F(WonDayTest, AnEarlierDayOfTheLevelOpensTheSummaryOnTheDecisionUpdate)
{
    mPlayer->points = 40;
    WinDay(0, kGoal + 20);
    EXPECT_EQ(RunToDecision(), 102);
    ASSERT_TRUE(mScreen->mWinDialog);
    EXPECT_FALSE(mScreen->mAreaTrophiesAwarded);
    EXPECT_TRUE(mScreen->mTrophyPopupsFinished);
    EXPECT_TRUE(mPlayer->GetTrophies().empty());
    EXPECT_TRUE(mPlayer->HasAutoSave());
    // The summary's pairs: the labels, the player's points as stored and the day's cash.
    Kite::DU3Dialog& summary = *mScreen->mWinDialog.Get();
    ASSERT_GE(summary.GetTextCount(), 9);
    EXPECT_EQ(summary.GetText(1)->mText, "Points");
    EXPECT_EQ(summary.GetText(2)->mText, "Points");
    EXPECT_EQ(summary.GetText(3)->mText, "Cash earned");
    EXPECT_EQ(summary.GetText(5)->mText, "40");
    EXPECT_EQ(summary.GetText(6)->mText, "40");
    EXPECT_EQ(summary.GetText(7)->mText, std::to_string(kGoal + 20));
    EXPECT_EQ(summary.GetText(8)->mText, std::to_string(kGoal + 20));
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_WIN_LEVEL"), 1);

    // The decision repeats while the floor stays clear; the open summary stays the one.
    Kite::DU3Dialog* open = mScreen->mWinDialog.Get();
    mScreen->ShowWinDialog();
    EXPECT_EQ(mScreen->mWinDialog.Get(), open);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_WIN_LEVEL"), 0);
}

TEST_F(WonDayTest, TheStoryEndsOnLevelFiveWithItsTrophyTheScoreAndTheTopPlace)
{
    UseLevelId(5);
    mPlayer->levelHistory = {0, 1, 2, 3, 4, 5};
    mPlayer->points = 1000;
    WinDay(1, kGoal + 50);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->SetShowHighScores(false);
    RunToDecision();
    EXPECT_TRUE(HasTrophy(kAreaComplete5));
    EXPECT_TRUE(HasTrophy(kStoryComplete));
    EXPECT_EQ(mPlayer->points, mScreen->mPlayerPointsAtLoad + mScreen->mResultEarned);
    EXPECT_EQ(mScreen->mResultEarned, kGoal + 50);
    const Kite::HighScoreTable& table = players->GetHSDB()->GetLocalTable(0);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(players->IsHighScore(), 0);
    EXPECT_TRUE(players->GetShowHighScores());
    EXPECT_TRUE(HasTrophy(kHighScoreTop));
}

TEST_F(WonDayTest, TheSecondPlaceShowsTheTablesWithoutTheHighScoreTrophy)
{
    UseLevelId(5);
    mPlayer->levelHistory = {0, 1, 2, 3, 4, 5};
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->GetHSDB()->AddScore("Ada", 1000000, 0, 0);
    WinDay(1, kGoal);
    players->SetShowHighScores(false);
    RunToDecision();
    EXPECT_EQ(players->IsHighScore(), 1);
    EXPECT_TRUE(players->GetShowHighScores());
    EXPECT_FALSE(HasTrophy(kHighScoreTop));
    EXPECT_TRUE(HasTrophy(kStoryComplete));
}

TEST_F(WonDayTest, LevelFiveWithoutAPlayerQueuesNothingAndTheSummaryFollows)
{
    UseLevelId(5);
    WinDay(1, kGoal);
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    RunToDecision();
    EXPECT_TRUE(mScreen->mAreaTrophiesAwarded);
    EXPECT_TRUE(mScreen->mTrophyQueue.empty());
    EXPECT_EQ(mScreen->mTrophyPopup, nullptr);
    EXPECT_FALSE(mScreen->mWinDialog);
    Tick();
    ASSERT_TRUE(mScreen->mWinDialog);
    EXPECT_EQ(mScreen->mWinDialog->GetText(5)->mText, "0") << "no player: no points";
}

TEST_F(WonDayTest, TheFocusTestsLastDayOnlySaysGoodbye)
{
    UseLevelId(5);
    // Every level of the test's career is reached.
    mPlayer->levelHistory = {5};
    WinDay(1, kGoal);
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mFocusTest = true;
    ASSERT_TRUE(levels->IsFinalSubLevel());
    mScreen->mLevelWon = false;
    mScreen->ShowWinDialog();
    levels->mFocusTest = false;
    EXPECT_TRUE(mScreen->mSharedDialogs[Kite::Screen::FOCUS_TEST_DIALOG]);
    EXPECT_FALSE(mScreen->mWinDialog);
    EXPECT_FALSE(mScreen->mLevelWon) << "no flag, no automatic save";
    EXPECT_FALSE(mPlayer->HasAutoSave());
}

} // namespace
} // namespace GameScreenDayTests
