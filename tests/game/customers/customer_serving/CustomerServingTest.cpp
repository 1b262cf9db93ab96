// Handing treats to customers: what each kind of customer takes, what it gains, how it
// reacts, and when the bubble boxes the order.
#include "tests/game/customers/customer_serving/ServingFixture.h"

#include <functional>

namespace CustomerServingTest {
namespace {

// Offers cakes, drinks, cookies and menus to customers and checks what changed: the items still
// wanted, the value earned, hearts, heart timer, state queue, sounds and bubble box. The large
// table names its treat by Offer, and Offered builds a new one for each row. A customer starts
// from MakeWaiting, with the menu read and IDLE as its state, and is then arranged into the case
// at hand. Sounds gather in the fixture until TakeSounds empties them, so it is called once before
// serving and once more to compare.
enum class Offer
{
    Round,
    Square,
    Tea,
    Juice,
    Cookie,
};

class CustomerServing : public ServingFixture
{
protected:
    // The caller owns the treat. The switch names each Offer and has no default, so the return
    // after it is reached only by a value outside the enum.
    static std::unique_ptr<Kite::Treat> Offered(Offer offer)
    {
        switch (offer) {
        case Offer::Round:
            return Cake(1);
        case Offer::Square:
            return Square();
        case Offer::Tea:
            return std::make_unique<Kite::Drink>(kTea);
        case Offer::Juice:
            return std::make_unique<Kite::Drink>(kJuice);
        case Offer::Cookie:
            return std::make_unique<Kite::Cookie>(0);
        }
        return nullptr;
    }
};

// Whole sound commands as the fixture records them. The table compares them in the order of issue:
// a customer's reaction comes first, and kPlace closes the list of each accepted treat.
const std::string kPlace = "PLAY,SOUND_ZOZU_PLACE,ITER";
const std::string kHappy = "PLAY,SOUND_HAPPY,ITER";
const std::string kDrinking = "PLAY,SOUND_DRINKING,ITER";

TEST_F(CustomerServing, EachCustomerTakesWhatItsOrderAndItsStateAllow)
{
    // The customer under test is a waiting single customer with 2 hearts, then arranged.
    struct Given
    {
        const char* name;
        std::function<void(ServedCustomer&)> arrange;
        Offer offer;
    };
    struct Outcome
    {
        bool accepted;
        // Items wanted afterwards by the customer and its partner.
        int wantedAfter;
        int orderValue;
        int hearts;
        // The last entry is the state being played and the one before it lies underneath: {IDLE,
        // HAPPY} reads as HAPPY.
        Queue queue;
        // Heart periods added to the heart timer.
        int periods;
        Strings sounds;
        // The bubble holds the treat in its box, and the box animation runs.
        bool boxed;
        bool boxing;
    };
    struct Case
    {
        Given given;
        Outcome want;
    };
    using Arranged = ServedCustomer&;
    const auto nothing = [](Arranged) {};
    const auto round = [](Arranged c) { Want(c); };
    const auto roundMenuPending = [](Arranged c) {
        Want(c);
        c.menuPending = true;
    };
    const auto roundThenSquare = [](Arranged c) {
        Want(c);
        c.AddOrderItem(Square().release(), true);
    };
    const auto roundForBoth = [this](Arranged c) {
        Want(c);
        Want(*AddPartner(c));
    };
    const auto roundPartnerNothing = [this](Arranged c) {
        Want(c);
        AddPartner(c);
    };
    const auto tea = [](Arranged c) { WantDrink(c, kTea); };
    const auto roundAndTea = [](Arranged c) {
        Want(c);
        WantDrink(c, kTea);
    };
    // The leader itself wants nothing here, yet the partner's juice is paid to the leader, 8,
    // whereas a cake taken by the partner is paid to the partner.
    const auto partnerJuice = [this](Arranged c) { WantDrink(*AddPartner(c), kJuice); };
    const auto roundHeld = [](Arranged c) {
        Want(c);
        c.Hold();
    };
    const auto roundReadingMenu = [](Arranged c) {
        Want(c);
        c.stateQueue = {Kite::IDLE, Kite::MENU};
    };
    const auto anythingSquareAndTea = [](Arranged c) {
        c.AddOrderItem(Square().release(), true);
        WantDrink(c, kTea);
        c.acceptAnything = true;
    };
    const auto anythingSquare = [](Arranged c) {
        c.AddOrderItem(Square().release(), true);
        c.acceptAnything = true;
    };
    const auto anythingNothing = [](Arranged c) { c.acceptAnything = true; };
    const Queue idle{Kite::IDLE};
    const Queue happy{Kite::IDLE, Kite::HAPPY};
    const Queue drinking{Kite::IDLE, Kite::DRINKING};
    const Queue eating{Kite::IDLE, Kite::EATING};
    const Queue menu{Kite::IDLE, Kite::MENU};
    const std::string cookie = "PLAY,SOUND_COOKIE_EATING,ITER";
    // Worked row, EarlierCake: the customer has 2 hearts and wants a round and a square cake. The
    // round one is accepted, one item stays wanted, its price of 10 is earned, the cake's 2 hearts
    // make 4, and the heart timer grows by one period of 2.0. The order is not complete, so the
    // bubble box stays empty. In LastCake nothing stays wanted: the hearts remain 2, and the cake
    // is boxed with the box animation running.
    const std::vector<Case> cases{
        {{"PendingMenuRefusesACake", roundMenuPending, Offer::Round},
         {false, 1, 0, 2, idle, 0, {}, false, false}},
        {{"PendingMenuTakesACookie", roundMenuPending, Offer::Cookie},
         {true, 1, 0, 4, eating, 3, {cookie, kPlace}, false, false}},
        {{"WrongCakeRefused", round, Offer::Square}, {false, 1, 0, 2, idle, 0, {}, false, false}},
        // A single customer keeps its pleased look over the base even for its last cake.
        {{"LastCake", round, Offer::Round},
         {true, 0, kRoundPrice, 2, happy, 1, {kHappy, kPlace}, true, true}},
        {{"EarlierCake", roundThenSquare, Offer::Round},
         {true, 1, kRoundPrice, 4, happy, 1, {kHappy, kPlace}, false, false}},
        // The partner takes the cake and its value; the pair's patience gains its hearts.
        {{"PartnerTakesTheCakeFirst", roundForBoth, Offer::Round},
         {true, 1, 0, 4, happy, 1, {kHappy, kPlace}, false, false}},
        // The pair's last cake: HAPPY without keep, for the leader and its partner.
        {{"PairsLastCake", roundPartnerNothing, Offer::Round},
         {true, 0, kRoundPrice, 2, happy, 1, {kHappy, kHappy, kHappy, kPlace}, true, true}},
        {{"DrinkCompletesTheOrder", tea, Offer::Tea},
         {true, 0, kTeaPrice, 2, drinking, 1, {kDrinking, kDrinking, kPlace}, true, false}},
        {{"DrinkBeforeTheCake", roundAndTea, Offer::Tea},
         {true, 1, kTeaPrice, 3, drinking, 2, {kDrinking, kPlace}, false, false}},
        {{"WrongDrinkRefused", tea, Offer::Juice}, {false, 1, 0, 2, idle, 0, {}, false, false}},
        {{"PartnersDrink", partnerJuice, Offer::Juice},
         {true, 0, kJuicePrice, 2, drinking, 1, {kDrinking, kDrinking, kPlace}, true, false}},
        {{"HeldRefuses", roundHeld, Offer::Round}, {false, 1, 0, 2, idle, 0, {}, false, false}},
        {{"ReadingTheMenuRefuses", roundReadingMenu, Offer::Round},
         {false, 1, 0, 2, menu, 0, {}, false, false}},
        // Any cake replaces the first wanted one and is paid at its own price.
        {{"AnythingTakesACake", anythingSquareAndTea, Offer::Round},
         {true, 1, kRoundPrice, 4, happy, 1, {kHappy, kPlace}, false, false}},
        // A drink in place of the cake: the cake is struck off, nothing is paid for it.
        {{"AnythingTakesADrinkForTheCake", anythingSquare, Offer::Juice},
         {true, 0, 0, 2, idle, 1, {kPlace}, true, false}},
        {{"AnythingTakesADrinkWantingNothing", anythingNothing, Offer::Tea},
         {true, 0, 0, 2, idle, 1, {kPlace}, true, false}},
        {{"AnythingRefusesACakeWantingNothing", anythingNothing, Offer::Round},
         {false, 0, 0, 2, idle, 0, {}, false, false}},
        // A cookie for a customer that wants nothing goes into the box as a drink, unboxed.
        {{"CookieWantingNothing", nothing, Offer::Cookie},
         {true, 0, 0, 4, eating, 3, {cookie, kPlace}, true, false}},
        {{"ExecutionerDrinksAsHappy", tea, Offer::Tea},
         {true, 0, kTeaPrice, 2, happy, 1, {kHappy, kPlace}, true, false}},
    };
    for (const Case& c : cases) {
        const std::string name = c.given.name;
        const Outcome& want = c.want;
        SCOPED_TRACE(name);
        // Only the type's name makes the executioner differ: the tea that gives DRINKING in the
        // other rows gives HAPPY here.
        auto customer =
            MakeWaiting(Type(name == "ExecutionerDrinksAsHappy" ? "Executioner" : "Customer_Test"));
        std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
        c.given.arrange(*customer);
        // Read after arranging and before serving, so that the difference below holds only what
        // TakeTreat added.
        const float timer = customer->heartTimer;
        std::unique_ptr<Kite::Treat> treat = Offered(c.given.offer);
        TakeSounds();

        EXPECT_EQ(customer->TakeTreat(treat.get()), want.accepted);
        // Null for a single customer. The cast holds because the rows get their partners from
        // AddPartner, which creates a ServedCustomer.
        auto* partner = static_cast<ServedCustomer*>(customer->GetPartner());
        EXPECT_EQ(customer->GetOrderItemCount() +
                      (partner != nullptr ? partner->GetOrderItemCount() : 0),
                  want.wantedAfter);
        EXPECT_EQ(customer->orderValue, want.orderValue);
        EXPECT_EQ(customer->hearts, want.hearts);
        EXPECT_EQ(customer->stateQueue, want.queue);
        EXPECT_FLOAT_EQ(customer->heartTimer - timer, 2.0f * static_cast<float>(want.periods));
        EXPECT_EQ(TakeSounds(), want.sounds);
        EXPECT_EQ(bubble->boxedTreat != nullptr, want.boxed);
        EXPECT_EQ(bubble->boxing, want.boxing);
        // The table expects an order value of 0 on the leader; the 10 for the cake is found on the
        // partner, whose own order is now empty.
        if (name == "PartnerTakesTheCakeFirst") {
            EXPECT_EQ(partner->orderValue, kRoundPrice);
            EXPECT_TRUE(partner->GetOrderItems().empty());
            EXPECT_EQ(partner->stateQueue, happy);
        }
        // An order can be served while an item is still counted: AnythingTakesACake leaves the tea
        // wanted, a count of 1, yet IsOrderServed is already true.
        if (name == "AnythingTakesACake" || name == "AnythingTakesADrinkForTheCake") {
            EXPECT_TRUE(customer->IsOrderServed());
        }
        if (name == "PendingMenuTakesACookie") {
            EXPECT_FALSE(customer->menuRequested) << "it may ask for the menu again";
        }
    }
}

// The four null calls come first and must leave the stop count at 0, so the single stop counted at
// the end belongs to the refused square cake. The round cake stays on the order.
TEST_F(CustomerServing, ANullTreatIsRefusedAndLeavesTheEffectRunning)
{
    // Declared before the customer, which keeps its address: locals are destroyed in reverse
    // order, so the effect outlives the customer.
    CountingEffect effect;
    auto customer = MakeWaiting();
    Want(*customer);
    customer->SetAttachedEffect(&effect);
    EXPECT_FALSE(customer->TakeTreat(nullptr));
    EXPECT_FALSE(customer->TakeZozu(nullptr));
    EXPECT_FALSE(customer->TakeDrink(nullptr));
    EXPECT_FALSE(customer->TakeCookie(nullptr));
    EXPECT_EQ(customer->attachedEffect, &effect);
    EXPECT_EQ(effect.stops, 0);

    // A real treat stops the effect even when it is refused.
    std::unique_ptr<Kite::Zozu> wrong = Square();
    EXPECT_FALSE(customer->TakeTreat(wrong.get()));
    EXPECT_EQ(customer->attachedEffect, nullptr);
    EXPECT_EQ(effect.stops, 1);
    EXPECT_EQ(customer->GetOrderItemCount(), 1);
}

// Both ways of walking out, AWAY1 and AWAY2, refuse the cake and also the cookie, whether it comes
// through TakeTreat or straight through TakeCookie. The last part sets GONE as the only state,
// which is enough to refuse a cookie.
TEST_F(CustomerServing, WalkingOutCustomersTakeNothingButCookiesStillReachTheLeaving)
{
    for (int state : {Kite::AWAY1, Kite::AWAY2}) {
        SCOPED_TRACE(state);
        auto customer = MakeWaiting();
        Want(*customer);
        customer->stateQueue = {Kite::GONE, state};
        std::unique_ptr<Kite::Zozu> cake = Cake(1);
        Kite::Cookie cookie(0);
        EXPECT_FALSE(customer->TakeTreat(cake.get()));
        EXPECT_FALSE(customer->TakeTreat(&cookie));
        EXPECT_FALSE(customer->TakeCookie(&cookie));
    }
    auto gone = MakeWaiting();
    gone->stateQueue = {Kite::GONE};
    Kite::Cookie cookie(0);
    EXPECT_FALSE(gone->TakeCookie(&cookie));
}

TEST_F(CustomerServing, TheLastCakeIsEnjoyedOnceAndThenTheCustomerWalksOut)
{
    auto customer = MakeWaiting();
    Want(*customer);
    std::unique_ptr<Kite::Zozu> cake = Cake(1);
    ASSERT_TRUE(customer->TakeTreat(cake.get()));
    ASSERT_EQ(customer->GetState(), Kite::HAPPY);
    // TickUntil updates the customer until the condition holds and returns the number of updates.
    // More than one means that HAPPY lasted for a while before the served customer turned to
    // AWAY1.
    const int ticks = TickUntil(*customer, [&] { return customer->GetState() != Kite::HAPPY; });
    EXPECT_EQ(customer->GetState(), Kite::AWAY1);
    EXPECT_GT(ticks, 1) << "HAPPY plays to its end first";
}

TEST_F(CustomerServing, ADrinkThatCompletesTheOrderIsDrunkAndTheCustomerWalksOut)
{
    auto customer = MakeWaiting();
    WantDrink(*customer, kJuice);
    Kite::Drink juice(kJuice);
    ASSERT_TRUE(customer->TakeTreat(&juice));
    // The order counts as served as soon as the drink is taken, while the customer is still in
    // DRINKING; AWAY1 follows only when that state has ended.
    EXPECT_TRUE(customer->IsOrderServed());
    EXPECT_TRUE(customer->IsLeavingWhenServed());
    TickUntil(*customer, [&] { return customer->GetState() != Kite::DRINKING; });
    EXPECT_EQ(customer->GetState(), Kite::AWAY1);
}

// A cookie gives 2 hearts to each of the pair: the customer goes from 2 to 4, the partner from 4
// to 5, where hearts stop. Both eat, and neither earns any order value.
TEST_F(CustomerServing, ACookieFeedsTheWholePair)
{
    auto customer = MakeWaiting();
    Want(*customer);
    ServedCustomer* partner = AddPartner(*customer, 4);
    Kite::Cookie cookie(0);
    ASSERT_TRUE(customer->TakeTreat(&cookie));
    EXPECT_EQ(customer->hearts, 4);
    EXPECT_EQ(partner->hearts, 5) << "capped";
    EXPECT_EQ(customer->stateQueue, (Queue{Kite::IDLE, Kite::EATING}));
    EXPECT_EQ(partner->stateQueue, (Queue{Kite::IDLE, Kite::EATING}));
    EXPECT_EQ(customer->orderValue + partner->orderValue, 0);
}

// ---- The menu ----

TEST_F(CustomerServing, TheMenuIsReadOnlyByAWaitingCustomerThatIsNotHeld)
{
    struct Case
    {
        const char* name;
        std::function<void(ServedCustomer&)> arrange;
        bool pendingAfter;
        bool requestedAfter;
        int hearts;
        Strings sounds;
    };
    const auto walkOut = [](ServedCustomer& c) { c.stateQueue = {Kite::GONE, Kite::AWAY1}; };
    // Only Waiting gets the menu: its one heart makes 2 into 3, and MENU goes on the queue. A held
    // customer loses its request but keeps the menu pending. One that is tap-only or walking out
    // is left as it was, request included.
    const std::vector<Case> cases{
        {"Waiting", [](ServedCustomer&) {}, false, true, 3, {"PLAY,SOUND_CUSTOMER_MENU,ITER"}},
        {"Held", [](ServedCustomer& c) { c.Hold(); }, true, false, 2, {}},
        {"TapOnly", [](ServedCustomer& c) { c.SetTapState(true, 0); }, true, true, 2, {}},
        {"WalkingOut", walkOut, true, true, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto customer = MakeWaiting();
        Want(*customer);
        customer->menuPending = true;
        customer->menuRequested = true;
        c.arrange(*customer);
        const Queue before = customer->stateQueue;
        TakeSounds();
        customer->GiveMenu();
        EXPECT_EQ(customer->menuPending, c.pendingAfter);
        EXPECT_EQ(customer->menuRequested, c.requestedAfter);
        EXPECT_EQ(customer->hearts, c.hearts);
        // A menu still pending was refused, and then the queue has to equal the one read before
        // GiveMenu. This matters for WalkingOut, whose queue is not plain IDLE.
        EXPECT_EQ(customer->stateQueue, c.pendingAfter ? before : (Queue{Kite::IDLE, Kite::MENU}));
        EXPECT_EQ(TakeSounds(), c.sounds);
    }
}

// The leader already has 5 hearts and stays there; the partner gains the menu's one heart, 2 to 3.
// The other customer shares nothing with the pair but the floor list, so its release comes from
// someone else on the floor being served.
TEST_F(CustomerServing, TheMenuReachesThePartnerStopsTheEffectAndReleasesTheFloor)
{
    CountingEffect effect;
    auto customer = MakeWaiting(Type(), 5);
    ServedCustomer* partner = AddPartner(*customer);
    auto other = MakeWaiting();
    other->Hold();
    floor.floorCustomers = {customer.get(), other.get()};
    customer->menuPending = true;
    partner->menuPending = true;
    customer->SetAttachedEffect(&effect);
    customer->GiveMenu();
    EXPECT_EQ(customer->hearts, 5) << "capped";
    EXPECT_FALSE(partner->menuPending);
    EXPECT_EQ(partner->hearts, 3);
    EXPECT_EQ(effect.stops, 1);
    EXPECT_FALSE(other->IsHeld()) << "serving anyone releases everyone";
}

// Both menu flags start false, so the pending menu seen after the first ForceMenu was set by that
// call, even though the hold kept the menu from being given. After the release the same call goes
// through to MENU and clears the pending flag.
TEST_F(CustomerServing, AForcedMenuIsGivenEvenWithoutARequest)
{
    auto customer = MakeWaiting();
    customer->menuPending = false;
    customer->menuRequested = false;
    customer->Hold();
    customer->ForceMenu();
    EXPECT_TRUE(customer->menuPending) << "a held customer keeps waiting for its menu";
    EXPECT_FALSE(customer->menuRequested);

    customer->Release();
    customer->ForceMenu();
    EXPECT_FALSE(customer->menuPending);
    EXPECT_TRUE(customer->menuRequested);
    EXPECT_EQ(customer->GetState(), Kite::MENU);
}

TEST_F(CustomerServing, TheMenuBonusGivesItsHeartsWithoutTheReading)
{
    auto customer = MakeWaiting(Type(), 4);
    // A reference to the customer's own template, so the 3 set here is what ApplyMenuBonus uses: 4
    // + 3 is capped at 5. The heart timer gains one heartRate, and IDLE stays the only state.
    Kite::CustomerTemplate& type = customer->GetTemplate();
    type.menu = 3;
    customer->menuPending = true;
    customer->menuRequested = false;
    const float timer = customer->heartTimer;
    customer->ApplyMenuBonus();
    EXPECT_EQ(customer->hearts, 5);
    EXPECT_FALSE(customer->menuPending);
    EXPECT_TRUE(customer->menuRequested);
    EXPECT_FLOAT_EQ(customer->heartTimer - timer, type.heartRate);
    EXPECT_EQ(customer->stateQueue, (Queue{Kite::IDLE}));
}

// ---- Accepting anything ----

TEST_F(CustomerServing, AcceptingAnythingFreesTheReaderAndItsPartnerUnlessAnIdiotLeads)
{
    struct Case
    {
        const char* name;
        bool leaderIdiot;
        bool partnerIdiot;
        bool accepts;
    };
    // The leader's template decides for both: a pair led by an idiot does not accept anything,
    // while an idiot behind a plain leader goes along with it.
    const std::vector<Case> cases{
        {"Plain", false, false, true},
        {"IdiotLeader", true, false, false},
        {"IdiotFollowerOfAPlainLeader", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kite::CustomerTemplate idiot = Type();
        idiot.isIdiot = true;
        auto customer = MakeWaiting(c.leaderIdiot ? idiot : Type());
        // Built by hand because AddPartner gives its partner the plain type. SetPartner passes the
        // ownership to the leader.
        auto* partner = new ServedCustomer(c.partnerIdiot ? idiot : Type());
        Arrange(*partner, 2);
        customer->SetPartner(partner);
        Want(*customer);
        customer->menuPending = true;
        customer->menuRequested = false;
        partner->menuRequested = false;
        // The leader starts in the middle of reading, with its menu pending and not requested.
        // Accepting anything must take MENU off the queue, clear the pending menu and mark it as
        // requested for both.
        customer->stateQueue = {Kite::IDLE, Kite::MENU};
        customer->AcceptAnything();
        for (ServedCustomer* who : {customer.get(), partner}) {
            EXPECT_EQ(who->acceptAnything, c.accepts);
            EXPECT_EQ(who->menuRequested, c.accepts);
        }
        EXPECT_EQ(customer->menuPending, !c.accepts);
        EXPECT_EQ(customer->stateQueue,
                  c.accepts ? Queue{Kite::IDLE} : (Queue{Kite::IDLE, Kite::MENU}));
        // The order holds a round cake and a square one is offered, which the row WrongCakeRefused
        // shows to be refused in the ordinary case.
        if (c.accepts) {
            // Any cake is taken now, menu or no menu.
            std::unique_ptr<Kite::Zozu> other = Square();
            EXPECT_TRUE(customer->TakeTreat(other.get()));
        }
    }

    Kite::CustomerTemplate idiot = Type();
    idiot.isIdiot = true;
    auto single = MakeWaiting(idiot);
    single->AcceptAnything();
    EXPECT_FALSE(single->acceptAnything) << "an idiot single customer ignores the club";
}

} // namespace
} // namespace CustomerServingTest
