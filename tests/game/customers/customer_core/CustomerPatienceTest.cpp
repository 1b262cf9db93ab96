/*
 * Takes customers through their wait, update by update, and checks what it costs them in hearts
 * and what it does to their state, their sounds and the messages the floor gets. A test builds its
 * customer with Make or as a ProbeCustomer, gives it an order with Want and drives it with Tick
 * and TickUntil. The effects on the surroundings are read back from the fixture's floor, which
 * logs calls and messages and supplies answers such as the neighbour. The two parameterised suites
 * at the end run no updates: they write stateQueue by hand and make one call, so each row shows
 * the effect of that call alone.
 */
#include "tests/game/customers/customer_core/CustomerFixture.h"

#include "game/customers/CustomerManager.h"
#include "game/customers/TMMessage.h"

namespace CustomerCoreTest {
namespace {

using CustomerPatienceTest = CustomerFixture;

// The update on which a heart timer of `seconds` first reaches 0, counted as the customer
// counts: 0.01 off a float per update.
int UpdatesUntilEmpty(float seconds)
{
    int updates = 0;
    // Subtracts step by step instead of dividing, because float rounding adds up: 2.0 / 0.01 would
    // be 200, but after 200 subtractions a little more than 0 is left, so the answer is 201. A
    // start of 0 or below gives 0.
    while (!(seconds <= 0.0f)) {
        seconds -= 0.01f;
        ++updates;
    }
    return updates;
}

TEST_F(CustomerPatienceTest, IdleIsShownFromTheNextUpdate)
{
    auto customer = Make();
    Want(*customer);
    customer->SetState(Kite::IDLE, false);
    // The request is taken up by the next update, so a test that starts from SetState like this
    // needs one Tick before it reads the state.
    EXPECT_EQ(customer->GetState(), Kite::NONE);
    Tick(*customer);
    EXPECT_EQ(customer->GetState(), Kite::IDLE);
    EXPECT_EQ(customer->GetAnimationState(), Kite::IDLE);
}

TEST_F(CustomerPatienceTest, LosesHeartsGetsUpsetAndLeavesAngry)
{
    auto customer = Make();
    Want(*customer, 2);
    const int cakePrice = customer->GetOrderItems()[0]->GetPrice();
    ASSERT_GT(cakePrice, 0);
    customer->SetState(Kite::IDLE, false);

    const int firstLoss = UpdatesUntilEmpty(2.0f);
    EXPECT_EQ(firstLoss, 201);
    // The update that takes up IDLE already counts against the timer. The loop therefore runs 200
    // updates with three hearts intact, and the single Tick after it, the 201st, takes the first
    // heart.
    for (int n = 1; n < firstLoss; ++n)
        Tick(*customer);
    EXPECT_EQ(customer->GetHearts(), 3);
    Tick(*customer);
    EXPECT_EQ(customer->GetHearts(), 2);
    EXPECT_TRUE(customer->HasWaited());

    TickUntil(*customer, [&] { return customer->GetHearts() == 1; });
    EXPECT_EQ(customer->GetState(), Kite::UPSET);
    // The last heart turns the customer UPSET but does not send it away yet: fifty more updates
    // must neither repeat the angry sound nor report the loss early.
    for (int n = 0; n < 50; ++n)
        Tick(*customer);
    EXPECT_EQ(CountSound("PLAY,SOUND_ANGRY,ITER"), 1);
    EXPECT_TRUE(floor.messages.empty());

    TickUntil(*customer, [&] { return customer->GetState() == Kite::AWAY2; });
    ASSERT_EQ(floor.messages.size(), 1u);
    const Kite::TMMessage& lost = *floor.messages[0];
    EXPECT_EQ(lost.action, Kite::kMessageActionMoneyLost);
    EXPECT_EQ(lost.index, 0) << "it was handed nothing";
    EXPECT_EQ(lost.customer, customer.get());
    EXPECT_EQ(lost.destination, Kite::kMessageDestinationHeroine);
    EXPECT_EQ(CountSound("PLAY,SOUND_POOF,ITER"), 1);
    EXPECT_EQ(CountSound("PLAY,SOUND_ANGRY_AWAY,ITER"), 1);
    EXPECT_EQ(customer->mFrameTimeMs, 10) << "its animation's rate of 100 frames a second";
    EXPECT_FALSE(customer->IsLooping());

    // The loss was reported when AWAY2 began. The walk-out that ends in the removal must not
    // report it a second time, and the pair of calls costs one life.
    TickUntil(*customer, [&] { return !floor.CallsOf("QueueRemoval").empty(); });
    EXPECT_EQ(floor.CallsOf("LoseRoruzEVedaLife").size(), 1u);
    EXPECT_EQ(floor.messages.size(), 1u);
}

TEST_F(CustomerPatienceTest, AServeTellsTheServingGameWhetherAHeartWasLost)
{
    Kite::CustomerManager* manager = Kite::CustomerManager::Instance();
    auto patient = Make();
    auto impatient = Make();
    auto displeased = Make();
    for (ProbeCustomer* customer : {patient.get(), impatient.get(), displeased.get()}) {
        Want(*customer);
        customer->menuPending = false;
        customer->menuRequested = true;
        customer->SetState(Kite::IDLE, false);
        Tick(*customer);
    }
    // Only this customer is updated from here on, so the other two still have the three hearts
    // they started with.
    TickUntil(*impatient, [&] { return impatient->GetHearts() == 2; });
    // Goes from 3 to 2 and back to 3. The count looks untouched, so the serve can tell of the loss
    // only if the customer remembers it apart from its hearts.
    displeased->ChangeHearts(-1);
    displeased->ChangeHearts(1);

    struct Case
    {
        const char* name;
        ProbeCustomer* customer;
        int hearts;
        bool heartLost;
    };
    const Case cases[] = {
        {"served before a heart went", patient.get(), 3, false},
        {"a heart lost to waiting", impatient.get(), 2, true},
        {"a heart lost and won back", displeased.get(), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With one customer on the floor at a time, the treat can go to nobody else.
        manager->mFloor = {c.customer};
        std::unique_ptr<Kite::Zozu> cake = Cake(1);
        int hearts = 0;
        Kite::Point centre;
        // Starts as the opposite of the expected answer, so an OfferTreat that leaves it unwritten
        // fails in every row.
        bool heartLost = !c.heartLost;
        EXPECT_TRUE(manager->OfferTreat(cake.get(), &hearts, &centre, &heartLost));
        EXPECT_EQ(hearts, c.hearts);
        EXPECT_EQ(heartLost, c.heartLost);
    }
    // The manager is reached through Instance() and not owned here, while the customers are
    // destroyed when the test returns, so its list must not keep pointing at them.
    manager->mFloor.clear();
}

TEST_F(CustomerPatienceTest, NoPatienceRunsWhileTheFloorHoldsIt)
{
    auto customer = Make();
    Want(*customer);
    floor.patienceHeld = true;
    customer->SetState(Kite::IDLE, false);
    // Well past the 201 updates that cost the first heart when patience runs.
    for (int n = 0; n < 600; ++n)
        Tick(*customer);
    EXPECT_EQ(customer->GetHearts(), 3);
    EXPECT_FALSE(customer->HasWaited());
    EXPECT_FLOAT_EQ(customer->heartTimer, 2.0f);
}

TEST_F(CustomerPatienceTest, AFollowerTakesItsLeadersHeartsAndNeverLeavesByItself)
{
    auto leader = Make();
    auto* follower = new ProbeCustomer(Template());
    GiveStrips(*follower);
    leader->SetPartner(follower);
    Want(*leader);
    Want(*follower);
    leader->SetState(Kite::IDLE, false);
    // The leader has three hearts, so a follower that reads 3 after the leader's update must have
    // taken the number from it and not kept its own 5.
    follower->hearts = 5;
    Tick(*leader);
    EXPECT_EQ(follower->GetHearts(), 3);

    // Only the leader is updated. The follower reaches AWAY2 through it, and the pair leaves with
    // one message and one set of sounds, not one each.
    TickUntil(*leader, [&] { return leader->GetState() == Kite::AWAY2; });
    EXPECT_EQ(follower->GetState(), Kite::AWAY2);
    EXPECT_EQ(floor.messages.size(), 1u);
    EXPECT_EQ(CountSound("PLAY,SOUND_POOF,ITER"), 1);
    EXPECT_EQ(CountSound("PLAY,SOUND_ANGRY,ITER"), 1);
}

TEST_F(CustomerPatienceTest, AnEaterBitesItsNeighbourOnceOnFrame30)
{
    Kite::CustomerTemplate type = Template();
    type.itGannibal = true;
    // One heart makes the eater UPSET at once, and a heartRate of 100 keeps that heart from
    // running out before the bite.
    type.heartStart = 1;
    type.heartRate = 100.0f;
    // The bite falls on frame 30, so both the records and the strips get 40 cells; a shorter strip
    // would end before it.
    for (const std::shared_ptr<Kite::CustomerStatus>& status : type.animations.images)
        status->cols = 40;
    auto eater = std::make_unique<ProbeCustomer>(type);
    GiveStrips(*eater, 40);
    auto victim = Make();
    Want(*victim);
    Want(*eater);
    floor.neighbour = victim.get();

    eater->SetState(Kite::IDLE, false);
    TickUntil(*eater, [&] { return eater->GetState() == Kite::EATCUSTOMER; });
    ASSERT_EQ(eater->GetState(), Kite::EATCUSTOMER);
    EXPECT_TRUE(eater->IsLooping() == false);
    // Stops one cell short of the bite, with nothing changed on either side, so that the next
    // single Tick can be shown to cause it. The victim is never updated here: the eater's update
    // sends it away and raises the eater from 1 heart to 5.
    TickUntil(*eater, [&] { return eater->GetCurrentFrame() == 29; });
    EXPECT_NE(victim->GetState(), Kite::AWAY2);
    EXPECT_EQ(eater->GetHearts(), 1);
    Tick(*eater);
    EXPECT_EQ(eater->GetCurrentFrame(), 30);
    EXPECT_EQ(victim->GetState(), Kite::AWAY2);
    EXPECT_EQ(eater->GetHearts(), 5);
    for (int n = 0; n < 100; ++n)
        Tick(*eater);
    EXPECT_EQ(CountSound("PLAY,SOUND_DINO_EATING,ITER"), 1);
    EXPECT_NE(eater->GetState(), Kite::EATCUSTOMER);
}

TEST_F(CustomerPatienceTest, AnEaterWithoutANeighbourKeepsLoopingUpset)
{
    Kite::CustomerTemplate type = Template();
    type.itGannibal = true;
    type.heartStart = 1;
    type.heartRate = 100.0f;
    auto eater = std::make_unique<ProbeCustomer>(type);
    GiveStrips(*eater);
    Want(*eater);
    eater->SetState(Kite::IDLE, false);
    for (int n = 0; n < 60; ++n)
        Tick(*eater);
    EXPECT_EQ(eater->GetState(), Kite::UPSET);
    EXPECT_TRUE(eater->IsLooping());
    // Two or more searches in 60 updates show that the eater looks again while it stays upset,
    // instead of giving up after the first miss.
    EXPECT_GE(floor.CallsOf("FindNeighbour").size(), 2u);
}

struct ChangeHeartsCase
{
    const char* name;
    int state;
    bool wants;
    int delta;
    int hearts;
    int shownState;
};

class ChangeHeartsTest : public CustomerFixture,
                         public ::testing::WithParamInterface<ChangeHeartsCase>
{
};

TEST_P(ChangeHeartsTest, ChangesWaitingCustomersOnly)
{
    const ChangeHeartsCase& c = GetParam();
    auto customer = Make();
    if (c.wants)
        Want(*customer);
    // Written straight into the queue, so no update runs and the new state must show as soon as
    // ChangeHearts returns.
    customer->stateQueue = {c.state};
    customer->ChangeHearts(c.delta);
    EXPECT_EQ(customer->GetHearts(), c.hearts);
    EXPECT_EQ(customer->GetState(), c.shownState);
}

// Everyone starts with three hearts. A gain stops at five (3 + 9 gives 5) but a loss has no floor
// (3 - 7 gives -4). Without an order, or once walking out or gone, neither hearts nor state
// change.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeHeartsTest,
    ::testing::Values(ChangeHeartsCase{"Gain", Kite::IDLE, true, 1, 4, Kite::HAPPY},
                      ChangeHeartsCase{"CappedAtFive", Kite::IDLE, true, 9, 5, Kite::HAPPY},
                      ChangeHeartsCase{"LossUpsets", Kite::IDLE, true, -1, 2, Kite::UPSET},
                      ChangeHeartsCase{"NoLowerBound", Kite::IDLE, true, -7, -4, Kite::UPSET},
                      ChangeHeartsCase{"NothingWanted", Kite::IDLE, false, 1, 3, Kite::IDLE},
                      ChangeHeartsCase{"WalkingOut", Kite::AWAY1, true, 1, 3, Kite::AWAY1},
                      ChangeHeartsCase{"Gone", Kite::GONE, true, -1, 3, Kite::GONE}),
    [](const auto& info) { return std::string(info.param.name); });

struct TVCase
{
    const char* name;
    int state;
    int channel;
    int reaction;
    int bonus;
    int result;
    int hearts;
};

class OnTVChannelTest : public CustomerFixture, public ::testing::WithParamInterface<TVCase>
{
};

TEST_P(OnTVChannelTest, RewardsTheLikedChannel)
{
    const TVCase& c = GetParam();
    Kite::CustomerTemplate type = Template();
    type.tvReaction = c.reaction;
    auto customer = Make(type);
    Want(*customer);
    customer->stateQueue = {c.state};
    EXPECT_EQ(customer->OnTVChannel(c.channel, c.bonus), c.result);
    EXPECT_EQ(customer->GetHearts(), c.hearts);
}

// The results fit reaction plus bonus, capped at five: 1 + 1 gives 2, and 2 + 4 gives 5. The
// hearts do not grow by that result, as the Liked row goes from 3 to 4 only. A reaction of 0,
// another channel or a customer already gone gives 0 and leaves the hearts alone.
INSTANTIATE_TEST_SUITE_P(Table, OnTVChannelTest,
                         ::testing::Values(TVCase{"Liked", Kite::IDLE, 2, 1, 1, 2, 4},
                                           TVCase{"ResultCappedAtFive", Kite::IDLE, 2, 2, 4, 5, 5},
                                           TVCase{"NoReaction", Kite::IDLE, 2, 0, 3, 0, 3},
                                           TVCase{"OtherChannel", Kite::IDLE, 1, 2, 1, 0, 3},
                                           TVCase{"Gone", Kite::GONE, 2, 2, 1, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CustomerCoreTest
