// The heroine manager's per-update step: the request she has arrived for is performed, then
// the walk for the next one starts.
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDayScreen.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/FloorMachine.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Kite {

void HeroineManager::Update(const Rect& viewport)
{
    (void)viewport;
    if (arrived && !actions.empty()) {
        // Both flags drop before the request is performed, so that a flag set while performing it
        // is not wiped afterwards.
        arrived = false;
        walking = false;
        PerformFront();
    }
    // Tested after the performing step, so the next walk can start in the same update that
    // finished the previous request.
    if (!walking && !actions.empty())
        StartNextWalk();
}

void HeroineManager::PerformFront()
{
    // The request is held here while it is performed: what it sets off may queue others.
    const std::shared_ptr<TMMessage> message = actions.front();
    if (message->type == kMessageTypeEquipment)
        PerformMachineAction(*message);
    else if (message->type == kMessageTypeCustomer)
        PerformCustomerAction(*message);
    // Removed by identity rather than by popping the front, because performing the request may
    // have changed the queue.
    Remove(message);
}

void HeroineManager::Remove(const std::shared_ptr<TMMessage>& message)
{
    // Compares pointers, not contents: an equal request queued separately stays, and a request
    // already gone is no error.
    const auto found = std::find(actions.begin(), actions.end(), message);
    if (found != actions.end())
        actions.erase(found);
}

// Needs a non-empty queue, which Update checks. Each request ends up walking, arrived or removed;
// one left in none of these states would be tried again on every update.
void HeroineManager::StartNextWalk()
{
    const std::shared_ptr<TMMessage> message = actions.front();
    current = *message;
    switch (message->type) {
    case kMessageTypeFloor:
        heroine->StartIdleWait();
        if (heroine->WalkToPoint(message->x, message->y))
            walking = true;
        else
            Remove(message);
        break;
    case kMessageTypeEquipment:
        StartMachineWalk(*message);
        break;
    case kMessageTypeCustomer:
        StartCustomerWalk(*message);
        break;
    default:
        // Nothing to walk to.
        Remove(message);
        break;
    }
}

void HeroineManager::StartMachineWalk(const TMMessage& message)
{
    const std::shared_ptr<TMMessage> front = actions.front();
    FloorMachine* machine = message.equipment;
    // The TV answers its own buttons.
    if (machine == nullptr || machine->GetType() == kEquipmentTV) {
        Remove(front);
        return;
    }
    // Nodes named by the request win; otherwise the day screen supplies those of the machine's
    // work spot.
    std::vector<int> candidates = message.nodeIds;
    if (candidates.empty()) {
        const int spot = machine->GetBindPoint();
        if (CustomerDayScreen* day = CurrentDayScreen())
            candidates = day->GetWorkSpotNodes(spot);
    }
    const int standing = heroine->GetCurrentNode();
    const int target = heroine->FindNearestNodeOf(standing, candidates);
    // A refused walk still counts as an arrival when she already stands on the target, and Update
    // performs the request next time. The test for a non-negative node keeps two failed lookups,
    // say -1 and -1, from passing as a match.
    if (heroine->WalkToNode(target))
        walking = true;
    else if (standing >= 0 && standing == target)
        arrived = true;
    else
        Remove(front);
}

void HeroineManager::StartCustomerWalk(const TMMessage& message)
{
    const std::shared_ptr<TMMessage> front = actions.front();
    Customer* customer = message.customer;
    if (customer == nullptr) {
        Remove(front);
        return;
    }
    if (message.action == kMessageActionMoneyLost) {
        // The customer left angry: what was lost comes off the day's money, and nothing more
        // is done for that customer. Requests for anything else keep their order.
        if (message.index > 0)
            if (CustomerDayScreen* day = CurrentDayScreen())
                day->SubtractMoney(static_cast<uint16_t>(message.index));
        // This also erases the front request itself, as it names the same customer; `message`
        // stays valid because StartNextWalk holds the record. With neither flag set, the next
        // request starts on the following update.
        std::erase_if(actions, [customer](const std::shared_ptr<TMMessage>& queued) {
            return queued->customer == customer;
        });
        return;
    }
    const std::vector<int> candidates = customer->GetNodeIds();
    const int standing = heroine->GetCurrentNode();
    const int target = heroine->FindNearestNodeOf(standing, candidates);
    // Standing on any of the customer's nodes is enough, so she does not walk from one to another.
    if (standing >= 0 &&
        std::find(candidates.begin(), candidates.end(), standing) != candidates.end()) {
        arrived = true;
        return;
    }
    if (heroine->WalkToNode(target)) {
        walking = true;
        return;
    }
    // No node could be walked to, so she heads for the middle of the customer's picture instead.
    const Point centre = customer->GetOpaqueCenter();
    if (heroine->WalkToPoint(centre.mX, centre.mY)) {
        walking = true;
        return;
    }
    // Last resort: if the network node nearest that centre is the one she stands on, she is as
    // close as she can get and serves from there.
    if (standing >= 0 && heroine->pathNetwork.FindNearestNode(centre.mX, centre.mY) == standing)
        arrived = true;
    else
        Remove(front);
}

} // namespace Kite
