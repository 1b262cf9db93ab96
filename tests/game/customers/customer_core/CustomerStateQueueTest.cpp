/*
 * Checks how a customer's stateQueue turns requests into what is seen and heard: the back of the
 * queue is the state showing, the front the one to fall back to. Many tests write the queue by
 * hand, make one call and compare the queue, the strip and the logged sounds. The walk-out tests
 * go on with updates until the customer is GONE or its removal is queued. The rest cover frame
 * times taken from animation records, the slots that hold the strips, the overlay, and a club that
 * is released during its own update.
 */
#include "tests/game/customers/customer_core/CustomerFixture.h"

#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "game/app/MultiOrder.h"
#include "game/customers/AttachedClub.h"
#include "game/customers/TMMessage.h"

namespace CustomerCoreTest {
namespace {

// Expected twice when HAPPY is requested without keep, but once when it is kept or stands in for
// DRINKING.
constexpr const char* kHappy = "PLAY,SOUND_HAPPY,ITER";

// One SetAnimationState call and everything it leaves behind: queue is the state of things before
// it, state and keep are its arguments. The fields from customerName on have defaults, so a row
// that sets looping must also spell out the three before it.
struct QueueCase
{
    const char* name;
    std::deque<int> queue;
    int state;
    bool keep;
    std::deque<int> expectedQueue;
    // The state whose animation shows afterwards.
    int shown;
    std::vector<std::string> expectedSounds;
    bool result;
    const char* customerName = "Customer_Test";
    bool eater = false;
    bool wants = true;
    // -1: not checked.
    int looping = -1;
};

class StateQueueTest : public CustomerFixture, public ::testing::WithParamInterface<QueueCase>
{
};

TEST_P(StateQueueTest, FollowsTheQueueRules)
{
    const QueueCase& c = GetParam();
    Kite::CustomerTemplate type = Template();
    // A type is known by its key; its display name stays the fixture's.
    type.descriptor = c.customerName;
    type.itGannibal = c.eater;
    auto customer = Make(type);
    if (c.wants)
        Want(*customer);
    customer->stateQueue = c.queue;
    // Brings the shown strip in line with the queue written by hand, using IDLE for an empty one.
    // It adds nothing to the sound log: HappyTwiceRefused starts on HAPPY and still expects no
    // sound.
    customer->PlayStateAnimation(c.queue.empty() ? Kite::IDLE : c.queue.back(), false);
    EXPECT_EQ(customer->SetAnimationState(c.state, c.keep), c.result);
    EXPECT_EQ(customer->stateQueue, c.expectedQueue);
    EXPECT_EQ(customer->GetAnimationState(), c.shown);
    EXPECT_EQ(sounds, c.expectedSounds);
    if (c.looping >= 0)
        EXPECT_EQ(customer->IsLooping(), c.looping == 1);
}

using Kite::AWAY1;
using Kite::AWAY2;
using Kite::DRINKING;
using Kite::EATING;
using Kite::GONE;
using Kite::HAPPY;
using Kite::IDLE;
using Kite::IDLE_NEXT;
using Kite::MENU;
using Kite::UPSET;

// Over a lone base a passing state is added, so {IDLE} becomes {IDLE, HAPPY}; with keep it
// replaces the entry on top, so {IDLE, EATING} becomes {IDLE, HAPPY}. UPSET without keep drops the
// whole queue. HAPPY on an empty queue and a walk-out both put GONE underneath, so the customer
// vanishes when they end. Three entries, a second HAPPY or a GONE base refuse the request. A false
// result does not always mean an unchanged queue: IDLE with nothing wanted returns false and still
// leaves {GONE}.
INSTANTIATE_TEST_SUITE_P(
    Table, StateQueueTest,
    ::testing::Values(
        QueueCase{"HappyOnEmptyQueueVanishesAfterwards",
                  {},
                  HAPPY,
                  false,
                  {GONE, HAPPY},
                  HAPPY,
                  {kHappy, kHappy},
                  true},
        QueueCase{"HappyOverTheBase",
                  {IDLE},
                  HAPPY,
                  false,
                  {IDLE, HAPPY},
                  HAPPY,
                  {kHappy, kHappy},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  0},
        QueueCase{"KeptHappyReplacesTheShownState",
                  {IDLE, EATING},
                  HAPPY,
                  true,
                  {IDLE, HAPPY},
                  HAPPY,
                  {kHappy},
                  true},
        QueueCase{"KeepOnEmptyQueueDoubles",
                  {},
                  EATING,
                  true,
                  {EATING, EATING},
                  EATING,
                  {"PLAY,SOUND_COOKIE_EATING,ITER"},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  0},
        QueueCase{"HappyTwiceRefused", {IDLE, HAPPY}, HAPPY, true, {IDLE, HAPPY}, HAPPY, {}, false},
        QueueCase{"ThreeEntriesRefuse",
                  {IDLE, EATING, DRINKING},
                  MENU,
                  true,
                  {IDLE, EATING, DRINKING},
                  DRINKING,
                  {},
                  false},
        QueueCase{"UpsetWithoutKeepReplacesTheQueue",
                  {IDLE, HAPPY},
                  UPSET,
                  false,
                  {UPSET},
                  UPSET,
                  {"PLAY,SOUND_ANGRY,ITER"},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  1},
        QueueCase{"UpsetShownOnceOverTheBase",
                  {IDLE},
                  UPSET,
                  true,
                  {IDLE, UPSET},
                  UPSET,
                  {"PLAY,SOUND_ANGRY,ITER"},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  0},
        QueueCase{"AnEatersUpsetKeepsLooping",
                  {IDLE},
                  UPSET,
                  true,
                  {IDLE, UPSET},
                  UPSET,
                  {"PLAY,SOUND_ANGRY,ITER"},
                  true,
                  "Customer_Test",
                  true,
                  true,
                  1},
        QueueCase{"IdleNextShowsIdle",
                  {IDLE, HAPPY},
                  IDLE_NEXT,
                  false,
                  {IDLE},
                  IDLE,
                  {},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  1},
        QueueCase{"ExecutionerShowsHappyForDrinking",
                  {IDLE},
                  DRINKING,
                  false,
                  {IDLE, HAPPY},
                  HAPPY,
                  {kHappy},
                  true,
                  "Executioner"},
        QueueCase{"Drinking",
                  {IDLE},
                  DRINKING,
                  false,
                  {IDLE, DRINKING},
                  DRINKING,
                  {"PLAY,SOUND_DRINKING,ITER"},
                  true},
        QueueCase{"IdleWithNothingWantedIsGone",
                  {IDLE},
                  IDLE,
                  false,
                  {GONE},
                  IDLE,
                  {},
                  false,
                  "Customer_Test",
                  false,
                  false},
        QueueCase{"NothingAfterGone", {GONE}, HAPPY, true, {GONE}, HAPPY, {}, false},
        QueueCase{"WalkingOut",
                  {IDLE},
                  AWAY1,
                  true,
                  {GONE, AWAY1},
                  AWAY1,
                  {"PLAY,SOUND_POOF,ITER"},
                  true,
                  "Customer_Test",
                  false,
                  true,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

using CustomerStateTest = CustomerFixture;

TEST_F(CustomerStateTest, AFollowerPlaysNoLeaderSounds)
{
    auto leader = Make();
    auto* follower = new ProbeCustomer(Template());
    GiveStrips(*follower);
    leader->SetPartner(follower);
    Want(*leader);
    follower->stateQueue = {IDLE};
    leader->stateQueue = {IDLE};
    // Drops whatever the setup logged, so that the check below sees only the follower's two
    // changes.
    sounds.clear();
    // UPSET and AWAY1 each play a sound for a customer on its own. The follower stays silent, and
    // angrySoundPlayed stays false because nothing was played.
    follower->SetAnimationState(UPSET, false);
    follower->SetAnimationState(AWAY1, true);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(follower->angrySoundPlayed);
}

TEST_F(CustomerStateTest, TheStateChangeArrangesTheFloorAndRecordsThePreviousState)
{
    auto customer = Make();
    Want(*customer);
    customer->stateQueue = {IDLE};
    customer->SetState(EATING, true);
    // No Tick comes between SetState and these checks: with a state already in the queue and keep
    // set, the change, the record of the old state and the one ArrangeCustomers call all happen
    // inside the call.
    EXPECT_EQ(customer->GetPreviousState(), IDLE);
    EXPECT_EQ(floor.CallsOf("ArrangeCustomers").size(), 1u);
    EXPECT_EQ(customer->GetState(), EATING);
    customer->RestorePreviousState();
    Tick(*customer);
    EXPECT_EQ(customer->GetState(), IDLE);
}

// The walk-outs, with pictures of as many cells as the parameter says and no animation record,
// as the sample data registers its walk-out pictures: a picture of one cell has ended as soon
// as it shows.
class WalkOutTest : public CustomerFixture, public ::testing::WithParamInterface<int>
{
protected:
    std::unique_ptr<ProbeCustomer> MakeWithWalkOuts()
    {
        Kite::CustomerTemplate type = Template();
        // The records must go before Make builds the customer from the type. The strips given
        // afterwards then have no record to take a cell count or a rate from, and GetParam() alone
        // decides how many cells they have.
        std::erase_if(type.animations.images, [](const auto& status) {
            return status->id == "ID_AWAY1" || status->id == "ID_AWAY2";
        });
        auto customer = Make(type);
        GiveStrip(*customer, "ID_AWAY1", GetParam());
        GiveStrip(*customer, "ID_AWAY2", GetParam());
        return customer;
    }
};

TEST_P(WalkOutTest, AServedCustomerShowsTheWalkOutAndIsGoneAfterIt)
{
    auto customer = MakeWithWalkOuts();
    // There is no Want here: a customer with nothing left to want walks out when HAPPY has played.
    customer->stateQueue = {IDLE};
    customer->SetAnimationState(HAPPY, false);
    // A one-cell walk-out has ended as soon as it shows, so this also checks that AWAY1 is there
    // for at least one update and is not skipped on the way to GONE.
    TickUntil(*customer, [&] { return customer->IsWalkingOut(); });
    EXPECT_EQ(customer->GetState(), AWAY1);
    EXPECT_EQ(customer->GetAnimationState(), AWAY1);
    TickUntil(*customer, [&] { return customer->GetState() == GONE; });
    EXPECT_EQ(customer->GetState(), GONE);
    EXPECT_FALSE(customer->mPlaying);
    // The strip stops on its last cell, 0 for one cell and 3 for four, and does not wrap to the
    // first. A served customer ends as GONE and queues no removal itself, unlike the angry one
    // below.
    EXPECT_EQ(customer->GetCurrentFrame(), GetParam() - 1);
    EXPECT_EQ(floor.CallsOf("ResetTVWatchers").size(), 1u);
    EXPECT_TRUE(floor.CallsOf("QueueRemoval").empty());
}

TEST_P(WalkOutTest, AnAngryCustomerReportsTheLossOnceAndIsRemovedAfterTheWalk)
{
    auto customer = MakeWithWalkOuts();
    Want(*customer);
    customer->SetState(UPSET, false);
    // Emptying the hearts by hand skips the wait; the next update finds none left, turns to AWAY2
    // and reports the loss.
    customer->hearts = 0;
    Tick(*customer);
    ASSERT_EQ(floor.messages.size(), 1u);
    EXPECT_EQ(floor.messages[0]->action, Kite::kMessageActionMoneyLost);
    EXPECT_EQ(customer->GetState(), AWAY2);
    EXPECT_EQ(customer->GetAnimationState(), AWAY2);
    // The removal must not come in the same update as the report, even with a one-cell strip, or
    // the walk-out would never be seen.
    EXPECT_TRUE(floor.removals.empty());

    TickUntil(
        *customer, [&] { return !floor.removals.empty(); }, 100);
    // Comparing the whole list also proves that the customer was queued once. It stays in AWAY2
    // and does not pass through GONE.
    EXPECT_EQ(floor.removals, std::vector<Kite::Customer*>{customer.get()});
    EXPECT_FALSE(customer->mPlaying);
    EXPECT_EQ(customer->GetCurrentFrame(), GetParam() - 1);
    EXPECT_EQ(customer->GetState(), AWAY2);
    EXPECT_EQ(floor.messages.size(), 1u);
    EXPECT_EQ(CountSound("PLAY,SOUND_ANGRY_AWAY,ITER"), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, WalkOutTest, ::testing::Values(1, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Frames"; });

TEST_F(CustomerStateTest, AWalkOutTakesItsAnimationsRateAndKeeps41MsOnlyAboveAHundred)
{
    // Frames a second of the walk-out's timing record (0: none) and the frame time shown.
    const struct
    {
        int fps;
        int frameMs;
    } cases[] = {{0, 83}, {20, 50}, {150, 41}};
    // A rate of 20 gives 1000 / 20 = 50 ms, and 0 falls back to 83 ms. 150 is above the limit of
    // 100 and is not used, so the 41 ms of a walk-out stays. FrameTimeTest shows the same rule for
    // IDLE, where the earlier value stays instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        Kite::CustomerTemplate type = Template();
        for (const auto& status : type.animations.images)
            if (status->id == "ID_AWAY1")
                status->time = c.fps;
        auto customer = Make(type);
        customer->stateQueue = {IDLE};
        EXPECT_TRUE(customer->SetAnimationState(AWAY1, false));
        EXPECT_EQ(customer->mFrameTimeMs, c.frameMs);
        EXPECT_FALSE(customer->IsLooping());
    }
}

TEST_F(CustomerStateTest, ALaterOrderBringsTheCustomerBackForTheMenu)
{
    auto leader = Make();
    auto* partner = new ProbeCustomer(Template());
    GiveStrips(*partner);
    leader->SetPartner(partner);
    leader->menuPending = false;
    partner->menuPending = false;
    leader->menuRequested = true;
    std::shared_ptr<Kite::ZozuDescriptor> none;
    // Both descriptors are null, so the order names no cake of its own and one has to be
    // generated; the drink request is what asks the drink machine.
    leader->AddMultiOrder(2, 0, none, none, Kite::DrinkRequest{true, 1});
    ASSERT_EQ(leader->GetMultiOrderCount(), 1);
    // The floor answers with these during the SetAnimationState call below, so they must be in
    // place before it.
    floor.randomCakes.push_back(CakeMaker(2));
    floor.drinkMachineValue = 2;

    leader->stateQueue = {IDLE, HAPPY};
    // The call succeeds but does not walk anyone out: with an order still waiting, AWAY1 becomes a
    // return to IDLE for leader and partner alike, the menu is pending again, and the order is
    // used up.
    EXPECT_TRUE(leader->SetAnimationState(AWAY1, true));
    EXPECT_EQ(leader->GetState(), IDLE);
    EXPECT_EQ(partner->GetState(), IDLE);
    EXPECT_TRUE(leader->IsMenuPending());
    EXPECT_FALSE(leader->menuRequested);
    EXPECT_TRUE(partner->IsMenuPending());
    EXPECT_EQ(leader->GetMultiOrderCount(), 0);
    EXPECT_FALSE(leader->HasMultiOrders());
    // Compares the whole log, so an added, missing or reordered floor call fails here. A stored
    // order is asked for before a random cake is generated.
    EXPECT_EQ(floor.calls,
              (std::vector<std::string>{"TakeStoredZozuOrder chance", "GenerateRandomZozu 2",
                                        "GetDrinkMachineValue 1", "TakeStoredZozuOrder chance",
                                        "ArrangeCustomers", "ArrangeCustomers"}));
    ASSERT_EQ(leader->GetOrderItems().size(), 1u);
    EXPECT_EQ(leader->GetOrderLayers1(), 2);
    ASSERT_NE(leader->GetOrderDrink(), nullptr);
    // Neither the walk-out nor the return to IDLE may be heard.
    EXPECT_TRUE(sounds.empty());
}

struct FrameTimeCase
{
    const char* name;
    // The Timing of the IDLE record; -1: no record for IDLE.
    int framesPerSecond;
    int frameTimeMs;
};

class FrameTimeTest : public CustomerFixture, public ::testing::WithParamInterface<FrameTimeCase>
{
};

TEST_P(FrameTimeTest, ComesFromTheStatesTiming)
{
    const FrameTimeCase& c = GetParam();
    Kite::CustomerTemplate type = Template();
    auto& records = type.animations.images;
    // Erasing a record makes the iterator invalid, so the loop has to stop after the first match
    // and must not reach ++it again.
    for (auto it = records.begin(); it != records.end(); ++it) {
        if ((*it)->id != "ID_IDLE")
            continue;
        if (c.framesPerSecond < 0)
            records.erase(it);
        else
            (*it)->time = c.framesPerSecond;
        break;
    }
    auto customer = Make(type);
    // A value that none of the computed results equals, so a frame time left alone can be told
    // from one that was set.
    customer->mFrameTimeMs = 55;
    customer->PlayStateAnimation(IDLE, false);
    EXPECT_EQ(customer->mFrameTimeMs, c.frameTimeMs);
}

// The time is 1000 divided by the rate, cut to whole milliseconds: 24 gives 41 and 1 gives 1000. A
// rate of 0 and a missing record both give 83. 150 is over a hundred and changes nothing, so the
// 55 set beforehand remains.
INSTANTIATE_TEST_SUITE_P(Table, FrameTimeTest,
                         ::testing::Values(FrameTimeCase{"TwentyFour", 24, 41},
                                           FrameTimeCase{"Zero", 0, 83},
                                           FrameTimeCase{"NoRecord", -1, 83},
                                           FrameTimeCase{"One", 1, 1000},
                                           FrameTimeCase{"AboveHundredUnchanged", 150, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerStateTest, StripsSitAtTheirStatesIndex)
{
    // Built without Make, so no strip is there except those added below.
    auto customer = std::make_unique<ProbeCustomer>(Template());
    Kite::MemoryImage* upset = Solid(kCellWidth * kFrames, kCellHeight, 0xFF00FF00);
    customer->AddAnimation("ID_UPSET", upset, nullptr);
    customer->AddAnimation("ID_UNKNOWN", upset, nullptr);
    // Asserted, not just expected, because the next lines index mImages directly. The unknown id
    // must add no slot and must not land in another state's place.
    ASSERT_EQ(customer->GetAnimationCount(), Kite::kCustomerAnimationSlots);
    EXPECT_EQ(customer->mImages[UPSET], upset);
    EXPECT_EQ(customer->mImages[IDLE], nullptr);
    // The grid of a one-cell strip comes from the record of the current state.
    customer->stateQueue = {UPSET};
    customer->PlayStateAnimation(UPSET, true);
    EXPECT_EQ(customer->GetAnimationState(), UPSET);
    EXPECT_EQ(upset->mColumns, kFrames);
    // A state without a strip keeps showing what was shown.
    customer->PlayStateAnimation(IDLE, true);
    EXPECT_EQ(customer->GetAnimationState(), UPSET);
    customer->PlayAnimationById("ID_UPSET");
    EXPECT_TRUE(customer->mPlaying);
}

TEST_F(CustomerStateTest, TheOverlayPlaysOnceWithThePartnersAndThenStops)
{
    auto leader = Make();
    auto* partner = new ProbeCustomer(Template());
    leader->SetPartner(partner);
    Kite::MemoryImage* puff = Solid(30, 10, 0xFFFFFFFF);
    puff->mColumns = 3;
    leader->SetOverlayImage(puff);
    EXPECT_EQ(puff->mTextureFlags & Kite::kImageFlagPreferA4R4G4B4, Kite::kImageFlagPreferA4R4G4B4);
    // The partner has no overlay image of its own, yet it must start together with the leader.
    leader->PlayOverlay();
    EXPECT_TRUE(leader->overlayActive);
    EXPECT_TRUE(partner->overlayActive);
    // Three frames of 80 ms of updates.
    for (int n = 0; n < 23; ++n)
        leader->UpdateOverlay();
    // Three frames of 80 ms are 240 ms, or 24 updates of 10 ms, so after 23 the overlay is still
    // in its last frame.
    EXPECT_TRUE(leader->overlayActive);
    // Ten more go safely past the end. The overlay must switch itself off there and not loop, and
    // a later PlayOverlay must be able to start it again.
    for (int n = 0; n < 10; ++n)
        leader->UpdateOverlay();
    EXPECT_FALSE(leader->overlayActive);
    leader->PlayOverlay();
    EXPECT_TRUE(leader->overlayActive);
}

// A club that lets go of its customer at the end of its update, as a finished strike does.
class LettingGoClub : public Kite::AttachedClub
{
public:
    explicit LettingGoClub(Kite::Customer& customer) : mCustomer(customer) {}
    void Update() override
    {
        ++updates;
        mCustomer.ClearClub();
        // Writes to the club after the customer has let go of it. If the customer held the last
        // reference and kept none for the length of the call, this would touch a destroyed object.
        ++afterRelease;
    }
    void Draw(Kite::Graphics*) override {}
    int updates = 0;
    int afterRelease = 0;

private:
    // Not owned: the customer must outlive the club.
    Kite::Customer& mCustomer;
};

TEST_F(CustomerStateTest, AClubMayLetGoOfItsCustomerDuringItsUpdate)
{
    auto customer = Make();
    Want(*customer);
    customer->stateQueue = {IDLE};
    auto club = std::make_shared<LettingGoClub>(*customer);
    std::weak_ptr<LettingGoClub> watch = club;
    customer->SetClub(club);
    // Leaves the customer as the only owner, so ClearClub inside Update gives up the last lasting
    // reference. The weak pointer then shows that the club is really destroyed once the update is
    // over.
    club.reset();
    Tick(*customer);
    EXPECT_TRUE(watch.expired());
    // A further update must cope with having no club.
    Tick(*customer);
}

TEST_F(CustomerStateTest, NoClubUpdateWhileWalkingOut)
{
    auto customer = Make();
    Want(*customer);
    customer->stateQueue = {Kite::AWAY2};
    auto club = std::make_shared<LettingGoClub>(*customer);
    // The test keeps its own reference this time, so that updates can still be read whatever the
    // customer does with the club.
    customer->SetClub(club);
    Tick(*customer);
    EXPECT_EQ(club->updates, 0);
}

} // namespace
} // namespace CustomerCoreTest
