// The heroine manager's walks: when an arrival is performed, which requests the clicks leave
// in the queue, and the requests that cannot be walked to.
#include "tests/game/customers/heroine_manager/HeroineManagerFixture.h"

#include "game/app/LevelManager.h"
#include "game/customers/Cookie.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/TV.h"
#include "game/shopfloor/WorkSpot.h"

namespace HeroineManagerTest {
namespace {

using HeroineWalkQueueTest = HeroineManagerTest;

TEST_F(HeroineWalkQueueTest, AnArrivalIsPerformedInTheUpdateHerWalkEnds)
{
    auto display = MakeDisplayCase(460, 150);
    display->SetNodeIds({2});
    ASSERT_TRUE(display->PutTreat(Frosted(), 1));
    Queue(*display, Kite::kMessageActionClick, 1);

    manager->Update(kDesign);
    EXPECT_TRUE(manager->walking);
    EXPECT_EQ(manager->current.equipment, display.get()) << "the target she heads for";
    const int arrival = ArrivalUpdate(2);
    for (int update = 1; update < arrival; ++update)
        Tick();
    EXPECT_EQ(manager->actions.size(), 1u);
    EXPECT_EQ(she.heldTreat, nullptr);
    EXPECT_TRUE(she.mArrived) << "her last step is taken; she reports it next update";
    Tick();
    EXPECT_TRUE(manager->actions.empty());
    EXPECT_FALSE(manager->walking);
    EXPECT_FALSE(manager->arrived);
    EXPECT_NE(she.heldTreat, nullptr) << "picked up on the update her walk ended";
    EXPECT_EQ(she.GetCurrentNode(), 2);
    EXPECT_EQ(display->GetPlaceContent(1), nullptr);
}

TEST_F(HeroineWalkQueueTest, AMachineAtHerNodeIsServedOnTheNextUpdate)
{
    // Its nodes from its work spot on the game screen.
    auto display = MakeDisplayCase(60, 150);
    display->bindPoint = 1;
    mScreen->mWorkSpots.assign(2, Kite::WorkSpot());
    mScreen->mWorkSpots[1].nearest = {0};
    ASSERT_TRUE(display->PutTreat(Frosted(), 0));
    Queue(*display, Kite::kMessageActionClick, 0);

    Tick();
    EXPECT_TRUE(manager->arrived);
    EXPECT_FALSE(manager->walking);
    EXPECT_EQ(manager->actions.size(), 1u) << "not performed yet";
    EXPECT_EQ(she.heldTreat, nullptr);
    Tick();
    EXPECT_TRUE(manager->actions.empty());
    EXPECT_NE(she.heldTreat, nullptr);
}

TEST_F(HeroineWalkQueueTest, TwoClicksOnOnePlaceArePerformedOnce)
{
    auto display = MakeDisplayCase(260, 150);
    display->SetNodeIds({1});
    ASSERT_TRUE(display->PutTreat(Frosted(kRound), 0));
    ASSERT_TRUE(display->PutTreat(Frosted(kSquare), 1));
    // Both left clicks on the top shelf, the second before she gets there.
    for (int click = 0; click < 2; ++click) {
        Kite::MessageRouter::Instance()->ready = true;
        display->OnMouseDown(305, 165, 0);
    }
    ASSERT_EQ(manager->actions.size(), 1u);
    RunQueue();
    ASSERT_NE(she.GetHeldZozu(), nullptr);
    EXPECT_EQ(display->GetPlaceContent(0), nullptr) << "taken by the one request";
    EXPECT_NE(display->GetPlaceContent(1), nullptr);
}

TEST_F(HeroineWalkQueueTest, FloorClicksBeforeAMachineLeaveOneWalkAheadOfIt)
{
    auto display = MakeDisplayCase(260, 150);
    display->SetNodeIds({1});
    ASSERT_TRUE(display->PutTreat(Frosted(), 0));
    Kite::MessageRouter* router = Kite::MessageRouter::Instance();
    for (int x : {300, 100, 500}) {
        router->ready = true;
        router->PostMouseUp(x, 300);
    }
    // The walk for the first floor click has started; the two after it wait.
    Tick();
    ASSERT_TRUE(manager->walking);
    ASSERT_EQ(manager->actions.size(), 3u);
    Queue(*display, Kite::kMessageActionClick, 0);
    ASSERT_EQ(manager->actions.size(), 2u);
    EXPECT_EQ(manager->actions[0]->type, Kite::kMessageTypeFloor);
    EXPECT_EQ(manager->actions[0]->x, 500) << "the last floor click";
    EXPECT_EQ(manager->actions[1]->type, Kite::kMessageTypeEquipment);

    // The walk under way ends the floor request left at the front, and the machine's follows.
    bool reachedNode2 = false;
    for (int ticks = 0; !manager->actions.empty() || manager->walking; ++ticks) {
        ASSERT_LT(ticks, 3000) << "the queue never emptied";
        Tick();
        reachedNode2 |= she.GetCurrentNode() == 2;
    }
    EXPECT_FALSE(reachedNode2) << "the last floor click is never walked to";
    EXPECT_NE(she.heldTreat, nullptr);
    EXPECT_EQ(she.GetCurrentNode(), 1);
}

TEST_F(HeroineWalkQueueTest, InTheTutorialARightClickIsALeftClick)
{
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "career");
        Kite::LevelManager::Instance()->mGameMode =
            tutorial ? Kite::kGameModeTutorial : Kite::kGameModeCareer;
        auto display = MakeDisplayCase(60, 150);
        display->SetNodeIds({0});
        ASSERT_TRUE(display->PutTreat(Frosted(kRound, kCream), 0));
        Hold(Frosted(kSquare, kMint));
        Kite::MessageRouter::Instance()->ready = true;
        display->OnMouseDown(105, 165, 1);
        ASSERT_EQ(manager->actions.size(), 1u);
        RunQueue();
        // A left click stacks her cake onto the shelf's; a right click swaps the two.
        ASSERT_NE(CakeIn(*display), nullptr);
        EXPECT_EQ(CakeIn(*display)->CountLayers(), tutorial ? 2 : 1);
        EXPECT_EQ(she.heldTreat == nullptr, tutorial);
        she.DeleteHeldTreat();
    }
}

