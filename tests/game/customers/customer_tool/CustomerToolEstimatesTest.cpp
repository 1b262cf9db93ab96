// What the customer tool estimates from the shop: the time to make a cake, the drink
// machine's time, the money of a cake order and of a drink order with the customers' tips,
// and the order of the steps of a whole day.
#include "CustomerToolFixture.h"

#include "game/customers/CakesConfig.h"

#include <cstdint>
#include <string>

namespace CustomerToolTests {
namespace {

using Strings = std::vector<std::string>;

struct Machine
{
    int kind;
    float workTime;
};

TEST_F(CustomerToolTest, ZozuTimeIsTheAverageOvenAndFrosterPerLayerPlusTheAverageDecorator)
{
    struct Case
    {
        const char* what;
        std::vector<Machine> machines;
        int maxLayers;
        int expected;
    };
    const int kPrevious = 7;
    const Case cases[] = {
        {"ovens of 4 and 6 s, a froster of 3 s", {{kOven, 4}, {kFroster, 3}, {kOven, 6}}, 2, 16},
        {"decorators of 1 and 2 s add 1.5 s, truncated",
         {{kOven, 5}, {kDecorator, 1}, {kFroster, 3}, {kDecorator, 2}},
         2,
         17},
        {"other machines do not count",
         {{kTrash, 100}, {kOven, 5}, {kDrinkMachine, 50}, {kFroster, 3}},
         1,
         8},
        {"no froster keeps the time", {{kOven, 5}, {kDecorator, 2}}, 2, kPrevious},
        {"no oven keeps the time", {{kFroster, 3}}, 2, kPrevious},
        {"no machine keeps the time", {}, 2, kPrevious},
        {"no layer keeps the time", {{kOven, 5}, {kFroster, 3}}, 0, kPrevious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mServices.mMachines.clear();
        for (const Machine& machine : c.machines)
            mServices.AddMachine(machine.kind, machine.workTime);
        mTool.mZozuTime = kPrevious;
        mTool.mMaxLayers = c.maxLayers;
        mTool.CollectEquipment();
        ASSERT_EQ(mTool.mEquipment.size(), c.machines.size());
        for (size_t i = 0; i < c.machines.size(); ++i)
            EXPECT_EQ(mServices.MachineIndex(mTool.mEquipment[i]), static_cast<int>(i))
                << "in shop order";
        mTool.ComputeZozuTime();
        EXPECT_EQ(mTool.mZozuTime, c.expected);
    }
}

TEST_F(CustomerToolTest, DrinkTimeIsTheFirstDrinkMachinesTruncatedOrMinusOne)
{
    mTool.mDrinkTime = 12;
    mTool.ComputeDrinkTime();
    EXPECT_EQ(mTool.mDrinkTime, -1);

    mServices.AddMachine(kOven, 5);
    mServices.AddMachine(kDrinkMachine, 7.9f);
    mServices.AddMachine(kDrinkMachine, 3);
    mTool.ComputeDrinkTime();
    EXPECT_EQ(mTool.mDrinkTime, 7);
}

TEST_F(CustomerToolTest, ZozuOrderValueTakesTheMiddleEntriesForHalfTheLayersRoundedUp)
{
    struct Case
    {
        int maxLayers;
        bool decorator;
        int expected;
    };
    // Middle entries: cake 3, frosting 10, decoration 7.
    const Case cases[] = {
        {1, false, 13}, {2, false, 13}, {3, false, 26}, {3, true, 33}, {4, true, 33}, {5, true, 46},
    };
    // Cake rules that allow five layers, so that four and five can be set.
    const uint8_t rulesLayers = Kite::gCakesConfig.max_cakes;
    Kite::gCakesConfig.max_cakes = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxLayers) +
                     (c.decorator ? " layers, decorator" : " layers"));
        mServices.mMachines.clear();
        if (c.decorator)
            mServices.AddMachine(kDecorator, 2);
        mTool.SetMaxLayers(c.maxLayers);
        mTool.EstimateZozuOrderValue();
        EXPECT_EQ(mTool.mZozuOrderValue, c.expected);
    }
    Kite::gCakesConfig.max_cakes = rulesLayers;
}

