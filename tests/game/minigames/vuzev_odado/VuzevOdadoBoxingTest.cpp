// Boxing in the boxing game: stacking, the holes a finished cake fills, the money, the special
// cakes, the lives, the flights, the end of a game and the clicks it still takes.
#include "tests/game/minigames/vuzev_odado/VuzevOdadoFixture.h"

#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/TailEffect.h"

#include <gtest/gtest.h>

#include <vector>

namespace VuzevOdadoTests {
namespace {

using Kite::VuzevOdado;
using Kite::Zozu;

// Hands finished cakes to the game and checks what follows: the hole that fills, the money, the
// flight into the box, and the lives and power-ups that change. The first fixture replaces the
// dealt holes with known ones, so that the amounts can be worked out by hand; the stand-alone and
// lives tests begin from the plain fixture and start the game themselves. A cake goes from the
// hand through DropZozu into a box flight, which StepBoxing then moves. TakeCommands is called
// ahead of an action so that a later count holds just the sounds of that action.
class Boxing : public VuzevOdadoTest
{
protected:
    void SetUp() override
    {
        VuzevOdadoTest::SetUp();
        // The game has to be started before its holes can be overwritten below.
        StartGame();
        // Holes 0 and 1 want cake 1 with frosting 0, hole 2 cake 0 with frosting 1; one each.
        mGame->mCombinations = {{0, 1}, {1, 0}};
        // These are indexes into mCombinations: 1 picks {1, 0} and 0 picks {0, 1}. The models are
        // made again afterwards, so that they show the new wishes.
        mGame->mHoleCombinations = {1, 1, 0};
        mGame->MakeHoleModels();
        mGame->mHoleCapacities = {1, 1, 1};
        mGame->mBoxedCounts = {0, 0, 0};
    }

