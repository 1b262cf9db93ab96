/*
 * Brings in one customer if the floor is not above its limit, and completes the step either way.
 */
#include "game/shopfloor/TutorialAddCustomer.h"

#include "game/customers/CustomerManager.h"

namespace Kite {

void TutorialAddCustomer::Execute()
{
    CustomerManager* customers = CustomerManager::Instance();
    if (static_cast<long long>(customers->mFloor.size()) <= customers->mFloorLimit)
        customers->AddCustomerToShop();
    Complete();
}

} // namespace Kite
