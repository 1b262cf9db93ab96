// The three cake generators: a description fitted to the level, random cakes in their order
// of draws, the decoration rule, stored cakes, and empty allowed lists.
#include "tests/game/customers/orders/OrdersFixture.h"

namespace {

using namespace OrdersTest;
using Kite::kZozuDecoration;
using Kite::kZozuFrosting;
using Kite::kZozuLayer;
using Kite::ZozuDescriptor;
using Ids = std::vector<int>;

class GeneratorsTest : public OrdersFixture
{
};

TEST_F(GeneratorsTest, ADescriptionsShapesAreFittedToTheLevelsCakesInPlace)
{
    // Ids already allowed must stay as they are: taken by position as well, 9 would become 2 (9
    // mod 3 = 0) and 2 would become 9 (2 mod 3 = 2).
    Allow({2, 5, 9}, {0, 1}, {});
    ZozuDescriptor description(Kite::ZozuIdList{7, 9, 2});
    std::unique_ptr<Kite::Zozu> cake = mManager->GenerateZozu(&description);
    EXPECT_EQ(description.shape, (Kite::ZozuIdList{5, 9, 2})) << "7 mod 3 = 1 gives 5";
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(IdsOf(*cake, kZozuLayer), (Ids{5, 9, 2}));

    mDay.maxLayers = 0;
    // 4 is not allowed and 4 mod 3 = 1 picks 5. The shape changes even though no cake comes back,
    // so fitting has to run before the layer limit is looked at.
    ZozuDescriptor unbuilt(Kite::ZozuIdList{4});
    EXPECT_EQ(mManager->GenerateZozu(&unbuilt), nullptr) << "the day allows no layers";
    EXPECT_EQ(unbuilt.shape, Kite::ZozuIdList{5}) << "fitted all the same";

    // Ids and kinds run in parallel: layer 1, then frosting 0. Layer 1 is not among the allowed 2,
    // 5 and 9 and still comes out unchanged, so elements, unlike shapes, are not fitted to the
    // level.
    ZozuDescriptor elements(0, {1, 0}, {kZozuLayer, kZozuFrosting});
    cake = mManager->GenerateZozu(&elements);
    ASSERT_NE(cake, nullptr) << "a description of elements needs no layers of the day";
    EXPECT_EQ(cake->elementIds, (Kite::ZozuIdList{1, 0}));
    EXPECT_EQ(mManager->GenerateZozu(nullptr), nullptr);
}

TEST_F(GeneratorsTest, RandomNumbersAreDrawnInTheirOrder)
{
    // Each list holds the ids 0, 1, 2 in place, so a draw modulo the list's size is the expected
    // id itself.
    Allow({0, 1, 2}, {0, 1}, {0, 1});
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // A description: the frosting of each layer, then the decoration's coin and index.
        std::vector<int> d = Draws(seed, 4);
        // Its shapes are already allowed and cost no draw, so the first two numbers go to the
        // frostings.
        ZozuDescriptor description(Kite::ZozuIdList{1, 0});
        std::unique_ptr<Kite::Zozu> cake = mManager->GenerateZozu(&description);
        ASSERT_NE(cake, nullptr);
        EXPECT_EQ(IdsOf(*cake, kZozuFrosting), (Ids{d[0] % 2, d[1] % 2}));
        // An odd third number decorates and the fourth picks which decoration; an even one leaves
        // the cake plain.
        EXPECT_EQ(IdsOf(*cake, kZozuDecoration), d[2] % 2 != 0 ? Ids{d[3] % 2} : Ids{});

        // A random cake: each layer's cake, then its frosting, then the decoration.
        d = Draws(seed, 6);
        // Layer and frosting alternate here: d[0] and d[1] make the first layer, d[2] and d[3] the
        // second. Drawing all layers before the frostings would give other cakes for the same
        // seed.
        cake = mManager->GenerateRandomZozu(2);
        ASSERT_NE(cake, nullptr);
        EXPECT_EQ(IdsOf(*cake, kZozuLayer), (Ids{d[0] % 3, d[2] % 3}));
        EXPECT_EQ(IdsOf(*cake, kZozuFrosting), (Ids{d[1] % 2, d[3] % 2}));
        EXPECT_EQ(IdsOf(*cake, kZozuDecoration), d[4] % 2 != 0 ? Ids{d[5] % 2} : Ids{});
        EXPECT_GT(cake->GetWidth(), 0) << "laid out before it is shown";
    }
}

TEST_F(GeneratorsTest, FourLayersAreNeverDecoratedFewerAboutHalfTheTime)
{
    // The fixture's cake rules allow a decoration on four layers, so the zero for four comes from
    // the generator's own rule. For one to three layers the coin should decorate about 30 of 60,
    // and the band of 16 to 44 leaves room for chance.
    for (int layers = 1; layers <= 4; ++layers) {
        SCOPED_TRACE(layers);
        int decorated = 0;
        for (int n = 0; n < 60; ++n) {
            std::unique_ptr<Kite::Zozu> cake = mManager->GenerateRandomZozu(layers);
            ASSERT_NE(cake, nullptr);
            ASSERT_EQ(cake->CountLayers(), layers);
            decorated += IdsOf(*cake, kZozuDecoration).empty() ? 0 : 1;
        }
        if (layers == 4)
            EXPECT_EQ(decorated, 0);
        else
            EXPECT_TRUE(decorated > 15 && decorated < 45) << decorated;
    }
}

