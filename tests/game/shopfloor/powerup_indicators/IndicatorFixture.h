#pragma once

// The power-up indicators over the pictures of tests/fixtures/shopday, as the scene's named
// objects give them (tests/support/ShopDayPictures.h), on the application's display.
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/ShopDayPictures.h"

#include "framework/graphics/Graphics.h"
#include "game/toolkit/FlyZoomFadeEffect.h"

#include <gtest/gtest.h>

namespace IndicatorTest {

using Dulcetta3HelperLib::ImageObjectSingle;

// The action kinds of the sugar rush.
enum : unsigned
{
    kMenu = 0,
    kMoney = 1,
    kOven = 2,
};

class IndicatorFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    ~IndicatorFixture() override { Kite::ImageManager::Instance()->ClearImages(); }

    void SetUpRush(Kite::SugarRash& rush, int toStart = 10, int plus = 1, int minus = 1,
                   int toWork = 20) const
    {
        mPictures.SetUpRush(rush, toStart, plus, minus, toWork);
    }
    void SetUpBreakTime(Kite::BreakTime& indicator, int workTime, int level) const
    {
        mPictures.SetUpBreakTime(indicator, workTime, level);
    }
    // Chains of three actions of one kind.
    static void Chains(Kite::SugarRash& rush, int chains, unsigned kind = kMenu)
    {
        for (int n = 0; n < 3 * chains; ++n)
            rush.OnAction(kind);
    }
    // The updates a logo of `picture` takes from its start with a hold of 500 ms to its end.
    static int LogoUpdates(ImageObjectSingle* picture)
    {
        Kite::FlyZoomFadeEffect logo;
        logo.SetImage(picture != nullptr ? picture->GetFrameImage(0, 0) : nullptr, -1, -1);
        logo.SetDefaultPath();
        logo.Start(500);
        int updates = 0;
        while (logo.IsActive() && updates < 10000) {
            logo.UpdateEffect(ImageObjectTest::kDesign);
            ++updates;
        }
        return updates;
    }
    template <typename Indicator> static void Steps(Indicator& indicator, int count)
    {
        for (int n = 0; n < count; ++n)
            indicator.Step(ImageObjectTest::kDesign);
    }

    TestSupport::ShopDayPictures mPictures;
    ImageObjectSingle* mBar = mPictures.mBar;
    ImageObjectSingle* mRushLogo = mPictures.mRushLogo;
    ImageObjectSingle* mIcon = mPictures.mIcon;
    ImageObjectSingle* mTimeLogo = mPictures.mTimeLogo;
    std::array<ImageObjectSingle*, 4> mMarks = mPictures.mMarks;
};

} // namespace IndicatorTest
