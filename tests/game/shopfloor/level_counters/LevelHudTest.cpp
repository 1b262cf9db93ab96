// The counters of a shop day: the clock, the money and its texts, and the goals, which count
// only in the career and the expansion packs and record the super goal with the player.
#include "tests/support/LevelOfDays.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/shopfloor/LevelHud.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::LevelHud;

// What the loop of cases compares after a run. The goal texts are absent because each case starts
// with the goals 100 and 150, so the loop checks those two against constants.
struct Expected
{
    std::string clock;
    std::string earned;
    std::string lost;
    std::string net;
    bool running;
    // Not simply the opposite of running: a day of 0 seconds has both false, a day that ran out
    // has only this one true.
    bool timeUp;
    int netMoney;
    bool goal;
    bool superGoal;
    // The super goals the current player holds afterwards, under the current level's id.
    std::vector<int> recorded;
};

// One row of the table: the mode and day set up beforehand, the steps on the counters and the
// state they must leave.
struct HudCase
{
    const char* name;
    Kite::GameMode mode;
    bool onALevel; // day 2 of level 7 is current; else no level is
    // Gets a newly built hud and has to call Start itself; the loop does not do it.
    std::function<void(LevelHud&)> run;
    Expected expected;
};

// A hundred ticks take one second off a running clock, so 9000 use up the 90 seconds of the
// table's usual day.
void Ticks(LevelHud& hud, int count)
{
    for (int n = 0; n < count; ++n)
        hud.TickClock();
}

// A current player, and day 2 of a level 7 of three days, in the career unless told otherwise.
class LevelCounters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPlayer = mPlayers->AddPlayer("Mia");
        mPlayers->mCurrent = mPlayer;
    }
    // The managers are singletons and outlive the test, so nothing of the fixture may stay current
    // in them. The player stops being current before it is deleted, and the level is let go before
    // mDays frees it.
    void TearDown() override
    {
        mPlayers->mCurrent = nullptr;
        mPlayers->DeletePlayer(mPlayer);
        mLevels->mCurrentLevel = nullptr;
        mLevels->mCurrentSubLevel = nullptr;
        mLevels->mGameMode = Kite::kGameModeCareer;
    }
    void MakeDayCurrent(bool onALevel)
    {
        mLevels->mCurrentLevel = onALevel ? mDays.get() : nullptr;
        // Days are counted from zero, so index 2 is the last of the three days. That is the 2
        // expected among the recorded super goals.
        mLevels->mCurrentSubLevel = onALevel ? mDays->GetSubLevel(0, 2) : nullptr;
    }

    Kite::PlayerManager* mPlayers = Kite::PlayerManager::Instance();
    Kite::LevelManager* mLevels = Kite::LevelManager::Instance();
    std::shared_ptr<Kite::Level> mDays = TestSupport::MakeLevelOfDays(7, 3);
    Kite::Player* mPlayer = nullptr;
};

