#pragma once

#include "game/app/ManagerSingleton.h"
#include "game/customers/TMMessage.h"

#include <deque>
#include <memory>

namespace Kite {

class PersonTamsel;
class Rect;

class HeroineManager;
extern HeroineManager* gHeroineManager;

// The heroine: her person on the shop floor and the queue of the requests she carries out,
// one at a time, front first.
class HeroineManager : public ManagerSingleton<HeroineManager, &gHeroineManager>
{
public:
    // Makes the heroine; neither her making nor her deletion at exit touches the display or
    // the particle library.
    HeroineManager();
    ~HeroineManager();

    // Queues a request (the same record, not a copy). A machine's request replaces in place
    // the first queued one of that machine with the same action, and that is all; a machine's
    // or a customer's request leaves at most one floor walk ahead of it; in the tutorial a
    // right click on a machine counts as a left click.
    void QueueAction(std::shared_ptr<TMMessage> message);
    // Empties the queue and clears `arrived` and `walking`; `current` stays.
    void ClearActions();
    // The same reset, done by the screen manager before every screen switch.
    void ResetActions();
    // Drops every request about a customer, for the customers are about to be deleted; a walk
    // for one ends. `current` forgets its customer too, so no later customer at the same
    // address looks targeted.
    void ForgetCustomerRequests();
    // The per-update step, after every object of the scene's draw list has updated (so a walk
    // that ended in this update is performed in it): first the front request she has arrived
    // for is performed and removed, then the walk for the new front request starts. Money and
    // the sugar rush are booked on the current screen when it is a game screen.
    void Update(const Rect& viewport);
    // Lets go of what she holds and wears, her effects included: done by the hub while the
    // application still lives.
    void ReleaseHeroine();

    // Set when a walk of the heroine ends.
    bool arrived = false;
    // The requests waiting, front first; the front one is walked to or performed.
    std::deque<std::shared_ptr<TMMessage>> actions;
    // A walk for the front request has started and it is not performed yet.
    bool walking = false;
    // A copy of the front request, taken when its walk starts: machines and bubbles compare
    // their own address with its targets to show where the heroine is heading. Never cleared.
    TMMessage current;
    // The heroine on the shop floor, owned; the scenes reach her through the manager.
    std::unique_ptr<PersonTamsel> heroine;

private:
    // --- The per-update step ---
    // The front request, performed on arrival; a floor walk only ends.
    void PerformFront();
    void PerformMachineAction(const TMMessage& message);
    void PerformCustomerAction(const TMMessage& message);
    // The walk for the front request, or its arrival at once, or its removal.
    void StartNextWalk();
    void StartMachineWalk(const TMMessage& message);
    void StartCustomerWalk(const TMMessage& message);
    // Removes that request from the queue, wherever it stands.
    void Remove(const std::shared_ptr<TMMessage>& message);
};

} // namespace Kite
