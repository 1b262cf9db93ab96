#pragma once

#include <memory>
#include <vector>

namespace Kite {

class Customer;
class FloorMachine;

// What a shop-floor request concerns.
using MessageType = int;
constexpr MessageType kMessageTypeCustomer = 0;
constexpr MessageType kMessageTypeEquipment = 1;
constexpr MessageType kMessageTypeFloor = 3;
constexpr MessageType kMessageTypeNone = 4;

// Who receives a request. Every sender addresses the heroine manager.
using MessageDestination = int;
constexpr MessageDestination kMessageDestinationCustomers = 0;
constexpr MessageDestination kMessageDestinationEquipment = 1;
constexpr MessageDestination kMessageDestinationHeroine = 2;
constexpr MessageDestination kMessageDestinationNone = 4;

// What the heroine is asked to do, and with what.
using MessageAction = int;
// Walk to a point of the floor.
constexpr MessageAction kMessageActionWalk = 0;
// Pick up, put down or stack at a machine's place; serve a customer the carried item.
constexpr MessageAction kMessageActionClick = 1;
// Hand the carried item over: into the trash, to the phone.
constexpr MessageAction kMessageActionHandOver = 2;
// Start a machine's work.
constexpr MessageAction kMessageActionStartWork = 3;
// Swap the carried item with a machine's, and the same followed by the machine's start.
constexpr MessageAction kMessageActionSwap = 4;
constexpr MessageAction kMessageActionSwapAndStart = 5;
// Offer a customer a cookie, else hand over the menu.
constexpr MessageAction kMessageActionMenu = 6;
constexpr MessageAction kMessageActionTakeMoney = 7;
// A customer left angry; `index` is the money lost.
constexpr MessageAction kMessageActionMoneyLost = 8;
constexpr MessageAction kMessageActionNone = 9;

// One request of the shop floor for the heroine: whom it concerns (a customer, a machine or a
// point of the floor), who receives it and what is to be done. The customer and the machine
// are not owned; they are compared, never followed, by whoever only carries the request.
struct TMMessage
{
    Customer* customer = nullptr;
    FloorMachine* equipment = nullptr;
    // The floor point, in design-space pixels.
    int x = 0;
    int y = 0;
    MessageType type = kMessageTypeNone;
    MessageDestination destination = kMessageDestinationNone;
    MessageAction action = kMessageActionNone;
    // The action's argument: a treat place, a button value, the money lost.
    int index = -1;
    // The path nodes at which the heroine may stand to act on the machine; empty: the
    // machine's work spot decides.
    std::vector<int> nodeIds;
};

// A customer's request for the heroine: from the customer, about it, for the heroine manager.
inline std::shared_ptr<TMMessage> MakeCustomerRequest(Customer* customer, MessageAction action,
                                                      int index)
{
    auto message = std::make_shared<TMMessage>();
    message->customer = customer;
    message->type = kMessageTypeCustomer;
    message->destination = kMessageDestinationHeroine;
    message->action = action;
    message->index = index;
    return message;
}

} // namespace Kite
