// The orders of an arriving customer and of a phone caller: the partner first, the tutorial's
// fixed cakes, a first cake of no layers, the second cake, and a day without layers.
#include "tests/game/customers/orders/OrdersFixture.h"

namespace {

using namespace OrdersTest;
using Kite::kZozuFrosting;
using Kite::kZozuLayer;
using Ids = std::vector<int>;
using TestSupport::ScriptedCustomer;

class OrderStepTest : public OrdersFixture
{
protected:
    // Makes a customer who wants the given layers in a first and a second cake; 0 stands for no
    // layers wanted.
    static std::unique_ptr<ScriptedCustomer> Wanting(int first, int second = 0)
    {
        auto customer = std::make_unique<ScriptedCustomer>();
        customer->SetOrderLayers1(first);
        customer->SetOrderLayers2(second);
        return customer;
    }
    // Lists the layer count of each ordered cake in order of ordering. The cast is unchecked, so
    // every order item must be a cake.
    static std::vector<int> Layers(Kite::Customer& customer)
    {
        std::vector<int> layers;
        for (const auto& item : customer.GetOrderItems())
            layers.push_back(static_cast<Kite::Zozu&>(*item).CountLayers());
        return layers;
    }
};

TEST_F(OrderStepTest, FirstCakesAreLimitedByTheDayAndSecondCakesAreNot)
{
    // Both cakes ask for three layers, so the result of 2 and 3 shows the day's limit reaching the
    // first one only.
    mDay.maxLayers = 2;
    auto customer = Wanting(3, 3);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*customer));
    EXPECT_EQ(Layers(*customer), (Ids{2, 3}));

    auto none = Wanting(0);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*none));
    EXPECT_TRUE(none->GetOrderItems().empty()) << "no layers wanted outside the tutorial";
}

TEST_F(OrderStepTest, ThePartnerOrdersFirstAndAnExistingCakeCustomerMakesNoFirstCake)
{
    auto leader = Wanting(1, 2);
    auto* partner = Wanting(2).release();
    leader->SetPartner(partner);
    // The tap state is what marks the leader as a customer for an existing cake. Without it the
    // leader's list would begin with a cake of one layer.
    leader->SetTapState(true, 0);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*leader));
    EXPECT_EQ(Layers(*partner), Ids{2});
    EXPECT_EQ(Layers(*leader), Ids{2}) << "only its second cake";
}

TEST_F(OrderStepTest, ADayWithoutLayersStopsTheOrdersUnlessTheStoreServes)
{
    // With no store in the shop and no description, nothing can replace the missing layers: the
    // call fails and neither of the pair is left with an order.
    mDay.maxLayers = 0;
    auto leader = Wanting(1);
    auto* partner = Wanting(1).release();
    leader->SetPartner(partner);
    EXPECT_FALSE(mManager->MakeArrivalOrders(*leader));
    EXPECT_TRUE(partner->GetOrderItems().empty());
    EXPECT_TRUE(leader->GetOrderItems().empty());

    AddStore<Kite::DisplayCase>(2);
    auto single = Wanting(1);
    // Two cakes on display give a chance of 40, and a roll of 0 is within it. The stored cake has
    // one layer, which the check below counts.
    Kite::SRand(SeedRolling(0));
    EXPECT_TRUE(mManager->MakeArrivalOrders(*single)) << "a stored cake needs no layers";
    EXPECT_EQ(Layers(*single), Ids{1});

    auto described = Wanting(1);
    // Only the return value is checked: the description keeps the step from failing, whether or
    // not a cake results.
    described->SetOrderDescriptor1(std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{1}));
    EXPECT_TRUE(mManager->MakeArrivalOrders(*described)) << "its own description";
}

TEST_F(OrderStepTest, TheTutorialOrdersTheSameFixedCakes)
{
    mLevels->mGameMode = Kite::kGameModeTutorial;
    // The ids are allowed as 1, 0 but the cakes below are built as 0, 1, so the order of adding
    // does not set the order of the layers.
    Allow({1, 0}, {1, 0}, {});
    auto first = Wanting(2);
    auto second = Wanting(2);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*first));
    ASSERT_TRUE(mManager->MakeArrivalOrders(*second));
    ASSERT_EQ(first->GetOrderItems().size(), 1u);
    ASSERT_EQ(second->GetOrderItems().size(), 1u);
    auto& cake = static_cast<Kite::Zozu&>(*first->GetOrderItems()[0]);
    EXPECT_EQ(IdsOf(cake, kZozuLayer), (Ids{0, 1}));
    EXPECT_EQ(IdsOf(cake, kZozuFrosting), (Ids{0, 1}));
    // The generator is not seeded again between the two customers, so equal cakes mean that chance
    // has no part in them.
    EXPECT_TRUE(cake.Equals(std::static_pointer_cast<Kite::Zozu>(second->GetOrderItems()[0])));

    // Fewer ids than layers: the lists start again from their first id.
    mDay.maxLayers = 3;
    // Layer n takes the id at n modulo the list's size: the third layer has index 2, and 2 mod 2 =
    // 0 gives id 0 again.
    auto tall = Wanting(3);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*tall));
    ASSERT_EQ(tall->GetOrderItems().size(), 1u);
    auto& wrapped = static_cast<Kite::Zozu&>(*tall->GetOrderItems()[0]);
    EXPECT_EQ(IdsOf(wrapped, kZozuLayer), (Ids{0, 1, 0}));

    // No layers wanted: a number of layers from 1 to the day's.
    std::vector<int> d = Draws(5, 1);
    // Outside the tutorial a customer wanting 0 layers orders nothing; here one draw decides. With
    // the day's limit of 3, a draw of 7 would give 7 mod 3 + 1 = 2 layers.
    auto any = Wanting(0);
    ASSERT_TRUE(mManager->MakeArrivalOrders(*any));
    EXPECT_EQ(Layers(*any), Ids{d[0] % 3 + 1});
}

TEST_F(OrderStepTest, APhoneCallerOrdersItsDescriptionElseItsLayers)
{
    auto described = Wanting(1);
    // Two shapes against one wanted layer show which of them wins. Both ids are allowed, so
    // fitting leaves them alone.
    described->SetOrderDescriptor1(std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{1, 0}));
    std::shared_ptr<Kite::Zozu> cake = mManager->MakePhoneOrder(*described);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(IdsOf(*cake, kZozuLayer), (Ids{1, 0}));

    auto layered = Wanting(3);
    cake = mManager->MakePhoneOrder(*layered);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->CountLayers(), 3) << "not limited by the day";
    // With neither a description nor layers there is nothing to order, and the caller gets null.
    EXPECT_EQ(mManager->MakePhoneOrder(*Wanting(0)), nullptr);
}

} // namespace
