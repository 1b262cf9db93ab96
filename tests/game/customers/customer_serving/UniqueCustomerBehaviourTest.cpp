// The special customer types on a scripted floor: VIPs holding the others up, grabbers
// taking over a neighbour's place, mutators, sugar-rush starters and TV watchers, with their
// timers counted in 10 ms updates.
#include "tests/game/customers/customer_serving/ServingFixture.h"

#include <algorithm>

namespace CustomerServingTest {
namespace {

// Runs special customers on a hand-filled floor list and checks what their timers and floor
// notices do to the customers around them. A test puts raw pointers into floor.floorCustomers,
// starts a behaviour by OnFloorChanged or by letting a wait time run out under Tick, and then
// reads hold flags, steal status, bubble countdown, recorded floor calls and sounds. The test owns
// the customers, so the list must not be used after they are gone. Exact update numbers come from
// StepsUntil and FirstStepBeyond, which add up 0.01 in float as the customer clocks do.
const std::string kStopCustomers = "PLAY,SOUND_STOPCUSTOMERS,ITER";
const std::string kStealPlay = "PLAY,SOUND_STEAL";
const std::string kStealStop = "STOP,SOUND_STEAL";

class SpecialCustomers : public ServingFixture
{
protected:
    void SetUp() override
    {
        ServingFixture::SetUp();
        // Patience stands still: the timers under test run for many seconds.
        floor.patienceHeld = true;
    }

    static Kite::CustomerTemplate VIP()
    {
        Kite::CustomerTemplate type = Type("Customer_VIP");
        type.isVIP = true;
        return type;
    }
    static Kite::CustomerTemplate Grabber()
    {
        Kite::CustomerTemplate type = Type("Customer_Grabber");
        type.isGrabber = true;
        return type;
    }
    static Kite::CustomerTemplate Mutator()
    {
        Kite::CustomerTemplate type = Type("Customer_Mutator");
        // A number, not a flag: it comes back in the recorded call TransformCustomers 7.
        type.isMutator = 7;
        return type;
    }
    // A customer that has not had its menu yet, wanting one cake.
    std::unique_ptr<ServedCustomer> MakeArriving(const Kite::CustomerTemplate& type)
    {
        // MakeWaiting leaves the menu as already read; the two flags below turn that back, so that
        // the menu wait is the timer that runs.
        auto customer = MakeWaiting(type);
        Want(*customer);
        customer->menuPending = true;
        customer->menuRequested = false;
        return customer;
    }
    // A special customer with timers, arriving with its bubble beside a waiting customer that
    // wants a cake, both on the floor.
    struct TimedFloor
    {
        std::unique_ptr<ServedCustomer> special;
        std::unique_ptr<ProbeBubble> bubble;
        std::unique_ptr<ServedCustomer> other;
    };
    // The customers live on the heap, so the raw pointers in the floor list stay valid when the
    // struct is returned. The caller has to keep it for as long as the list is used.
    TimedFloor MakeTimedFloor(const Kite::CustomerTemplate& type, float menuWait, float orderWait)
    {
        TimedFloor timed;
        timed.special = MakeArriving(type);
        timed.bubble = MakeBubble(*timed.special);
        timed.special->SetMenuWaitTime(menuWait);
        timed.special->SetOrderWaitTime(orderWait);
        timed.other = MakeWaiting();
        Want(*timed.other);
        floor.floorCustomers = {timed.special.get(), timed.other.get()};
        return timed;
    }
    // A grabber wanting a cake, with its bubble, that has chosen the neighbour after it on
    // the floor, walking out served.
    struct TakeOver
    {
        std::unique_ptr<ServedCustomer> grabber;
        std::unique_ptr<ProbeBubble> bubble;
        std::unique_ptr<ServedCustomer> neighbour;
    };
    TakeOver StartTakeOver()
    {
        TakeOver takeOver;
        takeOver.grabber = MakeWaiting(Grabber());
        Want(*takeOver.grabber);
        takeOver.bubble = MakeBubble(*takeOver.grabber);
        takeOver.neighbour = MakeLeaving();
        // The list has to be filled before the notice, because the grabber picks its target from
        // it in OnFloorChanged.
        floor.floorCustomers = {takeOver.grabber.get(), takeOver.neighbour.get()};
        takeOver.grabber->OnFloorChanged();
        return takeOver;
    }
    // A neighbour walking out after being served.
    std::unique_ptr<ServedCustomer> MakeLeaving(int state = Kite::AWAY1)
    {
        auto customer = MakeWaiting();
        customer->stateQueue = {Kite::GONE, state};
        return customer;
    }
    // Counts without emptying the list, unlike TakeSounds, so the numbers add up over the whole
    // test.
    int Count(const std::string& sound) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // The update, counted from 1, at which a step of 10 ms in float first makes the elapsed
    // time exceed `seconds`.
    static int FirstStepBeyond(float seconds)
    {
        // The sum is built step by step because a division would miss the rounding of a float
        // clock. The result differs from StepsUntil when a sum meets the limit exactly: for 0
        // seconds this gives 1 and StepsUntil gives 0.
        float elapsed = 0.0f;
        int steps = 0;
        while (!(elapsed > seconds)) {
            elapsed += 0.01f;
            ++steps;
        }
        return steps;
    }
};

// ---- VIP ----

TEST_F(SpecialCustomers, AVIPHoldsTheOthersWhenItsMenuWaitRunsOut)
{
    // Only the VIP is updated up to the hold, so what happens to the others comes from it. One
    // waiting, one arriving and one leaving customer show whom a hold reaches.
    auto vip = MakeArriving(VIP());
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*vip);
    vip->SetMenuWaitTime(1.0f);
    auto waiting = MakeWaiting();
    Want(*waiting);
    auto arriving = MakeArriving(Type());
    auto leaving = MakeLeaving();
    floor.floorCustomers = {vip.get(), waiting.get(), arriving.get(), leaving.get()};

