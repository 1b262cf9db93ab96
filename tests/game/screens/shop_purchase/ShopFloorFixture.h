#pragma once

// The sample shop with a profile that owns some machines and not others, driven by synthetic
// mouse events and counted updates.
#include "tests/game/screens/shop_screen/ShopFixture.h"

#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/shopfloor/EqSample.h"
#include "game/toolkit/ImageObjectButton.h"

#include <functional>

namespace ShopScreenTests {

// The profile's machines, by index in the scene's placement list.
enum FloorMachine : size_t
{
    kOven,        // owned, step 0, spot 0
    kFroster,     // not owned, spot 1
    kDecorator,   // owned, step 0, spot 2
    kDisplayCase, // owned, step 0, spot 3 (which also takes a fridge)
    kFridge,      // not owned, spot 3
    kPhone,       // owned, spot 7
    kTrash,       // owned, spot 9
};

class ShopFloorTest : public SampleShopTest
{
protected:
    std::vector<Kite::EquipmentPlacement> Equipment() const override
    {
        return {
            Placement("EQUIPMENT_OVEN", 0, 0),           Placement("EQUIPMENT_FROSTER", -1, 1),
            Placement("EQUIPMENT_DECORATOR", 0, 2),      Placement("EQUIPMENT_DISPLAYCASE", 0, 3),
            Placement("EQUIPMENT_REFREDGERATOR", -1, 3), Placement("EQUIPMENT_PHONE", 0, 7),
            Placement("EQUIPMENT_TRASH", 0, 9)};
    }

    void SetUp() override
    {
        SampleShopTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(mShop->mEquipmentPlacements.size(), Equipment().size());
        // Laid out in the shop rectangle.
        Updates(1);
    }

    Kite::EqSample* SampleOf(size_t placement) const
    {
        for (Kite::EqSample* sample : mShop->mSamples)
            if (mShop->PlacementOf(sample) == &mShop->mEquipmentPlacements[placement])
                return sample;
        return nullptr;
    }
    // The screen point of a work spot, where a machine standing there is opaque.
    Kite::Point SpotPoint(int spot) const
    {
        return mShop->SpotToScreen(mShop->mWorkSpots[static_cast<size_t>(spot)]);
    }
    Kite::Point PointOf(size_t placement) const
    {
        return SpotPoint(mShop->mEquipmentPlacements[placement].bindPoint);
    }
    // A point of the floor where nothing stands.
    static Kite::Point EmptyFloor() { return Kite::Point(278, 362); }
    Kite::PersonTamsel* Heroine() const { return Kite::gHeroineManager->heroine.get(); }
    Kite::Point HeroinePoint() const
    {
        const Kite::FloatRect& drawn = Heroine()->mDrawnRect;
        return Kite::Point(static_cast<int>(drawn.mX + drawn.mWidth / 2),
                           static_cast<int>(drawn.mY + drawn.mHeight / 2));
    }

    void Updates(int count)
    {
        for (int n = 0; n < count; ++n)
            mShop->Update();
    }
    // Updates until `done` holds; the number of updates, or -1 when it never did.
    int UpdatesUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int n = 1; n <= limit; ++n) {
            mShop->Update();
            if (done())
                return n;
        }
        return -1;
    }
    void MoveTo(Kite::Point point) { mShop->MouseMove(point.mX, point.mY); }
    void Press(Kite::Point point, int clickCount = 1)
    {
        mShop->MouseButtonDown(point.mX, point.mY, 0, clickCount);
    }
    void Release(Kite::Point point) { mShop->MouseButtonUp(point.mX, point.mY, 0, 1); }
    void Click(Kite::Point point)
    {
        Press(point);
        Release(point);
    }
    // Points at the object and waits until its panel is open.
    void OpenPanelAt(Kite::Point point)
    {
        MoveTo(point);
        ASSERT_GT(UpdatesUntil([this] { return mShop->mBuyDialog.HasSelection(); }), 0);
    }
    // Opens the panel at the point, clicks it locked and lets the press be processed.
    void LockAt(Kite::Point point)
    {
        OpenPanelAt(point);
        Click(point);
        ASSERT_GT(UpdatesUntil([this] { return !mShop->mMouseHeld; }), 0);
    }
    Kite::Point Centre(const Dulcetta3HelperLib::ImageObject& object) const
    {
        return Kite::Point(static_cast<int>(object.mDrawnRect.mX + object.mDrawnRect.mWidth / 2),
                           static_cast<int>(object.mDrawnRect.mY + object.mDrawnRect.mHeight / 2));
    }
    bool ConfirmationOpen() const { return static_cast<bool>(mShop->mConfirmBuyDialog); }
};

} // namespace ShopScreenTests
