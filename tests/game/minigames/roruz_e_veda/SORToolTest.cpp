// The serving game's customer tool on a scripted shop: how many customers a money goal gives,
// what each orders, how they are spread over the round and dealt their difficulties, and the
// sub-level's most layers.
#include "tests/game/customers/customer_tool/CustomerToolFixture.h"

#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/minigames/SORTool.h"

#include <algorithm>
#include <limits>
#include <map>

namespace CustomerToolTests {
namespace {

class SORToolTest : public CustomerToolTest
{
protected:
    void SetUp() override
    {
        CustomerToolTest::SetUp();
        mServices.AddTemplate(1, "Customer_Lily", 4.0f, 0, 0);
        mServices.AddTemplate(2, "Customer_Bruno", 4.0f, 0, 0);
        Kite::SRand(7);
    }
    void TearDown() override
    {
        Kite::LevelManager::Instance()->mCurrentSubLevel = nullptr;
        CustomerToolTest::TearDown();
    }
    Kite::SORTool mSorTool;
};

TEST_F(SORToolTest, OneSingleCustomerForEveryFiveOfTheGoal)
{
    const struct
    {
        int maxLayers;
        int money;
        int customers;
    } cases[] = {
        {1, 100, 0}, // a cake of two layers or more is not allowed
        {2, 100, 20}, {3, 14, 2}, {3, 4, 0}, {2, std::numeric_limits<int>::max(), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxLayers << " layers, goal " << c.money);
        mServices.mScheduled.clear();
        mSorTool.BuildRoundSchedule(c.maxLayers, c.money, 60, {0, 1}, {1, 2});
        ASSERT_EQ(mSorTool.GetArrivalCount(), c.customers);
        EXPECT_EQ(static_cast<int>(mServices.mScheduled.size()), c.customers);
        for (const Kite::ArrivalEntry& entry : mSorTool.mArrivals) {
            EXPECT_FALSE(entry.withPrevious);
            EXPECT_FALSE(entry.hasDrink);
            EXPECT_GE(entry.layers, 2);
            EXPECT_LE(entry.layers, c.maxLayers);
        }
    }
}

TEST_F(SORToolTest, TheRoundIsSpreadOverItsSecondsWithTheDifficultiesDealtEvenly)
{
    Kite::SubLevel day(100, 200, 60, 4, 1);
    Kite::LevelManager::Instance()->mCurrentSubLevel = &day;
    mSorTool.BuildRoundSchedule(3, 100, 60, {0, 1}, {1, 2});
    ASSERT_EQ(mSorTool.GetArrivalCount(), 20);
    // Entry e is due between (e - 0.5) and (e - 0.01) steps of 3 seconds; the schedule holds
    // the delays after the entry before.
    float due = 0.0f;
    std::map<int, int> difficulties;
    for (int e = 0; e < 20; ++e) {
        const Kite::ArrivalEntry& entry = mSorTool.mArrivals[static_cast<size_t>(e)];
        due += entry.time;
        EXPECT_GE(due, (e - 0.5f) * 3.0f - 1e-3f) << e;
        EXPECT_LE(due, (e - 0.01f) * 3.0f + 1e-3f) << e;
        ++difficulties[entry.difficultyId];
        EXPECT_TRUE(entry.customerTypeId == 1 || entry.customerTypeId == 2);
    }
    EXPECT_EQ(difficulties, (std::map<int, int>{{0, 10}, {1, 10}}));
    EXPECT_EQ(day.maxLayers, 3) << "the sub-level takes 2 or 3 layers";
    mSorTool.BuildRoundSchedule(5, 100, 60, {0}, {1});
    EXPECT_EQ(day.maxLayers, 3) << "but not 5";
}

} // namespace
} // namespace CustomerToolTests
