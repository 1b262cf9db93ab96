// The cake descriptor's id-list text form and its equality.
#include "game/app/ZozuDescriptor.h"

#include <gtest/gtest.h>

namespace {

using Kite::ZozuDescriptor;
using Kite::ZozuIdList;

// Checks the two static text converters and the equality operator of the descriptor. Tables of
// cases run through FormatIdList and ParseIdList, then hand-built descriptors are compared field
// by field. The two directions are not mirror images: formatting writes plain decimals, while
// parsing also accepts blanks, signs and stray characters.
TEST(ZozuDescriptor, FormatsIdLists)
{
    const struct
    {
        ZozuIdList values;
        const char* text;
    } cases[] = {{{}, ""}, {{3, 0, 12}, "3,0,12"}, {{255}, "255"}, {{7, 8}, "7,8"}};
    for (const auto& c : cases)
        EXPECT_EQ(ZozuDescriptor::FormatIdList(c.values), c.text);
}

TEST(ZozuDescriptor, ParsesIdListsAsBytes)
{
    // Each item is cut to its low byte: 300 - 256 = 44, and -1 becomes 255. An empty item counts
    // as 0, but a trailing comma adds none, so "4," gives one id and "," a single 0.
    const struct
    {
        const char* text;
        ZozuIdList values;
    } cases[] = {
        {"", {}},
        {"3,0,12", {3, 0, 12}},
        {"1,,2", {1, 0, 2}},
        {",5", {0, 5}},
        {"4,", {4}},
        {"7a,8", {7, 8}},
        {"-1", {255}},
        {"300", {44}},
        {" 9, +2", {9, 2}},
        {"x", {0}},
        {",", {0}},
        {"99999999999", {255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZozuDescriptor::ParseIdList(c.text), c.values) << '"' << c.text << '"';
}

TEST(ZozuDescriptor, EqualityComparesElementsKindsShapeAndPosition)
{
    const ZozuDescriptor cake(0, {1, 2}, {0, 1});
    EXPECT_TRUE(cake == ZozuDescriptor(0, {1, 2}, {0, 1}));
    EXPECT_FALSE(cake == ZozuDescriptor(1, {1, 2}, {0, 1}));
    EXPECT_FALSE(cake == ZozuDescriptor(0, {1, 3}, {0, 1}));
    EXPECT_FALSE(cake == ZozuDescriptor(0, {1, 2}, {0, 2}));
    EXPECT_FALSE(cake == ZozuDescriptor(0, {1, 2}, {0}));
    ZozuDescriptor shaped = cake;
    shaped.shape = {1};
    EXPECT_FALSE(cake == shaped);
    EXPECT_TRUE(shaped == ZozuDescriptor(shaped));

    // The one-argument constructor fills only the shape.
    const ZozuDescriptor order({4, 5});
    EXPECT_TRUE(order.elementIds.empty());
    EXPECT_TRUE(order.elementKinds.empty());
    EXPECT_EQ(order.position, 0);
    EXPECT_EQ(order.shape, (ZozuIdList{4, 5}));
    EXPECT_FALSE(order == ZozuDescriptor({4}));
}

} // namespace
