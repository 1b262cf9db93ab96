// The story's flow: the three step rules with every state and the flags each row reads, the
// state-to-screen map, the state names and SetState.
#include "game/app/ScreenFlow.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::ScreenFlow;

// The flags a row reads or writes, as bits.
enum Flag : unsigned
{
    // Each flag has its own bit, so rows can join them with | and the number in a failure message
    // can be taken apart: 34 is 2 + 32, which is kNew with kLocationDone.
    kFirst = 1,         // IsFirsTimeAtLocation
    kNew = 2,           // IsItANewGame
    kShopTut = 4,       // NeedShopTutorial
    kGameTut = 8,       // NeedGameTutorial
    kGameTut2 = 16,     // NeedGameTutorial2
    kLocationDone = 32, // IsLocationComplete
    kGameDone = 64,     // IsGameComplete
    kFinale = 128,      // FinaleAfterCreator
    kFunny = 256,       // FunnyReplaingGame
};

// Writes all nine flags, so one that is absent from the mask becomes false and nothing is left
// over from an earlier row.
void SetFlags(ScreenFlow& flow, unsigned flags)
{
    flow.IsFirsTimeAtLocation = flags & kFirst;
    flow.IsItANewGame = flags & kNew;
    flow.NeedShopTutorial = flags & kShopTut;
    flow.NeedGameTutorial = flags & kGameTut;
    flow.NeedGameTutorial2 = flags & kGameTut2;
    flow.IsLocationComplete = flags & kLocationDone;
    flow.IsGameComplete = flags & kGameDone;
    flow.FinaleAfterCreator = flags & kFinale;
    flow.FunnyReplaingGame = flags & kFunny;
}

// The reverse of SetFlags: after setting 66, this gives 2 for IsItANewGame plus 64 for
// IsGameComplete, 66 again. A flag added to one function has to be added to the other, or the step
// tests cannot see it change.
unsigned GetFlags(const ScreenFlow& flow)
{
    return (flow.IsFirsTimeAtLocation ? unsigned(kFirst) : 0u) |
           (flow.IsItANewGame ? unsigned(kNew) : 0u) |
           (flow.NeedShopTutorial ? unsigned(kShopTut) : 0u) |
           (flow.NeedGameTutorial ? unsigned(kGameTut) : 0u) |
           (flow.NeedGameTutorial2 ? unsigned(kGameTut2) : 0u) |
           (flow.IsLocationComplete ? unsigned(kLocationDone) : 0u) |
           (flow.IsGameComplete ? unsigned(kGameDone) : 0u) |
           (flow.FinaleAfterCreator ? unsigned(kFinale) : 0u) |
           (flow.FunnyReplaingGame ? unsigned(kFunny) : 0u);
}

// One table row: the first four members are set up before the step, the last three are expected
// after it.
struct StepCase
{
    int mCurrent;
    int mPrevious;
    unsigned mFlags;
    bool mFiveLevels; // a current player with five levels in the history
    int mNewCurrent;
    int mNewPrevious;
    // The complete set after the step, so a row also fails when the step changes a flag it should
    // leave alone.
    unsigned mNewFlags;
};

// A step from `current` that keeps the flags and moves the current state to the previous.
StepCase Move(int current, unsigned flags, int next)
{
    // Move(2, kNew, 10) becomes {2, 14, kNew, false, 10, 2, kNew}: 14 goes in as the previous
    // state and 2 must come out. Rows that change a flag, need the player or depend on another
    // previous state are written out in full.
    return {current, 14, flags, false, next, current, flags};
}

class ScreenFlowSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFlow.Init();
        mPlayer.levelHistory = {0, 1, 2, 3, 4};
    }
    // The manager outlives this fixture, and the last row may have left it pointing at mPlayer,
    // which is about to be destroyed.
    void TearDown() override { Kite::PlayerManager::Instance()->mCurrent = nullptr; }

    // Runs `step` on each case and reports the rows that differ.
    template <typename Step> void Check(const std::vector<StepCase>& cases, Step step)
    {
        // All rows share one flow, so everything a row depends on is written before its step:
        // flags, both states and the current player. That keeps the result of a row independent of
        // the order of the table.
        for (const StepCase& c : cases) {
            SetFlags(mFlow, c.mFlags);
            mFlow.mCurrent = c.mCurrent;
            mFlow.mPrevious = c.mPrevious;
            Kite::PlayerManager::Instance()->mCurrent = c.mFiveLevels ? &mPlayer : nullptr;
            step(mFlow);
            // The text names the inputs, not the results, so a failure can be matched to its row.
            // The checks do not stop the loop, and later rows still run.
            const std::string row = "from " + std::to_string(c.mCurrent) + " (previous " +
                                    std::to_string(c.mPrevious) + ", flags " +
                                    std::to_string(c.mFlags) + ")";
            EXPECT_EQ(mFlow.mCurrent, c.mNewCurrent) << row;
            EXPECT_EQ(mFlow.mPrevious, c.mNewPrevious) << row;
            EXPECT_EQ(GetFlags(mFlow), c.mNewFlags) << row;
        }
    }

    ScreenFlow mFlow;
    Kite::Player mPlayer;
};

