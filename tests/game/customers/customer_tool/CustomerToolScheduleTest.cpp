// The customer tool's generated day: how many customers of each order kind, the pairs, the
// arrival times and delays, the difficulties and types; one seeded day worked out draw by
// draw; the configuration's limits; and reading entries back.
#include "CustomerToolFixture.h"

#include "game/customers/CakesConfig.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace CustomerToolTests {
namespace {

using Kite::ArrivalEntry;

// A cake-and-drink order has a drink and 0 or more layers; a drink-only order has no layers.
bool OrdersBoth(const ArrivalEntry& entry)
{
    // A drink-only order carries -1 layers, so 0 is already a cake-and-drink order. Testing for
    // layers above 0 would miss those and let one pass as half of a pair.
    return entry.hasDrink && entry.layers >= 0;
}

TEST_F(CustomerToolTest, TheScheduleKeepsItsShapeOverEverySetting)
{
    // The counts follow from the settings. With 50 per cent cake only, 25 drink only and the rest
    // both, a customer brings 5 + 2.5 + 5 = 12.5 on average. A target of 105 asks for 8.4
    // customers, and each kind is rounded up on its own: 4.2 to 5, 2.1 to 3 and 2.1 to 3, eleven
    // in all.
    struct Case
    {
        const char* what;
        int zozuOnly;
        int drinkOnly;
        int doublePercent;
        int maxLayers;
        int moneyTarget;
        int cakeOnly;
        int drinkOnlyCount;
        int both;
        // The smaller of two limits: the double share of all customers, and half of the single
        // orders. At 100 per cent with 4 + 2 + 2 customers the share allows 4 pairs, but the 6
        // single orders make only 3.
        int pairs;
    };
    // One cake order and one drink order bring 10 each.
    const Case cases[] = {
        {"cakes only", 100, 0, 0, 2, 100, 10, 0, 0, 0},
        {"cakes only, half in pairs", 100, 0, 50, 2, 100, 10, 0, 0, 2},
        {"halves, no pairs", 50, 50, 0, 2, 100, 5, 5, 0, 0},
        {"halves, 50 per cent pairs", 50, 50, 50, 2, 100, 5, 5, 0, 2},
        {"halves, all in pairs", 50, 50, 100, 2, 100, 5, 5, 0, 5},
        {"mixed, pairs held to half the single orders", 50, 25, 100, 3, 100, 4, 2, 2, 3},
        {"mixed, counts rounded up", 50, 25, 50, 3, 105, 5, 3, 3, 2},
        {"one layer", 25, 25, 30, 1, 100, 2, 2, 4, 1},
    };
    const std::vector<int> difficultyIds{1, 2, 3};
    const std::vector<int> customerIds{5, 6};
    const int levelTime = 300;
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            Kite::SRand(seed);
            // Each share is held to what the other leaves, and the tool is reused from case to
            // case. Without this zero, a cake share of 100 left by the case before would hold the
            // new drink share down to 0.
            mTool.SetZozuOnlyPercent(0);
            mTool.SetDrinkOnlyPercent(c.drinkOnly);
            mTool.SetZozuOnlyPercent(c.zozuOnly);
            mTool.SetDoublePercent(c.doublePercent);
            mTool.SetMaxLayers(c.maxLayers);
            mTool.SetMoneyTarget(c.moneyTarget);
            mTool.SetLevelTime(levelTime);
            mTool.SetDifficultyIds(difficultyIds);
            mTool.SetCustomerIds(customerIds);
            // Set by hand because GenerateArrivals is called directly here. The customer counts in
            // the table hold only for these two values, whatever the catalogues cost.
            mTool.mZozuOrderValue = 10;
            mTool.mDrinkOrderValue = 10;
            mTool.GenerateArrivals();

            const std::vector<ArrivalEntry>& day = mTool.mArrivals;
            const int total = c.cakeOnly + c.drinkOnlyCount + c.both;
            // Stops the test on a wrong count, since the loop below indexes the day up to `total`.
            ASSERT_EQ(mTool.GetArrivalCount(), total);

            int cakeOnly = 0;
            int drinkOnly = 0;
            int both = 0;
            int pairs = 0;
            std::map<int, int> difficultyUses;
            const float step = static_cast<float>(levelTime) / static_cast<float>(total);
            float arrival = 0.0f;
            for (int i = 0; i < total; ++i) {
                SCOPED_TRACE("entry " + std::to_string(i));
                const ArrivalEntry& entry = day[static_cast<size_t>(i)];
                if (!entry.hasDrink) {
                    ++cakeOnly;
                    EXPECT_GE(entry.layers, 1);
                    EXPECT_LE(entry.layers, c.maxLayers);
                    EXPECT_EQ(entry.drinkId, -1);
                } else {
                    EXPECT_GE(entry.drinkId, 0);
                    EXPECT_LE(entry.drinkId, 2);
                    // The two kinds with a drink differ only in their layers. With at most 2
                    // layers, a cake-only order has 1 or 2, a cake-and-drink order 0 or 1, and a
                    // drink-only order -1.
                    if (entry.layers == -1) {
                        ++drinkOnly;
                    } else {
                        ++both;
                        EXPECT_GE(entry.layers, 0);
                        EXPECT_LT(entry.layers, c.maxLayers);
                    }
                }
                // An entry's time is the delay after the entry before it, so the running sum gives
                // back the arrival on the day's clock.
                arrival = i == 0 ? entry.time : arrival + entry.time;
                if (entry.withPrevious) {
                    ++pairs;
                    ASSERT_GT(i, 0);
                    // A partner is found only by its place, directly behind its first, so the
                    // entry before it must exist and must not be a partner itself.
                    const ArrivalEntry& first = day[static_cast<size_t>(i - 1)];
                    EXPECT_FALSE(first.withPrevious) << "directly after its first";
                    EXPECT_EQ(entry.time, 0.0f) << "arrives with its first";
                    EXPECT_FALSE(OrdersBoth(entry) || OrdersBoth(first))
                        << "pairs are made of single orders";
                } else {
                    // Spread by the step and pulled early by up to half of it.
                    EXPECT_GE(arrival, (static_cast<float>(i) - 0.5f) * step - 0.01f);
                    // An entry starts at (i + 0.5) steps and is pulled back by 51 to 100 per cent
                    // of a step, which leaves i - 0.5 to i - 0.01 steps. With ten customers in 300
                    // s the step is 30 s, so entry 2 arrives between 45 and 59.7 s. The extra 0.01
                    // s allows for rounding in the running sum.
                    EXPECT_LE(arrival, (static_cast<float>(i) - 0.01f) * step + 0.01f);
                }
                ++difficultyUses[entry.difficultyId];
                EXPECT_TRUE(entry.customerTypeId == 5 || entry.customerTypeId == 6);
            }
            EXPECT_EQ(cakeOnly, c.cakeOnly);
            EXPECT_EQ(drinkOnly, c.drinkOnlyCount);
            EXPECT_EQ(both, c.both);
            EXPECT_EQ(pairs, c.pairs);
            // The percentage counts customers and a pair uses two of them, hence 200: 50 per cent
            // of 11 customers gives 550 / 200, cut to 2 pairs.
            EXPECT_LE(pairs, (c.doublePercent * total) / 200);
            EXPECT_LE(pairs, (c.cakeOnly + c.drinkOnlyCount) / 2);
            EXPECT_LT(day.front().time, 0.0f) << "the first customer is due at once";

            // Difficulties are drawn without being put back from a pool that repeats the ids in
            // turn, so their counts do not depend on the seed. Ten customers on ids 1, 2, 3 give
            // 4, 3 and 3 uses.
            std::map<int, int> pool;
            for (int i = 0; i < total; ++i)
                ++pool[difficultyIds[static_cast<size_t>(i) % difficultyIds.size()]];
            EXPECT_EQ(difficultyUses, pool) << "each difficulty as often as the cyclic pool";
        }
    }
}

