// Pointing and pressing in the shop: the hover delays, the lock under the marker, the
// heroine's shoes, an offer the cash does not cover and the wheel.
#include "tests/game/screens/shop_purchase/ShopFloorFixture.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "game/app/GameResources.h"
#include "game/app/TextManager.h"

namespace ShopScreenTests {
namespace {

using Interaction = Kite::ShopScreen::Interaction;

// Drives the sample shop with synthetic mouse events and counted updates, following the way from
// pointing to locking. Moving the pointer picks the object under it at once, while its panel opens
// only after further updates have run the hover timer. A click then locks the object, which is
// settled by later updates, so the cases wait for mMouseHeld to clear before they look at the
// marker. Cash is set straight in mResultMoney before a panel opens, since it decides which offers
// appear and whether a lock is possible.
class ShopPointer : public ShopFloorTest
{
protected:
    // Updates until the shown object is `object`; their number, or -1.
    int UpdatesUntilShown(Dulcetta3HelperLib::ImageObject* object)
    {
        // Both conditions are needed: the panel may have a selection for another object, and the
        // object alone does not show that its panel is open. The count starts at 1, as an update
        // runs before each check.
        return UpdatesUntil([this, object] {
            return mShop->mShownObject == object && mShop->mBuyDialog.HasSelection();
        });
    }
};

TEST_F(ShopPointer, APanelOpensAfterTheHoverDelayAndClosesAtOnceWhenThePointerLeaves)
{
    MoveTo(PointOf(kOven));
    // No update has run yet: the move itself finds the object, and only the panel waits.
    EXPECT_EQ(mShop->mObjectUnderPointer, SampleOf(kOven));
    // The hand over what takes a click, the arrow elsewhere.
    EXPECT_EQ(Kite::gApplication->mCursorKind, 1);
    // Equality, not a limit: a panel that opens a tick early fails as well as a late one.
    EXPECT_EQ(UpdatesUntilShown(SampleOf(kOven)), Kite::ShopScreen::kHoverTicks);
    EXPECT_EQ(mShop->GetInteraction(), Interaction::Previewing);
    EXPECT_EQ(mShop->mBuyDialog.mCurrentPlacement.type, "EQUIPMENT_OVEN");
    // The selected upgrade stands at the oven's place while the oven fades.
    ASSERT_EQ(mShop->mPreviews.size(), 1u);
    EXPECT_TRUE(mShop->mDrawList.Contains(mShop->mPreviews[0]));
    // The profile's oven is at step 0, so the upgrade on offer is step 1.
    EXPECT_EQ(mShop->mPreviews[0]->GetUpgradeStep(), 1);
    EXPECT_TRUE(SampleOf(kOven)->mFadingOut);
    EXPECT_TRUE(mShop->mHintIsDescription);

    // To another machine: the first panel closes at once, the second opens after the delay.
    MoveTo(PointOf(kDecorator));
    // Checked without an update in between, so the closing must happen within the mouse move.
    EXPECT_FALSE(mShop->mBuyDialog.HasSelection());
    EXPECT_EQ(UpdatesUntilShown(SampleOf(kDecorator)), Kite::ShopScreen::kHoverTicks);
    // The oven was fading out under its preview; it has to be fully opaque again by the time the
    // next panel is open.
    EXPECT_EQ(SampleOf(kOven)->mAlpha, 255);
    EXPECT_EQ(mShop->mBuyDialog.mCurrentPlacement.type, "EQUIPMENT_DECORATOR");

    // Off every object: closed at once.
    MoveTo(EmptyFloor());
    EXPECT_EQ(mShop->mObjectUnderPointer, nullptr);
    EXPECT_FALSE(mShop->mBuyDialog.HasSelection());
    EXPECT_EQ(mShop->mShownObject, nullptr);
    EXPECT_EQ(mShop->mHoverTimer.mPeriod, Kite::ShopScreen::kHoverOffTicks);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    EXPECT_EQ(mShop->GetInteraction(), Interaction::Idle);
}

TEST_F(ShopPointer, ALockedMachineKeepsItsPanelWhereverThePointerGoes)
{
    LockAt(PointOf(kOven));
    ASSERT_EQ(mShop->GetInteraction(), Interaction::Locked);
    EXPECT_EQ(mShop->mLockedObject, SampleOf(kOven));
    ASSERT_NE(mShop->mLockedPreview, nullptr);
    EXPECT_EQ(mShop->mLockedPreview->mAlpha, 255);
    // The locked preview takes the oven's place entirely, so the oven leaves the draw list instead
    // of merely fading.
    EXPECT_FALSE(mShop->mDrawList.Contains(SampleOf(kOven)));
    // The marker over the preview, centred on the oven's spot.
    Dulcetta3HelperLib::ImageObject* marker = mShop->mSelectionMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->mAlpha, 255);
    // The oven's spot is at x 100 on the screen; a marker 40 wide would start at 80.
    EXPECT_EQ(static_cast<int>(marker->mX), 100 - marker->GetWidth() / 2);
    // The marker's bottom edge meets the preview's top.
    EXPECT_EQ(static_cast<int>(marker->mY),
              static_cast<int>(mShop->mLockedPreview->mY) - marker->GetHeight());

