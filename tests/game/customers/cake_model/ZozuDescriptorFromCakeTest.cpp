// The description of a cake that stands on a treat place.
#include "tests/game/customers/cake_model/CakeFixture.h"

#include "game/app/ZozuDescriptor.h"

namespace {

using namespace CakeModelTest;

using CakeDescriptor = CakeFixture;

TEST_F(CakeDescriptor, CopiesTheIdsAndKindsInOrderWithThePlace)
{
    Kite::Zozu cake;
    MakeTwoFrostedLayers(cake);
    const Kite::ZozuDescriptor described(cake, 1);
    EXPECT_EQ(described.elementIds, (Kite::ZozuIdList{kRound, kCream, kSquare, kMint}));
    EXPECT_EQ(described.elementKinds, (Kite::ZozuIdList{0, 1, 0, 1}));
    EXPECT_EQ(described.position, 1);
    EXPECT_TRUE(described.shape.empty());
    EXPECT_TRUE(described == Kite::ZozuDescriptor(1, described.elementIds, described.elementKinds));
    // The same cake at another place is another description.
    EXPECT_FALSE(described == Kite::ZozuDescriptor(cake, 0));
    // And it builds the same cake again.
    const Kite::Zozu rebuilt(described.elementIds, described.elementKinds);
    EXPECT_TRUE(rebuilt.EqualsIfPresent(&cake));
}

TEST_F(CakeDescriptor, ListsOfDifferentLengthsDescribeNoElements)
{
    Kite::Zozu cake(kRound, 0, 0);
    cake.elementIds.push_back(kSquare);
    const Kite::ZozuDescriptor described(cake, 3);
    EXPECT_TRUE(described.elementIds.empty());
    EXPECT_TRUE(described.elementKinds.empty());
    EXPECT_EQ(described.position, 3);
    EXPECT_TRUE(described.shape.empty());
}

} // namespace