TEST_F(HeroineWalkQueueTest, RequestsThatCannotBeWalkedToAreDropped)
{
    auto tv = std::make_unique<Kite::TV>(0, 0);
    tv->SetNodeIds({2});
    auto display = MakeDisplayCase(60, 150);
    display->SetNodeIds({7}); // no such node
    Kite::TMMessage noMachine;
    noMachine.type = Kite::kMessageTypeEquipment;
    noMachine.action = Kite::kMessageActionClick;
    for (auto message : {MachineRequest(*tv, Kite::kMessageActionStartWork, 1),
                         MachineRequest(*display, Kite::kMessageActionClick, 0),
                         std::make_shared<Kite::TMMessage>(noMachine)}) {
        manager->QueueAction(message);
        Tick();
        EXPECT_TRUE(manager->actions.empty());
        EXPECT_FALSE(manager->walking);
        EXPECT_FALSE(manager->arrived);
    }
    // A floor point at her own node starts no walk either.
    Kite::MessageRouter::Instance()->ready = true;
    Kite::MessageRouter::Instance()->PostMouseUp(110, 290);
    Tick();
    EXPECT_TRUE(manager->actions.empty());
}

TEST_F(HeroineWalkQueueTest, ACustomerIsServedAtItsNodesElseWhereItStands)
{
    Kite::Cookie* cookie = new Kite::Cookie(0);
    Hold(cookie);
    // At a node of the customer's she is there already; else she walks to the nearest.
    auto& here = Customer({2, 0});
    Queue(here, Kite::kMessageActionMenu);
    Tick();
    EXPECT_TRUE(manager->arrived);
    Tick();
    EXPECT_EQ(here.calls, std::vector<std::string>{"TakeTreat 4"});

    auto& away = Customer({1, 2});
    Queue(away, Kite::kMessageActionMenu);
    Tick();
    EXPECT_TRUE(manager->walking);
    EXPECT_EQ(manager->current.customer, &away);
    RunQueue();
    EXPECT_EQ(away.calls, std::vector<std::string>{"GiveMenu"});
    EXPECT_EQ(she.GetCurrentNode(), 1);

    // Without nodes: towards the middle of the customer's opaque pixels (a customer without
    // a picture has them at its position).
    auto& nodeless = Customer({});
    nodeless.SetPosition(495, 305, false);
    Queue(nodeless, Kite::kMessageActionMenu);
    Tick();
    EXPECT_TRUE(manager->walking);
    RunQueue();
    EXPECT_EQ(she.GetCurrentNode(), 2);
    EXPECT_EQ(nodeless.calls, std::vector<std::string>{"GiveMenu"});
}

} // namespace
} // namespace HeroineManagerTest
