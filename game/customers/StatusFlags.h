#pragma once

namespace Kite {

class Customer;

// The running state of a customer's special behaviour: holds, the take-over of a
// neighbour's place, and the VIP and mutator timers.
struct StatusFlags
{
    virtual ~StatusFlags() = default;

    // Stopped by a VIP: refuses cakes, drinks and the menu.
    bool held = false;
    // This VIP holds the others.
    bool holding = false;
    // The floor customer a grabber is taking over; not owned, dropped when the floor changes.
    Customer* stealTarget = nullptr;
    float stealDuration = 8.0f;
    float stealElapsed = 0.0f;
    bool specialDone = false;
    // The template id a mutator turns others into; -1 none.
    int mutatorTarget = -1;
    float menuWaitTime = 0.0f;
    float orderWaitTime = 0.0f;
    bool mutated = false;
    float menuWaitElapsed = 0.0f;
    float orderWaitElapsed = 0.0f;
    bool menuWaitDone = false;
    bool orderWaitDone = false;
};

} // namespace Kite