// Takes the entry at `index` out of `list`.
ArrivalEntry Take(std::vector<ArrivalEntry>& list, int index)
{
    // Copied before the erase, which moves the later entries down over this place. The rest keep
    // their order, and the later draws depend on it.
    const ArrivalEntry taken = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return taken;
}

// Four customers: 50 money at 12.5 a customer (half cake only, a quarter drink only, a
// quarter both; an order of either kind brings 10), one pair, two layers at most, 100 s.
class FourCustomerDayTest : public CustomerToolTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it puts the game's catalogues away. Setting the new ones before that
        // would overwrite them, and TearDown could not give them back.
        CustomerToolTest::SetUp();
        SetCatalogues({10}, {0}, {}, {10});
        mServices.AddMachine(kDrinkMachine, 5);
        mServices.AddTemplate(1, "Customer_Lily", 4.0f, 0, 0);
        mServices.AddTemplate(2, "Customer_Bruno", 4.0f, 0, 0);
    }

    void BuildDay(uint32_t seed)
    {
        // Seeded directly before the build, so that the build's first draw is also the first of
        // the list that Draws returns for the same seed.
        Kite::SRand(seed);
        mTool.BuildSchedule(2, 50, 100, 50, 25, 50, {7, 9}, {1, 2, 99});
    }

    // The day the draws give, step by step: draws 0 to 12 make the orders, the pair, the
    // order of arrival and the times; draws 13 to 20 the difficulty and type of each entry.
    static std::vector<ArrivalEntry> WorkedOut(const std::vector<int>& r)
    {
        // Two cake-only orders and one drink-only order. What is not set here stays at the entry's
        // defaults: no drink for the first two, no layers for the third.
        std::vector<ArrivalEntry> work(3);
        work[0].layers = 1 + r[0] % 2;
        work[1].layers = 1 + r[1] % 2;
        work[2].hasDrink = true;
        work[2].drinkId = r[2] % 3;
        // The pair leaves the list before the cake-and-drink order joins it, so that order can
        // never be part of a pair. The second draw is taken modulo 2 because only two single
        // orders are left.
        const ArrivalEntry first = Take(work, r[3] % 3);
        ArrivalEntry second = Take(work, r[4] % 2);
        second.withPrevious = true;
        ArrivalEntry both;
        both.layers = r[5] % 2;
        both.drinkId = r[6] % 3;
        both.hasDrink = true;
        work.push_back(both);

        std::vector<ArrivalEntry> day;
        day.push_back(Take(work, r[7] % 2));
        // With one entry left the result is always index 0, but the draw still counts. Leaving it
        // out would shift every later draw by one.
        day.push_back(Take(work, r[8] % 1));
        // The place is 0 or 1 of a day of two, so the pair never goes behind the last entry. Both
        // are inserted at the same place, the second one first, which leaves the first directly
        // before its partner: x, y with place 1 becomes x, first, second, y.
        const int at = r[9] % 2;
        day.insert(day.begin() + at, second);
        day.insert(day.begin() + at, first);

        const float step = 100.0f / 4.0f;
        // Three entries take a time draw, 10 to 12. The partner takes none, because it copies the
        // time of the entry before it, which this loop has already set.
        int draw = 10;
        for (int i = 0; i < 4; ++i) {
            ArrivalEntry& entry = day[static_cast<size_t>(i)];
            if (entry.withPrevious) {
                entry.time = day[static_cast<size_t>(i - 1)].time;
                continue;
            }
            // The times are compared exactly later on, so the float operations here must keep
            // their form and order. For entry 0 with a step of 25 s, a draw with remainder 30
            // gives 12.5 + (30 - 100) * 25 / 100 = -5.
            entry.time = (static_cast<float>(i) + 0.5f) * step;
            entry.time = entry.time + static_cast<float>(r[draw++] % 50 - 100) * step / 100.0f;
        }
        // Turns arrival times into delays, from the back so that each subtraction still finds its
        // predecessor's arrival time. Arrivals of -5, 20, 20, 70 become -5, 25, 0, 50, which is
        // why a partner has a delay of 0.
        for (int i = 3; i >= 1; --i)
            day[static_cast<size_t>(i)].time -= day[static_cast<size_t>(i - 1)].time;

        std::vector<int> pool{7, 9, 7, 9};
        const int types[] = {1, 2, 99};
        for (ArrivalEntry& entry : day) {
            // The pool shrinks from four to one, and the last entry still uses up a draw although
            // it has no choice. Types are drawn from the full list each time and may repeat.
            const int index = r[draw++] % static_cast<int>(pool.size());
            entry.difficultyId = pool[static_cast<size_t>(index)];
            pool.erase(pool.begin() + index);
            entry.customerTypeId = types[r[draw++] % 3];
        }
        // Ten draws for orders and places, three for times and two for each of the four entries:
        // 10 + 3 + 8 = 21.
        EXPECT_EQ(draw, 21);
        return day;
    }
};