// Several states use up a flag as they are left: 5 and 6 clear kShopTut, 7 does too, 8 clears
// kGameTut, 9 clears kGameTut2, 10 clears kFirst, and 15 and 21 clear kFinale. State 11 instead
// sets kFirst, unless the previous state is 23.
TEST_F(ScreenFlowSteps, TheCareerStepOfEveryState)
{
    const unsigned all =
        kFirst | kNew | kShopTut | kGameTut | kGameTut2 | kLocationDone | kGameDone | kFunny;
    // Rows with several flags pin down which one wins. From 2 or 3, kFirst beats the rest; kNew
    // then leads to 8 with kGameTut, to 9 with only kGameTut2 and to 10 alone. From 4 the rule
    // differs: kNew with kGameTut2 goes to 10, not 9. Leaving 11 for 12 or 13 takes the five-level
    // player, and kGameDone decides between them; without a player it goes to 2.
    const std::vector<StepCase> cases = {
        Move(1, 0, 2),
        // The map and the progress screen: a new era first, whatever the other flags.
        Move(2, all, 4),
        Move(3, kFirst, 4),
        Move(2, kNew | kGameTut | kGameTut2, 8),
        Move(3, kNew | kGameTut2, 9),
        Move(2, kNew, 10),
        Move(3, kShopTut | kGameTut2, 5),
        Move(2, kGameTut2, 9),
        Move(3, 0, 6),
        // The era intro: back to the gallery when it was played from there.
        {4, 23, kNew | kGameTut, false, 23, 4, kNew | kGameTut},
        Move(4, kNew | kGameTut, 8),
        Move(4, kNew | kGameTut2, 10),
        Move(4, kShopTut | kGameTut2, 5),
        Move(4, kGameTut2, 9),
        Move(4, 0, 6),
        Move(5, kFirst, 6),
        {5, 3, kShopTut | kFirst, false, 6, 5, kFirst},
        {6, 5, kShopTut, false, 10, 6, 0},
        // The closet returns to the state before it.
        {7, 6, kShopTut | kNew, false, 6, 7, kNew},
        {8, 2, kGameTut | kNew, false, 10, 8, kNew},
        {9, 2, kGameTut2 | kGameTut, false, 6, 9, kGameTut},
        {10, 8, kFirst | kLocationDone, false, 11, 10, kLocationDone},
        {10, 8, kFirst, false, 3, 10, 0},
        // The era outro: IsFirsTimeAtLocation stays as it was when the gallery played it.
        {11, 23, kGameDone, false, 23, 11, kGameDone},
        {11, 10, kGameDone, true, 13, 11, kGameDone | kFirst},
        {11, 10, 0, true, 12, 11, kFirst},
        {11, 10, 0, false, 2, 11, kFirst},
        Move(12, 0, 2),
        Move(13, 0, 15),
        Move(14, 0, 0),
        {15, 13, kFinale, false, 14, 15, 0},
        {15, 13, 0, false, 13, 15, 0},
        {21, 3, kFinale, false, 14, 21, 0},
        {21, 3, 0, false, 3, 21, 0},
        Move(16, 0, 23),
        Move(17, 0, 0),
        Move(22, 0, 0),
        Move(23, 0, 0),
        Move(18, kLocationDone, 2),
        Move(19, 0, 3),
        Move(20, kLocationDone, 2),
        // The main menu, the pack comics and what lies past them stay, previous included.
        {0, 3, all, false, 0, 3, all},
        {24, 10, 0, false, 24, 10, 0},
        {25, 10, 0, false, 25, 10, 0},
        {40, 10, 0, false, 40, 10, 0},
    };
    Check(cases, [](ScreenFlow& flow) { flow.AdvanceCareer(); });
}

// The previous state goes in and comes out as 14 in each row, and the flags never change. A pack
// runs from 3 through 6 to 10, then back to 3, or with kGameDone on to 24 and 0. States 0, 7 and
// 11 stay put, and 7 keeps the kShopTut that the career step would clear.
TEST_F(ScreenFlowSteps, TheExpansionPackStepLeavesThePreviousStateAlone)
{
    const std::vector<StepCase> cases = {
        {2, 14, kNew, false, 10, 14, kNew},
        {3, 14, 0, false, 6, 14, 0},
        {6, 14, 0, false, 10, 14, 0},
        {10, 14, kGameDone, false, 24, 14, kGameDone},
        {10, 14, 0, false, 3, 14, 0},
        {24, 14, kGameDone, false, 0, 14, kGameDone},
        {24, 14, 0, false, 3, 14, 0},
        {0, 14, 0, false, 0, 14, 0},
        {7, 14, kShopTut, false, 7, 14, kShopTut},
        {11, 14, 0, false, 11, 14, 0},
    };
    Check(cases, [](ScreenFlow& flow) { flow.AdvanceExpPack(); });
}

