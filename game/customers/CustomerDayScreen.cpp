/*
 * Casts the current customer scene at run time; no scene also gives null.
 */
#include "game/customers/CustomerDayScreen.h"

#include "game/customers/CustomerScene.h"

namespace Kite {

CustomerDayScreen* CurrentDayScreen()
{
    return dynamic_cast<CustomerDayScreen*>(CurrentCustomerScene());
}

} // namespace Kite
