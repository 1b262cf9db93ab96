#pragma once

#include <string>

namespace Kite {

// The animation states of a customer. Each shown state has an animation id in the customer's
// animation description file; IDLE_FREED and IDLE_NEXT show the IDLE animation.
enum CustomerState : int
{
    HAPPY = 0,
    IDLE = 1,
    UPSET = 2,
    MENU = 3,
    EATING = 4,
    DRINKING = 5,
    EATCUSTOMER = 6,
    AWAY1 = 7,
    AWAY2 = 8,
    IDLE_FREED = 9,
    IDLE_NEXT = 10,
    GONE = 11,
    STEALINGLEFT = 12,
    STEALINGRIGHT = 13,
    SPECIAL = 14,
    NONE = 15,
};

// The number of states that have an animation slot: HAPPY to SPECIAL.
constexpr int kCustomerAnimationSlots = 15;

// The state an animation id stands for; NONE for any id not in the table ("ID_IDLE" is IDLE).
CustomerState CustomerStateFromAnimationId(const std::string& id);
// The animation id of a state; empty for GONE, NONE and any other value.
std::string AnimationIdOfCustomerState(int state);

} // namespace Kite
