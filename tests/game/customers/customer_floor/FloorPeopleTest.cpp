// The floor's customers among themselves and with the player: emptying the floor, clicks,
// the mood a newcomer spreads, twins, neighbours, a grabber's take-over and transformations.
#include "tests/game/customers/customer_floor/FloorFixture.h"
#include "tests/support/ScriptedCustomer.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CustomerAppear.h"
#include "game/app/ImageManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/Club.h"
#include "game/customers/Cookie.h"
#include "game/customers/CustomerState.h"
#include "game/customers/Drink.h"
#include "game/customers/UniqueCustomerData.h"
#include "game/customers/Zozu.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace CustomerFloorTest;
using Kite::AWAY1;
using Kite::AWAY2;
using Kite::IDLE;

// Emptying the floor works in two steps. The manager's own lists are cleared during the call,
// while the pictures stay in the draw list until the screen applies its queues. The pointers are
// gathered beforehand because mFloor and mBubbles no longer hold them afterwards.
TEST_F(FloorTest, EmptyingTheFloorLeavesTheSceneAtItsNextUpdate)
{
    Schedule(kLily);
    Schedule(kBruno);
    // A partner entry joins the customer scheduled before it, here Bruno. Three entries therefore
    // fill two floor places, and two updates are enough to bring them in.
    Schedule(kLily, 0, true);
    Tick(2);
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    std::vector<Dulcetta3HelperLib::ImageObject*> shown = {
        mManager->mFloor[0], mManager->mFloor[1], mManager->mFloor[1]->GetPartner(),
        mManager->mBubbles[0], mManager->mBubbles[1]};
    for (auto* object : shown)
        ASSERT_TRUE(Listed(object));

    // No screen is passed here, unlike in SetUp, yet the objects must still end up in the current
    // screen's queues, because ApplyQueues works on mScreen.
    mManager->RemoveAllCustomers(nullptr);
    EXPECT_TRUE(mManager->mFloor.empty());
    EXPECT_TRUE(mManager->mBubbles.empty());
    EXPECT_TRUE(mManager->mSchedule.empty());
    EXPECT_TRUE(mManager->mArrivalTimes.empty());
    EXPECT_EQ(mManager->mNextIndex, 0);
    // Still listed, and alive, until the scene applies its queues.
    for (auto* object : shown)
        EXPECT_TRUE(Listed(object));
    ApplyQueues();
    // DeletePendingObjects has run by now, so these pointers may name deleted objects. They serve
    // for a lookup by address and must not be dereferenced.
    for (auto* object : shown)
        EXPECT_FALSE(Listed(object));
    // One more update runs over the emptied floor, where a pointer left behind to a deleted
    // customer could still be followed.
    Tick();
}

// The heroine's queue names customers; emptying the floor deletes them, so the requests about
// them go too, and a request about the floor keeps its place.
TEST_F(FloorTest, EmptyingTheFloorDropsTheHeroinesRequestsAboutItsCustomers)
{
    Schedule(kLily);
    Tick();
    ASSERT_EQ(mManager->mFloor.size(), 1u);
    Kite::HeroineManager* heroine = Kite::HeroineManager::Instance();
    // Published as in the program; an earlier test's application teardown unpublished it.
    Kite::gHeroineManager = heroine;
    // This request names no customer, so it is the one that has to survive.
    auto walk = std::make_shared<Kite::TMMessage>();
    walk->type = Kite::kMessageTypeFloor;
    walk->destination = Kite::kMessageDestinationHeroine;
    heroine->actions = {
        Kite::MakeCustomerRequest(mManager->mFloor[0], Kite::kMessageActionMenu, 10), walk};
    // The current request is a copy of the queue's front, not a shared pointer to it. Cleaning the
    // queue alone would leave this copy pointing at the deleted customer, so both have to be
    // cleared.
    heroine->current = *heroine->actions.front();
    heroine->walking = true;

    mManager->RemoveAllCustomers(mScreen);
    ApplyQueues();
    Tick();
    ASSERT_EQ(heroine->actions.size(), 1u);
    // The shared pointers are compared, so the very same request must remain, not an equal copy.
    EXPECT_EQ(heroine->actions.front(), walk);
    EXPECT_EQ(heroine->current.customer, nullptr);
    EXPECT_FALSE(heroine->walking) << "the walk for the customer ended";
}

