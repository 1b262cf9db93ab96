/*
 * Follows an order from its making to its payment: how many items a group may want, where cakes
 * and drinks come from, what counts as wanted, what is paid and when a tutorial step completes.
 * Customers ask the fixture's fake floor for cakes and drinks. A test queues the answers in
 * storedCakes, randomCakes or describedCakes, lets the customer act and then compares floor.calls,
 * so the order of the requests is checked too. The queues must be filled before the call that
 * draws on them. Heap-made partners are freed by their leaders, and the cakes released into
 * AddOrderItem become the customer's.
 */
#include "tests/game/customers/customer_core/CustomerFixture.h"

#include "game/app/MultiOrder.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/TutorialElement.h"

namespace CustomerCoreTest {
namespace {

using CustomerOrderTest = CustomerFixture;

// Wanted items around the customer under test: its own, its partner's and its leader's.
struct LimitCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int own;
    int partner;
    int leader;
    bool direct;
    // The customer's own items after one more cake is offered. It equals `own` when the cake is
    // turned away.
    size_t ownAfter;
    int layers1;
    int layers2;
};

class OrderLimitTest : public CustomerFixture, public ::testing::WithParamInterface<LimitCase>
{
};

// Sets up a chain with the customer in the middle, so items on both sides count towards its limit.
TEST_P(OrderLimitTest, CountsThePartnerAndTheLeader)
{
    const LimitCase& c = GetParam();
    auto leader = Make();
    // Customer and partner are made with new since each is deleted by the one leading it:
    // destroying the leader frees the whole chain.
    auto* customer = new ProbeCustomer(Template());
    auto* partner = new ProbeCustomer(Template());
    leader->SetPartner(customer);
    customer->SetPartner(partner);
    // Want adds directly, which records no layers, so the counts checked below come from the last
    // cake alone.
    for (int n = 0; n < c.own; ++n)
        Want(*customer);
    for (int n = 0; n < c.partner; ++n)
        Want(*partner);
    for (int n = 0; n < c.leader; ++n)
        Want(*leader);
    // A two-layer cake, hence the 2 in the expected counts. It is recorded as first or second
    // according to what the customer already wants.
    customer->AddOrderItem(Cake(2).release(), c.direct);
    EXPECT_EQ(customer->GetOrderItems().size(), c.ownAfter);
    EXPECT_EQ(customer->GetOrderLayers1(), c.layers1);
    EXPECT_EQ(customer->GetOrderLayers2(), c.layers2);
}

// With two items wanted in the group, a normal cake is turned away but a direct one still goes in;
// with three, both are turned away. In TwoWithPartnerNormal the item count stays at 1, yet the
// cake's 2 layers are recorded as the first count.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderLimitTest,
    ::testing::Values(LimitCase{"FirstCake", 0, 0, 0, false, 1, 2, 0},
                      LimitCase{"SecondCake", 1, 0, 0, false, 2, 0, 2},
                      LimitCase{"TwoWithPartnerNormal", 1, 1, 0, false, 1, 2, 0},
                      LimitCase{"TwoWithLeaderDirect", 1, 0, 1, true, 2, 0, 0},
                      LimitCase{"DirectChangesNoLayers", 0, 0, 0, true, 1, 0, 0},
                      LimitCase{"ThreeDirect", 1, 1, 1, true, 1, 0, 0},
                      LimitCase{"ThreeNormal", 1, 1, 1, false, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// When the drink machine yields nothing, a cake takes the drink's place: a stored one if there is
// one, otherwise a random one.
TEST_F(CustomerOrderTest, AMissingDrinkBecomesACake)
{
    struct Case
    {
        // Changes how the stored cake is asked for: "forced" for a display case watcher, "chance"
        // for others.
        bool displayCaseWatcher;
        // Puts the cake in the stored queue instead of the random one. The list of calls then ends
        // early, because a stored cake makes the random one unnecessary.
        bool stored;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {false,
         false,
         {"GetDrinkMachineValue 0", "TakeStoredZozuOrder chance", "GenerateRandomZozu 1"}},
        {true,
         false,
         {"GetDrinkMachineValue 0", "TakeStoredZozuOrder forced", "GenerateRandomZozu 1"}},
        {true, true, {"GetDrinkMachineValue 0", "TakeStoredZozuOrder forced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.back());
        // The floor is shared by the cases, so the calls of the previous one have to be cleared.
        floor.calls.clear();
        Kite::CustomerTemplate type = Template();
        type.isDCWatcher = c.displayCaseWatcher;
        ProbeCustomer customer(type);
        customer.SetDrinkChoice(true, 0);
        (c.stored ? floor.storedCakes : floor.randomCakes).push_back(CakeMaker(1));
        customer.AddOrderItem(nullptr, false);
        EXPECT_EQ(floor.calls, c.calls);
        ASSERT_EQ(customer.GetOrderItems().size(), 1u);
        EXPECT_EQ(customer.GetOrderDrink(), nullptr);
        EXPECT_EQ(customer.GetOrderLayers1(), 1);
    }
}

TEST_F(CustomerOrderTest, TheDrinkMachinesDrinkIsOrdered)
{
    ProbeCustomer customer(Template());
    customer.SetDrinkChoice(true, 2);
    // Differs from the choice of 2 on purpose: the drink's id is the machine's answer, not the
    // customer's choice.
    floor.drinkMachineValue = 1;
    customer.AddOrderItem(Cake(1).release(), false);
    ASSERT_NE(customer.GetOrderDrink(), nullptr);
    EXPECT_EQ(dynamic_cast<Kite::Drink&>(*customer.GetOrderDrink()).GetId(), 1);
    ASSERT_NE(customer.GetOrderDrinkPicture(), nullptr);
    EXPECT_EQ(customer.GetOrderDrinkPicture()->GetId(), 1);
    // The drink is kept apart from the cakes: one cake in the list, but two items in the count.
    EXPECT_EQ(customer.GetOrderItems().size(), 1u);
    EXPECT_EQ(customer.GetOrderItemCount(), 2);
}

TEST_F(CustomerOrderTest, DescriptorsBuildTheOrder)
{
    ProbeCustomer customer(Template());
    customer.SetOrderDescriptor1(std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{0}));
    customer.SetOrderDescriptor2(std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{0}));
    // One cake for two descriptors. The second gets none, so the build reports false, yet the cake
    // that was made stays in the order.
    floor.describedCakes.push_back(CakeMaker(2));
    EXPECT_FALSE(customer.BuildOrderFromDescriptors());
    EXPECT_EQ(customer.GetOrderItems().size(), 1u);

    ProbeCustomer plain(Template());
    // With no descriptors there is nothing that can fail, so the answer is true.
    EXPECT_TRUE(plain.BuildOrderFromDescriptors());
    plain.SetOrderDescriptor1(std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{0}));
    floor.describedCakes.push_back(CakeMaker(1));
    EXPECT_TRUE(plain.BuildOrderFromDescriptors());
    EXPECT_EQ(plain.GetOrderItems().size(), 1u);
}

TEST_F(CustomerOrderTest, SetOrderResetsAndIgnoresEmptyRecords)
{
    ProbeCustomer customer(Template());
    Want(customer);
    std::shared_ptr<Kite::MultiOrder> empty = std::make_shared<Kite::MultiOrder>();
    // An empty record still clears the cake wanted before, but asks the floor for nothing.
    customer.SetOrder(empty);
    EXPECT_TRUE(customer.GetOrderItems().empty());
    EXPECT_TRUE(floor.calls.empty());

    auto order = std::make_shared<Kite::MultiOrder>();
    order->firstZozu = 1;
    order->secondZozu = 3;
    // One stored cake for two wanted ones: the first request takes it, the second finds none and
    // falls back to a random cake of 3 layers.
    floor.storedCakes.push_back(CakeMaker(1));
    floor.randomCakes.push_back(CakeMaker(3));
    customer.SetOrder(order);
    EXPECT_EQ(floor.calls,
              (std::vector<std::string>{"TakeStoredZozuOrder chance", "TakeStoredZozuOrder chance",
                                        "GenerateRandomZozu 3"}));
    EXPECT_EQ(customer.GetOrderLayers1(), 1);
    EXPECT_EQ(customer.GetOrderLayers2(), 3);
}

TEST_F(CustomerOrderTest, ReorderDrawsANewDrinkAndRebuildsTheCakes)
{
    ProbeCustomer customer(Template());
    GiveStrips(customer);
    customer.menuPending = false;
    customer.SetDrinkChoice(true, 0);
    floor.drinkMachineValue = 0;
    customer.AddOrderItem(Cake(2).release(), false);
    floor.calls.clear();
    floor.randomCakes.push_back(CakeMaker(2));
    // Draws the number in advance and then seeds again, so that Reorder draws the same one. This
    // holds as long as the drink choice is the first number Reorder takes.
    Kite::SRand(11);
    const int expectedChoice = Kite::Rand() % 3;
    Kite::SRand(11);
    customer.Reorder();
    EXPECT_EQ(floor.CallsOf("GenerateRandomZozu"),
              (std::vector<std::string>{"GenerateRandomZozu 2"}));
    EXPECT_EQ(customer.GetOrderItems().size(), 1u);
    EXPECT_EQ(customer.GetState(), Kite::MENU);
    EXPECT_TRUE(customer.mPlaying);
    // The drink already ordered stays; the choice is drawn again.
    floor.calls.clear();
    // An ordered drink would be kept, so it has to go before the next call asks the machine again.
    // The new choice then shows in that request.
    customer.ClearOrderDrink();
    customer.AddOrderItem(nullptr, false);
    EXPECT_EQ(floor.calls.front(), "GetDrinkMachineValue " + std::to_string(expectedChoice));
}

// A treat is matched by what it is, not by being the same object: the cakes and drinks offered
// here are separate from the ordered ones.
TEST_F(CustomerOrderTest, WantsWhatItOrOrItsPartnerOrdered)
{
    auto leader = Make();
    auto* partner = new ProbeCustomer(Template());
    leader->SetPartner(partner);
    leader->AddOrderItem(Cake(2).release(), true);
    partner->AddOrderItem(Cake(1, CakeModelTest::kSquare).release(), true);
    leader->SetOrderDrink(new Kite::Drink(1));

    Kite::Cookie cookie(0);
    auto sameShape = Cake(2);
    auto partnersCake = Cake(1, CakeModelTest::kSquare);
    auto other = Cake(1);
    Kite::Drink sameDrink(1);
    Kite::Drink otherDrink(2);
    // Wanted although neither of the two ordered a cookie.
    EXPECT_TRUE(leader->WantsTreat(&cookie));
    EXPECT_TRUE(leader->WantsTreat(sameShape.get()));
    EXPECT_TRUE(leader->WantsTreat(partnersCake.get()));
    EXPECT_FALSE(leader->WantsTreat(other.get()));
    EXPECT_TRUE(leader->WantsTreat(&sameDrink));
    EXPECT_FALSE(leader->WantsTreat(&otherDrink));
    // The search goes from the leader to its partner and not back, so the partner doesn't want the
    // leader's drink.
    EXPECT_FALSE(partner->WantsTreat(&sameDrink));

    EXPECT_FALSE(leader->IsOrderComplete());
    // Clears the partner's order along with the leader's, which is what makes the leader's order
    // complete.
    leader->ClearOrder();
    EXPECT_TRUE(leader->IsOrderComplete());
    EXPECT_TRUE(partner->GetOrderItems().empty());
}

TEST_F(CustomerOrderTest, RequestsAskForTheMenuOnceThenForService)
{
    ProbeCustomer customer(Template());
    customer.SetSpotIndex(4);
    EXPECT_TRUE(customer.RequestMenu());
    // The menu has already been asked for, so this returns false and sends no second message. The
    // recorded calls show message 6 for the menu, then 1 for service, each with the spot index 4.
    EXPECT_FALSE(customer.RequestMenu());
    customer.RequestServe();
    EXPECT_EQ(floor.calls, (std::vector<std::string>{"SendMessage 6 4", "SendMessage 1 4"}));

    ProbeCustomer held(Template());
    // A held customer can't ask for the menu, even for the first time.
    held.Hold();
    EXPECT_FALSE(held.RequestMenu());
}

// ---- Payment ----

TEST_F(CustomerOrderTest, PaymentIsTheTipPerHeartAndWhatWasHandedOver)
{
    auto leader = Make();
    auto* partner = new ProbeCustomer(Template());
    leader->SetPartner(partner);
    // Above the highest number of hearts that counts, so the tip is worked out from 5: 10 * 5 + 25
    // + 5 = 80, the last 5 being the partner's.
    leader->hearts = 7;
    leader->orderValue = 25;
    partner->orderValue = 5;
    EXPECT_EQ(leader->GetPayment(), 10 * 5 + 25 + 5);
    EXPECT_EQ(leader->GetHearts(), 5);
    leader->Pay();
    // The second call must do nothing: the payment is already 0 and the customer is removed from
    // the floor once.
    leader->Pay();
    EXPECT_EQ(leader->GetPayment(), 0);
    EXPECT_EQ(floor.CallsOf("RemoveCustomer").size(), 1u);
}

// The amount is 10 per heart plus the order values: 2 * 10 + 2 = 22 alone, and 27 with the
// partner's 5. A follower shows nothing itself.
TEST_F(CustomerOrderTest, FlyingMoneyShowsAtTheCentre)
{
    struct Case
    {
        const char* name;
        bool withPartner;
        bool asFollower;
        int hearts;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"WithPartner", true, false, 2, {"ShowFlyingMoney 50 75 27"}},
        {"Alone", false, false, 2, {"ShowFlyingMoney 50 75 22"}},
        {"Follower", false, true, 2, {}},
        {"Nothing", false, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        floor.calls.clear();
        auto customer = Make();
        // Sets the state by hand and plays its animation, so the customer has a cell of 20 x 30.
        // From 40, 60 the centre is then 40 + 10 = 50 and 60 + 15 = 75.
        customer->stateQueue = {Kite::IDLE};
        customer->PlayStateAnimation(Kite::IDLE, false);
        customer->SetXY(40, 60);
        customer->hearts = c.hearts;
        // No hearts and no order value make a payment of 0, for which no money is shown.
        customer->orderValue = c.hearts == 0 ? 0 : 2;
        // Declared outside the branch that fills it, so the leader is still alive when the payment
        // is shown.
        std::unique_ptr<ProbeCustomer> other;
        if (c.withPartner) {
            auto* partner = new ProbeCustomer(Template());
            partner->orderValue = 5;
            customer->SetPartner(partner);
        }
        if (c.asFollower) {
            other = Make();
            other->SetNotOwnedByPartner();
            customer->SetLeader(other.get());
        }
        customer->ShowPaymentFlying();
        EXPECT_EQ(floor.CallsOf("ShowFlyingMoney"), c.shown);
    }
}

TEST_F(CustomerOrderTest, PayingInTheGoneStateRingsTheTill)
{
    auto customer = Make();
    // The till sound is tied to this state, so it is set directly instead of walking the customer
    // out.
    customer->stateQueue = {Kite::GONE};
    customer->Pay();
    EXPECT_EQ(CountSound("PLAY,SOUND_MONEY,ITER"), 1);
    EXPECT_TRUE(customer->paid);
}

// ---- The tutorial step ----

class RecordingStep : public Kite::TutorialElement
{
public:
    // Counts instead of setting a flag, so that a second completion would be noticed.
    void Complete() override { ++completed; }
    int completed = 0;
};

TEST_F(CustomerOrderTest, PayingCompletesTheTutorialStepOnce)
{
    // Declared before the customer, which is given its address, so that it outlives the customer.
    RecordingStep step;
    auto customer = Make();
    customer->SetTutorialStep(&step);
    customer->Pay();
    customer->Pay();
    EXPECT_EQ(step.completed, 1);

    RecordingStep second;
    auto another = Make();
    another->SetTutorialStep(&second);
    another->Pay();
    EXPECT_EQ(second.completed, 1);

    RecordingStep cleared;
    auto forgetful = Make();
    forgetful->SetTutorialStep(&cleared);
    // Passing null detaches the step, so the later payment must leave it alone.
    forgetful->SetTutorialStep(nullptr);
    forgetful->Pay();
    EXPECT_EQ(cleared.completed, 0);

    auto plain = Make();
    // Paying also has to work for a customer that never had a step.
    plain->Pay();
    EXPECT_TRUE(plain->paid);
}

TEST_F(CustomerOrderTest, AnAngryLeaveNeverCompletesTheTutorialStep)
{
    RecordingStep step;
    Kite::CustomerTemplate type = Template();
    // One heart that lasts 0.05 s, so the customer soon runs out of patience without being served.
    type.heartStart = 1;
    type.heartRate = 0.05f;
    auto customer = Make(type);
    Want(*customer);
    customer->SetTutorialStep(&step);
    customer->SetState(Kite::IDLE, false);
    // Waiting also ends after 5000 ticks, so the next check is needed to tell a real leave from a
    // timeout. Without it, the zero completions would prove nothing.
    TickUntil(*customer, [&] { return !floor.CallsOf("QueueRemoval").empty(); });
    EXPECT_FALSE(floor.CallsOf("QueueRemoval").empty());
    EXPECT_EQ(step.completed, 0);
}

} // namespace
} // namespace CustomerCoreTest
