#pragma once

namespace Kite {

class Customer;

// The deferred switch of a customer to IDLE: armed by SetState(IDLE), applied by the
// customer's next update once `duration` has elapsed.
struct IDLETimer
{
    explicit IDLETimer(Customer* customer) : owner(customer) {}

    bool active = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Customer* owner;
};

} // namespace Kite
