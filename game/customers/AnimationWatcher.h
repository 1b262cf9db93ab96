#pragma once

namespace Kite {

class Customer;

// Watches a customer's looping animation for its first wrap back to frame 0, once per arming.
struct AnimationWatcher
{
    explicit AnimationWatcher(Customer* customer) : owner(customer) {}

    // Armed again with the loop flag, from frame 0, not yet fired.
    void Rearm(bool looping)
    {
        active = looping;
        frame = 0;
        previousFrame = 0;
        fired = false;
    }

    Customer* owner;
    bool active = false;
    int frame = 0;
    int previousFrame = 0;
    bool fired = false;
};

} // namespace Kite
