// The boxing game's batches: the counts over the whole range of days and states, real
// batches of equal sets, the oven's door and the belt's depth and chute tables.
#include "tests/game/minigames/vuzev_odado/VuzevOdadoFixture.h"

#include "game/minigames/VuzevOdadoBatchPlan.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/TailEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace VuzevOdadoTests {
namespace {

using Kite::VuzevOdado;

// Checks batch planning from two sides: PlanBatchCounts gets hand-filled inputs and returns plain
// counts, while PrepareBelt runs on a started game whose belt entries are then grouped by
// equality. Tests that loop over seeds call SRand right before planning, so the seed named in a
// failure reproduces that batch. The belt tests need StartGame first, and changed cake or frosting
// lists take effect through MakeCombinations. The last tests look up belt coordinates on a bare
// game and step the oven door through its two animations.
TEST(BatchPlan, EveryDayAndStateGivesAWholeBatch)
{
    for (int sets = 2; sets <= 6; ++sets)
        for (int open = 0; open <= 3; ++open)
            for (int left = 0; left <= 6; ++left)
                for (bool rich : {false, true})
                    for (int combinations : {1, 8})
                        for (uint32_t seed = 1; seed <= 50; ++seed) {
                            Kite::SRand(seed);
                            Kite::BatchPlanInput input;
                            input.mSetsPerBatch = sets;
                            input.mOpenHoles = open;
                            // Two cakes wanted per open hole, so the need is zero exactly when no
                            // hole is open.
                            input.mNeeded = open * 2;
                            input.mSpecialsLeft = left;
                            input.mCombinations = combinations;
                            // A super goal far enough above the batch for the help rule.
                            input.mSuperGoal = 200;
                            // The money from which the help rule must apply. With 6 sets and 3
                            // open holes it is 200 - 40 - 30 = 130, the lowest in these loops, so
                            // the threshold stays positive. The rich case sits exactly on it and
                            // the other case one below, which pins the comparison as inclusive.
                            const int help = 200 - 5 * (sets + 2) - 5 * input.mNeeded;
                            input.mNetMoney = rich ? help : help - 1;
                            const Kite::BatchCounts counts = Kite::PlanBatchCounts(input);
                            const auto where = ::testing::Message()
                                               << sets << " sets, " << open << " open, " << left
                                               << " left, " << combinations
                                               << " combinations, seed " << seed;
                            // What remains for random sets once the matching and special ones are
                            // placed. Below zero would mean the plan hands out more sets than the
                            // batch holds.
                            const int others = sets - counts.mMatching - counts.mSpecials;
                            EXPECT_GE(others, 0) << where;
                            // Random sets are limited by the number of combinations, so a batch
                            // can be smaller than asked. With 6 sets, 1 matching, no special and 1
                            // combination, others is 5 but one random set is planned, giving 2
                            // sets in all.
                            EXPECT_EQ(counts.mRandom, std::min(others, combinations)) << where;
                            EXPECT_LE(counts.mMatching, std::min(open, 2)) << where;
                            EXPECT_LE(counts.mSpecials, 2) << where;
                            EXPECT_GE(counts.mSpecialsLeft, 0) << where;
                            EXPECT_EQ(counts.mSpecialsLeft, left - counts.mSpecials) << where;
                            if (open == 0)
                                EXPECT_EQ(counts.mMatching, 0) << where;
                            else
                                EXPECT_GE(counts.mMatching, 1) << where;
                            // Below the threshold the matching count may be anything from 1 to the
                            // cap. On it the count must be the cap itself: 1 for one open hole, 2
                            // for two or three.
                            if (rich && open > 0)
                                EXPECT_EQ(counts.mMatching, std::min(open, 2)) << where;
                        }
}

TEST(BatchPlan, SpecialsWhenTheMatchingSetsCoverTheNeed)
{
    // One open hole wanting one cake: m is 1, and 3 specials left give 2 sets.
    Kite::BatchPlanInput input;
    input.mSetsPerBatch = 6;
    input.mOpenHoles = 1;
    input.mNeeded = 1;
    input.mSpecialsLeft = 3;
    input.mCombinations = 8;
    Kite::SRand(7);
    Kite::BatchCounts counts = Kite::PlanBatchCounts(input);
    EXPECT_EQ(counts.mMatching, 1);
    EXPECT_EQ(counts.mSpecials, 2);
    // 6 sets less 1 matching and 2 special ones leave 3 random, and 3 specials less 2 leave 1 for
    // later batches.
    EXPECT_EQ(counts.mRandom, 3);
    EXPECT_EQ(counts.mSpecialsLeft, 1);
    // Two special sets that would leave no random set become one.
    input.mSetsPerBatch = 3;
    Kite::SRand(7);
    counts = Kite::PlanBatchCounts(input);
    // 1 matching and 2 special sets would use up all 3, so one special gives way to a random set.
    EXPECT_EQ(counts.mSpecials, 1);
    EXPECT_EQ(counts.mRandom, 1);
    // The help rule never triggers without a positive threshold, whatever the money.
    input.mSetsPerBatch = 6;
    input.mOpenHoles = 3;
    input.mNeeded = 3;
    // The goal is 40 + 15 = 55, and the same 55 is subtracted for the threshold, which comes to
    // exactly 0. The money of 1000 is far above that, so a plain comparison without the check for
    // a positive threshold would help here.
    input.mSuperGoal = 5 * (6 + 2) + 5 * 3;
    input.mNetMoney = 1000;
    int helped = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Kite::SRand(seed);
        helped += Kite::PlanBatchCounts(input).mMatching == 2 ? 1 : 0;
    }
    // If the rule applied, all 50 seeds would give 2 matching sets, the cap for three open holes.
    // One seed with fewer is enough to show that chance still decides.
    EXPECT_LT(helped, 50);
}

