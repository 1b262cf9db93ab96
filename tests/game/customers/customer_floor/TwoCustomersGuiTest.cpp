// Two sample customers on the sample career's first shop day in a real window: the script
// hands the layout's customer, money and order places to the customer manager (as the day's
// set-up will), schedules a customer of each sample type and runs the scene's frame step and
// the floor's update itself for a fixed number of updates, in place of the game screen's own
// day; Bruno's hint shows as he comes in. The window is read back against its golden.
#include "tests/support/FirstShopDay.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/customers/CustomerManager.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Lily comes at once, Bruno a second later; the picture is taken well after both are in.
constexpr int kFloorUpdates = 160;

bool Allows(const Kite::WorkSpot& spot, int kind)
{
    const std::vector<int> kinds = spot.GetAllowedKinds();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The layout's places of customers, money and orders, in layout order.
void HandOverSpots(Kite::Scene& shop, Kite::CustomerManager& floor)
{
    floor.ResetOrderLists();
    for (size_t i = 0; i < shop.mWorkSpots.size(); ++i) {
        const Kite::WorkSpot& spot = shop.mWorkSpots[i];
        const Kite::CustomerManager::SpotPoint point{spot.x, spot.y, static_cast<int>(i),
                                                     spot.layer};
        if (Allows(spot, Kite::Scene::SPOT_CUSTOMER)) {
            floor.mCustomerSpots.push_back(point);
            floor.AddCustomerSpotNodes(spot.GetNearest());
        }
        if (Allows(spot, Kite::Scene::SPOT_MONEY))
            floor.mMoneySpots.push_back(point);
        if (Allows(spot, Kite::Scene::SPOT_ORDER)) {
            floor.mOrderSpots.push_back(point);
            floor.mOrderFlips.push_back(spot.flip);
            floor.mBubblePoints.push_back(Kite::Point(spot.x1, spot.y1));
        }
    }
}

TEST(TwoCustomersWindow, TwoSampleCustomersStandOnTheirSpotsWithTheirBubbles)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::CustomerManager* floor = Kite::CustomerManager::Instance();
    TestSupport::ScriptedWindowGame app;
    TestSupport::FirstShopDay day;
    int updates = -1;
    size_t customers = 0;
    size_t bubbles = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the customers were never shown");
        if (app.mShots.count("floor") != 0)
            return app.QuitNow();
        Kite::GameScreen* shop = day.Step();
        if (shop == nullptr)
            return;
        if (updates < 0) {
            if (!floor->LoadBubbleResources())
                return app.Fail("no bubble pictures");
            shop->mHintTemplate = std::make_shared<Kite::DU3DialogTemplate>();
            if (!shop->mHintTemplate->Load(Kite::GameScreen::kHintTemplateFile))
                return app.Fail("no hint template");
            // The test runs the floor itself: the screen's own day stops, its start dialog
            // goes.
            shop->mScreenActive = false;
            shop->CloseStartDialog();
            floor->RemoveAllCustomers(shop);
            HandOverSpots(*shop, *floor);
            Kite::SRand(7);
            for (const auto& [name, time] :
                 {std::pair{"!Customer_Lily", 0}, std::pair{"!Customer_Bruno", 1}})
                floor->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, name, 0, time, 1,
                                        false, true, 0, 0.0f, 0.0f);
            updates = 0;
        }
        if (updates < kFloorUpdates) {
            shop->UpdateScene(Kite::Rect(0, 0, 800, 600));
            floor->Update();
            shop->UpdateHint();
            ++updates;
            return;
        }
        customers = floor->mFloor.size();
        bubbles = floor->mBubbles.size();
        app.Capture("floor");
    };
    app.RunToTheEnd();
    EXPECT_EQ(customers, 2u);
    EXPECT_EQ(bubbles, 2u);
    const auto shot = app.mShots.find("floor");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the floor";
    TestSupport::ExpectMatchesGolden(*shot->second, "floor/two_customers.png");
}

} // namespace