    std::vector<int> Boxed() const
    {
        return std::vector<int>(mGame->mBoxedCounts.begin(), mGame->mBoxedCounts.end());
    }
};

TEST_F(Boxing, StackingTakesEqualPiecesOnly)
{
    // The test owns these cakes itself, because CanStackCakes just compares them and they are not
    // handed to the game.
    std::unique_ptr<Zozu> plain(FullCake(1, 0, 1));
    std::unique_ptr<Zozu> same(FullCake(1, 0, 1));
    std::unique_ptr<Zozu> otherFrosting(FullCake(1, 1, 1));
    std::unique_ptr<Zozu> otherCake(FullCake(0, 0, 1));
    std::unique_ptr<Zozu> stack(FullCake(1, 0, 2));
    std::unique_ptr<Zozu> special(FullCake(3, -1, 1));
    std::unique_ptr<Zozu> specialStack(FullCake(3, -1, 2));
    EXPECT_TRUE(mGame->CanStackCakes(plain.get(), same.get()));
    // The number of layers plays no part in the comparison: a single layer fits on a stack of two
    // as long as cake and frosting agree.
    EXPECT_TRUE(mGame->CanStackCakes(plain.get(), stack.get()));
    EXPECT_FALSE(mGame->CanStackCakes(plain.get(), otherFrosting.get()));
    EXPECT_FALSE(mGame->CanStackCakes(plain.get(), otherCake.get()));
    EXPECT_FALSE(mGame->CanStackCakes(plain.get(), special.get()));
    EXPECT_TRUE(mGame->CanStackCakes(special.get(), specialStack.get()));
    EXPECT_FALSE(mGame->CanStackCakes(nullptr, same.get()));
    EXPECT_FALSE(mGame->CanStackCakes(plain.get(), nullptr));
}

TEST_F(Boxing, AWantedCakeFillsTheFirstHoleThatStillWantsIt)
{
    // Box returns what the cake earned: 5 when a hole wanted it, 1 when none did.
    EXPECT_EQ(Box(FullCake(1, 0)), 5);
    EXPECT_EQ(Boxed(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(mGame->mHoleModels[0]->mPulseActive);
    // The hand is free at once, while the cake itself is still on its way to the box.
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    ASSERT_EQ(mGame->mBoxFlights.size(), 1u);
    EXPECT_EQ(mGame->mBoxFlights[0].mState, 1);
    EXPECT_EQ(mGame->mFlyingMoney.size(), 1u);
    EXPECT_EQ(Box(FullCake(1, 0)), 5);
    EXPECT_EQ(Boxed(), (std::vector<int>{1, 1, 0}));
    // Both holes of that model are full: the next one earns 1.
    EXPECT_EQ(Box(FullCake(1, 0)), 1);
    EXPECT_EQ(Boxed(), (std::vector<int>{1, 1, 0}));
    // Any other cake earns 1 too.
    EXPECT_EQ(Box(FullCake(2, 2)), 1);
    // Hole 2 still wants its cake, so two full holes do not end the game.
    EXPECT_FALSE(mGame->mGameOver);
    // 5 + 5 for the two wanted cakes and 1 + 1 for the others.
    EXPECT_EQ(mGame->mResultMoney, 12);
}

TEST_F(Boxing, ACakeOfTwoLayersIsNotBoxed)
{
    const Kite::Point hole = BoxHole();
    // Held right over the hole, so that the second layer is the one reason left for refusing it.
    HandIn(FullCake(1, 0, 2), hole.mX, hole.mY);
    EXPECT_FALSE(mGame->IsCarryingFullZozu());
    mGame->DropZozu(hole.mX, hole.mY);
    EXPECT_TRUE(mGame->mBoxFlights.empty());
    // The conveyor sends it back.
    EXPECT_NE(mGame->mReturnFlight, nullptr);
}

TEST_F(Boxing, ACakeAwayFromTheHoleIsNotBoxed)
{
    HandIn(FullCake(1, 0), 300, 150);
    // The counterpart of the test above: the cake is complete, so here the place alone keeps it
    // out of the box.
    EXPECT_TRUE(mGame->IsCarryingFullZozu());
    EXPECT_FALSE(mGame->IsCarriedZozuOverBoxHole());
    mGame->DropZozu(300, 150);
    EXPECT_TRUE(mGame->mBoxFlights.empty());
}

TEST_F(Boxing, AFlightTakesTwentyUpdatesIntoTheBox)
{
    Box(FullCake(1, 0));
    // Empties the command list, so that the count at the end finds just the sound of the landing.
    TakeCommands();
    // Kept in a variable because the flight entry is gone after the last step. The layer is read
    // after step 19, while the cake is still in the air.
    Zozu* cake = dynamic_cast<Zozu*>(mGame->mBoxFlights[0].mObject);
    for (int update = 1; update < 20; ++update) {
        mGame->StepBoxing();
        ASSERT_EQ(mGame->mBoxFlights.size(), 1u) << update;
    }
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(cake), VuzevOdado::kFlightLayer);
    mGame->StepBoxing();
    EXPECT_TRUE(mGame->mBoxFlights.empty());
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_BOXIT"), 1);
}

TEST_F(Boxing, BoxingTheLastPieceOfTheBeltRestartsTheTimer)
{
    Zozu* piece = FullCake(1, 0);
    // The piece is both a belt entry and the carried cake, as it is after being picked from the
    // belt.
    mGame->AppendEntry(piece);
    mGame->mBeltRunning = true;
    const Kite::Point hole = BoxHole();
    HandIn(piece, hole.mX, hole.mY);
    mGame->DropZozu(hole.mX, hole.mY);
    ASSERT_EQ(mGame->mBoxFlights.size(), 1u);
    ASSERT_EQ(mGame->GetEntryCount(), 1);
    // The slot stays and holds null, so the entry count is still 1. Whether the belt is empty
    // therefore cannot be told from the count alone.
    EXPECT_EQ(mGame->GetEntries()[0], nullptr);
    EXPECT_FALSE(mGame->mBeltRunning);
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, 0.0f);
    EXPECT_EQ(mGame->mStartTimer.mPeriod, 200);
    EXPECT_EQ(mGame->mStartTimer.mCounter, 0);
}

TEST_F(Boxing, ASpecialCakeBringsAPowerUpPoint)
{
    struct Case
    {
        int breakTime, feet, kind, money;
    };
    // Level 4 is full. With break time full the point is of kind 2, with lightning feet full of
    // kind 1. With both full there is nothing to give, so the queue stays empty and the cake earns
    // 1 instead of 5.
    for (const Case& c : {Case{4, 3, 2, 5}, Case{3, 4, 1, 5}, Case{4, 4, 0, 1}}) {
        mGame->mBreakTime.mLevel = c.breakTime;
        mGame->mLightningFeet.mLevel = c.feet;
        mGame->mPowerUpAnimationQueue.clear();
        EXPECT_EQ(Box(FullCake(3, -1)), c.money) << c.breakTime << c.feet;
        EXPECT_EQ(mGame->mAwardedPowerUpKind, c.kind);
        EXPECT_EQ(mGame->mPowerUpAnimationQueue.size(), c.kind != 0 ? 1u : 0u);
    }
    // Three special cakes were boxed and no hole counted one.
    EXPECT_EQ(Boxed(), (std::vector<int>{0, 0, 0}));
}

class StandaloneBoxing : public VuzevOdadoTest
{
};

TEST_F(StandaloneBoxing, ASpecialCakeBringsALostLifeBack)
{
    StartGame(Kite::kGameModeStandaloneMiniGame, kFirstStandaloneDay);
    // With all three lives left the cake earns 1 and adds no icon; a later one has a life to bring
    // back.
    EXPECT_EQ(Box(FullCake(3, -1)), 1);
    EXPECT_EQ(mGame->mLifeIcons.size(), 3u);
    EXPECT_TRUE(mGame->mPowerUpAnimationQueue.empty());
    mGame->LoseLife();
    ASSERT_EQ(mGame->mLifeIcons.size(), 2u);
    EXPECT_EQ(static_cast<int>(mGame->mLifeIcons.front()->mX), 732);
    EXPECT_EQ(Box(FullCake(3, -1)), 1);
    ASSERT_EQ(mGame->mLifeIcons.size(), 3u);
    // The new icon stands 32 to the left of the front one at 732, although it is added at the back
    // of the list. The order of the list is thus not the order on the screen.
    EXPECT_EQ(static_cast<int>(mGame->mLifeIcons.back()->mX), 700);
    EXPECT_EQ(static_cast<int>(mGame->mLifeIcons.back()->mY), 571);
    EXPECT_TRUE(mGame->mBeltDrawList.Contains(mGame->mLifeIcons.back()));
}

class Lives : public VuzevOdadoTest
{
};

TEST_F(Lives, EachPieceReachingTheEndTakesOneLife)
{
    // The lost lives must not depend on how far the belt moves per update, so the same run is made
    // with small, normal and large steps.
    for (float fraction : {0.5f, 1.0f, 1.667f}) {
        StartGame();
        mGame->Update();
        AnswerStartDialog();
        TakeCommands();
        // A period this long keeps the timer from bringing a new batch while the test fills the
        // belt itself.
        mGame->mStartTimer.mPeriod = 1000000;
        // `pieces` new pieces near the end of the belt, nobody picking them, until the belt
        // has run empty and stopped.
        auto runOut = [&](int pieces) {
            for (int i = 0; i < pieces; ++i)
                mGame->AppendEntry(FullCake(0, 0, 1));
            mGame->mBeltPhase = 0.9f + mGame->GetEntryCount() * VuzevOdado::kSpacing;
            mGame->mBeltRunning = true;
            // Ends when the belt stops by itself. The limit of 2000 updates makes a belt that
            // keeps running fail the check below.
            for (int updates = 0; mGame->mBeltRunning && updates < 2000; updates += 10)
                Drive(fraction, 10);
            EXPECT_FALSE(mGame->mBeltRunning) << fraction;
        };
        runOut(2);
        // Three lives less two pieces. The next single piece takes the last one and ends the game.
        EXPECT_EQ(mGame->mLifeIcons.size(), 1u) << fraction;
        EXPECT_FALSE(mGame->mGameOver) << fraction;
        EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_MG_LIVE,ITER"), 2) << fraction;
        runOut(1);
        EXPECT_TRUE(mGame->mLifeIcons.empty()) << fraction;
        EXPECT_TRUE(mGame->mGameOver) << fraction;
        EXPECT_FLOAT_EQ(mGame->mBeltSpeed, VuzevOdado::kGameOverSpeed);
        EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_MG_LIVE,ITER"), 1) << fraction;
        // The next batch set-up empties the belt, and the end comes.
        Drive(fraction, 2 * VuzevOdado::kRestartMs / 10);
        EXPECT_TRUE(mGame->mFinished) << fraction;
        EXPECT_TRUE(mGame->mLoseDialog) << fraction;
    }
}

TEST_F(Lives, TheLastHoleEndsTheGameWhileLivesRemain)
{
    StartGame();
    mGame->Update();
    AnswerStartDialog();
    mGame->mStartTimer.mPeriod = 1000000;
    // Holes 1 and 2 have no room and so count as full already; one cake in hole 0 finishes the
    // game.
    mGame->mHoleCapacities = {1, 0, 0};
    mGame->mBoxedCounts = {0, 0, 0};
    // This fixture keeps the holes as dealt, so the wanted cake is looked up through the hole's
    // index.
    const auto [cake, frosting] = mGame->mCombinations[mGame->mHoleCombinations[0]];
    // A piece still on the belt keeps the end waiting.
    Zozu* piece = FullCake(0, 0, 1);
    mGame->AppendEntry(piece);
    mGame->mBeltPhase = 0.5f;
    mGame->mBeltRunning = true;
    const Kite::Point hole = BoxHole();
    HandIn(FullCake(cake, frosting), hole.mX, hole.mY);
    mGame->DropZozu(hole.mX, hole.mY);
    mGame->Update();
    EXPECT_TRUE(mGame->mGameOver);
    EXPECT_FLOAT_EQ(mGame->mBeltSpeed, VuzevOdado::kGameOverSpeed);
    EXPECT_EQ(mGame->mLifeIcons.size(), 3u);
    // The cake that filled the last hole never flies.
    ASSERT_EQ(mGame->mBoxFlights.size(), 1u);
    EXPECT_EQ(mGame->mBoxFlights[0].mState, 1);
    EXPECT_FALSE(mGame->mFinished);
    EXPECT_FALSE(mGame->mFlyingMoney.empty());
    // The belt runs empty quickly, then the money text goes; the piece costs a life.
    int updates = 0;
    while (!mGame->mFinished && updates < 3000) {
        mGame->UpdateSmooth(1.0f);
        mGame->Update();
        ++updates;
        // A win dialog must not come up while pieces are still moving.
        if (!mGame->mFinished && mGame->mBeltRunning)
            EXPECT_FALSE(mGame->mWinDialog);
    }
    EXPECT_TRUE(mGame->mFinished);
    EXPECT_EQ(mGame->GetEntryCount(), 0);
    EXPECT_TRUE(mGame->mFlyingMoney.empty());
    EXPECT_TRUE(mGame->mWinDialog);
    // The piece left on the belt takes one of three lives even after the game is decided, and the
    // result is still a win.
    EXPECT_EQ(mGame->mLifeIcons.size(), 2u);
}

TEST_F(Lives, ClicksInTheMenuCornerAndAfterTheEndDoNotReachTheBelt)
{
    StartGame();
    Zozu* piece = FullCake(0, 0, 1);
    mGame->AppendEntry(piece);
    piece->SetPosition(530, 505, true);
    mGame->mBeltDrawList.Add(piece, 4);
    mGame->mBeltRunning = true;
    // The piece lies at the clicked spot, so an empty hand shows that the corner swallowed the
    // click.
    mGame->MouseButtonDown(550, 520, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    mGame->mGameOver = true;
    piece->SetPosition(300, 150, true);
    const Kite::Point centre = piece->GetOpaqueCenter();
    mGame->MouseButtonDown(centre.mX, centre.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    // The same click on the same piece works once the flag is cleared, which shows that the flag
    // was what blocked it before.
    mGame->mGameOver = false;
    mGame->MouseButtonDown(centre.mX, centre.mY, 0, 1);
    EXPECT_EQ(mGame->mCarriedZozu, piece);
}

} // namespace
} // namespace VuzevOdadoTests
