// Moving machines in the shop: a long press drags an owned machine, ghosts stand at the places
// that take it, a drop swaps it with the machine there or flies it home, and the leave buttons
// wait for a flight to land.
#include "tests/game/screens/shop_purchase/ShopFloorFixture.h"

#include "framework/app/KiteAppBase.h"
#include "game/toolkit/TailEffect.h"

namespace ShopScreenTests {
namespace {

using Interaction = Kite::ShopScreen::Interaction;

class ShopRelocation : public ShopFloorTest
{
protected:
    void SetUp() override
    {
        ShopFloorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The decorator's place also takes an oven.
        mShop->mWorkSpots[2].allowedKinds.push_back(Kite::kEquipmentOven);
    }
    // The oven's place also takes a decorator: the two can change places.
    void LetTheOvensPlaceTakeADecorator()
    {
        mShop->mWorkSpots[0].allowedKinds.push_back(Kite::kEquipmentDecorator);
    }
    // Presses on the machine and moves the held pointer: the drag starts at once.
    void Grab(size_t machine)
    {
        const Kite::Point at = PointOf(machine);
        Press(at);
        mShop->MouseDrag(at.mX + 3, at.mY);
        ASSERT_EQ(mShop->GetInteraction(), Interaction::Dragging);
        // The grabbing hand while dragging.
        EXPECT_EQ(Kite::gApplication->mCursorKind, 2);
        Updates(1);
    }
    void DropAt(Kite::Point point)
    {
        mShop->MouseDrag(point.mX, point.mY);
        Updates(1);
        Release(point);
    }
    int LandingUpdates()
    {
        return UpdatesUntil([this] { return mShop->GetInteraction() != Interaction::Flying; });
    }
    int SpotOf(size_t machine) const { return mShop->mEquipmentPlacements[machine].bindPoint; }
};

TEST_F(ShopRelocation, ASwapExchangesBothPlacesAfterTheFlightWithAMessage)
{
    LetTheOvensPlaceTakeADecorator();
    Grab(kOven);
    EXPECT_EQ(mShop->mDraggedObject, SampleOf(kOven));
    EXPECT_TRUE(mShop->mOverlayList.Contains(SampleOf(kOven)));
    DropAt(SpotPoint(2));
    EXPECT_EQ(SpotOf(kOven), 2);
    ASSERT_EQ(mShop->GetInteraction(), Interaction::Flying);
    EXPECT_EQ(mShop->mDraggedObject, SampleOf(kDecorator));
    EXPECT_EQ(mShop->mHintText, "Equipment was replaced");
    const int flight = LandingUpdates();
    ASSERT_GT(flight, 0);
    EXPECT_EQ(SpotOf(kOven), 2);
    EXPECT_EQ(SpotOf(kDecorator), 0);
    EXPECT_TRUE(mShop->mDrawList.Contains(SampleOf(kOven)));
    EXPECT_TRUE(mShop->mDrawList.Contains(SampleOf(kDecorator)));
    // The message stays 3 s from the drop.
    EXPECT_EQ(mShop->mHintText, "Equipment was replaced");
    const int shown = UpdatesUntil([this] { return mShop->mHintText.empty(); });
    EXPECT_EQ(flight + shown, Kite::ShopScreen::kHintMessageTicks);
}

TEST_F(ShopRelocation, TheLeaveButtonsWaitForTheFlightToLand)
{
    LetTheOvensPlaceTakeADecorator();
    Grab(kOven);
    DropAt(SpotPoint(2));
    ASSERT_EQ(mShop->GetInteraction(), Interaction::Flying);
    mShop->OnButtonReleased(Kite::ShopScreen::kFinishButton);
    EXPECT_EQ(FadeTarget(), -1);
    EXPECT_TRUE(mPlayer->equipment[kOven].bindPoint == 0);

    ASSERT_GT(LandingUpdates(), 0);
    mShop->OnButtonReleased(Kite::ShopScreen::kFinishButton);
    EXPECT_EQ(FadeTarget(), 16);
    EXPECT_EQ(mPlayer->equipment[kOven].bindPoint, 2);
    EXPECT_EQ(mPlayer->equipment[kDecorator].bindPoint, 0);
}

TEST_F(ShopRelocation, AMachineDroppedWhereNothingTakesItFliesHome)
{
    const Kite::Point outside(20, 20);
    for (const Kite::Point drop : {outside, SpotPoint(1), EmptyFloor()}) {
        SCOPED_TRACE(drop.mX);
        Grab(kOven);
        DropAt(drop);
        ASSERT_EQ(mShop->GetInteraction(), Interaction::Flying);
        EXPECT_EQ(mShop->mDraggedObject, SampleOf(kOven));
        ASSERT_GT(LandingUpdates(), 0);
        EXPECT_EQ(mShop->mDraggedObject, nullptr);
        EXPECT_EQ(SpotOf(kOven), 0);
        EXPECT_TRUE(mShop->mDrawList.Contains(SampleOf(kOven)));
        EXPECT_FALSE(mShop->mOverlayList.Contains(SampleOf(kOven)));
    }
}

TEST_F(ShopRelocation, AnOccupantThatCannotStandAtTheVacatedPlaceStays)
{
    Grab(kOven);
    DropAt(SpotPoint(2));
    EXPECT_EQ(mShop->GetInteraction(), Interaction::Idle);
    EXPECT_EQ(mShop->mFlyingEffect, nullptr);
    EXPECT_EQ(SpotOf(kOven), 2);
    EXPECT_EQ(SpotOf(kDecorator), 2);
    EXPECT_TRUE(mShop->mHintText.empty());
}

TEST_F(ShopRelocation, TheTrashAndUnownedPlacesCannotBeDragged)
{
    for (const size_t machine : {kTrash, kFroster}) {
        const Kite::Point at = PointOf(machine);
        EXPECT_EQ(mShop->StartDrag(at.mX, at.mY, SampleOf(machine)), -1) << machine;
        EXPECT_EQ(mShop->mDraggedObject, nullptr);
    }
    EXPECT_EQ(mShop->StartDrag(PointOf(kOven).mX, PointOf(kOven).mY, SampleOf(kOven)), 0);
}

TEST_F(ShopRelocation, GhostsStandOnlyAtThePlacesThatTakeTheMachine)
{
    Grab(kOven);
    ASSERT_EQ(mShop->mDropGhosts.size(), 1u);
    Kite::EqSample* ghost = mShop->mDropGhosts[0];
    EXPECT_EQ(ghost->GetKind(), Kite::kEquipmentOven);
    EXPECT_EQ(static_cast<int>(ghost->mX), mShop->mWorkSpots[2].x - ghost->GetWidth() / 2);
    EXPECT_TRUE(mShop->mDrawList.Contains(ghost));
    // The decorator standing there is hidden under the ghost.
    EXPECT_FALSE(SampleOf(kDecorator)->mVisible);
    EXPECT_EQ(SampleOf(kDecorator)->shadowAlpha, 0);
    DropAt(Kite::Point(20, 20));
    ASSERT_GT(LandingUpdates(), 0);
    EXPECT_TRUE(mShop->mDropGhosts.empty());
}

} // namespace
} // namespace ShopScreenTests