TEST_F(CustomerToolTest, AMissingMiddleEntryCostsNothing)
{
    SetCatalogues({}, {9}, {}, {});
    mServices.AddMachine(kDecorator, 2);
    mTool.SetMaxLayers(2);
    mTool.EstimateZozuOrderValue();
    EXPECT_EQ(mTool.mZozuOrderValue, 9) << "only the frosting's one entry is its middle";
}

// Two resolved customer types and two resolved difficulties, each list with an id that
// resolves to nothing, and a cake that takes 16 s. Hearts lost while the cake is made, by the
// loop that takes one heart interval H = type + difficulty heart rate at a time off 16 s:
//   type 1 (3.5 s, tip 2, menu 1): H 3.5 -> 4 hearts, 2 x (4 + 1) = 10;
//                                  H 5.5 -> 2 hearts, 2 x (2 + 1) = 6;
//   type 2 (10 s, tip 3, menu 0):  H 10 -> 1 heart, 3; H 12 -> 1 heart, 3.
// The tip part is the integer average: 22 / 4 = 5.
class CustomerToolTipTest : public CustomerToolTest
{
protected:
    void SetUp() override
    {
        CustomerToolTest::SetUp();
        mServices.AddTemplate(1, "Customer_One", 3.5f, 2, 1);
        mServices.AddTemplate(2, "Customer_Two", 10.0f, 3, 0);
        mServices.AddDifficulty(0, 0);
        mServices.AddDifficulty(4, 2);
        mTool.SetCustomerIds({2, 99, 1});
        mTool.ResolveCustomerTypes();
        mTool.SetDifficultyIds({42, 0, 4});
        mTool.mZozuTime = 16;
    }
};

TEST_F(CustomerToolTipTest, UnresolvedIdsAreLeftOutOfTheRecordsButKeptInTheIdLists)
{
    ASSERT_EQ(mTool.mCustomerTypes.size(), 2u);
    EXPECT_EQ(mTool.mCustomerTypes[0]->id, 2) << "in the order of the ids";
    EXPECT_EQ(mTool.mCustomerTypes[1]->id, 1);
    EXPECT_EQ(mTool.mCustomerIds, (std::vector<int>{2, 99, 1}));
    ASSERT_EQ(mTool.mDifficulties.size(), 2u);
    EXPECT_EQ(mTool.mDifficulties[0]->id, 0);
    EXPECT_EQ(mTool.mDifficultyIds, (std::vector<int>{42, 0, 4}));

    mTool.SetDifficultyIds({4});
    ASSERT_EQ(mTool.mDifficulties.size(), 1u) << "a new list replaces the old one";
    EXPECT_EQ(mTool.mDifficulties[0]->id, 4);
}

TEST_F(CustomerToolTipTest, TheOrderValueAddsTheAverageTipOverEveryTypeAndDifficulty)
{
    mTool.SetMaxLayers(3);
    mTool.EstimateZozuOrderValue();
    EXPECT_EQ(mTool.mZozuOrderValue, 26 + 5);
}

TEST_F(CustomerToolTipTest, TheDrinkValueIsTheAveragePricePlusTheTipOverTheCakesTime)
{
    mTool.mDrinkTime = -1;
    mTool.EstimateDrinkOrderValue();
    EXPECT_EQ(mTool.mDrinkOrderValue, -1) << "no drink machine";

    // Over the drink machine's 7 s the tip part would be 2; the cake's 16 s count.
    mServices.AddMachine(kDrinkMachine, 7.5f);
    mTool.ComputeDrinkTime();
    ASSERT_EQ(mTool.mDrinkTime, 7);
    mTool.EstimateDrinkOrderValue();
    EXPECT_EQ(mTool.mDrinkOrderValue, 13 / 3 + 5);
}