    Tick(*vip);
    EXPECT_TRUE(bubble->indicator->active) << "the countdown starts at the first update";
    EXPECT_FLOAT_EQ(bubble->indicator->duration, 1.0f);
    // GetWaitTimes fills in the time elapsed and then the length of the wait: one update of 0.01
    // out of 1.0.
    float wait[2] = {};
    vip->GetWaitTimes(wait);
    EXPECT_FLOAT_EQ(wait[0], 0.01f);
    EXPECT_FLOAT_EQ(wait[1], 1.0f);

    // The float loop steps to 1.0, and the update after it acts.
    Ticks(*vip, StepsUntil(1.0f) - 1);
    EXPECT_FALSE(waiting->IsHeld());
    EXPECT_EQ(Count(kStopCustomers), 0);
    Tick(*vip);
    EXPECT_TRUE(waiting->IsHeld());
    EXPECT_TRUE(arriving->IsHeld());
    EXPECT_FALSE(leaving->IsHeldRaw()) << "a leaving customer is not held";
    EXPECT_TRUE(vip->IsHolding());
    EXPECT_EQ(Count(kStopCustomers), 1);
    Ticks(*vip, 10);
    EXPECT_EQ(Count(kStopCustomers), 1) << "the menu wait acts once";

    // Held customers refuse cakes, do not ask for the menu and only forget a request.
    std::unique_ptr<Kite::Zozu> cake = Cake(1);
    EXPECT_FALSE(waiting->TakeTreat(cake.get()));
    EXPECT_FALSE(arriving->RequestMenu());
    arriving->menuRequested = true;
    arriving->GiveMenu();
    EXPECT_TRUE(arriving->menuPending);
    EXPECT_FALSE(arriving->menuRequested);
    EXPECT_TRUE(arriving->IsHeld());
    EXPECT_TRUE(vip->RequestMenu()) << "the VIP itself still asks";

