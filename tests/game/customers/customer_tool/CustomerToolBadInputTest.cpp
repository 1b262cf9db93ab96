// Numbers a level designer types and lists from data that would divide by zero, count for
// ever or leave nothing to draw from: each day still ends, with a sound default.
#include "CustomerToolFixture.h"

#include "tests/support/HangGuard.h"

#include <functional>
#include <limits>
#include <string>

namespace CustomerToolTests {
namespace {

TEST_F(CustomerToolTest, BadNumbersAndListsGiveASoundDayAndReturn)
{
    struct Case
    {
        const char* what;
        // Scripts the shop and the customer records.
        std::function<void(TestSupport::FakeCustomerToolServices&)> shop;
        int drinkOnly;
        std::vector<int> difficultyIds;
        int zozuOrderValue;
        int drinkOrderValue;
        bool arrivals;
    };
    // An oven and a froster: a two-layer cake takes 14 s. A cake order's base value is 13, a
    // drink's 4.
    const Case cases[] = {
        {"no resolved type and difficulty pair: no tip",
         [](auto& s) { s.AddTemplate(1, "Customer_Lily", 3.0f, 1, 0); },
         25,
         {42},
         13,
         -1,
         true},
        {"a drink machine and no drinks: no price",
         [this](auto& s) {
             SetCatalogues({2, 3, 2}, {20, 10}, {}, {});
             s.AddTemplate(1, "Customer_Lily", 3.0f, 1, 0); // 4 hearts in 14 s
             s.AddDifficulty(0, 0);
             s.AddMachine(kDrinkMachine, 5);
         },
         25,
         {0},
         13 + 4,
         0 + 4,
         true},
        {"heart intervals of 0 and less: no heart lost",
         [](auto& s) {
             s.AddTemplate(1, "Customer_Lily", 0.0f, 2, 3);
             s.AddDifficulty(0, 0);
             s.AddDifficulty(1, -2);
         },
         25,
         {0, 1},
         13 + 2 * 3,
         -1,
         true},
        {"a heart interval too small to count down: the count stops",
         [](auto& s) {
             s.AddTemplate(1, "Customer_Lily", 1e-7f, 2, 3);
             s.AddDifficulty(0, 0);
         },
         25,
         {0},
         13 + 2 * (1 + 3),
         -1,
         true},
        {"no difficulty ids: no day",
         [](auto& s) { s.AddTemplate(1, "Customer_Lily", 3.0f, 0, 0); },
         25,
         {},
         13,
         -1,
         false},
        {"a customer worth less than nothing: no day",
         [](auto& s) { s.AddTemplate(1, "Customer_Lily", 3.0f, 0, 0); },
         100,
         {0},
         13,
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::FakeCustomerToolServices services;
        services.AddMachine(kOven, 4);
        services.AddMachine(kFroster, 3);
        c.shop(services);
        Kite::CustomerTool tool;
        tool.mArrivals.resize(2);
        {
            TestSupport::HangGuard guard(c.what);
            tool.BuildSchedule(2, 200, 300, 0, c.drinkOnly, 50, c.difficultyIds, {1});
        }
        EXPECT_EQ(tool.mZozuTime, 14);
        EXPECT_EQ(tool.mZozuOrderValue, c.zozuOrderValue);
        EXPECT_EQ(tool.mDrinkOrderValue, c.drinkOrderValue);
        EXPECT_EQ(tool.GetArrivalCount() > 0, c.arrivals);
        EXPECT_EQ(static_cast<int>(services.mScheduled.size()), tool.GetArrivalCount());
        EXPECT_EQ(services.CallsStartingWith("RemoveAllCustomers").size(), 1u)
            << "the old schedule goes either way";
        SetCatalogues({2, 3, 2}, {20, 10}, {5, 6, 7, 8}, {3, 4, 6});
    }
}

TEST_F(CustomerToolTest, NumbersAtTheIntLimitsGiveABoundedDay)
{
    // Prices, tips and machine times from data at the int limits, and a money target that
    // asks for billions of customers: every estimate keeps to the int range and the day gets
    // at most a thousand customers of each order kind.
    constexpr int kMost = std::numeric_limits<int>::max();
    SetCatalogues({kMost, kMost, kMost}, {kMost, kMost}, {kMost}, {kMost, kMost});
    mServices.AddMachine(kOven, 1e12f);
    mServices.AddMachine(kFroster, 1e12f);
    mServices.AddMachine(kDrinkMachine, 1e12f);
    mServices.AddTemplate(1, "Customer_Lily", 3.0f, kMost, kMost);
    mServices.AddTemplate(2, "Customer_Rose", 3.0f, kMost, kMost);
    mServices.AddDifficulty(0, 0);
    TestSupport::HangGuard guard("a day of billions of customers");
    mTool.BuildSchedule(3, kMost, 300, 30, 30, 50, {0}, {1, 2});
    EXPECT_EQ(mTool.mZozuTime, kMost);
    EXPECT_EQ(mTool.mDrinkTime, kMost);
    EXPECT_EQ(mTool.mZozuOrderValue, kMost);
    EXPECT_EQ(mTool.mDrinkOrderValue, kMost);

    mTool.SetCustomerIds({1});
    mTool.mZozuOrderValue = 1;
    mTool.mDrinkOrderValue = 1;
    mTool.GenerateArrivals();
    EXPECT_EQ(mTool.GetArrivalCount(), 3 * 1000);
}

TEST_F(CustomerToolTest, ADayGeneratedBeforeTheLayersAreSetOrdersOneLayerCakes)
{
    // A tool that derives its own sequence of steps may generate without setting the layers:
    // no draw below 0 layers, every cake-only order has one layer, every other no cake.
    mTool.SetZozuOnlyPercent(50);
    mTool.SetMoneyTarget(100);
    mTool.SetLevelTime(60);
    mTool.SetDifficultyIds({1});
    mTool.SetCustomerIds({2});
    mTool.mZozuOrderValue = 10;
    mTool.mDrinkOrderValue = 10;
    ASSERT_EQ(mTool.mMaxLayers, 0);
    mTool.GenerateArrivals();
    ASSERT_EQ(mTool.GetArrivalCount(), 8) << "4 cake only and 4 with a drink at 15 a customer";
    for (const Kite::ArrivalEntry& entry : mTool.mArrivals)
        EXPECT_EQ(entry.layers, entry.hasDrink ? 0 : 1);
}

} // namespace
} // namespace CustomerToolTests