TEST_F(FourCustomerDayTest, TheEntriesAreTheOnesTheDrawsGiveStepByStep)
{
    for (uint32_t seed : {1u, 2u, 77u, 20261216u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<ArrivalEntry> expected = WorkedOut(Draws(seed, 22));
        // The value at index 21 is the first one the build must leave unused. A draw too many or
        // too few in the tool shows up here even if the entries happen to agree.
        const int next = Draws(seed, 22)[21];
        // The fixture is shared by all seeds, so the record is emptied to hold only this seed's
        // customers.
        mServices.mScheduled.clear();
        BuildDay(seed);
        EXPECT_EQ(Kite::Rand(), next) << "exactly 21 draws";

        ASSERT_EQ(mTool.mArrivals.size(), expected.size());
        std::vector<Submitted> submitted;
        // Carries the fate of the entry before into the next pass, since a partner is left out
        // together with its first. A skipped partner does not take its first along.
        bool skipped = false;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const ArrivalEntry& got = mTool.mArrivals[i];
            const ArrivalEntry& want = expected[i];
            EXPECT_EQ(got.customerTypeId, want.customerTypeId);
            EXPECT_EQ(got.difficultyId, want.difficultyId);
            EXPECT_EQ(got.layers, want.layers);
            EXPECT_EQ(got.hasDrink, want.hasDrink);
            EXPECT_EQ(got.drinkId, want.drinkId);
            EXPECT_EQ(got.withPrevious, want.withPrevious);
            EXPECT_EQ(got.time, want.time);
            // Type 99 is skipped, and with it a partner that would arrive with it. The
            // schedule takes the table of half the difficulty value it is given.
            skipped = want.customerTypeId == 99 || (want.withPrevious && skipped);
            // The difficulty goes out doubled, 14 for id 7 and 18 for id 9. The delay loses its
            // fraction towards zero, so -12.5 becomes -12.
            if (!skipped)
                submitted.push_back({want.customerTypeId == 1 ? "Customer_Lily" : "Customer_Bruno",
                                     want.hasDrink, want.drinkId, 2 * want.difficultyId,
                                     static_cast<int>(want.time), want.layers, want.withPrevious});
        }
        ASSERT_EQ(mServices.mScheduled.size(), submitted.size());
        for (size_t i = 0; i < submitted.size(); ++i) {
            SCOPED_TRACE("scheduled " + std::to_string(i));
            ExpectScheduled(mServices.mScheduled[i], submitted[i]);
        }
    }
}