// Records each step of a day by name (and its number or the size of its list) and runs it.
class StepRecordingTool : public Kite::CustomerTool
{
public:
    void ClearArrivals() override
    {
        Step("ClearArrivals", [this] { CustomerTool::ClearArrivals(); });
    }
    void SetMaxLayers(int n) override
    {
        Step("SetMaxLayers", n, [&] { CustomerTool::SetMaxLayers(n); });
    }
    void SetMoneyTarget(int m) override
    {
        Step("SetMoneyTarget", m, [&] { CustomerTool::SetMoneyTarget(m); });
    }
    void SetLevelTime(int s) override
    {
        Step("SetLevelTime", s, [&] { CustomerTool::SetLevelTime(s); });
    }
    void SetDifficultyIds(const std::vector<int>& ids) override
    {
        Step("SetDifficultyIds", ids.size(), [&] { CustomerTool::SetDifficultyIds(ids); });
    }
    void SetCustomerIds(const std::vector<int>& ids) override
    {
        Step("SetCustomerIds", ids.size(), [&] { CustomerTool::SetCustomerIds(ids); });
    }
    void SetZozuOnlyPercent(int p) override
    {
        Step("SetZozuOnlyPercent", p, [&] { CustomerTool::SetZozuOnlyPercent(p); });
    }
    void SetDrinkOnlyPercent(int p) override
    {
        Step("SetDrinkOnlyPercent", p, [&] { CustomerTool::SetDrinkOnlyPercent(p); });
    }
    void SetDoublePercent(int p) override
    {
        Step("SetDoublePercent", p, [&] { CustomerTool::SetDoublePercent(p); });
    }
    void CollectEquipment() override
    {
        Step("CollectEquipment", [this] { CustomerTool::CollectEquipment(); });
    }
    void ComputeZozuTime() override
    {
        Step("ComputeZozuTime", [this] { CustomerTool::ComputeZozuTime(); });
    }
    void ComputeDrinkTime() override
    {
        Step("ComputeDrinkTime", [this] { CustomerTool::ComputeDrinkTime(); });
    }
    void ResolveCustomerTypes() override
    {
        Step("ResolveCustomerTypes", [this] { CustomerTool::ResolveCustomerTypes(); });
    }
    void EstimateZozuOrderValue() override
    {
        Step("EstimateZozuOrderValue", [this] { CustomerTool::EstimateZozuOrderValue(); });
    }
    void EstimateDrinkOrderValue() override
    {
        Step("EstimateDrinkOrderValue", [this] { CustomerTool::EstimateDrinkOrderValue(); });
    }
    // Replaced, as the serving game's tool replaces it: the base generation never runs.
    void GenerateArrivals() override
    {
        mSteps.push_back("GenerateArrivals");
        mArrivals.push_back({});
    }
    void SubmitArrivals() override
    {
        Step("SubmitArrivals", [this] { CustomerTool::SubmitArrivals(); });
    }

    Strings mSteps;

private:
    template <typename Base> void Step(const std::string& name, Base base)
    {
        mSteps.push_back(name);
        base();
    }
    template <typename Base> void Step(const std::string& name, size_t value, Base base)
    {
        Step(name + " " + std::to_string(value), base);
    }
    template <typename Base> void Step(const std::string& name, int value, Base base)
    {
        Step(name + " " + std::to_string(value), base);
    }
};

TEST_F(CustomerToolTest, ADayRunsItsSeventeenStepsInOrderThroughTheVirtualTable)
{
    StepRecordingTool tool;
    tool.mArrivals.resize(3);
    tool.BuildSchedule(2, 500, 120, 40, 30, 20, {1, 2}, {5, 6, 7});
    EXPECT_EQ(tool.mSteps,
              (Strings{"ClearArrivals", "SetMaxLayers 2", "SetMoneyTarget 500", "SetLevelTime 120",
                       "SetDifficultyIds 2", "SetCustomerIds 3", "SetZozuOnlyPercent 40",
                       "SetDrinkOnlyPercent 30", "SetDoublePercent 20", "CollectEquipment",
                       "ComputeZozuTime", "ComputeDrinkTime", "ResolveCustomerTypes",
                       "EstimateZozuOrderValue", "EstimateDrinkOrderValue", "GenerateArrivals",
                       "SubmitArrivals"}));
    EXPECT_EQ(tool.GetArrivalCount(), 1) << "the old schedule was cleared first";
}

} // namespace
} // namespace CustomerToolTests
