// Releases onto the floor: the limit, the due time, phone callers, the double queue, the
// arrangement on the spots, and a release on a day that allows no layers.
#include "tests/game/customers/customer_floor/FloorFixture.h"

#include "game/app/CustomerStatus.h"
#include "game/customers/CustomerState.h"
#include "game/shopfloor/Phone.h"

namespace {

using namespace CustomerFloorTest;

// All five are due from the start, so only the rule of one entry per update and the floor limit of
// four, the value TearDown restores, decide who comes in.
TEST_F(FloorTest, FiveDueAtOnceEnterOneAnUpdateUpToTheLimitAndTheFifthAfterARemoval)
{
    for (int n = 0; n < 5; ++n)
        Schedule(kLily);
    for (size_t expected = 1; expected <= 4; ++expected) {
        Tick();
        EXPECT_EQ(mManager->mFloor.size(), expected);
        EXPECT_EQ(mManager->mBubbles.size(), expected);
    }
    // Ten more updates change nothing. The next index stays at 4, the fifth entry, which is held
    // back and not skipped.
    Tick(10);
    EXPECT_EQ(mManager->mFloor.size(), 4u);
    EXPECT_EQ(mManager->mNextIndex, 4);

    Kite::Customer* first = mManager->mFloor.front();
    mManager->QueueRemoval(first);
    // The second request for the same customer must have no effect, or another removal would
    // follow.
    mManager->QueueRemoval(first);
    // The fifth customer doesn't enter in this update, because the removal comes at its end, after
    // the release has found the floor full. The place is filled one update later.
    Tick();
    EXPECT_EQ(mManager->mFloor.size(), 3u) << "removed at the end of the update, once";
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(BubbleOf(first), nullptr);
    Tick();
    EXPECT_EQ(mManager->mFloor.size(), 4u);
    EXPECT_EQ(mManager->mNextIndex, 5);
}

TEST_F(FloorTest, ADueTimeEqualToTheClockReleasesAndOneAboveItWaits)
{
    Schedule(kLily, 1);
    // The clock after this update's step, as the floor adds it.
    const float next = mManager->mClock + 0.01f;
    mManager->mArrivalTimes[0] = next + 0.001f;
    Tick();
    EXPECT_TRUE(mManager->mFloor.empty());
    // The tick before has moved the clock on, so the due time is set afresh to the value that the
    // next update reaches.
    mManager->mArrivalTimes[0] = mManager->mClock + 0.01f;
    Tick();
    EXPECT_EQ(mManager->mFloor.size(), 1u);
}

// Lily is due at once, so each flag has to hold her back by itself. She enters with the first
// update after both are off.
TEST_F(FloorTest, PausedOrHeldFloorsReleaseNobody)
{
    Schedule(kLily);
    for (bool* flag : {&mManager->mPaused, &mManager->mArrivalsHeld}) {
        *flag = true;
        Tick(3);
        EXPECT_TRUE(mManager->mFloor.empty());
        *flag = false;
    }
    Tick();
    EXPECT_EQ(mManager->mFloor.size(), 1u);
}

// A phone entry uses up its turn like any customer: the index moves on and nobody else enters in
// that update, so Lily comes in the next one.
TEST_F(FloorTest, APhoneCallerRingsThePhoneAndNeverEntersTheFloor)
{
    Kite::Phone phone(0, 0);
    Kite::EquipmentManager::Instance()->machines.push_back(&phone);
    Schedule("Phone");
    Schedule(kLily);
    ASSERT_EQ(mManager->mSchedule.size(), 2u);
    Tick();
    EXPECT_TRUE(mManager->mFloor.empty());
    EXPECT_EQ(mManager->mNextIndex, 1);
    EXPECT_TRUE(phone.working) << "the phone rings";
    EXPECT_TRUE(Sent("PLAY,ZVYAK_ZVYAK"));
    Tick();
    EXPECT_EQ(mManager->mFloor.size(), 1u);
    // The machine list holds the address of the local phone, which is gone when the test ends.
    Kite::EquipmentManager::Instance()->machines.clear();
}

TEST_F(FloorTest, TheEntrySoundPlaysWithItsRepeatWord)
{
    Schedule(kLily);
    Tick();
    // The whole command is compared, including the space before the repeat word, which the twins'
    // sound command doesn't have.
    EXPECT_TRUE(Sent("PLAY,SOUND_CUSTOMER_LILY, ITER"));
}

// Spots 0 and 2 are at the counters, and 1 and 3 are behind them. The first two customers take 0
// and 2, and the third may stand behind either.
TEST_F(FloorTest, TheDoubleQueueFillsBothCountersFirstAndPromotesTheOneBehind)
{
    mScreen->mDoubleQueue = true;
    for (int n = 0; n < 3; ++n)
        Schedule(kLily);
    Tick(3);
    ASSERT_EQ(mManager->mFloor.size(), 3u);
    EXPECT_EQ(mManager->mFloor[0]->GetSpotIndex(), 0);
    EXPECT_EQ(mManager->mFloor[1]->GetSpotIndex(), 2);
    Kite::Customer* third = mManager->mFloor[2];
    const int behind = third->GetSpotIndex();
    ASSERT_TRUE(behind == 1 || behind == 3) << behind;
    // Each keeps its spot: the one behind stands at its own spot's point.
    EXPECT_EQ(static_cast<int>(third->mY), kCustomerY - third->GetHeight());
    EXPECT_EQ(static_cast<int>(third->mX), kSpotX + behind * kSpotStep - third->GetWidth() / 2);

    // The one removed must be the one in front of the third: floor position 0 holds spot 0 and
    // position 1 holds spot 2.
    Kite::Customer* atCounter = mManager->mFloor[behind == 1 ? 0 : 1];
    mManager->RemoveCustomer(atCounter);
    // The move up happens within the removal, with no update in between: from spot 1 to 0, or from
    // 3 to 2.
    EXPECT_EQ(third->GetSpotIndex(), behind - 1);
    EXPECT_EQ(static_cast<int>(third->mX),
              kSpotX + (behind - 1) * kSpotStep - third->GetWidth() / 2);
    mScreen->mDoubleQueue = false;
}

// The double queue has four spots: a fifth customer waits outside until one frees, and then
// comes in onto it.
TEST_F(FloorTest, WithTheDoubleQueueFullTheNextCustomerWaitsForAFreeSpot)
{
    mScreen->mDoubleQueue = true;
    // The limit is raised above the four spots, so it is the lack of a spot that keeps the fifth
    // customer out.
    mManager->mFloorLimit = 5;
    for (int n = 0; n < 5; ++n)
        Schedule(kLily);
    Tick(6);
    ASSERT_EQ(mManager->mFloor.size(), 4u);
    EXPECT_EQ(mManager->mNextIndex, 4);

    Kite::Customer* leaving = mManager->mFloor[1];
    mManager->RemoveCustomer(leaving);
    Tick();
    ASSERT_EQ(mManager->mFloor.size(), 4u);
    Kite::Customer* last = mManager->mFloor.back();
    // A customer let in without a free spot would have no valid index, bubble or place in the
    // scene.
    EXPECT_GE(last->GetSpotIndex(), 0);
    EXPECT_NE(BubbleOf(last), nullptr);
    EXPECT_TRUE(Listed(last));
    mScreen->mDoubleQueue = false;
}

TEST_F(FloorTest, TheArrangementPlacesCustomerPartnerAndBubbleOnTheirSpots)
{
    // Offsets of the standing picture, applied after the spot's placement.
    const std::shared_ptr<Kite::CustomerTemplate> lily = mManager->mTemplates[2];
    ASSERT_EQ(lily->descriptor, "Customer_Lily");
    const Kite::CustomerStatus* idle = lily->animations.FindImage("ID_IDLE");
    ASSERT_NE(idle, nullptr);
    const_cast<Kite::CustomerStatus*>(idle)->xdec = 7;
    const_cast<Kite::CustomerStatus*>(idle)->ydec = -3;
    // Bruno takes spot 0, so Lily and her partner stand on spot 1, where a mix-up of spots would
    // show in the numbers.
    Schedule(kBruno);
    Schedule(kLily);
    Schedule(kLily, 0, true);
    Tick(2);
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    Kite::Customer* second = mManager->mFloor[1];
    Kite::Customer* partner = second->GetPartner();
    ASSERT_NE(partner, nullptr);
    // Spot 1 lies at 100 + 180 = 280. The customer is centred on it and shifted by the picture's
    // 7, and the partner is centred on 320 with the same shift.
    const int x = kSpotX + kSpotStep;
    EXPECT_EQ(second->GetSpotIndex(), 1);
    EXPECT_EQ(second->GetFloorIndex(), 11);
    EXPECT_EQ(second->GetNodeIds(), (std::vector<int>{1, 11}));
    EXPECT_EQ(second->GetLayer(), kCustomerLayer);
    EXPECT_EQ(static_cast<int>(second->mX), x - second->GetWidth() / 2 + 7);
    EXPECT_EQ(static_cast<int>(second->mY), kCustomerY - second->GetHeight() - 3);
    EXPECT_EQ(static_cast<int>(partner->mX), x + 40 - partner->GetWidth() / 2 + 7);
    EXPECT_EQ(static_cast<int>(partner->mY), kPartnerY - partner->GetHeight() - 3);
    EXPECT_EQ(second->GetBoxPoint(), Kite::Point(x, kBoxY));
    EXPECT_TRUE(Listed(second));
    EXPECT_TRUE(Listed(partner));

    Kite::Bubble* bubble = BubbleOf(second);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(mManager->mBubbles.size(), 2u) << "one bubble for the pair";
    EXPECT_TRUE(Listed(bubble));
    EXPECT_EQ(mScreen->mDrawList.GetLayer(bubble), kOrderLayer);
    EXPECT_EQ(second->GetPointA(), Kite::Point(x, kOrderY));
}

// The release on a day without layers stops before the bubble; the bubbles made afterwards
// still go with their own customers.
TEST_F(FloorTest, ACustomerWithoutABubbleLeavesEveryOtherBubbleWithItsOwnCustomer)
{
    Schedule(kLily);
    Schedule(kBruno);
    Schedule(kLily);
    // Without a current day no layers are allowed, so the first customer enters but gets no
    // bubble.
    mLevels->mCurrentSubLevel = nullptr;
    Tick();
    ASSERT_EQ(mManager->mFloor.size(), 1u);
    EXPECT_TRUE(mManager->mBubbles.empty());
    EXPECT_FALSE(Sent("PLAY,SOUND_CUSTOMER_LILY, ITER")) << "no entry sound either";

    mLevels->mCurrentSubLevel = &mDay;
    // From here bubble and floor positions differ by one: the first bubble belongs to floor
    // position 1. Matching them by index would give customers the wrong bubble, so the owner has
    // to decide.
    Tick(2);
    ASSERT_EQ(mManager->mFloor.size(), 3u);
    ASSERT_EQ(mManager->mBubbles.size(), 2u);
    EXPECT_EQ(BubbleOf(mManager->mFloor[0]), nullptr);
    for (size_t spot = 1; spot < 3; ++spot) {
        Kite::Bubble* bubble = BubbleOf(mManager->mFloor[spot]);
        ASSERT_NE(bubble, nullptr) << spot;
        EXPECT_EQ(mManager->mFloor[spot]->GetPointA(),
                  Kite::Point(kSpotX + static_cast<int>(spot) * kSpotStep, kOrderY));
    }
    // The customer without a bubble leaves: the others move up, each with its bubble.
    mManager->RemoveCustomer(mManager->mFloor[0]);
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    EXPECT_EQ(mManager->mBubbles.size(), 2u);
    // After the move up the order points are those of spots 0 and 1, at x 100 and 280, where they
    // were 280 and 460 before.
    for (size_t spot = 0; spot < 2; ++spot)
        EXPECT_EQ(mManager->mFloor[spot]->GetPointA(),
                  Kite::Point(kSpotX + static_cast<int>(spot) * kSpotStep, kOrderY));
}

// The menu has to be handed over in the same update that brings the customer in, so one tick is
// enough.
TEST_F(FloorTest, MenusAtArrivalHandTheMenuOver)
{
    mManager->mMenusAtArrival = true;
    Schedule(kLily);
    Tick();
    ASSERT_EQ(mManager->mFloor.size(), 1u);
    EXPECT_FALSE(mManager->mFloor[0]->IsMenuPending());
}

} // namespace