// While a scene is shown, bubbles wait in its queues to be deleted. On a screen that is no scene
// there are no such queues, and the manager's other path runs. The floor is emptied once before
// the switch, so that no customer of the game screen is left to the second call.
TEST_F(FloorTest, EmptyingTheFloorWithoutASceneDeletesTheBubblesAtOnce)
{
    Schedule(kLily);
    Tick();
    mManager->RemoveAllCustomers(mScreen);
    ApplyQueues();
    // The day's screen has gone: a bubble left over is deleted by the manager itself.
    SwitchTo(Kite::kScreenMap);
    ASSERT_EQ(dynamic_cast<Kite::Scene*>(mScreens->GetCurrentScreen()), nullptr);
    // The game screen is no longer the current one. With a null mScreen, Tick and ApplyQueues skip
    // their screen steps, and TearDown passes null to the manager.
    mScreen = nullptr;
    // The owner is declared before the bubble that refers to it and lives until the end of the
    // test, so it is still there when the bubble is deleted.
    TestSupport::ScriptedCustomer owner;
    mManager->mBubbles.push_back(new Kite::Bubble(&owner));
    mManager->RemoveAllCustomers(nullptr);
    EXPECT_TRUE(mManager->mBubbles.empty());
}

// The heroine's request queue is the evidence here: a click that reaches a customer or a bubble
// adds a request, and one that doesn't leaves the queue empty.
TEST_F(FloorTest, ACustomerTakesAClickOnlyWhileTheFloorRunsAndItsBubbleAlways)
{
    Schedule(kLily);
    Tick();
    ASSERT_EQ(mManager->mFloor.size(), 1u);
    Kite::Customer* lily = mManager->mFloor[0];
    std::deque<std::shared_ptr<Kite::TMMessage>>& requests =
        Kite::HeroineManager::Instance()->actions;
    // The clicks aim at the middle of the picture. Placement took half the width off the spot's x
    // and this adds it back, so x comes to 100 plus the picture's own offset. The check below
    // makes sure that nothing else lies on top at that point.
    const int x = static_cast<int>(lily->mX) + lily->GetWidth() / 2;
    const int y = static_cast<int>(lily->mY) + lily->GetHeight() / 2;
    ASSERT_EQ(mScreen->mDrawList.GetObjectAt(x, y), lily);

    mManager->mPaused = true;
    mManager->MouseDown(x, y, 0);
    EXPECT_TRUE(requests.empty()) << "paused: the customer gets nothing";
    mManager->mPaused = false;
    mManager->MouseDown(x, y, 0);
    EXPECT_FALSE(requests.empty());
    // The queue is emptied so that the next check sees only what its own click adds.
    Kite::HeroineManager::Instance()->ClearActions();
    mManager->MouseDown(799, 599, 0);
    EXPECT_TRUE(requests.empty()) << "nothing under the point";

    // The tutorial pauses the floor, and its clicks still reach the bubbles.
    Kite::Bubble* bubble = BubbleOf(lily);
    ASSERT_NE(bubble, nullptr);
    const int bx = static_cast<int>(bubble->mX) + bubble->GetWidth() / 2;
    const int by = static_cast<int>(bubble->mY) + bubble->GetHeight() / 2;
    ASSERT_EQ(mScreen->mDrawList.GetObjectAt(bx, by), bubble);
    // This is the same flag that kept the click from the customer above. The queue is still empty
    // from the last check, so any request now comes from the bubble.
    mManager->mPaused = true;
    mManager->MouseDown(bx, by, 0);
    EXPECT_FALSE(requests.empty());
}

// One customer enters per update, so Lily arrives alone in the first and Bruno finds her there in
// the second. The sound needs a listener already on the floor.
TEST_F(FloorTest, ACheerfulNewcomerCheersTheOthersWithASound)
{
    Schedule(kLily);
    Schedule(kBruno);
    Tick();
    EXPECT_FALSE(Sent("PLAY,SOUND_MAKEHAPPY")) << "nobody there to hear Lily";
    Tick();
    EXPECT_TRUE(Sent("PLAY,SOUND_MAKEHAPPY"));
}