TEST_F(GeneratorsTest, AStoredCakeIsOrderedByTheDaysChancePerCake)
{
    // The chance is 20 in 100 for each cake, and the roll may equal it: with one cake a roll of 20
    // orders and 21 does not. Five cakes give 100, which even the highest roll, 99, cannot exceed.
    mManager->mOrderForExistingZozu = 20;
    const struct
    {
        int roll;
        int cakes;
        bool ordered;
    } cases[] = {{0, 1, true},   {20, 1, true}, {21, 1, false},
                 {99, 1, false}, {99, 5, true}, {99, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", cakes " << c.cakes);
        // The list holds plain pointers while mStores keeps the stores alive, so clearing it only
        // takes the last case's store out of the count.
        Kite::EquipmentManager::Instance()->machines.clear();
        AddStore<Kite::DisplayCase>(c.cakes, CakeModelTest::kSquare);
        // SeedRolling has already used up the draw it searched for, so the seed is set again,
        // right before the call whose first draw must be the roll.
        Kite::SRand(SeedRolling(c.roll));
        std::unique_ptr<Kite::Zozu> cake = mManager->TakeStoredZozuOrder(false);
        EXPECT_EQ(cake != nullptr, c.ordered);
        if (cake != nullptr)
            EXPECT_EQ(IdsOf(*cake, kZozuLayer), Ids{CakeModelTest::kSquare});
    }
    Kite::EquipmentManager::Instance()->machines.clear();
    AddStore<Kite::DisplayCase>(1);
    Kite::SRand(SeedRolling(99));
    EXPECT_NE(mManager->TakeStoredZozuOrder(true), nullptr) << "forced";
}

TEST_F(GeneratorsTest, TheFridgeIsCountedButTheDisplayCaseServes)
{
    // Different layers tell the stores apart: a round cake would have come from the fridge, a
    // square one from the display case.
    AddStore<Kite::Fridge>(5, CakeModelTest::kRound);
    AddStore<Kite::DisplayCase>(1, CakeModelTest::kSquare);
    std::unique_ptr<Kite::Zozu> cake = mManager->TakeStoredZozuOrder(false);
    ASSERT_NE(cake, nullptr) << "five cakes in the fridge: certain";
    EXPECT_EQ(IdsOf(*cake, kZozuLayer), Ids{CakeModelTest::kSquare});
    // The first order took the only cake out of the display case. The five in the fridge still
    // count, but even a forced order is not served from there.
    EXPECT_EQ(mManager->TakeStoredZozuOrder(true), nullptr) << "the display case is empty now";

    Kite::EquipmentManager::Instance()->machines.clear();
    // With a fridge in the shop its count stands in for the display case's, so the two cakes on
    // display cannot be ordered. Without a fridge, as in the test before, the display case's own
    // cakes count.
    AddStore<Kite::Fridge>(0);
    AddStore<Kite::DisplayCase>(2);
    EXPECT_EQ(mManager->TakeStoredZozuOrder(true), nullptr) << "an empty fridge counts none";
}

TEST_F(GeneratorsTest, EmptyAllowedListsMakeNoCrashAndDrawNoNumbers)
{
    // No cakes: a description keeps its shapes, no random cake is made, nothing is drawn.
    Allow({}, {}, {});
    std::vector<int> d = Draws(3, 1);
    ZozuDescriptor description(Kite::ZozuIdList{1, 0});
    std::unique_ptr<Kite::Zozu> cake = mManager->GenerateZozu(&description);
    EXPECT_EQ(description.shape, (Kite::ZozuIdList{1, 0}));
    ASSERT_NE(cake, nullptr);
    EXPECT_TRUE(IdsOf(*cake, kZozuFrosting).empty());
    EXPECT_EQ(mManager->GenerateRandomZozu(2), nullptr);
    // Draws leaves the generator at the start of the seed's sequence, so getting its first number
    // here shows that neither call above used one.
    EXPECT_EQ(Kite::Rand(), d[0]) << "no number was drawn";

    // No frostings: the layers' numbers only, then the decoration's.
    Allow({0, 1}, {}, {0});
    d = Draws(4, 4);
    cake = mManager->GenerateRandomZozu(1);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(IdsOf(*cake, kZozuLayer), Ids{d[0] % 2});
    EXPECT_TRUE(IdsOf(*cake, kZozuFrosting).empty());
    // d[0] went to the layer and d[1] to the coin. An odd coin also takes d[2] for the index,
    // though there is only one decoration to choose, so the next number is d[3]; after an even
    // coin it is d[2].
    EXPECT_EQ(Kite::Rand(), d[d[1] % 2 != 0 ? 3 : 2]);
}

} // namespace
