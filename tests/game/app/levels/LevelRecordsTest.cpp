// The level record's layers: adding, inserting, removing, copying and the last-day query.
#include "game/app/Level.h"
#include "game/app/SubLevel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kite::Level;
using Kite::SubLevel;

// Builds a day from the fixed values 1 to 5 and sets only its number by hand, so a test can tell
// by number which day sits at which place. The caller owns the day and hands it on to a level.
std::unique_ptr<SubLevel> Day(int number)
{
    auto day = std::make_unique<SubLevel>(1, 2, 3, 4, 5);
    day->number = number;
    return day;
}

TEST(LevelRecords, ConstructorsSetTheirDefaults)
{
    EXPECT_EQ(Level().GetId(), -1);
    const SubLevel plain;
    EXPECT_FALSE(plain.exchangeCustomers);
    EXPECT_EQ(plain.orderForExistingZozu, 20);
    EXPECT_EQ(plain.backeryGoal, 0);
    // The two constructors start exchangeCustomers differently: false without arguments, true with
    // the five goals and limits.
    const SubLevel goals(1, 2, 3, 4, 5);
    EXPECT_TRUE(goals.exchangeCustomers);
    EXPECT_EQ(goals.backerySuperGoal, 2);
    EXPECT_EQ(goals.maxLayers, 5);
}

TEST(LevelRecords, AddInsertAndRemoveDays)
{
    Level level(3);
    level.AddSubLevel(2, Day(0));
    level.AddSubLevel(2, Day(1));
    // Day() is given no layer, so the 2 read back here has to come from the add itself.
    EXPECT_EQ(level.GetSubLevel(2, 0)->layer, 2);
    level.InsertSubLevel(2, Day(9), 1);
    EXPECT_EQ(level.GetSubLevel(2, 1)->number, 9);
    // Outside the layer nothing is inserted, and the day passed in is freed.
    level.InsertSubLevel(2, Day(8), 3);
    level.InsertSubLevel(2, Day(8), -1);
    // The layer holds the numbers 0, 9, 1. Place 3 equals that count and is refused just like -1,
    // so an insert cannot append; AddSubLevel does that.
    EXPECT_EQ(level.GetSubLevelCount(2), 3);
    level.InsertSubLevel(5, Day(8), 0);
    // The refused day still leaves a trace: layer 5 now exists beside layer 2, but it is empty.
    EXPECT_EQ(level.GetLayerCount(), 2);
    EXPECT_EQ(level.GetSubLevelCount(5), 0);

    EXPECT_EQ(level.GetSubLevel(2, 3), nullptr);
    EXPECT_EQ(level.GetSubLevel(7, 0), nullptr);
    EXPECT_FALSE(level.RemoveSubLevel(2, 3));
    EXPECT_FALSE(level.RemoveSubLevel(7, 0));
    // The later days move up: 0, 9, 1 becomes 9, 1, so place 0 now holds number 9.
    EXPECT_TRUE(level.RemoveSubLevel(2, 0));
    EXPECT_EQ(level.GetSubLevel(2, 0)->number, 9);

    Kite::SubLevelLayer days;
    EXPECT_FALSE(level.GetLayer(7, days));
    EXPECT_TRUE(level.GetLayer(2, days));
    EXPECT_EQ(days.size(), 2u);
    // Clearing one layer empties it but keeps it in the count, while ClearLayers drops the layers
    // themselves.
    level.ClearLayer(2);
    EXPECT_EQ(level.GetLayerCount(), 2);
    EXPECT_EQ(level.GetSubLevelCount(2), 0);
    level.ClearLayers();
    EXPECT_EQ(level.GetLayerCount(), 0);
}

TEST(LevelRecords, CopiesShareTheDays)
{
    Level level(3);
    level.name = "Three";
    level.AddSubLevel(0, Day(0));
    Level copy;
    copy = level;
    EXPECT_EQ(copy.GetId(), 3);
    EXPECT_EQ(copy.name, "Three");
    // The same pointer comes back from both levels, so a change made to a day through one level
    // shows in the other.
    EXPECT_EQ(copy.GetSubLevel(0, 0), level.GetSubLevel(0, 0));
}

TEST(LevelRecords, IsLastInLayerLooksInsideTheLayerCount)
{
    Level level(0);
    level.AddSubLevel(0, Day(0));
    level.AddSubLevel(0, Day(1));
    level.AddSubLevel(4, Day(0));
    SubLevel* last = level.GetSubLevel(0, 1);
    EXPECT_TRUE(level.IsLastInLayer(0, last));
    EXPECT_FALSE(level.IsLastInLayer(0, level.GetSubLevel(0, 0)));
    EXPECT_FALSE(level.IsLastInLayer(-1, last));
    // The layers are 0 and 4, so the count is 2. Layer 2 is not below it and is turned down
    // without being created.
    EXPECT_FALSE(level.IsLastInLayer(2, last));
    EXPECT_EQ(level.GetLayerCount(), 2);
    // Layer 1 is inside the count of two but absent: it is created empty.
    EXPECT_FALSE(level.IsLastInLayer(1, last));
    // The query has changed the level, so a caller cannot treat it as read-only: the layer count
    // it checks against has grown from 2 to 3.
    EXPECT_EQ(level.GetLayerCount(), 3);
    EXPECT_EQ(level.GetSubLevelCount(1), 0);
}

} // namespace