// Two twins on the floor become one pair; the second belongs to the schedule, not to its
// leader, so emptying the floor deletes it once (the sanitizer build checks it).
TEST_F(FloorTest, TwinsPairUpAndAreDeletedOnce)
{
    // Template 2 is Lily's. Marking it turns both Lilys scheduled below into twins, while Bruno
    // stays single.
    mManager->mTemplates[2]->isDupe = true;
    Schedule(kLily);
    // Bruno enters between the twins, so the second has to find the first past another customer,
    // not just beside the newest one.
    Schedule(kBruno);
    Schedule(kLily);
    Tick(3);
    ASSERT_EQ(mManager->mSchedule.size(), 3u);
    Kite::Customer* first = mManager->mSchedule[0].get();
    Kite::Customer* second = mManager->mSchedule[2].get();
    EXPECT_TRUE(Sent("PLAY,SOUND_MONKEY_TWIN,ITER"));
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    EXPECT_EQ(first->GetPartner(), second);
    EXPECT_EQ(second->GetLeader(), first);
    EXPECT_EQ(BubbleOf(second), nullptr);
    // One bubble serves the pair and the other is Bruno's.
    EXPECT_EQ(mManager->mBubbles.size(), 2u);
    // Removing the leader has to take its twin off the scene as well, although the twin has a
    // schedule entry of its own.
    mManager->RemoveCustomer(first);
    ApplyQueues();
    EXPECT_FALSE(Listed(first));
    EXPECT_FALSE(Listed(second));
    mManager->RemoveAllCustomers(mScreen);
    ApplyQueues();
    Tick();
}

