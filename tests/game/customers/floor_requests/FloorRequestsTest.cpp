#include "game/app/LevelManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/FloorMachine.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::HeroineManager;
using Kite::MessageRouter;
using Kite::TMMessage;

// Stand-ins for the machines and customers a request names: their addresses are compared,
// never followed. A request names its machine as the floor's machine interface, so the stand-in
// is one already: no conversion looks at what it points to.
alignas(8) char gTargets[4 * 8];
// Slots are 8 bytes apart and there are four, so `n` must be 0 to 3. Equal numbers give equal
// addresses, which is how two requests come to name the same machine.
Kite::FloorMachine* Machine(int n)
{
    return reinterpret_cast<Kite::FloorMachine*>(&gTargets[n * 8]);
}
// Uses the same slots as Machine, so a guest and a machine of one number share an address. They
// are told apart by the message field that holds them.
Kite::Customer* Guest(int n)
{
    return reinterpret_cast<Kite::Customer*>(&gTargets[n * 8]);
}

// `place` goes into the message's index, which would be -1 by default. Two requests that differ
// only in it still name the same machine and action.
std::shared_ptr<TMMessage> MachineRequest(int machine, int action, int place = 0)
{
    auto message = std::make_shared<TMMessage>();
    message->equipment = Machine(machine);
    message->type = Kite::kMessageTypeEquipment;
    message->destination = Kite::kMessageDestinationHeroine;
    message->action = action;
    message->index = place;
    return message;
}

std::shared_ptr<TMMessage> CustomerRequest(int customer, int action)
{
    auto message = std::make_shared<TMMessage>();
    message->customer = Guest(customer);
    message->type = Kite::kMessageTypeCustomer;
    message->destination = Kite::kMessageDestinationHeroine;
    message->action = action;
    return message;
}

// Only x is set, which is enough to tell several walks apart. Both target pointers stay null.
std::shared_ptr<TMMessage> FloorRequest(int x)
{
    auto message = std::make_shared<TMMessage>();
    message->x = x;
    message->type = Kite::kMessageTypeFloor;
    message->destination = Kite::kMessageDestinationHeroine;
    message->action = Kite::kMessageActionWalk;
    return message;
}

// The router ready and the heroine's queue empty, in the career.
class FloorRequests : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        // Clearing the actions leaves the current target as it was, so that is replaced by hand.
        // Otherwise a target from one test would still be there in the next.
        mHeroine->ClearActions();
        mHeroine->current = TMMessage();
        mRouter->ready = true;
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    }

    HeroineManager* mHeroine = HeroineManager::Instance();
    MessageRouter* mRouter = MessageRouter::Instance();
};

TEST_F(FloorRequests, AFloorMouseUpWalksToThePoint)
{
    const TMMessage defaults;
    // Compared with plain numbers rather than the named constants, so that a change to the
    // constants' values fails here too.
    EXPECT_EQ(defaults.type, 4);
    EXPECT_EQ(defaults.destination, 4);
    EXPECT_EQ(defaults.action, 9);
    EXPECT_EQ(defaults.index, -1);
    EXPECT_EQ(defaults.customer, nullptr);
    EXPECT_EQ(defaults.equipment, nullptr);

    mRouter->PostMouseUp(120, 345);
    ASSERT_EQ(mHeroine->actions.size(), 1u);
    const TMMessage& walk = *mHeroine->actions.front();
    EXPECT_EQ(walk.type, 3);
    EXPECT_EQ(walk.action, 0);
    EXPECT_EQ(walk.destination, 2);
    EXPECT_EQ(walk.index, -1);
    // A walk to a point carries coordinates only: no node list, no machine and no customer.
    EXPECT_TRUE(walk.nodeIds.empty());
    EXPECT_EQ(walk.x, 120);
    EXPECT_EQ(walk.y, 345);
    EXPECT_EQ(walk.customer, nullptr);
    EXPECT_EQ(walk.equipment, nullptr);
    // A walk started by the mouse-up itself leaves the router ready, so a second click on the
    // floor would walk as well.
    EXPECT_TRUE(mRouter->ready);
}

