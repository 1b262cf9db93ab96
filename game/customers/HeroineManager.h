#pragma once

#include "game/app/ManagerSingleton.h"
#include "game/customers/TMMessage.h"

#include <deque>
#include <memory>

namespace Kite {

class HeroineManager;
extern HeroineManager* gHeroineManager;

// The heroine: her person on the shop floor and the queue of the requests she carries out,
// one at a time, front first.
class HeroineManager : public ManagerSingleton<HeroineManager, &gHeroineManager>
{
public:
    // Queues a request (the same record, not a copy). A machine's request replaces in place
    // the first queued one of that machine with the same action, and that is all; a machine's
    // or a customer's request leaves at most one floor walk ahead of it; in the tutorial a
    // right click on a machine counts as a left click.
    void QueueAction(std::shared_ptr<TMMessage> message);
    // Empties the queue and clears `arrived` and `walking`; `current` stays.
    void ClearActions();
    // The same reset, done by the screen manager before every screen switch.
    void ResetActions();

    // Set when a walk of the heroine ends.
    bool arrived = false;
    // The requests waiting, front first; the front one is walked to or performed.
    std::deque<std::shared_ptr<TMMessage>> actions;
    // A walk for the front request has started and it is not performed yet.
    bool walking = false;
    // A copy of the front request, taken when its walk starts: machines and bubbles compare
    // their own address with its targets to show where the heroine is heading. Never cleared.
    TMMessage current;
};

} // namespace Kite
