// Trophies: the table of achievement names, one award per profile with its save, the popup's
// timeline, and the floating texts' colours, queueing and removal.
#include "tests/game/screens/trophies/TrophyFixture.h"

#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/toolkit/FlyingMoney.h"

#include <algorithm>
#include <unistd.h>

namespace TrophyTests {
namespace {

// Each row sets the game mode and the current level, awards by name and value, and expects the
// same result in the screen's popup queue and in the player's list.
TEST_F(TrophyTest, NamesAndValuesGiveTheirTrophies)
{
    struct Case
    {
        std::string name;
        int value;
        Kite::GameMode mode;
        int level;  // -1: no current level
        int trophy; // 0: none
    };
    // AreaComplete goes by the level and ignores the value: level 0 gives 1 and level 3 gives 7,
    // which is 2 * level + 1. AreaCompleteFirst gives one more, so level 4 gives 10, but at level
    // 5 both names give 11. Both need career mode. Names must match exactly: the rows spelled
    // Upgade find their trophies and the one spelled Upgrade finds none. For the names that use
    // the value, only certain values count: 6 gives 17 while 3 gives nothing.
    const std::vector<Case> table = {
        {"AreaComplete", 99, Kite::kGameModeCareer, 0, 1},
        {"AreaComplete", 0, Kite::kGameModeCareer, 3, 7},
        {"AreaComplete", 0, Kite::kGameModeCareer, 5, 11},
        {"AreaComplete", 0, Kite::kGameModeCareer, 6, 0},
        {"AreaComplete", 0, Kite::kGameModeCareer, -1, 0},
        {"AreaComplete", 0, Kite::kGameModeMiniGame, 0, 0},
        {"AreaCompleteFirst", 0, Kite::kGameModeCareer, 0, 2},
        {"AreaCompleteFirst", 7, Kite::kGameModeCareer, 4, 10},
        {"AreaCompleteFirst", 0, Kite::kGameModeCareer, 5, 11},
        {"AreaCompleteFirst", 0, Kite::kGameModeTutorial, 1, 0},
        {"StoryModeComplete", -3, Kite::kGameModeMiniGame, -1, 12},
        {"SuperGoalsComplete", 0, Kite::kGameModeCareer, -1, 13},
        {"EquipmentUpgadeComplete", 0, Kite::kGameModeCareer, -1, 14},
        {"EquipmentUpgadeComplete", 2, Kite::kGameModeCareer, -1, 16},
        {"EquipmentUpgadeComplete", 3, Kite::kGameModeCareer, -1, 0},
        {"EquipmentUpgadeComplete", 6, Kite::kGameModeCareer, -1, 17},
        {"EquipmentUpgadeComplete", 13, Kite::kGameModeCareer, -1, 18},
        {"EquipmentUpgradeComplete", 0, Kite::kGameModeCareer, -1, 0},
        {"PowerUpComplete", 1, Kite::kGameModeCareer, -1, 20},
        {"PowerUpComplete", 3, Kite::kGameModeCareer, -1, 0},
        {"MiniGameSucceed", 0, Kite::kGameModeCareer, -1, 23},
        {"MiniGameSucceed", 3, Kite::kGameModeCareer, -1, 22},
        {"HighScore", 2, Kite::kGameModeCareer, -1, 28},
        {"HighScore", 4, Kite::kGameModeCareer, -1, 0},
        {"", 0, Kite::kGameModeCareer, 0, 0},
    };
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    TrophyScreen screen;
    for (const Case& row : table) {
        SCOPED_TRACE(row.name + " " + std::to_string(row.value) + " level " +
                     std::to_string(row.level));
        // Built for every row, but made current only when the row has a level. It dies at the end
        // of the pass, which is why the manager's pointer is set back to null right after the
        // award.
        Kite::Level level(row.level);
        levels->mGameMode = row.mode;
        levels->mCurrentLevel = row.level >= 0 ? &level : nullptr;
        // A trophy is given once per profile, so without this the later rows that expect 11 again
        // would find it already awarded.
        mPlayer->GetTrophies().clear();
        screen.mTrophyQueue.clear();
        screen.AwardTrophy(row.name, row.value);
        levels->mCurrentLevel = nullptr;
        const std::vector<int> expected =
            row.trophy != 0 ? std::vector<int>{row.trophy} : std::vector<int>{};
        EXPECT_EQ(std::vector<int>(screen.mTrophyQueue.begin(), screen.mTrophyQueue.end()),
                  expected);
        EXPECT_EQ(mPlayer->GetTrophies(), expected);
    }
}

TEST_F(TrophyTest, ATrophyIsAwardedOncePerProfileAndSavedAtOnce)
{
    TrophyScreen screen;
    screen.AwardTrophyById(12);
    screen.AwardTrophyById(12);
    // The second award of 12 is turned away before it reaches the queue or the disk: one entry and
    // one write for two calls.
    EXPECT_EQ(screen.mTrophyQueue.size(), 1u);
    EXPECT_EQ(mWrites.load(), 1);
    EXPECT_EQ(mPlayer->GetTrophies(), std::vector<int>{12});
    EXPECT_EQ(mPlayer->GetNonShownTrophies(), std::vector<int>{12});

    // The save file read back by a manager of its own lists it in both lists.
    Kite::PlayerManager reader;
    // Must come before Load(), so that the reader looks at the fixture's save files. What it
    // returns then comes from the disk and not from the memory of the shared manager.
    reader.SetSaveBaseForTesting(mSaves.Path());
    ASSERT_TRUE(reader.Load());
    Kite::Player* saved = reader.GetCurrentPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetTrophies(), std::vector<int>{12});
    EXPECT_EQ(saved->GetNonShownTrophies(), std::vector<int>{12});