TEST_F(FloorRequests, TheMouseUpOfAPostedClickDoesNotWalk)
{
    // A machine's click through the equipment manager, on mouse-down.
    Kite::EquipmentManager::Instance()->SendMessage(MachineRequest(0, Kite::kMessageActionClick));
    // The click was sent on mouse-down, so the mouse-up still to come belongs to it. The cleared
    // flag makes the router swallow that one; without it the heroine would also walk to the spot
    // where the machine was clicked.
    EXPECT_FALSE(mRouter->ready);
    mRouter->PostMouseUp(10, 20);
    EXPECT_TRUE(mRouter->ready);
    ASSERT_EQ(mHeroine->actions.size(), 1u);
    EXPECT_EQ(mHeroine->actions.front()->type, Kite::kMessageTypeEquipment);
    // The next click on the floor walks again.
    mRouter->PostMouseUp(30, 40);
    ASSERT_EQ(mHeroine->actions.size(), 2u);
    EXPECT_EQ(mHeroine->actions.back()->x, 30);

    // A customer's request, posted through the customer manager, swallows the next one too.
    Kite::CustomerManager::Instance()->SendMessage(CustomerRequest(1, Kite::kMessageActionMenu));
    // Both managers pass their messages through the one router, so either of them clears the same
    // flag.
    EXPECT_FALSE(mRouter->ready);
    mRouter->PostMouseUp(50, 60);
    // The machine's click, one floor walk and the customer's request. The mouse-up at 50, 60 added
    // nothing.
    EXPECT_EQ(mHeroine->actions.size(), 3u);
    EXPECT_TRUE(mRouter->ready);
}

TEST_F(FloorRequests, OnlyTheHeroineReceivesMessages)
{
    for (const int destination :
         {Kite::kMessageDestinationCustomers, Kite::kMessageDestinationEquipment,
          Kite::kMessageDestinationNone}) {
        SCOPED_TRACE(destination);
        // The pass before leaves the flag cleared, so it is set again here. Otherwise the check
        // below would hold without any dispatch.
        mRouter->ready = true;
        auto message = MachineRequest(0, Kite::kMessageActionClick);
        message->destination = destination;
        // The same message goes in by all three ways, directly and through each manager, and none
        // may reach the heroine's queue.
        mRouter->Dispatch(message);
        Kite::EquipmentManager::Instance()->SendMessage(message);
        Kite::CustomerManager::Instance()->SendMessage(message);
        EXPECT_TRUE(mHeroine->actions.empty());
        // Dropped, yet a dispatch all the same: the next floor mouse-up is swallowed.
        EXPECT_FALSE(mRouter->ready);
        // The router and the queue hold it no longer.
        EXPECT_EQ(message.use_count(), 1);
    }
}

TEST_F(FloorRequests, APostedRequestKeepsItsOwnNodeList)
{
    // The message gets its own copy of the list, so the 9 added later to the machine's nodes must
    // not turn up in the queued request.
    std::vector<int> machineNodes{3, 4};
    auto message = MachineRequest(0, Kite::kMessageActionClick);
    message->nodeIds = machineNodes;
    Kite::EquipmentManager::Instance()->SendMessage(message);
    machineNodes.push_back(9);
    ASSERT_EQ(mHeroine->actions.size(), 1u);
    // The queue holds the posted record itself.
    EXPECT_EQ(mHeroine->actions.front(), message);
    EXPECT_EQ(mHeroine->actions.front()->nodeIds, (std::vector<int>{3, 4}));

    // The current target is a copy of its own.
    mHeroine->current = *message;
    // The queue shares this record, so a change made here reaches the queued request. The current
    // target was copied by value and has to keep its nodes 3 and 4 and its click action.
    message->nodeIds.push_back(5);
    message->action = Kite::kMessageActionSwap;
    EXPECT_EQ(mHeroine->current.nodeIds, (std::vector<int>{3, 4}));
    EXPECT_EQ(mHeroine->current.action, Kite::kMessageActionClick);
    EXPECT_EQ(mHeroine->current.equipment, Machine(0));
}

// One request of a queueing case: its label, what it concerns, its action and, for the
// tutorial, the game mode it is queued in.
struct Queued
{
    // Names the request in the expected order. Two requests may have the same target and action,
    // so nothing else would show which of them stayed.
    std::string label;
    std::shared_ptr<TMMessage> message;
    bool tutorial = false;
};

struct QueueCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Queued> requests;
    // The queue afterwards: labels and actions, front first.
    std::vector<std::string> labels;
    // Runs parallel to the labels, and is checked separately because queueing can change an
    // action.
    std::vector<int> actions;
};

class QueueAction : public FloorRequests, public ::testing::WithParamInterface<QueueCase>
{
};

