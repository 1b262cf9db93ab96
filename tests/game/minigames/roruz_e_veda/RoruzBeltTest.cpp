// The serving game's set-up and belt: the round from the sub-level, the fill from the
// customers' orders, the slots leaving at the end, the flush and the stop, the depth zones.
#include "tests/game/minigames/roruz_e_veda/RoruzFixture.h"
#include "tests/support/OverlaidDataRoot.h"

#include "game/app/ImageObjectCompound.h"
#include "tests/support/HangGuard.h"

#include <algorithm>
#include <vector>

namespace RoruzTests {
namespace {

std::vector<int> IdsOf(const Zozu& cake)
{
    const auto ids = cake.GetElementIds();
    return std::vector<int>(ids.begin(), ids.end());
}

TEST_F(RoruzTest, TheSetUpFillsTheBeltAndHandsTheRoundToTheCustomers)
{
    // A fresh belt of 15 one-layer frosted cakes of the allowed ids, not yet running.
    ASSERT_EQ(mGame->GetEntryCount(), RoruzEVeda::kBeltSlots);
    for (Zozu* cake : mGame->GetEntries()) {
        ASSERT_NE(cake, nullptr);
        const std::vector<int> ids = IdsOf(*cake);
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_LE(ids[0], 1);
        EXPECT_LE(ids[1], 1);
    }
    EXPECT_FALSE(mGame->mBeltRunning);
    EXPECT_FLOAT_EQ(mGame->mBeltSpeed, 1.0f);
    EXPECT_EQ(mGame->mLevelHud.mGoal, 20);
    EXPECT_EQ(mGame->mLevelHud.mSuperGoal, 40);
    EXPECT_EQ(mGame->mLevelHud.mTotalSeconds, 60);
    EXPECT_EQ(mGame->mSubLevelPath, "Resources/Levels/MiniGames/RoruzEVeda/Day18.xml");
    EXPECT_EQ(mGame->GetLives(), 3);
    EXPECT_EQ(mFloor->mGame, mGame);

    // One order of two frosted layers per scheduled customer, then the spots of the layout.
    ASSERT_EQ(mFloor->mScheduledOrders.size(), 2u);
    for (const Kite::ZozuDescriptor& order : mFloor->mScheduledOrders) {
        ASSERT_EQ(order.elementKinds.size(), 4u);
        EXPECT_EQ(std::vector<int>(order.elementKinds.begin(), order.elementKinds.end()),
                  (std::vector<int>{0, 1, 0, 1}));
    }
    const auto prepared =
        std::find(mFloor->mLog.begin(), mFloor->mLog.end(), "PrepareScheduledCustomers");
    ASSERT_NE(prepared, mFloor->mLog.end());
    EXPECT_EQ(*(prepared + 1), "ResetOrderLists");
    int customers = 0;
    int money = 0;
    for (const auto& [table, spot] : mFloor->mSpots) {
        customers += table == FakeServingCustomers::CUSTOMER_SPOTS;
        money += table == FakeServingCustomers::MONEY_SPOTS;
    }
    EXPECT_EQ(customers, 2);
    EXPECT_EQ(money, 1);
    ASSERT_EQ(mFloor->mOrderSpots.size(), 2u);
    EXPECT_EQ(mFloor->mOrderFlips, (std::vector<bool>{true, false}));
    EXPECT_EQ(mFloor->mBubbles[0], Kite::Point(290, 130));
}

TEST_F(RoruzTest, TheBeltStartsHalfASecondAfterTheStartDialogIsAnswered)
{
    mGame->Update();
    ASSERT_TRUE(mGame->mStartDialog);
    mGame->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
    mApp.ProcessDeferredDeletes();
    int updates = 0;
    while (!mGame->mBeltRunning && updates < 1000) {
        mGame->Update();
        ++updates;
    }
    EXPECT_EQ(updates, RoruzEVeda::kStartDelay);
    EXPECT_EQ(RoruzEVeda::kStartDelay, 50);
}

// The built root with start dialogs that do not read.
constexpr char kBrokenStartDialogs[] = "minigames/broken_start_dialogs";
using BrokenStartDialog = TestSupport::OnOverlaidDataRoot<RoruzTest, kBrokenStartDialogs>;

TEST_F(BrokenStartDialog, AStartDialogThatDoesNotReadLeavesTheGameRunning)
{
    EXPECT_EQ(mGame->mStartTemplate, nullptr);
    EXPECT_NE(mGame->mWinTemplate, nullptr);
    int updates = 0;
    while (!mGame->mBeltRunning && updates < 1000) {
        mGame->Update();
        ++updates;
    }
    EXPECT_TRUE(mGame->mStartDialogShown);
    EXPECT_FALSE(mGame->mStartDialog);
    EXPECT_TRUE(mGame->mBeltRunning);
    EXPECT_EQ(updates, RoruzEVeda::kStartDelay + 1);
}

TEST_F(RoruzTest, TheSubLevelsSpeedSetsTheBeltSpeed)
{
    const struct
    {
        int speed;
        float beltSpeed;
    } cases[] = {{0, 0.25f}, {21, 0.25f}, {1, 0.25f}, {4, 1.0f}, {20, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        mDay.speed = c.speed;
        mGame->PrepareGame();
        EXPECT_FLOAT_EQ(mGame->mBeltSpeed, c.beltSpeed);
    }
}

TEST_F(RoruzTest, ExactlyOneSlotLeavesPerStepAndANewCakeComesAtTheBack)
{
    // The two front slots stand past the end: the back-most of them leaves.
    RunningBelt(4, 0.5f);
    mGame->mBeltPhase = 1.0f + 2 * kSpacing + 0.01f;
    Zozu* front = mGame->GetEntries()[0];
    Zozu* second = mGame->GetEntries()[1];
    const float before = mGame->mBeltPhase;
    mGame->AdvanceBelt(0.0f);
    ASSERT_EQ(mGame->GetEntryCount(), 4);
    EXPECT_EQ(mGame->GetEntries()[0], front);
    EXPECT_NE(mGame->GetEntries()[1], second);
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, before - kSpacing);
    // A step of its own moves the phase by the belt speed's share.
    mGame->AdvanceBelt(2.0f);
    EXPECT_EQ(mGame->GetEntryCount(), 4);
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, before - 2 * kSpacing + 2.0f * 0.0005f);
}

TEST_F(RoruzTest, ACakeStandsOnItsPathPointInItsDepthZone)
{
    // Held back at the start: t 0.03 is drawn at the path's first point, in the zone of the
    // belt's start.
    RunningBelt(1, 0.03f);
    Zozu* cake = mGame->GetEntries()[0];
    mGame->AdvanceBelt(0.0f);
    const auto start = mGame->mBeltPath.GetPoint(0.0f);
    EXPECT_NEAR(cake->mX + static_cast<float>(cake->GetWidth() / 2), start.mX, 0.01f);
    EXPECT_NEAR(cake->mY + static_cast<float>(cake->GetHeight()), start.mY, 0.01f);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(cake), 1);