    // Without a current player nothing is awarded or written.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    // Both ways in are tried, by number and by name, and the queue and the write count must stay
    // at the 1 they had.
    screen.AwardTrophyById(13);
    screen.AwardTrophy("SuperGoalsComplete", 0);
    EXPECT_EQ(screen.mTrophyQueue.size(), 1u);
    EXPECT_EQ(mWrites.load(), 1);
}

TEST_F(TrophyTest, AFailedSaveKeepsTheAward)
{
    // Answering false at the AllWritten stage makes the save fail. The award is not rolled back:
    // the player's list and the popup queue both keep trophy 3.
    Platform::SetWriteStageSeamForTesting(
        [](Platform::WriteStage stage, const std::string&, const std::string&) {
            return stage != Platform::WriteStage::AllWritten;
        });
    TrophyScreen screen;
    screen.AwardTrophyById(3);
    EXPECT_EQ(mPlayer->GetTrophies(), std::vector<int>{3});
    EXPECT_EQ(screen.mTrophyQueue.size(), 1u);
}

TEST_F(TrophyTest, TwoAwardsShowTwoPopupsOneAfterTheOther)
{
    TrophyScreen screen;
    screen.AwardTrophyById(1);
    screen.AwardTrophyById(2);
    // Drops the commands recorded so far, so that the count inside the loop sees only what the
    // popup itself sends.
    TakeCommands();

    // The float steps from 0.05 by 0.01 up to 0.85, as the screen counts them.
    int growthSteps = 0;
    // In exact numbers 0.80 / 0.01 would be 80 steps, but the rounding of the repeated float
    // addition leaves the scale just under 0.85 after 80, so an 81st is needed. Counting with the
    // same additions keeps the expectation in line with the screen's.
    for (float scale = 0.05f; scale < 0.85f; scale += 0.01f)
        ++growthSteps;
    EXPECT_EQ(growthSteps, 81);

    for (int popup = 1; popup <= 2; ++popup) {
        SCOPED_TRACE("popup " + std::to_string(popup));
        EXPECT_TRUE(screen.ShowNextTrophyPopup()) << "the start";
        ASSERT_NE(screen.mTrophyPopup, nullptr);
        EXPECT_EQ(screen.mTrophyPopupState, Kite::Screen::TROPHY_GROWING);
        EXPECT_FLOAT_EQ(screen.mTrophyPopup->mScale, 0.05f);
        EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SHOW_TROPHY_ALBUM"), 1);
        // Growing: one step an update, then the update that sees the full scale.
        EXPECT_EQ(StepUntil(screen, Kite::Screen::TROPHY_SHOWING, 1000), growthSteps + 1);
        EXPECT_GE(screen.mTrophyPopup->mScale, 0.85f);
        // Showing for 350 updates (3.5 s).
        EXPECT_EQ(StepUntil(screen, Kite::Screen::TROPHY_FADING, 1000), 350);
        EXPECT_EQ(screen.mTrophyPopup->mAlpha, 255);
        // Fading by 51 every 5 updates (0.25 s), gone at the update that sees alpha 0.
        EXPECT_EQ(StepUntil(screen, -1, 1000), 25);
        // The state returns to TROPHY_GROWING when a popup ends, ready for the next one, so the
        // state alone does not tell whether a popup is up.
        EXPECT_EQ(screen.mTrophyPopupState, Kite::Screen::TROPHY_GROWING);
    }
    EXPECT_FALSE(screen.ShowNextTrophyPopup()) << "nothing left to show";
}

TEST_F(TrophyTest, AMissingBackgroundMakesNoPopupButTheIdLeavesTheQueue)
{
    TrophyScreen screen;
    // A number without an entry in the album (every trophy the game awards has one) still gets
    // its page.
    EXPECT_TRUE(screen.CreateTrophyPopup(30));
    ASSERT_NE(screen.mTrophyPopup, nullptr);
    // A number the album does not know leaves the popup with a single part.
    EXPECT_EQ(screen.mTrophyPopup->mParts.size(), 1u);
    // Cleared so that the null check further down speaks for the failed popup and not for this
    // one.
    screen.mTrophyPopup.reset();

    // Away from the data root the background file is missing: no popup, the queue moves on.
    char dataRoot[4096];
    // The working directory belongs to the whole process, so it is remembered here and restored at
    // the end for the tests that follow. The checks in between are EXPECT and not ASSERT: a
    // failing one must not leave the function before the way back.
    ASSERT_NE(getcwd(dataRoot, sizeof dataRoot), nullptr);
    ASSERT_EQ(chdir(mSaves.Path().c_str()), 0);
    screen.mTrophyQueue = {1, 2};
    // True here means that an id was taken from the queue, not that a popup is showing. Trophy 1
    // is used up and 2 is left for the next call.
    EXPECT_TRUE(screen.ShowNextTrophyPopup());
    EXPECT_EQ(screen.mTrophyPopup, nullptr);
    EXPECT_EQ(screen.mTrophyQueue, std::deque<int>{2});
    EXPECT_TRUE(screen.mBackImages.empty());
    ASSERT_EQ(chdir(dataRoot), 0);
}

TEST_F(TrophyTest, FloatingTextsTakeTheirColourAndJoinTheListAtTheNextUpdate)
{
    TrophyScreen screen;
    struct Case
    {
        std::string text;
        bool isAmount;
        Kite::Color colour;
    };
    // Only a minus in front of an amount gives red: "-5" is red as an amount and green as plain
    // text, and "5-" is green. Empty text is white either way.
    const std::vector<Case> table = {
        {"-5", true, Kite::Color(255, 0, 0, 255)},   {"-5", false, Kite::Color(0, 255, 0, 255)},
        {"", true, Kite::Color(255, 255, 255, 255)}, {"", false, Kite::Color(255, 255, 255, 255)},
        {"+25", true, Kite::Color(0, 255, 0, 255)},  {"5-", true, Kite::Color(0, 255, 0, 255)},
    };
    for (const Case& row : table) {
        SCOPED_TRACE("\"" + row.text + "\"" + (row.isAmount ? " amount" : " plain"));
        screen.SpawnFlyingMoney(100, 200, row.text, 9, row.isAmount);
        // A new text goes to the end of the list, which owns it; the pointer is only borrowed.
        Dulcetta3HelperLib::FlyingMoney* money = screen.mFlyingMoney.back().get();
        EXPECT_EQ(money->mColor, row.colour);
        EXPECT_EQ(money->mText, row.text);
        EXPECT_EQ(money->mFont, Kite::FONT_ECLATLCG20);
        EXPECT_FLOAT_EQ(money->mLifeTime, 30.0f);
        EXPECT_EQ(money->mSwayAmplitude, 20);
        EXPECT_FLOAT_EQ(money->mRiseSpeed, 5.0f);
        EXPECT_FLOAT_EQ(money->mSwayFrequency, 0.785f);
        EXPECT_FALSE(money->IsFinished());
        EXPECT_FALSE(screen.mDrawList.Contains(money)) << "not drawn before the next update";
        // This update applies the queued addition, and the text enters the draw list on the layer
        // given at the spawn, 9.
        screen.Update();
        EXPECT_EQ(screen.mDrawList.GetLayer(money), 9);
    }
}

TEST_F(TrophyTest, FinishedFloatingTextsLeaveAtOnceAndTheOthersKeepTheirOrder)
{
    TrophyScreen screen;
    screen.SpawnFlyingMoney(10, 10, "+1", 9, true);
    screen.Update();
    const Kite::Rect view(0, 0, 800, 600);
    // The draw list is stepped directly, so the texts age while removal is left to the explicit
    // call below. The first text gets 150 updates here and 160 later, 310 in all, and the other
    // two only the 160, so it alone has finished by then.
    for (int update = 0; update < 150; ++update)
        screen.mDrawList.UpdateAll(view);
    screen.SpawnFlyingMoney(20, 20, "+2", 9, true);
    screen.SpawnFlyingMoney(30, 30, "+3", 9, true);
    // Moves the second and third texts from the queue into the draw list; without it the 160
    // updates below would not reach them.
    screen.Update();
    Dulcetta3HelperLib::FlyingMoney* second = screen.mFlyingMoney[1].get();
    Dulcetta3HelperLib::FlyingMoney* third = screen.mFlyingMoney[2].get();
    // A weak pointer, because a shared one would keep the first text alive and the expiry check
    // after the removal could not succeed.
    std::weak_ptr<Dulcetta3HelperLib::FlyingMoney> first = screen.mFlyingMoney[0];
    for (int update = 0; update < 160; ++update)
        screen.mDrawList.UpdateAll(view);
    ASSERT_TRUE(first.lock()->IsFinished());
    ASSERT_FALSE(second->IsFinished());
    screen.RemoveFinishedFlyingMoney();
    EXPECT_TRUE(first.expired()) << "its last pointer went with the list";
    ASSERT_EQ(screen.mFlyingMoney.size(), 2u);
    EXPECT_EQ(screen.mFlyingMoney[0].get(), second);
    EXPECT_EQ(screen.mFlyingMoney[1].get(), third);
    EXPECT_EQ(screen.mDrawList.GetEntries().size(), 2u);

    // One that finishes before its queued addition applies leaves the queue too.
    screen.SpawnFlyingMoney(40, 40, "+4", 9, true);
    // No screen update has run since the spawn, so the text is still waiting in mPendingAdds when
    // it finishes.
    screen.mFlyingMoney.back()->Finish();
    screen.RemoveFinishedFlyingMoney();
    EXPECT_TRUE(screen.mPendingAdds.empty());
    // An entry left in the queue would enter the draw list at this update and make the count 3.
    screen.Update();
    EXPECT_EQ(screen.mDrawList.GetEntries().size(), 2u);
}

TEST_F(TrophyTest, AFloatingTextQueuedForDeletionIsRefused)
{
    TrophyScreen screen;
    screen.SpawnFlyingMoney(10, 10, "+1", 9, true);
    Dulcetta3HelperLib::FlyingMoney* money = screen.mFlyingMoney.back().get();
    // The flying-money list owns its texts through shared pointers, so a deferred delete would
    // free the same object a second time. In a debug build the call runs in a child process that
    // must die with this message; in a release build the macro simply executes the call.
    EXPECT_DEBUG_DEATH(screen.DeleteLater(money), "flying-money list");
}

} // namespace
} // namespace TrophyTests