    for (const Kite::Point point : {PointOf(kDecorator), EmptyFloor(), HeroinePoint()}) {
        MoveTo(point);
        // Twice the hover delay leaves ample time for another panel to open if the lock did not
        // hold. The points cover another machine, empty floor and the heroine.
        Updates(2 * Kite::ShopScreen::kHoverTicks);
        EXPECT_EQ(mShop->mShownObject, SampleOf(kOven));
        EXPECT_TRUE(mShop->mBuyDialog.HasSelection());
        EXPECT_EQ(mShop->mBuyDialog.mCurrentPlacement.type, "EQUIPMENT_OVEN");
    }

    // The close button releases everything.
    ASSERT_NE(mShop->mBuyDialog.mCloseButton, nullptr);
    // The press alone releases the lock; no button-up follows.
    Press(Centre(*mShop->mBuyDialog.mCloseButton));
    EXPECT_EQ(mShop->mSelectionMarker, nullptr);
    EXPECT_EQ(mShop->mLockedObject, nullptr);
    EXPECT_FALSE(mShop->mBuyDialog.HasSelection());
    EXPECT_TRUE(mShop->mDrawList.Contains(SampleOf(kOven)));
}

TEST_F(ShopPointer, APanelButtonIsLitOnlyWhileThePointerIsOverIt)
{
    LockAt(PointOf(kOven));
    ASSERT_EQ(mShop->GetInteraction(), Interaction::Locked);
    for (Dulcetta3HelperLib::ImageObjectButton* button :
         {mShop->mBuyDialog.mBuyButton, mShop->mBuyDialog.mCloseButton, mShop->mBuyDialog.mUpArrow,
          mShop->mBuyDialog.mDownArrow}) {
        ASSERT_NE(button, nullptr);
        // The button's state is read after one update in each direction, so the light must both
        // come on and go out within a single tick.
        MoveTo(Centre(*button));
        Updates(1);
        EXPECT_EQ(button->mState, Dulcetta3HelperLib::ImageObjectButton::STATE_OVER);
        MoveTo(EmptyFloor());
        Updates(1);
        EXPECT_EQ(button->mState, Dulcetta3HelperLib::ImageObjectButton::STATE_NORMAL);
    }
}

TEST_F(ShopPointer, APressOnTheHeroineWithHerShoesLockedReleasesThem)
{
    // Enough cash for the shoes, since an offer that cannot be paid for is not locked.
    mShop->mResultMoney = 1000;
    OpenPanelAt(HeroinePoint());
    EXPECT_EQ(mShop->mShownObject, Heroine());
    EXPECT_EQ(mShop->mBuyDialog.mCurrentPlacement.type, "EQUIPMENT_SHOES");
    // She tries the shoes of the selected step on.
    ASSERT_TRUE(Heroine()->shoes);
    EXPECT_TRUE(Heroine()->shoes->mFadingIn);

    Click(HeroinePoint());
    ASSERT_GT(UpdatesUntil([this] { return !mShop->mMouseHeld; }), 0);
    EXPECT_TRUE(mShop->mShoesLocked);
    ASSERT_NE(mShop->mSelectionMarker, nullptr);

    Click(HeroinePoint());
    // The pointer has not moved, yet the object under it is forgotten by the press. Otherwise the
    // hover could open her panel again at once.
    EXPECT_EQ(mShop->mObjectUnderPointer, nullptr);
    ASSERT_GT(UpdatesUntil([this] { return !mShop->mMouseHeld; }), 0);
    EXPECT_FALSE(mShop->mShoesLocked);
    EXPECT_EQ(mShop->mSelectionMarker, nullptr);
    EXPECT_FALSE(mShop->mBuyDialog.HasSelection());
    // Back in her own shoes: none.
    EXPECT_FALSE(Heroine()->shoes);
}

TEST_F(ShopPointer, AnUnaffordableNextStepIsShownRedWithoutMarkerOrConfirmation)
{
    // The oven's next step costs more than 100 and no more than 150, as the two presses in this
    // test show. It is offered even so, as the single entry.
    mShop->mResultMoney = 100;
    OpenPanelAt(PointOf(kOven));
    Kite::ShopScreenBuyDialog& panel = mShop->mBuyDialog;
    ASSERT_EQ(panel.mOffers.size(), 1u);
    EXPECT_FALSE(panel.mAnyAffordable);
    Click(PointOf(kOven));
    UpdatesUntil([this] { return !mShop->mMouseHeld; });
    EXPECT_EQ(mShop->mSelectionMarker, nullptr);
    EXPECT_EQ(mShop->mLockedObject, nullptr);

    // The buttons are pressed only once the panel has faded in, so a missing confirmation is due
    // to the cash and not to the timing.
    UpdatesUntil([&panel] { return !panel.mFadingIn; });
    ASSERT_NE(panel.mBuyButton, nullptr);
    for (const Kite::Point point : {Centre(*panel.mBuyButton), Centre(*panel.mOffers[0])}) {
        Press(point);
        mShop->MouseButtonUp(point.mX, point.mY, 0, 1);
        EXPECT_FALSE(ConfirmationOpen());
    }
    // The same press with the cash for it asks.
    mShop->mResultMoney = 150;
    // The panel was opened with too little cash and stays open, so the press has to compare the
    // price with the cash of this moment.
    Press(Centre(*panel.mOffers[0]));
    EXPECT_TRUE(ConfirmationOpen());
}

TEST_F(ShopPointer, ThePanelReadsThePriceInTheTextsWordAndTheNameOnItsPlate)
{
    Kite::TextManager::Instance()->LoadText(nullptr);
    OpenPanelAt(PointOf(kOven));
    Kite::ShopScreenBuyDialog& panel = mShop->mBuyDialog;
    const Kite::UpgradeTemplate* upgrade = panel.GetSelectedUpgrade();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(panel.mPriceText, " Price $ " + std::to_string(upgrade->cost));
    // The plate over the panel holds the name's line (drawn from its baseline at 55).
    ASSERT_FALSE(panel.mNameText.empty());
    ASSERT_NE(panel.mDevicePlate, nullptr);
    ASSERT_NE(Kite::FONT_ECLATLCG18, nullptr);
    // The line reaches from the ascent above the baseline to the descent below it. With the panel
    // at y 100, an ascent of 14 and a descent of 4, the baseline is 155 and the plate must cover
    // 141 to 159.
    const int baseline = static_cast<int>(panel.mY) + 55;
    const Kite::FloatRect plate = panel.mDevicePlate->mDrawnRect;
    EXPECT_LE(plate.mY, baseline - Kite::FONT_ECLATLCG18->GetAscent());
    EXPECT_GE(plate.mY + plate.mHeight, baseline + Kite::FONT_ECLATLCG18->GetDescent());
}

TEST_F(ShopPointer, TheWheelScrollsThePanelOnlyWithALockAndThePointerOverIt)
{
    // With this cash two steps are on offer, so there is something to scroll to.
    mShop->mResultMoney = 1000;
    OpenPanelAt(PointOf(kOven));
    Kite::ShopScreenBuyDialog& panel = mShop->mBuyDialog;
    ASSERT_EQ(panel.mOffers.size(), 2u);
    const Kite::Point overPanel(static_cast<int>(panel.mBaseRect.mX) + 10,
                                static_cast<int>(panel.mBaseRect.mY) + 10);
    // The position is written directly because a real move off the oven would close the panel that
    // is not yet locked.
    mShop->mLastMouseX = overPanel.mX;
    mShop->mLastMouseY = overPanel.mY;
    mShop->MouseWheel(-1);
    EXPECT_EQ(panel.mScroll, 0);

    LockAt(PointOf(kOven));
    ASSERT_NE(mShop->mSelectionMarker, nullptr);
    MoveTo(EmptyFloor());
    mShop->MouseWheel(-1);
    EXPECT_EQ(panel.mScroll, 0);
    MoveTo(overPanel);
    mShop->MouseWheel(-1);
    // One notch shifts the offers by 26 at once; the updates then bring the offset back to 0, and
    // the selection is read after that.
    EXPECT_EQ(panel.mScroll, -26);
    // The scroll's end puts the new selection in the locked machine's place.
    ASSERT_GT(UpdatesUntil([&panel] { return panel.mScroll == 0; }), 0);
    EXPECT_EQ(panel.mSelected, 1);
    ASSERT_NE(mShop->mLockedPreview, nullptr);
    // The offers start at step 1 for an oven at step 0, so index 1 is step 2.
    EXPECT_EQ(mShop->mLockedPreview->GetUpgradeStep(), 2);
    EXPECT_EQ(panel.mRememberedIndex, 1);
}

} // namespace
} // namespace ShopScreenTests
