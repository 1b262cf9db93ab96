#pragma once

// The customer tool on a scripted shop: the recording services installed, the shop-floor
// treat catalogues swapped for small priced ones, and a helper that reads the random sequence
// a seed gives.
#include "tests/support/FakeCustomerToolServices.h"

#include "framework/app/Random.h"
#include "game/customers/CustomerTool.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "tests/support/RandomDraws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace CustomerToolTests {

// Equipment kinds of the shop.
constexpr int kOven = 0;
constexpr int kFroster = 1;
constexpr int kDecorator = 2;
constexpr int kDrinkMachine = 8;
constexpr int kTrash = 9;

// A catalogue whose entries cost `prices`, in id order.
inline Kite::TreatInfoTable Priced(const std::vector<int>& prices)
{
    Kite::TreatInfoTable table;
    for (size_t i = 0; i < prices.size(); ++i) {
        Kite::TreatInfo& entry = table.entries.emplace_back();
        entry.id = static_cast<int32_t>(i);
        entry.price = prices[i];
    }
    return table;
}

using TestSupport::Draws;

// What a customer scheduled from a generated entry carries: no fixed cake, no second cake,
// no waiting times of its own.
struct Submitted
{
    std::string name;
    bool drinkGiven;
    int drinkId;
    int difficulty;
    int delay;
    int layers;
    bool partner;
};

inline void ExpectScheduled(const TestSupport::RecordedCustomer& got, const Submitted& want)
{
    EXPECT_EQ(got.descriptor, nullptr);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.drink.given, want.drinkGiven);
    EXPECT_EQ(got.drink.id, want.drinkId);
    EXPECT_EQ(got.difficulty, want.difficulty);
    EXPECT_EQ(got.arrivalTime, want.delay);
    EXPECT_EQ(got.cake, want.layers);
    EXPECT_EQ(got.partner, want.partner);
    EXPECT_FALSE(got.kindThree);
    EXPECT_EQ(got.secondZozu, -1);
    EXPECT_EQ(got.executeTime1, 0.0f);
    EXPECT_EQ(got.executeTime2, 0.0f);
}

class CustomerToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Swap();
        SetCatalogues({2, 3, 2}, {20, 10}, {5, 6, 7, 8}, {3, 4, 6});
    }
    void TearDown() override { Swap(); }

    void SetCatalogues(const std::vector<int>& cakes, const std::vector<int>& frostings,
                       const std::vector<int>& decorations, const std::vector<int>& drinks)
    {
        Kite::gCakesInfo = Priced(cakes);
        Kite::gFrostInfo = Priced(frostings);
        Kite::gDecorInfo = Priced(decorations);
        Kite::gDrinksInfo = Priced(drinks);
    }

    TestSupport::FakeCustomerToolServices mServices;
    Kite::CustomerTool mTool;

private:
    // Between the game's catalogues and the test's.
    void Swap()
    {
        std::swap(Kite::gCakesInfo, mSaved[0]);
        std::swap(Kite::gFrostInfo, mSaved[1]);
        std::swap(Kite::gDecorInfo, mSaved[2]);
        std::swap(Kite::gDrinksInfo, mSaved[3]);
    }
    Kite::TreatInfoTable mSaved[4];
};

} // namespace CustomerToolTests