TEST_P(QueueAction, QueuesInTheHeroinesOrder)
{
    // Holds on to every record handed over, including those the queue drops, so no address is used
    // again while records are matched by pointer.
    std::vector<std::pair<std::shared_ptr<TMMessage>, std::string>> labelled;
    for (const Queued& request : GetParam().requests) {
        // Set anew for each request before it is queued, so one case can mix career and tutorial
        // requests.
        Kite::LevelManager::Instance()->mGameMode =
            request.tutorial ? Kite::kGameModeTutorial : Kite::kGameModeCareer;
        // A fresh record each run: queueing may change its action.
        auto message = std::make_shared<TMMessage>(*request.message);
        labelled.emplace_back(message, request.label);
        mHeroine->QueueAction(message);
    }
    std::vector<std::string> labels;
    std::vector<int> actions;
    for (const auto& queued : mHeroine->actions) {
        // Matched by identity, not by content. A queued record that is none of these would add an
        // action but no label, and the label check would fail.
        for (const auto& [message, label] : labelled)
            if (message == queued)
                labels.push_back(label);
        actions.push_back(queued->action);
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(actions, GetParam().actions);
}

constexpr int kClick = Kite::kMessageActionClick;
constexpr int kSwap = Kite::kMessageActionSwap;
constexpr int kStart = Kite::kMessageActionStartWork;
constexpr int kWalk = Kite::kMessageActionWalk;
constexpr int kMenu = Kite::kMessageActionMenu;

// A request replaces a queued one only if machine and action both match, and takes over its place:
// f, a, c followed by b on a's machine gives f, b, c. A click and a swap on one machine both stay.
// Floor walks are thinned out only when a machine or customer request arrives, and then the last
// of those at the front is kept: f1, f2, f3, m becomes f3, m.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueAction,
    ::testing::Values(
        QueueCase{"TwoLeftClicksOnOneMachineAtTheFront",
                  {{"a", MachineRequest(0, kClick, 0)}, {"b", MachineRequest(0, kClick, 1)}},
                  {"b"},
                  {kClick}},
        QueueCase{"TwoLeftClicksOnOneMachineKeepTheirPlace",
                  {{"f", FloorRequest(1)},
                   {"a", MachineRequest(0, kClick)},
                   {"c", CustomerRequest(1, kMenu)},
                   {"b", MachineRequest(0, kClick)}},
                  {"f", "b", "c"},
                  {kWalk, kClick, kMenu}},
        QueueCase{"TwoActionsOnOneMachine",
                  {{"a", MachineRequest(0, kClick)},
                   {"b", MachineRequest(0, kSwap)},
                   {"c", MachineRequest(1, kClick)}},
                  {"a", "b", "c"},
                  {kClick, kSwap, kClick}},
        QueueCase{"AtMostOneFloorWalkBeforeAMachine",
                  {{"f1", FloorRequest(1)},
                   {"f2", FloorRequest(2)},
                   {"f3", FloorRequest(3)},
                   {"m", MachineRequest(0, kStart)}},
                  {"f3", "m"},
                  {kWalk, kStart}},
        QueueCase{
            "AtMostOneFloorWalkBeforeACustomer",
            {{"f1", FloorRequest(1)}, {"f2", FloorRequest(2)}, {"c", CustomerRequest(0, kMenu)}},
            {"f2", "c"},
            {kWalk, kMenu}},
        QueueCase{"FloorWalksAloneStayQueued",
                  {{"f1", FloorRequest(1)}, {"f2", FloorRequest(2)}, {"f3", FloorRequest(3)}},
                  {"f1", "f2", "f3"},
                  {kWalk, kWalk, kWalk}},
        // Only the walks at the front collapse.
        QueueCase{"WalksBehindAnotherRequestStay",
                  {{"m", MachineRequest(0, kClick)},
                   {"f1", FloorRequest(1)},
                   {"f2", FloorRequest(2)},
                   {"c", CustomerRequest(0, kMenu)}},
                  {"m", "f1", "f2", "c"},
                  {kClick, kWalk, kWalk, kMenu}},
        QueueCase{"ATutorialRightClickIsALeftClick",
                  {{"r", MachineRequest(0, kSwap), true}},
                  {"r"},
                  {kClick}},
        // A replacing request is placed as it is.
        QueueCase{"AReplacingRightClickKeepsItsAction",
                  {{"a", MachineRequest(0, kSwap)}, {"b", MachineRequest(0, kSwap), true}},
                  {"b"},
                  {kSwap}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST_F(FloorRequests, BothResetsEmptyTheQueueAndKeepTheCurrentTarget)
{
    // Both calls must leave the same state, so one set of checks serves them. Everything is set up
    // again in each pass, because the first reset has already emptied the queue and cleared the
    // flags.
    for (const bool screenSwitch : {false, true}) {
        SCOPED_TRACE(screenSwitch ? "ResetActions" : "ClearActions");
        mHeroine->QueueAction(MachineRequest(2, kStart));
        mHeroine->QueueAction(FloorRequest(1));
        mHeroine->arrived = true;
        mHeroine->walking = true;
        // Set directly, since queueing a request is not relied on to make it the current one. It
        // is a copy, so it outlives the temporary message.
        mHeroine->current = *MachineRequest(2, kStart);
        if (screenSwitch)
            mHeroine->ResetActions();
        else
            mHeroine->ClearActions();
        EXPECT_TRUE(mHeroine->actions.empty());
        EXPECT_FALSE(mHeroine->arrived);
        EXPECT_FALSE(mHeroine->walking);
        EXPECT_EQ(mHeroine->current.equipment, Machine(2));
        EXPECT_EQ(mHeroine->current.action, kStart);
    }
}

} // namespace