TEST_F(LevelCounters, ClockMoneyAndGoals)
{
    // The usual start: day number 1, goal 100, super goal 150 and 90 seconds.
    const auto day = [](LevelHud& hud) { hud.Start(1, 100, 150, 90); };
    // Puts the usual start in front of further steps. Both functions are captured by value because
    // the returned lambda runs long after this call has ended.
    const auto then = [day](std::function<void(LevelHud&)> more) {
        return [day, more](LevelHud& hud) {
            day(hud);
            more(hud);
        };
    };
    const Kite::GameMode career = Kite::kGameModeCareer;
    const std::vector<HudCase> cases = {
        {"a day starts with its texts; the net text waits for money",
         career,
         true,
         day,
         {"01:30", "0", "0", "0", true, false, 0, false, false, {}}},
        {"99 ticks are not yet a second",
         career,
         true,
         then([](LevelHud& h) { Ticks(h, 99); }),
         {"01:30", "0", "0", "0", true, false, 0, false, false, {}}},
        {"the 100th tick is",
         career,
         true,
         then([](LevelHud& h) { Ticks(h, 100); }),
         {"01:29", "0", "0", "0", true, false, 0, false, false, {}}},
        {"9000 ticks end the day; more change nothing",
         career,
         true,
         then([](LevelHud& h) { Ticks(h, 9500); }),
         {"00:00", "0", "0", "0", false, true, 0, false, false, {}}},
        {"a 0-second day never runs nor runs out",
         career,
         true,
         [](LevelHud& h) {
             // The 1000 ticks would be ten seconds on a running clock. Here they must neither take
             // the time below zero nor report the day as over.
             h.Start(1, 100, 150, 0);
             Ticks(h, 1000);
         },
         {"00:00", "0", "0", "0", false, false, 0, false, false, {}}},
        {"more lost than earned",
         career,
         true,
         then([](LevelHud& h) {
             // 20 - 35 = -15: the net text carries the sign, and the earned and lost texts stay
             // positive.
             h.AddMoney(20);
             h.SubtractMoney(35);
         }),
         {"01:30", "20", "35", "-15", true, false, 0, false, false, {}}},
        {"one payment reaches both goals; the super goal is recorded once",
         career,
         true,
         then([](LevelHud& h) {
             // 160 passes both goals at once. The loss takes the balance to 60, and the last
             // payment lifts it to 260, over both goals a second time. The record must still hold
             // day 2 once, and both flags end up set.
             h.AddMoney(160);
             h.SubtractMoney(100);
             h.AddMoney(200);
         }),
         {"01:30", "360", "100", "260", true, false, 260, true, true, {2}}},
        {"without a level the super goal is recorded under -1",
         career,
         false,
         then([](LevelHud& h) { h.AddMoney(160); }),
         {"01:30", "160", "0", "160", true, false, 160, true, true, {-1}}},
        {"the expansion packs count goals",
         Kite::kGameModeExpPack,
         true,
         then([](LevelHud& h) { h.AddMoney(150); }),
         {"01:30", "150", "0", "150", true, false, 150, true, true, {2}}},
        {"a mini-game counts none",
         Kite::kGameModeMiniGame,
         true,
         then([](LevelHud& h) { h.AddMoney(160); }),
         {"01:30", "160", "0", "160", true, false, 160, false, false, {}}},
        {"the tutorial counts none",
         Kite::kGameModeTutorial,
         true,
         then([](LevelHud& h) { h.AddMoney(160); }),
         {"01:30", "160", "0", "160", true, false, 160, false, false, {}}},
        {"a stand-alone mini-game counts none",
         Kite::kGameModeStandaloneMiniGame,
         true,
         then([](LevelHud& h) { h.AddMoney(160); }),
         {"01:30", "160", "0", "160", true, false, 160, false, false, {}}},
        {"net money decides the goal: a loss before the earnings",
         career,
         true,
         then([](LevelHud& h) {
             // 120 - 30 = 90, and 9 more make 99, one short of the goal, although the 129 earned
             // would have passed it.
             h.SubtractMoney(30);
             h.AddMoney(120);
             h.AddMoney(9);
         }),
         {"01:30", "129", "30", "99", true, false, 99, false, false, {}}},
        {"and reaches it at the goal",
         career,
         true,
         then([](LevelHud& h) {
             // 130 - 30 = 100, which equals the goal and counts as reached; the super goal of 150
             // stays open.
             h.SubtractMoney(30);
             h.AddMoney(120);
             h.AddMoney(10);
         }),
         {"01:30", "130", "30", "100", true, false, 100, true, false, {}}},
    };
    for (const HudCase& c : cases) {
        SCOPED_TRACE(c.name);
        mLevels->mGameMode = c.mode;
        MakeDayCurrent(c.onALevel);
        // Each case has a player of its own, without super goals.
        mPlayers->mCurrent = nullptr;
        // The old player is no longer current when it is deleted. The new one is kept in mPlayer,
        // so TearDown deletes the player of the last case.
        mPlayers->DeletePlayer(mPlayer);
        mPlayer = mPlayers->AddPlayer("Mia");
        mPlayers->mCurrent = mPlayer;
        // Built only after the mode, the day and the player are in place, so no counter carries
        // over from the case before.
        LevelHud hud;
        c.run(hud);
        const Expected& e = c.expected;
        EXPECT_EQ(hud.mClockText, e.clock);
        EXPECT_EQ(hud.mEarnedText, e.earned);
        EXPECT_EQ(hud.mLostText, e.lost);
        EXPECT_EQ(hud.mNetText, e.net);
        EXPECT_EQ(hud.mGoalText, "100");
        EXPECT_EQ(hud.mSuperGoalText, "150");
        EXPECT_EQ(hud.IsClockRunning(), e.running);
        EXPECT_EQ(hud.mTimeUp, e.timeUp);
        EXPECT_EQ(hud.GetNetMoney(), e.netMoney);
        EXPECT_EQ(hud.mGoalReached, e.goal);
        EXPECT_EQ(hud.mSuperGoalReached, e.superGoal);
        // Super goals are looked up by level id, 7 for the fixture's level. Without a level both
        // the id and the recorded day are -1.
        EXPECT_EQ(mPlayer->GetSuperGoals(c.onALevel ? 7 : -1), e.recorded);
    }
}

// Separates the two ways of clearing: Reset zeroes the counters but leaves the old texts on show,
// while Start also writes the new day's texts.
TEST_F(LevelCounters, StartBeginsAFreshDayAndResetKeepsTheTexts)
{
    mLevels->mGameMode = Kite::kGameModeCareer;
    LevelHud hud;
    hud.Start(4, 10, 20, 5);
    hud.AddMoney(30);
    // 250 ticks are two whole seconds and 50 ticks over: 5 - 2 = 3 seconds left, with the 50 kept
    // in the tick counter.
    Ticks(hud, 250);
    EXPECT_EQ(hud.mSecondsLeft, 3);
    EXPECT_EQ(hud.mTickCounter, 50);
    EXPECT_EQ(hud.mDayNumber, 4);

    hud.Reset();
    EXPECT_FALSE(hud.IsClockRunning());
    EXPECT_FALSE(hud.mGoalReached);
    EXPECT_EQ(hud.mTickCounter, 0);
    EXPECT_EQ(hud.mMoneyEarned, 0);
    EXPECT_EQ(hud.mClockText, "00:03") << "the texts stay";
    EXPECT_EQ(hud.mNetText, "30");

    // 61 seconds show that the text splits off minutes. The goal reached with the 30 before must
    // not carry over either.
    hud.Start(5, 10, 20, 61);
    EXPECT_EQ(hud.mClockText, "01:01");
    EXPECT_EQ(hud.mEarnedText, "0");
    EXPECT_EQ(hud.mNetText, "0") << "a new day shows its own balance";
    EXPECT_EQ(hud.mTotalSeconds, 61);
    EXPECT_FALSE(hud.mGoalReached);
}

// The earned sum is kept in 16 bits: 65535 still fits, and 2 more give 65537 - 65536 = 1. The text
// shows the wrapped sum.
TEST_F(LevelCounters, MoneyWrapsAtSixteenBits)
{
    LevelHud hud;
    hud.Start(1, 100, 150, 90);
    hud.AddMoney(65535);
    hud.AddMoney(2);
    EXPECT_EQ(hud.mMoneyEarned, 1);
    EXPECT_EQ(hud.mEarnedText, "1");
}

} // namespace