TEST_F(FloorTest, ANeighbourIsTheCustomerBesideThatIsStillThere)
{
    using namespace Kite;
    struct Case
    {
        // The states are given in floor order, one per customer, so their number is also the size
        // of the floor. The asking customer is named by its floor position too.
        const char* name;
        bool doubleQueue;
        std::vector<int> states;
        size_t asking;
        int expected; // floor position, -1 for none
    };
    // In a single queue position 0 asks 1, and a later one asks the one before, so 2 asks 1. If
    // the one before is GONE, the one after is taken. If it is still walking out, the search
    // doesn't skip past it to position 0. In a double queue the first choice is two positions
    // away, 0 to 2 and 3 to 1, and the one beside is the fallback.
    const Case cases[] = {
        {"the first asks the second", false, {IDLE, IDLE, IDLE}, 0, 1},
        {"the others ask the one before", false, {IDLE, IDLE, IDLE}, 2, 1},
        {"not past one leaving", false, {IDLE, AWAY1, IDLE}, 2, -1},
        {"after one gone", false, {GONE, IDLE, IDLE}, 1, 2},
        {"not one eating", false, {IDLE, EATCUSTOMER}, 0, -1},
        {"nobody beside", false, {IDLE}, 0, -1},
        {"across in a double queue", true, {IDLE, IDLE, IDLE}, 0, 2},
        {"across, behind", true, {IDLE, IDLE, IDLE, IDLE}, 3, 1},
        {"beside when the one across left", true, {IDLE, IDLE, AWAY2}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScreen->mDoubleQueue = c.doubleQueue;
        std::vector<std::unique_ptr<TestSupport::ScriptedCustomer>> floor;
        for (int state : c.states) {
            TestSupport::CustomerScript script;
            script.state = state;
            floor.push_back(std::make_unique<TestSupport::ScriptedCustomer>(script));
            // The floor list gets plain pointers, while the local vector owns the customers.
            mManager->mFloor.push_back(floor.back().get());
        }
        Customer* expected = c.expected < 0 ? nullptr : mManager->mFloor[c.expected];
        EXPECT_EQ(mManager->FindNeighbour(mManager->mFloor[c.asking]), expected);
        // The customers are destroyed at the end of this round, so the manager's list must let go
        // of them first, or the next case would start with dangling entries.
        mManager->mFloor.clear();
    }
    // The last case leaves the double queue switched on.
    mScreen->mDoubleQueue = false;
}

// Four customers cover the conditions one by one. The caller is left out although it still wants
// something, the served one because its order is complete, and the leaving one because of its
// state, so the second is the only one to change.
TEST_F(FloorTest, ATransformationRetypesTheOthersThatStillWantSomething)
{
    auto script = [](bool complete, int state) {
        TestSupport::CustomerScript s;
        s.orderComplete = complete;
        s.state = state;
        return s;
    };
    TestSupport::ScriptedCustomer caller(script(false, IDLE));
    TestSupport::ScriptedCustomer wanting(script(false, IDLE));
    TestSupport::ScriptedCustomer served(script(true, IDLE));
    TestSupport::ScriptedCustomer leaving(script(false, AWAY1));
    for (TestSupport::ScriptedCustomer* c : {&caller, &wanting, &served, &leaving})
        mManager->mFloor.push_back(c);
    const std::string before = wanting.GetTemplate().name;

    // An id without a type must leave the floor as it is. This call comes first, while the old
    // name can still be compared.
    mManager->TransformCustomers(&caller, 99);
    EXPECT_EQ(wanting.GetTemplate().name, before) << "no type has the id";
    mManager->TransformCustomers(&caller, kBrunoId);
    EXPECT_EQ(wanting.GetTemplate().name, "Bruno");
    EXPECT_NE(caller.GetTemplate().name, "Bruno");
    EXPECT_NE(served.GetTemplate().name, "Bruno");
    EXPECT_NE(leaving.GetTemplate().name, "Bruno");
    // The customers are locals and are gone before TearDown empties the floor, so the list must
    // not keep them.
    mManager->mFloor.clear();
}

TEST_F(FloorTest, AGrabberTakesOverTheServedNeighboursPlaceInTheTimeItsDayGivesIt)
{
    // Gus as the lagoon's day brings him, with the take-over time of his entry: his arrival
    // starts his behaviour afresh, and the take-over still lasts that time, not the default.
    const std::string path =
        std::string(DULCETTA3_BUILT_DATA_ROOT) + "/Resources/Levels/Career/LemonLagoon/Day2.xml";
    // The entry found below is an iterator into this day's arrivals, so the day has to stay alive
    // as long as the entry is used.
    const std::unique_ptr<Kite::SubLevel> day = mLevels->ReadSubLevelFile(path.c_str());
    ASSERT_NE(day, nullptr);
    const auto entry = std::find_if(day->arrivals.begin(), day->arrivals.end(),
                                    [](const auto& a) { return a->GetName() == "!Customer_Gus"; });
    ASSERT_NE(entry, day->arrivals.end());
    const float takeOver = (*entry)->GetExecuteTime1();
    // The last two arguments are the customer's two behaviour times. Lily gets fixed ones, while
    // Gus gets those of his entry in the day.
    mManager->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, kLily, 0, 0, 0, false, true,
                               0, 4.0f, 4.0f);
    mManager->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, (*entry)->GetName(), 0, 0, 0,
                               false, true, 0, takeOver, (*entry)->GetExecuteTime2());
    Tick(3);
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    Kite::Customer* lily = mManager->mFloor[0];
    Kite::Customer* gus = mManager->mFloor[1];
    ASSERT_EQ(gus->GetName(), "Gus");
    // The two orders differ, so the drink 0 offered below can serve Lily and not Gus.
    lily->SetOrderDrink(new Kite::Drink(0));
    gus->SetOrderDrink(new Kite::Drink(1));
    lily->ForceMenu();
    gus->ForceMenu();
    // The wait is bounded, so a customer stuck in this state fails the checks below instead of
    // hanging the run. At 0.01 s an update, 500 updates are 5 s.
    for (int n = 0; n < 500 && lily->GetState() == Kite::MENU; ++n)
        Tick();
    Kite::Drink drink(0);
    ASSERT_TRUE(lily->TakeTreat(&drink));
    // The place can be taken over only once its owner is served and on her way out, so the timing
    // of Gus starts after this loop.
    for (int n = 0; n < 500 && !lily->IsWalkingOut(); ++n)
        Tick();
    ASSERT_TRUE(lily->IsWalkingOut());
    // Three hearts are below full patience, so the rise to five at the end can be seen.
    gus->SetHearts(3);
    // Lily's money lies on the counter while Gus reaches over for her place.
    bool reached = false;
    // An update advances the clock by 0.01 s, so the time in seconds times 100 gives the updates,
    // with ten to spare. A time of 4 s would allow 410 updates, and a take-over that lasts longer
    // fails the checks.
    const int updates = static_cast<int>(takeOver * 100.0f) + 10;
    for (int n = 0; n < updates; ++n) {
        Tick();
        // Reaching is a passing state that may be over before the loop ends, so it is noted as it
        // happens. Either direction counts.
        reached = reached || gus->GetState() == Kite::STEALINGLEFT ||
                  gus->GetState() == Kite::STEALINGRIGHT;
    }
    EXPECT_TRUE(reached) << "Gus never reached for the place in " << takeOver << " s";
    EXPECT_EQ(gus->GetHearts(), 5) << "the take-over brings him back to full patience";
    EXPECT_EQ(std::count(mManager->mFloor.begin(), mManager->mFloor.end(), lily), 0)
        << "the place he took over is his";
}