    // Pushed at the end: drawn ahead, in layer 1 whatever the zone.
    RunningBelt(1, 0.97f);
    cake = mGame->GetEntries()[0];
    mGame->AdvanceBelt(0.0f);
    const float u = 0.97f + 0.0005f;
    const auto end = mGame->mBeltPath.GetPoint(0.97f + (u - 0.96f) * 1.5f);
    EXPECT_NEAR(cake->mX + static_cast<float>(cake->GetWidth() / 2), end.mX, 0.01f);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(cake), 1);

    // The zones themselves.
    EXPECT_EQ(mGame->GetBeltLayer(101, 475), 2);
    EXPECT_EQ(mGame->GetBeltLayer(149, 476), 4);
    EXPECT_EQ(mGame->GetBeltLayer(251, 326), 1);
    EXPECT_EQ(mGame->GetBeltLayer(389, 325), 4);
    EXPECT_EQ(mGame->GetBeltLayer(600, 500), 4);
}

TEST_F(RoruzTest, ACakeComingOutOfTheWallAboveTheCounterPuffs)
{
    // The first point past the start zone whose height is above 340 and whose zone is 4.
    float t = 0.07f;
    for (; t < 0.5f; t += 0.002f) {
        const auto point = mGame->mBeltPath.GetPoint(t);
        if (point.mY < 340.0f &&
            mGame->GetBeltLayer(static_cast<int>(point.mX), static_cast<int>(point.mY)) == 4)
            break;
    }
    ASSERT_LT(t, 0.5f);
    RunningBelt(1, t);
    Zozu* cake = mGame->GetEntries()[0];
    mGame->mBeltDrawList.Add(cake, 1);
    const size_t puffs = mGame->mPuffs.size();
    mGame->AdvanceBelt(0.0f);
    ASSERT_EQ(mGame->mPuffs.size(), puffs + 1);
    EXPECT_EQ(mGame->mBeltDrawList.GetLayer(mGame->mPuffs.back().get()), 5);
    // Once in layer 4 it does not puff again.
    mGame->AdvanceBelt(0.0f);
    EXPECT_EQ(mGame->mPuffs.size(), puffs + 1);
}

