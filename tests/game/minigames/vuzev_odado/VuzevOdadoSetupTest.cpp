// The boxing game's set-up: the game parameters of a day, the holes, the combinations and
// the hole models, and the screen the factory builds on the sample day.
#include "tests/game/minigames/vuzev_odado/VuzevOdadoFixture.h"
#include "tests/support/OverlaidDataRoot.h"

#include "game/app/SubLevel.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace VuzevOdadoTests {
namespace {

using Kite::VuzevOdado;

// The parameters read from a day held by the level manager while the test runs.
class Parameters : public ::testing::Test
{
protected:
    // The level manager is shared by the whole test program, and ReadFrom leaves it pointing at a
    // day that may live on a test's stack. Putting the old day back keeps later tests from reading
    // a dead object.
    void TearDown() override { Kite::LevelManager::Instance()->mCurrentSubLevel = mSaved; }

    // The same game is read into again and again, so a value out of range must bring the default
    // back and not keep what the day before it set.
    void ReadFrom(Kite::SubLevel* day)
    {
        Kite::LevelManager::Instance()->mCurrentSubLevel = day;
        mGame.ReadGameParameters();
    }

    // Taken while the fixture is built, before a test body can call ReadFrom, so it holds the day
    // that was current beforehand.
    Kite::SubLevel* mSaved = Kite::LevelManager::Instance()->mCurrentSubLevel;
    VuzevOdado mGame;
};

TEST_F(Parameters, DefaultsWithoutADay)
{
    ReadFrom(nullptr);
    EXPECT_EQ(mGame.mGoal, 15);
    EXPECT_EQ(mGame.mSuperGoal, 30);
    EXPECT_EQ(mGame.mSpeedSetting, 1);
    EXPECT_EQ(mGame.mSpecialCakesLeft, 0);
    EXPECT_EQ(mGame.mSetsPerBatch, 6);
}

TEST_F(Parameters, TakenWithinTheirRanges)
{
    struct Case
    {
        int goal, superGoal, time, maxCustomers, maxLayers;
        int wantGoal, wantSuper, wantSpeed, wantSets, wantSpecials;
    };
    // Goals of 17 and 23 become 15 and 20, and 12 is raised to 15. A super goal below twice the
    // goal becomes twice the goal: 45 with goal 30 gives 60. A time of 0 or 21 falls back to 1, a
    // customer count of 1 or 7 to 6, and a layer count of 7 to 0, while the ends of the ranges,
    // such as time 20, are kept.
    const Case cases[] = {
        {17, 100, 5, 4, 2, 15, 100, 5, 4, 2}, {23, 100, 20, 2, 6, 20, 100, 20, 2, 6},
        {12, 100, 1, 6, 1, 15, 100, 1, 6, 1}, {20, 0, 0, 1, 0, 20, 40, 1, 6, 0},
        {30, 45, 21, 7, 7, 30, 60, 1, 6, 0},
    };
    for (const Case& c : cases) {
        Kite::SubLevel day(c.goal, c.superGoal, c.time, c.maxCustomers, c.maxLayers);
        ReadFrom(&day);
        EXPECT_EQ(mGame.mGoal, c.wantGoal) << c.goal;
        EXPECT_EQ(mGame.mSuperGoal, c.wantSuper) << c.goal;
        EXPECT_EQ(mGame.mSpeedSetting, c.wantSpeed) << c.time;
        EXPECT_EQ(mGame.mSetsPerBatch, c.wantSets) << c.maxCustomers;
        EXPECT_EQ(mGame.mSpecialCakesLeft, c.wantSpecials) << c.maxLayers;
    }
}

TEST(Holes, CapacitiesAddUpToTheGoal)
{
    const std::pair<int, std::vector<int>> cases[] = {
        {15, {1, 1, 1}}, {20, {2, 1, 1}}, {30, {2, 2, 2}}};
    // The capacities add up to a fifth of the goal: 15 gives 3, 20 gives 4 and 30 gives 6. For
    // these goals the split must be the same whatever the seed.
    for (const auto& [goal, capacities] : cases) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Kite::SRand(seed);
            VuzevOdado game;
            game.mGoal = goal;
            game.MakeHoles();
            EXPECT_EQ(std::vector<int>(game.mHoleCapacities.begin(), game.mHoleCapacities.end()),
                      capacities)
                << goal;
            EXPECT_EQ(std::vector<int>(game.mBoxedCounts.begin(), game.mBoxedCounts.end()),
                      (std::vector<int>{0, 0, 0}));
        }
    }
    // A larger goal spreads its extra cakes over all three holes.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Kite::SRand(seed);
        VuzevOdado game;
        game.mGoal = 100;
        game.MakeHoles();
        int sum = 0;
        for (int capacity : game.mHoleCapacities) {
            EXPECT_GE(capacity, 1);
            sum += capacity;
        }
        // 100 / 5 = 20. Only the sum and the minimum of one per hole are checked here, not how the
        // rest is split.
        EXPECT_EQ(sum, 20);
    }
}