// The asking customer doesn't count itself. For the first, the only other one is in AWAY2, so the
// answer is true. For the second, the other one is still staying, so its own leaving doesn't help.
TEST_F(FloorTest, OthersAreLeavingOnlyWhenEveryOtherWalksOut)
{
    TestSupport::CustomerScript away;
    away.state = AWAY2;
    TestSupport::ScriptedCustomer asking;
    TestSupport::ScriptedCustomer other(away);
    mManager->mFloor = {&asking, &other};
    EXPECT_TRUE(mManager->OthersAreLeaving(&asking));
    EXPECT_FALSE(mManager->OthersAreLeaving(&other));
    mManager->mFloor.clear();
}

// The treat is offered in floor order. The first refuses it, the second takes it, and the third
// must not even be asked.
TEST_F(FloorTest, AnOfferedTreatGoesToTheFirstThatTakesIt)
{
    TestSupport::CustomerScript refusing;
    refusing.takesTreat = false;
    TestSupport::CustomerScript taking;
    taking.hearts = 4;
    // Held by a special behaviour is not impatience.
    taking.specialStatus = true;
    TestSupport::ScriptedCustomer first(refusing);
    TestSupport::ScriptedCustomer second(taking);
    TestSupport::ScriptedCustomer third;
    second.SetXY(200, 100);
    mManager->mFloor = {&first, &second, &third};
    Kite::Cookie cookie(0);
    int hearts = 0;
    Kite::Point centre;
    // It starts as true, so a false afterwards shows that the call really wrote the result.
    bool heartLost = true;
    EXPECT_TRUE(mManager->OfferTreat(&cookie, &hearts, &centre, &heartLost));
    EXPECT_EQ(hearts, 4);
    // The centre is that of the customer who took the treat, and its position was set away from
    // the origin so that a centre left unset would be noticed.
    EXPECT_EQ(centre, Kite::Point(200 + second.GetWidth() / 2, 100 + second.GetHeight() / 2));
    EXPECT_FALSE(heartLost);
    EXPECT_TRUE(third.CallsOf("TakeTreat").empty());
    // With nobody to take the treat the answer is false. The result pointers are left out, as a
    // caller may do.
    mManager->mFloor = {&first};
    EXPECT_FALSE(mManager->OfferTreat(&cookie));
    mManager->mFloor.clear();
}