TEST_F(FourCustomerDayTest, TheSameSeedGivesTheSameDay)
{
    auto same = [](const ArrivalEntry& a, const ArrivalEntry& b) {
        return a.customerTypeId == b.customerTypeId && a.difficultyId == b.difficultyId &&
               a.time == b.time && a.withPrevious == b.withPrevious && a.hasDrink == b.hasDrink &&
               a.drinkId == b.drinkId && a.layers == b.layers;
    };
    BuildDay(4242);
    // A copy, because the second build fills the same mArrivals again.
    const std::vector<ArrivalEntry> first = mTool.mArrivals;
    BuildDay(4242);
    ASSERT_EQ(mTool.mArrivals.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), mTool.mArrivals.begin(), same));
}

TEST_F(CustomerToolTest, TheSettersHoldTheirValuesInRange)
{
    // The order of the calls matters, because each share is checked against the other one's
    // current value: 70 is cut to 50 while cakes hold 50. The drink share has to fall to 0 before
    // the cake share can reach 100.
    mTool.SetZozuOnlyPercent(50);
    mTool.SetDrinkOnlyPercent(70);
    EXPECT_EQ(mTool.GetDrinkOnlyPercent(), 50) << "what the cake share leaves";
    mTool.SetZozuOnlyPercent(80);
    EXPECT_EQ(mTool.GetZozuOnlyPercent(), 50) << "what the drink share leaves";
    mTool.SetDrinkOnlyPercent(-5);
    mTool.SetZozuOnlyPercent(150);
    EXPECT_EQ(mTool.GetDrinkOnlyPercent(), 0);
    EXPECT_EQ(mTool.GetZozuOnlyPercent(), 100);
    mTool.SetZozuOnlyPercent(-1);
    EXPECT_EQ(mTool.GetZozuOnlyPercent(), 0);

    struct Case
    {
        int value;
        int stored;
    };
    // The order of the cases matters too: the last two expect 100 because the valid 100 before
    // them stays stored when 101 and -1 are ignored.
    for (const Case& c :
         {Case{40, 40}, Case{0, 0}, Case{100, 100}, Case{101, 100}, Case{-1, 100}}) {
        SCOPED_TRACE(c.value);
        mTool.SetSparePercent(c.value);
        mTool.SetDoublePercent(c.value);
        EXPECT_EQ(mTool.GetSparePercent(), c.stored) << "out of range is ignored";
        EXPECT_EQ(mTool.GetDoublePercent(), c.stored);
    }

    // The most layers stop at the cake rules' own most, three unless the rules say otherwise:
    // a typed 100000 would make orders of thousands of layers.
    ASSERT_EQ(Kite::gCakesConfig.max_cakes, 3);
    // Unlike the percentages, layers out of range are moved to the nearest limit: 0 and -4 become
    // 1, 4 becomes 3.
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{4, 3}, Case{100000, 3}}) {
        mTool.SetMaxLayers(c.value);
        EXPECT_EQ(mTool.GetMaxLayers(), c.stored) << c.value;
    }
    // The rules are global, so the old value is put back below for the tests that follow. The
    // check in between is an EXPECT, which does not leave the test before that happens.
    const uint8_t rulesLayers = Kite::gCakesConfig.max_cakes;
    Kite::gCakesConfig.max_cakes = 2;
    mTool.SetMaxLayers(3);
    EXPECT_EQ(mTool.GetMaxLayers(), 2);
    Kite::gCakesConfig.max_cakes = rulesLayers;
    mTool.SetMoneyTarget(300);
    mTool.SetMoneyTarget(-1);
    EXPECT_EQ(mTool.mMoneyTarget, 300) << "a negative target is ignored";
    mTool.SetMoneyTarget(0);
    EXPECT_EQ(mTool.mMoneyTarget, 0);
    EXPECT_TRUE(mTool.mExchangeCustomers);
    mTool.SetExchangeCustomers(false);
    EXPECT_FALSE(mTool.mExchangeCustomers);
}