// 18, 19 and 20 stay where they are, 21 goes back to 19, the state it was entered from, and 2 and
// 24 end at 0. The previous state is left as it was.
TEST_F(ScreenFlowSteps, TheStandaloneMiniGameStepGoesBackToTheMenu)
{
    const std::vector<StepCase> cases = {
        {18, 0, 0, false, 18, 0, 0},   {19, 0, 0, false, 19, 0, 0}, {20, 0, 0, false, 20, 0, 0},
        {21, 19, 0, false, 19, 19, 0}, {2, 14, 0, false, 0, 14, 0}, {24, 14, 0, false, 0, 14, 0},
    };
    Check(cases, [](ScreenFlow& flow) { flow.AdvanceStandaloneMiniGame(); });
}

TEST(ScreenFlow, EveryStateMapsToItsScreenAndTheRestToTheMovieScreen)
{
    // Indexed by state, with 27 entries for 0 to 26, so the array and the loop bound have to grow
    // together. Different states may share a kind: 2 and 3 both give 3, 8 and 9 both give 13.
    const int kinds[] = {0,  10, 3,  3,  10, 12, 2, 4,  13, 13, 1,  10, 10, 10,
                         10, 8,  10, 10, 5,  6,  7, 11, 9,  14, 15, 10, 10};
    for (int state = 0; state <= 26; ++state)
        EXPECT_EQ(ScreenFlow::GetScreenKind(state), kinds[state]) << "state " << state;
    // A state below the range gets the same kind, 10, as the states without a screen of their own.
    EXPECT_EQ(ScreenFlow::GetScreenKind(-1), 10);
}

TEST(ScreenFlow, StateNames)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the addresses of the two C
    // strings.
    EXPECT_STREQ(ScreenFlow::GetStateName(0), "SCREEN_MAIN_MENU");
    EXPECT_STREQ(ScreenFlow::GetStateName(4), "SCREEN_ERA_INTRO_CUT_SCENE");
    EXPECT_STREQ(ScreenFlow::GetStateName(11), "SCREEN_ERA_OUTRO_CUT_SCENE");
    EXPECT_STREQ(ScreenFlow::GetStateName(15), "SCREEN_MINIGAME_WEDDING_ZOZU_CREATOR");
    EXPECT_STREQ(ScreenFlow::GetStateName(21), "SCREEN_ECARD_SCREEN");
    EXPECT_STREQ(ScreenFlow::GetStateName(23), "SCREEN_GALLERY");
    // SCREEN_NULL does not mean that a state is invalid: 12, 14, 22 and 24 are states the step
    // rules handle, yet they share this name with 99 and -1.
    for (int unnamed : {12, 14, 22, 24, 25, 99, -1})
        EXPECT_STREQ(ScreenFlow::GetStateName(unnamed), "SCREEN_NULL") << unnamed;
}

TEST(ScreenFlow, SetStateIgnoresNoStateAndTheCurrentOne)
{
    ScreenFlow flow;
    flow.Init();
    EXPECT_EQ(Kite::gScreenFlow, &flow);
    EXPECT_EQ(flow.mCurrent, 0);
    EXPECT_EQ(flow.mPrevious, 25);
    // 25 and 30 are refused as states, and 0 is already current. Had any of the three calls
    // counted, the previous state would no longer be 25.
    flow.SetState(25);
    flow.SetState(30);
    flow.SetState(0);
    EXPECT_EQ(flow.mCurrent, 0);
    EXPECT_EQ(flow.mPrevious, 25);
    // Two accepted changes in a row: the previous state goes from 25 to 0 and then to 3.
    flow.SetState(3);
    flow.SetState(24);
    EXPECT_EQ(flow.mCurrent, 24);
    EXPECT_EQ(flow.mPrevious, 3);
    // Setting the current state again must not copy 24 into the previous state, or the way back to
    // 3 would be lost.
    flow.SetState(24);
    EXPECT_EQ(flow.mPrevious, 3);
}

TEST(ScreenFlow, InitRestoresTheStartValues)
{
    ScreenFlow flow;
    // Turns on all nine flags; the bits above kFunny have no flag and are ignored. Init then has
    // to clear six of them.
    SetFlags(flow, ~0u);
    flow.mCurrent = 10;
    flow.mPrevious = 3;
    flow.Init();
    EXPECT_EQ(GetFlags(flow), kFirst | kNew | kGameTut);
    EXPECT_EQ(flow.mCurrent, 0);
    EXPECT_EQ(flow.mPrevious, 25);
}

} // namespace