    // Serving anyone releases everyone.
    Kite::Cookie cookie(0);
    // The hold keeps out cakes but not cookies: the held customer takes this one, and that serving
    // ends the hold. The cake refused above is then accepted by the same customer.
    ASSERT_TRUE(arriving->TakeTreat(&cookie));
    EXPECT_FALSE(waiting->IsHeld());
    EXPECT_FALSE(arriving->IsHeld());
    EXPECT_FALSE(vip->IsHolding());
    EXPECT_TRUE(waiting->TakeTreat(cake.get()));
}

TEST_F(SpecialCustomers, AVIPAloneMarksItselfHoldingWithoutASound)
{
    // No wait time is set, so the wait is 0 and the first update acts. A customer on its way out
    // cannot be held, so beside it the VIP still counts as alone: it marks itself as holding but
    // plays nothing.
    for (bool withLeaving : {false, true}) {
        SCOPED_TRACE(withLeaving);
        sounds.clear();
        auto vip = MakeArriving(VIP());
        auto leaving = MakeLeaving(Kite::AWAY2);
        floor.floorCustomers = {vip.get()};
        if (withLeaving)
            floor.floorCustomers.push_back(leaving.get());
        Tick(*vip);
        EXPECT_TRUE(vip->IsHolding());
        EXPECT_EQ(Count(kStopCustomers), 0);
        EXPECT_FALSE(leaving->IsHeldRaw());
    }
}

TEST_F(SpecialCustomers, AVIPsOrderWaitHoldsAgainAfterTheMenuAndOnlyOnce)
{
    TimedFloor timed = MakeTimedFloor(VIP(), 0.2f, 0.5f);
    ServedCustomer* vip = timed.special.get();
    ProbeBubble* bubble = timed.bubble.get();
    ServedCustomer* other = timed.other.get();
    Ticks(*vip, StepsUntil(0.2f) + 1);
    ASSERT_TRUE(other->IsHeld());

    vip->GiveMenu();
    EXPECT_FALSE(other->IsHeld()) << "the menu serves the VIP";
    EXPECT_FALSE(bubble->indicator->active) << "the menu wait's countdown is hidden";
    // This update starts the order wait and is its first step. With the StepsUntil(0.5) updates
    // below that makes one more than reaching the limit takes, and that one acts. The two sounds
    // counted are one for each wait.
    Tick(*vip);
    EXPECT_TRUE(bubble->indicator->active);
    EXPECT_FLOAT_EQ(bubble->indicator->duration, 0.5f);
    float wait[2] = {};
    vip->GetWaitTimes(wait);
    EXPECT_FLOAT_EQ(wait[1], 0.5f);

    Ticks(*vip, StepsUntil(0.5f));
    EXPECT_TRUE(other->IsHeld());
    EXPECT_EQ(Count(kStopCustomers), 2);
    // The order timer runs once more, silently, and acts no more.
    bubble->StopCountdown();
    // The other customer is let go by hand, so that a third hold would show during the next
    // updates, which last two order waits.
    other->Release();
    Ticks(*vip, 2 * StepsUntil(0.5f));
    EXPECT_FALSE(bubble->indicator->active);
    EXPECT_FALSE(other->IsHeld());
    EXPECT_EQ(Count(kStopCustomers), 2);
}

// ---- Grabber ----

TEST_F(SpecialCustomers, AGrabberTakesOverTheNeighboursPlaceInItsTime)
{
    TakeOver takeOver = StartTakeOver();
    ServedCustomer* grabber = takeOver.grabber.get();
    ServedCustomer* neighbour = takeOver.neighbour.get();
    ProbeBubble* bubble = takeOver.bubble.get();
    // The neighbour stands after the grabber in the floor list but to its left on the screen, 200
    // against 300. The side follows x, hence STEALINGLEFT.
    grabber->SetXY(300, 100);
    neighbour->SetXY(200, 100);
    EXPECT_EQ(Status(*grabber).stealTarget, neighbour);
    EXPECT_TRUE(bubble->indicator->active);
    EXPECT_FLOAT_EQ(bubble->indicator->duration, 8.0f);

    // It reaches for the place 2 s before the end, toward the neighbour on its left.
    const int reach = FirstStepBeyond(6.0f);
    // No menu wait is set, so the take-over lasts its default 8 seconds and the reach begins past
    // 8 - 2 = 6. The update before that must show neither the state nor the sound.
    Ticks(*grabber, reach - 1);
    EXPECT_NE(grabber->GetState(), Kite::STEALINGLEFT);
    EXPECT_EQ(Count(kStealPlay), 0);
    Tick(*grabber);
    EXPECT_EQ(grabber->GetState(), Kite::STEALINGLEFT);
    EXPECT_EQ(Count(kStealPlay), 1);

    const int done = TickUntil(*grabber, [&] { return !floor.removals.empty(); });
    // TickUntil counts only its own updates, so the sum is the whole take-over: one update beyond
    // reaching 8 seconds. Hearts rise from 2 to 5, and a completed take-over issues no stop
    // command.
    EXPECT_EQ(reach + done, StepsUntil(8.0f) + 1);
    EXPECT_EQ(floor.removals, (std::vector<Kite::Customer*>{neighbour}));
    EXPECT_EQ(grabber->GetHearts(), 5);
    EXPECT_EQ(Status(*grabber).stealTarget, nullptr);
    EXPECT_EQ(Count(kStealStop), 0);
}

TEST_F(SpecialCustomers, AGrabberOnTheRightReachesRightAndItsPartnerGainsHeartsToo)
{
    auto grabber = MakeWaiting(Grabber());
    Want(*grabber);
    ServedCustomer* partner = AddPartner(*grabber);
    // The menu wait replaces the 8 seconds, so the reach begins past 2.5 - 2 = 0.5. Here the
    // neighbour comes first in the list but stands on the right, and being already GONE it still
    // makes a target.
    grabber->SetMenuWaitTime(2.5f);
    grabber->SetXY(100, 100);
    auto neighbour = MakeLeaving(Kite::GONE);
    neighbour->stateQueue = {Kite::GONE};
    neighbour->SetXY(200, 100);
    floor.floorCustomers = {neighbour.get(), grabber.get()};
    grabber->OnFloorChanged();
    ASSERT_EQ(Status(*grabber).stealTarget, neighbour.get());
    Ticks(*grabber, FirstStepBeyond(0.5f));
    EXPECT_EQ(grabber->GetState(), Kite::STEALINGRIGHT);
    TickUntil(*grabber, [&] { return !floor.removals.empty(); });
    EXPECT_EQ(grabber->GetHearts(), 5);
    EXPECT_EQ(partner->GetHearts(), 5);
}

TEST_F(SpecialCustomers, NeighboursQualifyOnlyWhenLeftAndNotAlreadyTaken)
{
    struct Case
    {
        const char* name;
        // The floor around the grabber: 'G' the grabber, 'g' a second grabber, 'A' walking
        // out served, 'X' walking out angry, 'W' waiting.
        std::string floorPlan;
        // Index in the plan of the first grabber's target; -1 none.
        int target;
    };
    // A plan is read left to right as the floor list. In AGA both neighbours leave served and the
    // one before is chosen, index 0. In WGA the one before is waiting, so it is index 2. In gAG
    // the first grabber has already chosen the A between them, which leaves none for the second.
    const std::vector<Case> cases{
        {"BeforeFirst", "AGA", 0},
        {"AfterWhenBeforeWaits", "WGA", 2},
        {"AngryDoesNotQualify", "XGW", -1},
        {"NoNeighbours", "G", -1},
        {"TakenByAnotherGrabber", "gAG", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<ServedCustomer>> customers;
        floor.floorCustomers.clear();
        ServedCustomer* first = nullptr;
        ProbeBubble* firstBubble = nullptr;
        std::vector<std::unique_ptr<ProbeBubble>> bubbles;
        for (char kind : c.floorPlan) {
            std::unique_ptr<ServedCustomer> customer;
            if (kind == 'G' || kind == 'g')
                customer = MakeWaiting(Grabber());
            else if (kind == 'A')
                customer = MakeLeaving(Kite::AWAY1);
            else if (kind == 'X')
                customer = MakeLeaving(Kite::AWAY2);
            else
                customer = MakeWaiting();
            bubbles.push_back(MakeBubble(*customer));
            if (kind == 'G') {
                first = customer.get();
                firstBubble = bubbles.back().get();
            }
            floor.floorCustomers.push_back(customer.get());
            customers.push_back(std::move(customer));
        }
        // The other grabber looks first.
        for (auto& customer : customers)
            if (customer.get() != first)
                customer->OnFloorChanged();
        first->OnFloorChanged();
        Kite::Customer* expected = c.target >= 0 ? customers[c.target].get() : nullptr;
        EXPECT_EQ(Status(*first).stealTarget, expected);
        EXPECT_EQ(firstBubble->indicator->active, expected != nullptr);
        // The customers die with their vector at the end of this round, so the list is emptied
        // before that.
        floor.floorCustomers.clear();
    }
}

TEST_F(SpecialCustomers, AServedGrabberGivesUpAndStartsOver)
{
    TakeOver takeOver = StartTakeOver();
    ServedCustomer* grabber = takeOver.grabber.get();
    Ticks(*grabber, 300);
    ASSERT_GT(Status(*grabber).stealElapsed, 2.9f);

    std::unique_ptr<Kite::Zozu> cake = Cake(1);
    ASSERT_TRUE(grabber->TakeTreat(cake.get()));
    // The stop is issued even before the reach has begun, at about 3 of 8 seconds. Being served
    // sets the elapsed time back to 0, and the grabber looks again and finds the same neighbour.
    EXPECT_EQ(Count(kStealStop), 1);
    EXPECT_FLOAT_EQ(Status(*grabber).stealElapsed, 0.0f);
    EXPECT_EQ(Status(*grabber).stealTarget, takeOver.neighbour.get()) << "the place is still free";

    // Its neighbour gone from the floor, a served grabber has no target.
    floor.floorCustomers = {grabber};
    // OnServed makes the grabber look again without a treat: the list now holds it alone, so the
    // target and the countdown both go.
    grabber->GetUniqueData()->OnServed();
    EXPECT_EQ(Status(*grabber).stealTarget, nullptr);
    EXPECT_FALSE(takeOver.bubble->indicator->active);
    EXPECT_TRUE(floor.removals.empty());
}

TEST_F(SpecialCustomers, ALeavingGrabberDropsItsTarget)
{
    TakeOver takeOver = StartTakeOver();
    ServedCustomer* grabber = takeOver.grabber.get();
    ASSERT_NE(Status(*grabber).stealTarget, nullptr);
    // The grabber itself is now leaving. The neighbour would still qualify, so the target is lost
    // through the grabber's state alone.
    grabber->stateQueue = {Kite::GONE, Kite::AWAY1};
    grabber->OnFloorChanged();
    EXPECT_EQ(Status(*grabber).stealTarget, nullptr);
    EXPECT_EQ(Count(kStealStop), 1);
}

TEST_F(SpecialCustomers, ATargetTakenOffTheFloorIsDroppedBeforeItIsRead)
{
    TakeOver takeOver = StartTakeOver();
    ServedCustomer* grabber = takeOver.grabber.get();
    Ticks(*grabber, 10);

    // The manager lets the neighbour go without a floor notice in between.
    floor.floorCustomers = {grabber};
    // The neighbour is destroyed while the steal status still points at it. The grabber must look
    // for the pointer in the floor list before reading through it; reading first would touch freed
    // memory.
    takeOver.neighbour.reset();
    Ticks(*grabber, FirstStepBeyond(8.0f));
    EXPECT_EQ(Status(*grabber).stealTarget, nullptr);
    EXPECT_EQ(Count(kStealStop), 1);
    EXPECT_EQ(Count(kStealPlay), 0);
    EXPECT_FALSE(takeOver.bubble->indicator->active);
    EXPECT_TRUE(floor.removals.empty());
    EXPECT_EQ(grabber->GetHearts(), 2);
}

// ---- Mutator, sugar-rush starter, TV watcher ----

TEST_F(SpecialCustomers, AMutatorShowsItsActAndTransformsTheOthersOnce)
{
    TimedFloor timed = MakeTimedFloor(Mutator(), 1.0f, 1.0f);
    ServedCustomer* mutator = timed.special.get();
    ProbeBubble* bubble = timed.bubble.get();

    // The act shows in the last half second of the wait, past 1.0 - 0.5. The + 1 is the update
    // after the clock has passed 0.5, unlike the grabber's reach, which shows in the passing
    // update itself.
    const int act = FirstStepBeyond(0.5f) + 1;
    Ticks(*mutator, act - 1);
    EXPECT_NE(mutator->GetState(), Kite::SPECIAL);
    Tick(*mutator);
    EXPECT_EQ(mutator->GetState(), Kite::SPECIAL) << "in the last half second";

    // Brings the total to StepsUntil(1.0) + 1 updates, the point at which a VIP's wait of the same
    // length acts too.
    Ticks(*mutator, StepsUntil(1.0f) + 1 - act);
    EXPECT_EQ(floor.CallsOf("TransformCustomers"), Strings{"TransformCustomers 7"});
    EXPECT_EQ(Count("PLAY,SOUND_TRANSFORMATION,ITER"), 1);
    EXPECT_TRUE(mutator->GetUniqueData()->IsMutated());

    // After the menu the order wait runs without a countdown and acts no more.
    mutator->GiveMenu();
    Ticks(*mutator, 3 * StepsUntil(1.0f));
    EXPECT_FALSE(bubble->indicator->active);
    EXPECT_EQ(floor.CallsOf("TransformCustomers").size(), 1u);
}

TEST_F(SpecialCustomers, AMutatorAloneIsMutatedWithoutTransforming)
{
    auto mutator = MakeArriving(Mutator());
    auto leaving = MakeLeaving();
    floor.floorCustomers = {mutator.get(), leaving.get()};
    // The wait is 0, so this update acts. The leaving customer does not count as someone to
    // transform, yet the mutator is marked as done.
    Tick(*mutator);
    EXPECT_TRUE(mutator->GetUniqueData()->IsMutated());
    EXPECT_TRUE(floor.CallsOf("TransformCustomers").empty());
    EXPECT_EQ(Count("PLAY,SOUND_TRANSFORMATION,ITER"), 0);
}

TEST_F(SpecialCustomers, ASugarRushStarterStartsTheRushOnce)
{
    Kite::CustomerTemplate type = Type("Customer_Marquis");
    type.isSGStarter = true;
    auto starter = MakeWaiting(type);
    Want(*starter);
    floor.floorCustomers = {starter.get()};
    // The second notice must change nothing: one call, one sound and one SPECIAL on the queue
    // remain.
    starter->OnFloorChanged();
    starter->OnFloorChanged();
    EXPECT_EQ(floor.CallsOf("StartSugarRush").size(), 1u);
    EXPECT_EQ(Count("PLAY,SOUND_MARQUIS_SPECIAL,ITER"), 1);
    EXPECT_EQ(starter->stateQueue, (Queue{Kite::IDLE, Kite::SPECIAL}));
}

TEST_F(SpecialCustomers, ATVWatcherTunesToItsChannelUnlessLeaving)
{
    Kite::CustomerTemplate type = Type("Customer_Watcher");
    type.isTVWatcher = true;
    // The channel is one less than the preference: 3 becomes SetTVChannel 2.
    type.tvPreference = 3;
    auto watcher = MakeWaiting(type);
    watcher->OnFloorChanged();
    EXPECT_EQ(floor.CallsOf("SetTVChannel"), Strings{"SetTVChannel 2"});
    for (int state : {Kite::AWAY1, Kite::AWAY2, Kite::GONE}) {
        watcher->stateQueue = {state};
        watcher->OnFloorChanged();
    }
    EXPECT_EQ(floor.CallsOf("SetTVChannel").size(), 1u);
}

// ---- Wait times and followers ----

TEST_F(SpecialCustomers, ANegativeWaitTimeChangesNothingAndTheMenuWaitTimesTheTakeOver)
{
    auto grabber = MakeWaiting(Grabber());
    grabber->SetMenuWaitTime(-1.0f);
    grabber->SetOrderWaitTime(-1.0f);
    EXPECT_FLOAT_EQ(grabber->GetMenuWaitTime(), 0.0f);
    EXPECT_FLOAT_EQ(grabber->GetOrderWaitTime(), 0.0f);
    EXPECT_FLOAT_EQ(Status(*grabber).stealDuration, 8.0f);
    // The menu wait doubles as the length of the take-over, which drops from its default 8 seconds
    // to 3. The order wait of 4, set after it, leaves that length alone.
    grabber->SetMenuWaitTime(3.0f);
    grabber->SetOrderWaitTime(4.0f);
    EXPECT_FLOAT_EQ(grabber->GetMenuWaitTime(), 3.0f);
    EXPECT_FLOAT_EQ(grabber->GetOrderWaitTime(), 4.0f);
    EXPECT_FLOAT_EQ(Status(*grabber).stealDuration, 3.0f);
}

TEST_F(SpecialCustomers, AFollowersBehaviourRunsNoTimerAndNoTakeOver)
{
    auto leader = MakeWaiting();
    Want(*leader);
    auto* follower = new ServedCustomer(VIP());
    Arrange(*follower, 2);
    follower->menuPending = true;
    // The follower is now a VIP and a grabber at once, with a wait of 0 and a served neighbour
    // beside its leader, so either behaviour would act at its first chance if it ran.
    // ApplyUniqueData has to follow the change to the template.
    follower->GetTemplate().isGrabber = true;
    follower->ApplyUniqueData();
    follower->SetMenuWaitTime(0.0f);
    leader->SetPartner(follower);
    auto other = MakeWaiting();
    auto neighbour = MakeLeaving();
    floor.floorCustomers = {neighbour.get(), leader.get(), other.get()};

    follower->OnFloorChanged();
    Ticks(*leader, 5);
    EXPECT_EQ(Status(*follower).stealTarget, nullptr);
    EXPECT_FALSE(other->IsHeld());
    EXPECT_FALSE(follower->IsHolding());
    EXPECT_EQ(Count(kStopCustomers), 0);
}

TEST_F(SpecialCustomers, WaitTimesOfZeroActAtTheFirstUpdate)
{
    auto vip = MakeArriving(VIP());
    vip->SetMenuWaitTime(0.0f);
    vip->SetOrderWaitTime(0.0f);
    auto other = MakeWaiting();
    Want(*other);
    floor.floorCustomers = {vip.get(), other.get()};
    Tick(*vip);
    EXPECT_TRUE(other->IsHeld());

    auto grabber = MakeWaiting(Grabber());
    Want(*grabber);
    grabber->SetMenuWaitTime(0.0f);
    auto neighbour = MakeLeaving();
    // Replaces the VIP's floor. A take-over of 0 seconds ends within a single update: the removal
    // is queued and the hearts stand at 5.
    floor.floorCustomers = {grabber.get(), neighbour.get()};
    grabber->OnFloorChanged();
    Tick(*grabber);
    EXPECT_EQ(floor.removals, (std::vector<Kite::Customer*>{neighbour.get()}));
    EXPECT_EQ(grabber->GetHearts(), 5);
}

} // namespace
} // namespace CustomerServingTest
