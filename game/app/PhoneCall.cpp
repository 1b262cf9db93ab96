/*
 * Turns a phone order into a CustomerAppear whose other arguments are fixed.
 */
#include "game/app/PhoneCall.h"

#include "game/app/ZozuDescriptor.h"

namespace Kite {

// The base takes difficulty before time, the reverse of the order here.
PhoneCall::PhoneCall(int time, int difficulty, int cake,
                     std::unique_ptr<ZozuDescriptor> zozuDescriptor)
    : CustomerAppear("Phone", kArrivalPhone, difficulty, time, cake, 0, false, -1,
                     std::move(zozuDescriptor), nullptr)
{
}

PhoneCall::~PhoneCall() = default;

} // namespace Kite