class Batches : public VuzevOdadoTest
{
protected:
    // Groups the belt's pieces by equality: every group's size.
    std::vector<int> GroupSizes()
    {
        // The two lists run in parallel: firsts[i] is the piece that opened group i and sizes[i]
        // counts its members. A piece that equals none of the firsts opens a new group.
        std::vector<Kite::Zozu*> firsts;
        std::vector<int> sizes;
        for (Kite::Zozu* piece : mGame->GetEntries()) {
            EXPECT_NE(piece, nullptr);
            EXPECT_EQ(piece->CountLayers(), 1);
            EXPECT_TRUE(piece->mHalfSize);
            size_t i = 0;
            while (i < firsts.size() && !firsts[i]->EqualsIfPresent(piece))
                ++i;
            if (i == firsts.size()) {
                firsts.push_back(piece);
                sizes.push_back(0);
            }
            ++sizes[i];
        }
        return sizes;
    }
};

TEST_F(Batches, EverySetIsThreeEqualPieces)
{
    StartGame();
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Kite::SRand(seed);
        // Set again for each seed, so that all five batches start from the same stock of specials.
        mGame->mSpecialCakesLeft = 1;
        mGame->PrepareBelt();
        EXPECT_EQ(mGame->GetEntryCount(), 3 * mGame->mSetsPerBatch) << seed;
        EXPECT_EQ(mGame->GetEntryStates().size(), static_cast<size_t>(mGame->GetEntryCount()));
        // Two sets may happen to be the same cake and then form one group of 6, so the test asks
        // for a multiple of 3 and not for exactly 3.
        for (int size : GroupSizes())
            EXPECT_EQ(size % 3, 0) << seed;
        EXPECT_EQ(mGame->mOvenDoor->mCurrentAnimation, 0);
        EXPECT_TRUE(mGame->mOvenDoor->mPlaying);
    }
}

TEST_F(Batches, ASeededBatchIsAlwaysTheSame)
{
    StartGame();
    auto batch = [this] {
        // Both the seed and the stock of specials feed the plan, so both are put back before the
        // belt is filled.
        Kite::SRand(42);
        mGame->mSpecialCakesLeft = 1;
        mGame->PrepareBelt();
        std::vector<std::vector<int>> ids;
        for (Kite::Zozu* piece : mGame->GetEntries()) {
            // Comparing element ids in belt order checks the content of the pieces and their
            // order, which comparing pointers of two batches could not do.
            const auto elements = piece->GetElementIds();
            ids.push_back(std::vector<int>(elements.begin(), elements.end()));
        }
        return ids;
    };
    const auto first = batch();
    EXPECT_EQ(batch(), first);
    EXPECT_EQ(first.size(), 9u);
}

TEST_F(Batches, FewCombinationsMakeASmallerBatch)
{
    StartGame();
    mGame->mAllowedCakeIds = {1};
    mGame->mAllowedFrostingIds = {0};
    mGame->MakeCombinations();
    // Six sets are asked for, but one combination allows one random set. With 1 or 2 matching sets
    // that makes 2 or 3 sets, hence 6 to 9 entries.
    mGame->mSetsPerBatch = 6;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Kite::SRand(seed);
        mGame->PrepareBelt();
        // One combination: the matching sets and one random set.
        const int entries = mGame->GetEntryCount();
        EXPECT_GE(entries, 6);
        EXPECT_LE(entries, 9);
        EXPECT_EQ(GroupSizes().size(), 1u);
    }
}

TEST_F(Batches, EveryCakeSpecialMakesAValidBatch)
{
    StartGame();
    mGame->mAllowedCakeIds = {3};
    mGame->mAllowedFrostingIds = {0};
    mGame->MakeCombinations();
    mGame->mSpecialCakesLeft = 2;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Kite::SRand(seed);
        mGame->PrepareBelt();
        EXPECT_GT(mGame->GetEntryCount(), 0);
        for (int size : GroupSizes())
            EXPECT_EQ(size % 3, 0);
    }
}

TEST_F(Batches, NoBatchOnceTheGameIsOver)
{
    StartGame();
    // The first batch gives the second call something to clear. Without it an empty belt would not
    // show that PrepareBelt removes the old entries once the game is over.
    mGame->PrepareBelt();
    ASSERT_GT(mGame->GetEntryCount(), 0);
    mGame->mGameOver = true;
    mGame->PrepareBelt();
    EXPECT_EQ(mGame->GetEntryCount(), 0);
}