TEST_F(CustomerToolTest, GetArrivalOutsideTheScheduleWritesNothing)
{
    mServices.AddTemplate(3, "Customer_Lily", 4.0f, 0, 0);
    mTool.SetCustomerIds({3});
    // Needs the template and the ids to be set already. Only id 3 is given, so type 4 in the
    // second entry below stays without a name.
    mTool.ResolveCustomerTypes();
    mTool.mArrivals = {{3, 8, 2.5f, true, true, 1, -1}, {4, 9, 1.0f, false, false, -1, 2}};

    // One past the last of the two entries, and one before the first. The outputs start with
    // values no entry holds, so a stray write would show.
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        std::string name = "untouched";
        int difficulty = -7;
        float time = -7.0f;
        int layers = -7;
        Kite::DrinkRequest drink{true, 42};
        bool withPrevious = true;
        EXPECT_FALSE(mTool.GetArrival(index, name, difficulty, time, layers, drink, withPrevious));
        EXPECT_EQ(name, "untouched");
        EXPECT_EQ(difficulty, -7);
        EXPECT_EQ(time, -7.0f);
        EXPECT_EQ(layers, -7);
        EXPECT_TRUE(drink.given);
        EXPECT_EQ(drink.id, 42);
        EXPECT_TRUE(withPrevious);
    }

    std::string name;
    int difficulty = 0;
    float time = 0.0f;
    int layers = 0;
    Kite::DrinkRequest drink;
    bool withPrevious = false;
    ASSERT_TRUE(mTool.GetArrival(0, name, difficulty, time, layers, drink, withPrevious));
    EXPECT_EQ(name, "Customer_Lily") << "the key the type is scheduled by";
    EXPECT_EQ(difficulty, 8);
    EXPECT_EQ(time, 2.5f);
    EXPECT_EQ(layers, -1);
    EXPECT_TRUE(drink.given);
    EXPECT_EQ(drink.id, 1);
    EXPECT_TRUE(withPrevious);

    // A false result has two meanings: outside the schedule nothing is written, but for an
    // unresolved type only the name is left alone. A caller must not take the other outputs as
    // unchanged after false.
    name = "kept";
    EXPECT_FALSE(mTool.GetArrival(1, name, difficulty, time, layers, drink, withPrevious))
        << "a type that resolved to no template";
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(difficulty, 9) << "the rest is written";
    EXPECT_EQ(layers, 2);
    EXPECT_FALSE(drink.given);
    EXPECT_FALSE(withPrevious);
}

} // namespace
} // namespace CustomerToolTests
