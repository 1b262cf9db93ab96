/*
 * Keeps a customer's behaviour flags beside the shared status holding its holds and timers; the
 * flags decide which hold applies.
 */
#include "game/customers/UniqueCustomerData.h"

namespace Kite {

UniqueCustomerData::UniqueCustomerData(Customer* customer)
    : owner(customer), status(std::make_shared<StatusFlags>())
{
}

void UniqueCustomerData::Reset()
{
    // With the VIP flag gone, Hold() marks the customer as held until SetVIP() is called again.
    flags = 0;
    status->stealDuration = 8.0f;
    status->held = false;
    status->holding = false;
    status->specialDone = false;
    status->menuWaitDone = false;
    status->orderWaitDone = false;
    status->stealTarget = nullptr;
    status->stealElapsed = 0.0f;
    status->menuWaitElapsed = 0.0f;
    status->orderWaitElapsed = 0.0f;
}

void UniqueCustomerData::SetMenuWaitTime(float seconds)
{
    if (seconds < 0.0f)
        return;
    status->menuWaitTime = seconds;
    // A wait of 5 makes the take-over last 5 seconds too, until Reset() restores 8 but keeps the
    // menu wait.
    status->stealDuration = seconds;
}

void UniqueCustomerData::SetOrderWaitTime(float seconds)
{
    if (seconds >= 0.0f)
        status->orderWaitTime = seconds;
}

void UniqueCustomerData::Hold()
{
    if (IsVIP())
        status->holding = true;
    else
        status->held = true;
}

void UniqueCustomerData::Release()
{
    status->held = false;
    status->holding = false;
    status->orderWaitDone = false;
}

} // namespace Kite
