// What the heroine does at a customer on arrival: serve, a cookie or the menu, the money; and
// what a customer who leaves angry costs and cancels.
#include "tests/game/customers/heroine_manager/HeroineManagerFixture.h"

#include "game/customers/Cookie.h"

namespace HeroineManagerTest {
namespace {

using HeroineCustomerActionTest = HeroineManagerTest;

TEST_F(HeroineCustomerActionTest, AServedItemIsDeletedAndARefusedOneKept)
{
    // Her first round is a walk to node 1, the second finds her standing there already; RunQueue
    // covers both because it ticks until the queue is empty.
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "taken" : "refused");
        auto& customer = Customer({1}, {.takesTreat = takes});
        bool deleted = false;
        // She owns the cake once it is held, so the flag, set by its destructor, is what the test
        // reads afterwards instead of the pointer.
        auto* cake = new WatchedCake(kRound, &deleted);
        Hold(cake);
        // Drops the commands gathered so far, so that the count below sees this round's only.
        TakeCommands();
        Queue(customer, Kite::kMessageActionClick);
        RunQueue();
        EXPECT_EQ(customer.calls, std::vector<std::string>{"TakeTreat 0"});
        EXPECT_EQ(deleted, takes);
        EXPECT_EQ(she.heldTreat == nullptr, takes);
        const std::vector<std::string> commands = TakeCommands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "PLAY,SOUND_WRONG,ITER"),
                  takes ? 0 : 1);
        // A refused cake is still in her hands and has to go while `deleted` is in scope, as its
        // destructor writes there. It also leaves her empty-handed for the next round and for the
        // last part.
        she.DeleteHeldTreat();
    }
    // Empty-handed, there is nothing to serve.
    auto& customer = Customer({1});
    Queue(customer, Kite::kMessageActionClick);
    RunQueue();
    EXPECT_TRUE(customer.calls.empty());
}

TEST_F(HeroineCustomerActionTest, ACookieIsOfferedElseTheMenuCountsForTheRush)
{
    // In the third row the customer would take a treat, so the lone "GiveMenu" shows that a
    // carried cake is not offered on a menu request. `menus` is the expected length of the sugar
    // rush's chain 0.
    const struct
    {
        const char* name;
        bool cookie;
        bool takes;
        std::vector<std::string> calls;
        bool stillHeld;
        size_t menus;
    } cases[] = {
        {"a cookie taken", true, true, {"TakeTreat 4"}, false, 0},
        {"a cookie refused", true, false, {"TakeTreat 4"}, true, 0},
        {"a cake carried", false, true, {"GiveMenu"}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sugar rush belongs to the screen and outlives a round; without this, chain 0 would
        // carry over into the next case.
        mScreen->mSugarRush.ClearChains();
        auto& customer = Customer({0}, {.takesTreat = c.takes});
        if (c.cookie)
            Hold(new Kite::Cookie(0));
        else
            Hold(Cake(kRound));
        Queue(customer, Kite::kMessageActionMenu);
        RunQueue();
        EXPECT_EQ(customer.calls, c.calls);
        EXPECT_EQ(she.heldTreat != nullptr, c.stillHeld);
        EXPECT_EQ(ChainLengths()[0], c.menus);
        she.DeleteHeldTreat();
    }
}

TEST_F(HeroineCustomerActionTest, MoneyIsBookedWhenThereIsAnyAndTheCustomerPaysEitherWay)
{
    for (const int tip : {10, 0}) {
        SCOPED_TRACE(tip);
        mScreen->mLevelHud.mMoneyEarned = 0;
        mScreen->mSugarRush.ClearChains();
        floor.calls.clear();
        Kite::CustomerTemplate type = TestSupport::ScriptedCustomer::Template();
        type.tip = tip;
        auto& customer = Customer({1}, {}, type);
        // Read before the request runs, because the payment is 0 once she has taken it.
        const int payment = customer.GetPayment();
        EXPECT_EQ(payment > 0, tip > 0);
        Queue(customer, Kite::kMessageActionTakeMoney);
        RunQueue();
        EXPECT_EQ(mScreen->mLevelHud.mMoneyEarned, payment);
        // Chain 1 grows by one for a payment above zero; a customer with nothing to pay adds no
        // entry, yet is still removed from the floor.
        EXPECT_EQ(ChainLengths()[1], tip > 0 ? 1u : 0u);
        EXPECT_EQ(floor.CallsOf("RemoveCustomer").size(), 1u) << "it pays and leaves";
        EXPECT_EQ(customer.GetPayment(), 0);
    }
}

TEST_F(HeroineCustomerActionTest, AnAngryLeaveCancelsOnlyThatCustomersRequests)
{
    auto& angry = Customer({2});
    auto& other = Customer({1});
    auto display = MakeDisplayCase(260, 150);
    display->SetNodeIds({1});
    angry.AddOrderItem(Cake(kRound), true);
    angry.LeaveAngryHaving(10);
    DeliverPosted();
    // The angry leave has become one request in her queue, ahead of the four queued next.
    ASSERT_EQ(manager->actions.size(), 1u);
    Queue(other, Kite::kMessageActionMenu);
    Queue(angry, Kite::kMessageActionClick);
    Queue(*display, Kite::kMessageActionClick, 0);
    Queue(angry, Kite::kMessageActionTakeMoney);

    // One step of the manager alone, without her own update: the loss at the front is booked on
    // the spot, and the angry customer's click and money requests behind it go with it. The other
    // customer's and the display case's stay, in their order.
    manager->Update(kDesign);
    EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, 10) << "what it had been handed";
    ASSERT_EQ(manager->actions.size(), 2u);
    EXPECT_EQ(manager->actions[0]->customer, &other);
    EXPECT_EQ(manager->actions[1]->equipment, display.get());
    EXPECT_FALSE(manager->walking) << "no walk for a customer who left";
    RunQueue();
    EXPECT_EQ(other.calls, std::vector<std::string>{"GiveMenu"});
    EXPECT_TRUE(angry.calls.empty());
}

TEST_F(HeroineCustomerActionTest, AnAngryLeaveCostsWhatThePairWasHandedAndNothingForTheRest)
{
    // Each still wants a 10 cake; the index is the value the customer and its partner had
    // already received, and the money flies off as a loss.
    const struct
    {
        int received;
        int partnerReceived;
        // The sum of the two values received, as in 10 + 5 = 15. If the two open cakes counted as
        // well, the second row would give 45 instead of 25.
        int lost;
    } cases[] = {{0, 0, 0}, {25, 0, 25}, {10, 5, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " and " + std::to_string(c.partnerReceived));
        mScreen->mLevelHud.mMoneyLost = 0;
        floor.calls.clear();
        auto& customer = Customer({2});
        auto* partner = new TestSupport::ScriptedCustomer();
        customer.SetPartner(partner);
        partner->Receive(c.partnerReceived);
        customer.AddOrderItem(Cake(kRound), true);
        partner->AddOrderItem(Cake(kRound), true);
        customer.LeaveAngryHaving(c.received);
        // One message stands for the pair, not one each. The count holds in later rounds because
        // DeliverPosted empties the list.
        ASSERT_EQ(floor.messages.size(), 1u);
        EXPECT_EQ(floor.messages[0]->action, Kite::kMessageActionMoneyLost);
        EXPECT_EQ(floor.messages[0]->index, c.lost);
        EXPECT_EQ(floor.CallsOf("ShowFlyingMoney").size(), c.lost != 0 ? 1u : 0u);
        DeliverPosted();
        RunQueue();
        EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, c.lost);
    }
}

} // namespace
} // namespace HeroineManagerTest