TEST_F(Batches, APieceStandsOnTheBeltAtHalfSizeAndFliesBackAtIt)
{
    StartGame();
    mGame->Update();
    AnswerStartDialog();
    Kite::SRand(3);
    mGame->mBeltSpeed = 4.0f;
    Kite::Zozu* piece = nullptr;
    // Steps the belt until a piece is in the draw list at a spot whose layer is 4, outside the two
    // special areas of the belt table. The limit of 400 steps turns a belt that brings nothing
    // into a failure instead of an endless loop.
    for (int i = 0; i < 400 && piece == nullptr; ++i) {
        Drive(1.0f, 1);
        for (Kite::Zozu* entry : mGame->GetEntries())
            if (entry != nullptr && mGame->mBeltDrawList.Contains(entry) &&
                mGame->GetBeltLayer(static_cast<int>(entry->mX), static_cast<int>(entry->mY)) == 4)
                piece = entry;
    }
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetWidth(), piece->GetCanvasWidth() / 2);
    EXPECT_EQ(static_cast<int>(piece->mDrawnRect.mWidth), piece->GetWidth());
    EXPECT_EQ(static_cast<int>(piece->mDrawnRect.mHeight), piece->GetHeight());

    const Kite::Point grab = piece->GetOpaqueCenter();
    mGame->MouseButtonDown(grab.mX, grab.mY, 1, 1);
    ASSERT_EQ(mGame->mCarriedZozu, piece);
    EXPECT_EQ(mGame->mTargetWidth, piece->GetWidth());
    // The second click puts the piece down where nothing takes it, which starts the flight back.
    // The flight has to keep the half size, or the piece would change size on its way to the belt.
    mGame->MouseButtonDown(400, 60, 1, 1);
    ASSERT_NE(mGame->mReturnFlight, nullptr);
    EXPECT_TRUE(mGame->mReturnFlight->mHalfSize);
}

TEST(BeltTables, DepthAndChute)
{
    VuzevOdado game;
    const struct
    {
        // The entries with layers 2 and 1 lie just inside their areas, and their neighbours are
        // one pixel past an edge: x 101 is in and 100 is out, y 539 is in and 538 is out.
        int x, y, layer;
    } layers[] = {{101, 291, 2}, {179, 329, 2}, {100, 300, 4}, {150, 330, 4},
                  {621, 539, 1}, {620, 600, 4}, {700, 538, 4}, {400, 300, 4}};
    for (const auto& c : layers)
        EXPECT_EQ(game.GetBeltLayer(c.x, c.y), c.layer) << c.x << "," << c.y;
    // The inner pairs are the first and last y of a step, so a limit moved by one pixel shows up:
    // 543 to 545 give 8, and 546 already gives 14. The values 0 and 1000 check that both ends stay
    // flat.
    const std::pair<int, int> drops[] = {{0, 0},    {542, 0},  {543, 8},  {545, 8},  {546, 14},
                                         {548, 14}, {549, 18}, {553, 18}, {554, 24}, {558, 24},
                                         {559, 34}, {563, 34}, {564, 52}, {568, 52}, {569, 62},
                                         {573, 62}, {574, 73}, {1000, 73}};
    for (const auto& [y, shift] : drops)
        EXPECT_EQ(game.GetBeltDropOffset(y), shift) << y;
}

class Oven : public VuzevOdadoTest
{
};

TEST_F(Oven, OpeningWhileClosingGoesOnFromTheSamePicture)
{
    StartGame();
    auto* door = mGame->mOvenDoor;
    mGame->SetOvenOpen(true);
    EXPECT_EQ(door->mCurrentAnimation, 0);
    EXPECT_EQ(door->mFrame, 0);
    EXPECT_TRUE(mGame->mOvenLight->mPlaying);
    // Open to the end, then half closed.
    for (int i = 0; i < 100; ++i)
        door->Update(mGame->mViewport);
    // A hundred updates are far more than four pictures need, so still being at frame 3 shows that
    // the animation stops at its end and does not loop.
    EXPECT_EQ(door->mFrame, 3);
    mGame->SetOvenOpen(false);
    EXPECT_FALSE(mGame->mOvenLight->mPlaying);
    EXPECT_EQ(door->mCurrentAnimation, 1);
    while (door->mFrame < 1)
        door->Update(mGame->mViewport);
    // Frame 1 of "3,2,1,0" shows picture 2, which is frame 2 of "0,1,2,3".
    ASSERT_EQ(door->mFrame, 1);
    mGame->SetOvenOpen(true);
    EXPECT_EQ(door->mCurrentAnimation, 0);
    // Closing runs through the same pictures backwards, so frame f becomes 3 - f, here 3 - 1 = 2.
    // Starting from frame 0 would make the half-open door jump shut first.
    EXPECT_EQ(door->mFrame, 2);
    EXPECT_TRUE(door->mPlaying);
    // Asked again while opening, nothing changes.
    mGame->SetOvenOpen(true);
    EXPECT_EQ(door->mFrame, 2);
}

} // namespace
} // namespace VuzevOdadoTests
