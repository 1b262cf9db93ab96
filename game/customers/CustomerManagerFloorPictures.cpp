// The pictures a customer shows on the floor, made from its type when it comes in or changes
// type.
#include "framework/graphics/memory/MemoryImage.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"

#include <utility>

namespace Kite {

void CustomerManager::PrepareCustomerAnimations(Customer& customer)
{
    // The pictures held so far stay alive until the new ones are held: a strip loaded again
    // under the same id is the same picture, and nothing still shown is freed on the way.
    const std::vector<std::shared_ptr<MemoryImage>> previous =
        std::exchange(mCustomerImages[&customer], {});
    RegisterPictures(customer);
    if (!customer.IsGannibal())
        customer.AddAnimation("ID_EATCUSTOMER", nullptr, nullptr);
    RegisterAwayPictures(customer);
}

void CustomerManager::RebuildCustomerAnimations(Customer& customer)
{
    // The pictures of walking away are always marked as such.
    PrepareCustomerAnimations(customer);
}

} // namespace Kite
