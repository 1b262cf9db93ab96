#pragma once

// The power-up indicators over the pictures of tests/fixtures/shopday/PowerUps, as the scene's
// named objects give them: the sugar bar (267 x 21) at (20, 565) with its logo, and the
// break-time icon (a 40 x 40 disc, transparent in its corners) at (600, 555) with its logo and
// four 8 x 8 marks at (32, 2), (32, 12), (32, 22) and (32, 32) of its canvas.
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "game/app/ImageManager.h"
#include "game/shopfloor/BreakTime.h"
#include "game/shopfloor/SugarRash.h"
#include "game/toolkit/FlyZoomFadeEffect.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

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
    IndicatorFixture()
    {
        mBar = Named("bar.png", 20, 565);
        mRushLogo = Named("shugar_logo.png", 0, 0);
        mIcon = Named("icon_time.png", 600, 555);
        mTimeLogo = Named("time_logo.png", 0, 0);
        for (int n = 0; n < 4; ++n)
            mMarks[n] = Named("mark.png", 32, 2 + 10 * n);
    }
    ~IndicatorFixture() override { mImages->ClearImages(); }

    // A named object of the scene showing the picture at (x, y).
    ImageObjectSingle* Named(const std::string& picture, int x, int y)
    {
        auto object = std::make_unique<ImageObjectSingle>();
        object->AddImage(mImages->LoadImage(kPictures + picture, "", false));
        EXPECT_NE(object->GetFrameImage(0, 0), nullptr) << picture;
        object->SetPosition(x, y, true);
        mObjects.push_back(std::move(object));
        return mObjects.back().get();
    }

    // The sugar rush with the default rules, set up as the scene's configuration does.
    void SetUpRush(Kite::SugarRash& rush, int toStart = 10, int plus = 1, int minus = 1,
                   int toWork = 20)
    {
        rush.mPointsToStart = toStart;
        rush.mPointsPlus = plus;
        rush.mPointsMinus = minus;
        rush.mPointsToWork = toWork;
        rush.Setup(mBar, mRushLogo);
        rush.Redraw();
        rush.Reset();
    }
    void SetUpBreakTime(Kite::BreakTime& indicator, int workTime, int level)
    {
        indicator.Setup(mIcon, mTimeLogo, mMarks[0], mMarks[1], mMarks[2], mMarks[3], workTime);
        indicator.Reset();
        indicator.SetPoints(level, true);
    }
    // Chains of three actions of one kind.
    static void Chains(Kite::SugarRash& rush, int chains, unsigned kind = kMenu)
    {
        for (int n = 0; n < 3 * chains; ++n)
            rush.OnAction(kind);
    }
    // The updates a logo of `picture` takes from its start with a hold of 500 ms to its end.
    int LogoUpdates(ImageObjectSingle* picture)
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

    const std::string kPictures = std::string(DULCETTA3_TEST_FIXTURES) + "/shopday/PowerUps/";
    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    std::vector<std::unique_ptr<ImageObjectSingle>> mObjects;
    ImageObjectSingle* mBar = nullptr;
    ImageObjectSingle* mRushLogo = nullptr;
    ImageObjectSingle* mIcon = nullptr;
    ImageObjectSingle* mTimeLogo = nullptr;
    std::array<ImageObjectSingle*, 4> mMarks{};
};

} // namespace IndicatorTest