// The fixture's set-up loads the treat catalogues when they are empty. These tests build games of
// their own and never call StartGame, so mGame stays null.
class Combinations : public VuzevOdadoTest
{
};

TEST_F(Combinations, SpecialCakesAreSetApart)
{
    VuzevOdado game;
    game.mAllowedCakeIds = {0, 1, 3};
    game.mAllowedFrostingIds = {0, 1};
    game.mSpecialCakesLeft = 2;
    game.MakeCombinations();
    EXPECT_EQ(game.mSpecialCakeIds, (std::vector<int>{3}));
    // Cake 3 is left out, and the other two cakes with two frostings give 2 x 2 = 4 pairs, cake by
    // cake in the order of the allowed lists.
    EXPECT_EQ(game.mCombinations,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(game.mSpecialCakesLeft, 2);
    // Each hole holds an index into mCombinations, not a cake id, hence the bound of 4 below.
    ASSERT_EQ(game.mHoleCombinations.size(), 3u);
    for (int index : game.mHoleCombinations)
        EXPECT_LT(index, 4);
    EXPECT_FALSE(VuzevOdado::IsSpecialCake(0));
    EXPECT_TRUE(VuzevOdado::IsSpecialCake(3));
    // An id that is not a known cake is answered with false instead of failing.
    EXPECT_FALSE(VuzevOdado::IsSpecialCake(99));
}

TEST_F(Combinations, FewCombinationsPadTheHolesWithTheFirst)
{
    VuzevOdado game;
    game.mAllowedCakeIds = {1};
    game.mAllowedFrostingIds = {2};
    game.mSpecialCakesLeft = 3;
    game.MakeCombinations();
    EXPECT_EQ(game.mCombinations, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(game.mHoleCombinations, (std::vector<int>{0, 0, 0}));
    // Without special cakes there are no special sets to release.
    EXPECT_EQ(game.mSpecialCakesLeft, 0);
}

TEST_F(Combinations, EveryCakeSpecialStillGivesTheHolesAModel)
{
    VuzevOdado game;
    game.mAllowedCakeIds = {3};
    game.mAllowedFrostingIds = {1, 0};
    game.MakeCombinations();
    EXPECT_EQ(game.mSpecialCakeIds, (std::vector<int>{3}));
    // With no ordinary cake left, the first allowed cake and the first allowed frosting make the
    // single pair. The frosting is 1 because it is listed first, though 0 is the smaller id.
    EXPECT_EQ(game.mCombinations, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(game.mHoleCombinations, (std::vector<int>{0, 0, 0}));
    game.MakeHoleModels();
    EXPECT_EQ(game.mHoleModels.size(), 3u);
}

TEST_F(Combinations, HoleModelsAreThreeFrostedLayersAtTheTop)
{
    VuzevOdado game;
    game.mAllowedCakeIds = {0, 1};
    game.mAllowedFrostingIds = {0};
    game.MakeCombinations();
    // Replaces the choice made by MakeCombinations, so that the first and last holes share cake 1
    // and the middle one gets cake 0. The equality checks at the end rest on this.
    game.mHoleCombinations = {1, 0, 1};
    game.MakeHoleModels();
    ASSERT_EQ(game.mHoleModels.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        Kite::Zozu* model = game.mHoleModels[k];
        EXPECT_EQ(model->CountLayers(), 3);
        // Three layers with a frosting on each make six elements.
        EXPECT_EQ(model->GetElementKinds().size(), 6u);
        EXPECT_EQ(model->GetTopElementKind(), Kite::kZozuFrosting);
        EXPECT_FLOAT_EQ(model->mScale, 0.7f);
        EXPECT_EQ(game.mBeltDrawList.GetLayer(model), VuzevOdado::kOverlayLayer);
        const int cake = game.mCombinations[game.mHoleCombinations[k]].first;
        EXPECT_EQ(model->GetElementIds().front(), cake);
    }
    EXPECT_TRUE(game.mHoleModels[0]->EqualsIfPresent(game.mHoleModels[2]));
    EXPECT_FALSE(game.mHoleModels[0]->EqualsIfPresent(game.mHoleModels[1]));
}

class SetUpGame : public VuzevOdadoTest
{
};

TEST_F(SetUpGame, TheFactoryBuildsTheGameOnTheSampleDay)
{
    StartGame();
    EXPECT_TRUE(mGame->mScreenActive);
    EXPECT_EQ(mGame->mGoal, 20);
    EXPECT_EQ(mGame->mSuperGoal, 40);
    EXPECT_FLOAT_EQ(mGame->mBeltSpeed, 0.5f);
    EXPECT_EQ(mGame->mSetsPerBatch, 3);
    EXPECT_EQ(mGame->mSpecialCakesLeft, 1);
    EXPECT_EQ(mGame->mSpecialCakeIds, (std::vector<int>{3}));
    EXPECT_EQ(mGame->mCombinations.size(), 4u);
    EXPECT_EQ(mGame->mStartTimer.mPeriod, VuzevOdado::kFirstStartDelay);
    EXPECT_EQ(mGame->mRestartIntervalMs, VuzevOdado::kRestartMs);
    // Loading puts nothing on the belt; the first batch has to wait for the start timer.
    EXPECT_EQ(mGame->GetEntryCount(), 0);
    ASSERT_EQ(mGame->mLifeIcons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The icons stand 32 pixels apart, at x = 700, 732 and 764.
        EXPECT_EQ(static_cast<int>(mGame->mLifeIcons[i]->mX), 700 + 32 * i);
        EXPECT_EQ(static_cast<int>(mGame->mLifeIcons[i]->mY), 571);
    }
    ASSERT_NE(mGame->mOvenDoor, nullptr);
    ASSERT_NE(mGame->mOvenLight, nullptr);
    // The door at rest. The next test tells that it has moved by its playing or by animation 0.
    EXPECT_EQ(mGame->mOvenDoor->mCurrentAnimation, 1);
    EXPECT_EQ(mGame->mOvenDoor->mFrame, 3);
    EXPECT_FALSE(mGame->mOvenDoor->mPlaying);
    for (const char* id : {"ID_IMAGE_BOX_HOLE", "ID_IMAGE_BOX_HL", "ID_IMAGE_SIDE",
                           "ID_IMAGE_SIDER", "ID_IMAGE_MENU", "ID_IMAGE_ICON_LIVE"})
        EXPECT_EQ(mGame->mNamedObjects.count(id), 1u) << id;
    EXPECT_FALSE(mGame->mNamedObjects["ID_IMAGE_BOX_HL"]->mVisible);
    // The mirrored side stands at the other edge.
    auto& side = *mGame->mNamedObjects["ID_IMAGE_SIDE"];
    auto& mirrored = *mGame->mNamedObjects["ID_IMAGE_SIDER"];
    // On the 800 pixel wide screen, a side 50 wide at x = 0 would put its mirror at 750, with its
    // right edge at 800.
    EXPECT_EQ(static_cast<int>(mirrored.mX), static_cast<int>(side.mX) + 800 - side.GetWidth());
    ASSERT_NE(mGame->mMenuButton, nullptr);
}

TEST_F(SetUpGame, TheFirstBatchComesAfterTheStartDialog)
{
    StartGame();
    // The start dialog opens in an update, not while loading, so one is needed before it can be
    // answered.
    mGame->Update();
    ASSERT_TRUE(mGame->mStartDialog);
    AnswerStartDialog();
    // StartGame has already emptied the recorded commands, so this counts only what the update and
    // the answer sent.
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_CONVEYOR"), 1);
    Drive(1.0f, VuzevOdado::kFirstStartDelay);
    EXPECT_GT(mGame->GetEntryCount(), 0);
    // Either sign will do, since the door may have finished playing by the time the drive ends.
    EXPECT_TRUE(mGame->mOvenDoor->mPlaying || mGame->mOvenDoor->mCurrentAnimation == 0);
}

// The built root with start dialogs that do not read.
constexpr char kBrokenStartDialogs[] = "minigames/broken_start_dialogs";
using BrokenStartDialog = TestSupport::OnOverlaidDataRoot<VuzevOdadoTest, kBrokenStartDialogs>;

TEST_F(BrokenStartDialog, AStartDialogThatDoesNotReadLeavesTheGameRunning)
{
    StartGame();
    // Only the start dialog's template is lost; the win dialog's still loads.
    EXPECT_EQ(mGame->mStartTemplate, nullptr);
    EXPECT_NE(mGame->mWinTemplate, nullptr);
    // One update more than the delay, standing for the separate update that opens the dialog in
    // the test above. Nothing answers a dialog here.
    Drive(1.0f, VuzevOdado::kFirstStartDelay + 1);
    // The dialog counts as shown although none was made, so the game does not wait for an answer
    // that cannot come and the first batch is still released.
    EXPECT_TRUE(mGame->mStartDialogShown);
    EXPECT_FALSE(mGame->mStartDialog);
    EXPECT_GT(mGame->GetEntryCount(), 0);
}

} // namespace
} // namespace VuzevOdadoTests