TEST_F(RoruzTest, WithTimeUpAndAnEmptyShopTheBeltFlushesAndStops)
{
    RunningBelt(3, 0.2f);
    mGame->mLevelHud.mSecondsLeft = 0;
    mGame->AdvanceBelt(1.0f);
    EXPECT_FLOAT_EQ(mGame->mBeltSpeed, RoruzEVeda::kFlushSpeed);
    int steps = 0;
    while (mGame->mBeltRunning && steps < 10000) {
        mGame->AdvanceBelt(1.0f);
        ++steps;
    }
    EXPECT_FALSE(mGame->mBeltRunning);
    // Stopped at phase 0, then the step's advance.
    EXPECT_FLOAT_EQ(mGame->mBeltPhase, RoruzEVeda::kFlushSpeed * 0.0005f);
    // Nothing fell off while the shop was closed: the cakes are off the drawing only.
    EXPECT_EQ(mGame->GetEntryCount(), 3);
    for (Zozu* cake : mGame->GetEntries())
        EXPECT_FALSE(mGame->mBeltDrawList.Contains(cake));
}

TEST_F(RoruzTest, TheBeltIsFilledFromTheOrdersWithoutDuplicatesThenFromTheAllowedLists)
{
    FakeServingCustomers::FloorCustomer first;
    first.orders = {FakeServingCustomers::TwoLayers(0, 0, 1, 1)};
    first.partnerOrders = {FakeServingCustomers::TwoLayers(2, 2, 0, 1)};
    FakeServingCustomers::FloorCustomer second;
    second.orders = {FakeServingCustomers::TwoLayers(1, 1, 0, 0)};
    mFloor->mFloor = {first, second};
    mGame->mAllowedCakeIds = {2};
    mGame->mAllowedFrostingIds = {0};
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        Kite::SRand(seed);
        EmptyBelt();
        std::vector<std::vector<int>> made;
        for (int n = 0; n < 4; ++n) {
            mGame->AddBeltZozu();
            ASSERT_EQ(mGame->GetEntryCount(), n + 1);
            made.push_back(IdsOf(*mGame->GetEntries().back()));
        }
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, (std::vector<std::vector<int>>{{0, 0}, {0, 1}, {1, 1}, {2, 2}}));
        // Every wanted cake rides the belt: the next one comes from the allowed lists.
        mGame->AddBeltZozu();
        EXPECT_EQ(IdsOf(*mGame->GetEntries().back()), (std::vector<int>{2, 0}));
    }
}

TEST_F(RoruzTest, WithoutAllowedIdsTheBeltRunsShorter)
{
    mGame->mAllowedCakeIds.clear();
    TestSupport::HangGuard guard("a belt without allowed ids", 30000);
    mGame->PrepareBelt();
    EXPECT_EQ(mGame->GetEntryCount(), 0);
    // Once customers stand on the floor their orders fill it.
    FakeServingCustomers::FloorCustomer customer;
    customer.orders = {FakeServingCustomers::TwoLayers(0, 1, 1, 0)};
    mFloor->mFloor = {customer};
    mGame->PrepareBelt();
    EXPECT_EQ(mGame->GetEntryCount(), 2);
    // The round's orders keep what the schedule gave them.
    mFloor->mScheduledOrders.clear();
    mGame->PrepareGame();
    EXPECT_TRUE(mFloor->mScheduledOrders.empty());
}

} // namespace
} // namespace RoruzTests