// One order for two customers leaves the second without any, and three orders for two customers
// drop the third. Neither mismatch is an error.
TEST_F(FloorTest, ScheduledOrdersAreCopiesUpToTheShorterList)
{
    Schedule(kLily);
    Schedule(kBruno);
    // The description is a local, while the scheduled customers live on into TearDown. That is why
    // they need copies and not this address.
    Kite::ZozuDescriptor description(Kite::ZozuIdList{7});
    mManager->SetScheduledOrders({&description});
    ASSERT_TRUE(mManager->mSchedule[0]->HasOrderDescriptor1());
    EXPECT_NE(mManager->mSchedule[0]->GetOrderDescriptor1(), &description);
    EXPECT_FALSE(mManager->mSchedule[1]->HasOrderDescriptor1());
    mManager->SetScheduledOrders({&description, &description, &description});
    EXPECT_TRUE(mManager->mSchedule[1]->HasOrderDescriptor1());
}

// A scripted customer whose club can be looked at.
struct ClubbedCustomer : TestSupport::ScriptedCustomer
{
    // The result is null both when no club is attached and when the object held is not a Club.
    Kite::Club* ClubShown() { return dynamic_cast<Kite::Club*>(club.get()); }
};

TEST_F(FloorTest, TheClubUpgradeSwingsAClubOverEveryCustomerAndPartner)
{
    ClubbedCustomer leader;
    auto* partner = new ClubbedCustomer;
    leader.SetPartner(partner);
    // The two stand apart, so a club placed by the leader's position for both would be noticed:
    // the leader's belongs at (150, 200) and the partner's at (190, 210).
    leader.SetXY(120, 300);
    partner->SetXY(160, 310);
    // The partner is not on the floor list itself and has to be reached through its leader.
    mManager->mFloor = {&leader};
    mManager->AttachClubAnimations();
    for (ClubbedCustomer* customer : {&leader, partner}) {
        Kite::Club* club = customer->ClubShown();
        ASSERT_NE(club, nullptr);
        EXPECT_EQ(club->mX, static_cast<int>(customer->mX) + 30);
        EXPECT_EQ(club->mY, static_cast<int>(customer->mY) - 100);
        EXPECT_TRUE(club->mPlaying);
        EXPECT_EQ(club->mImage, Kite::ImageManager::Instance()->GetImage("CLUB_ANIMATION"));
    }
    mManager->mFloor.clear();
}

// No update runs here, so the menus must be read while the customers are still waiting in the
// schedule.
TEST_F(FloorTest, ScheduledCustomersArePreparedWithTheirMenuRead)
{
    Schedule(kLily);
    Schedule(kBruno);
    mManager->PrepareScheduledCustomers();
    for (const auto& customer : mManager->mSchedule)
        EXPECT_FALSE(customer->IsMenuPending());
}

// The serving game waits for an empty shop: a customer prepared for it and served leaves
// the floor without anybody collecting the money.
TEST_F(FloorTest, AServedMiniGameCustomerLeavesTheFloor)
{
    Schedule(kLily);
    // Ids and kinds are read in pairs from the bottom up: 0 of kind 0, 1 of kind 1, 1 of kind 0, 0
    // of kind 1. The cake built below matches them: layer 0, frosting 1, layer 1, frosting 0.
    const Kite::ZozuIdList ids = {0, 1, 1, 0};
    const Kite::ZozuIdList kinds = {0, 1, 0, 1};
    Kite::ZozuDescriptor order(0, ids, kinds);
    mManager->SetScheduledOrders({&order});
    // The order has to be set before the customers are prepared with it.
    mManager->PrepareScheduledCustomers();
    for (int update = 0; update < 3000 && mManager->mFloor.empty(); ++update)
        Tick();
    ASSERT_EQ(mManager->mFloor.size(), 1u);
    Kite::Zozu cake(0, 0, 0);
    cake.AddFrosting(1);
    Kite::Zozu top(1, 0, 0);
    top.AddFrosting(0);
    // The upper layer is stacked onto the lower one, so it is the lower one that is offered as the
    // whole cake.
    ASSERT_TRUE(top.StackOnto(cake, false));
    ASSERT_TRUE(mManager->OfferTreat(&cake)) << "the customer did not take her order";
    // Nothing is clicked in this loop, so the customer has to leave through updates alone.
    for (int update = 0; update < 3000 && !mManager->mFloor.empty(); ++update)
        Tick();
    EXPECT_TRUE(mManager->mFloor.empty()) << "the served customer stayed on the floor";
}

} // namespace
