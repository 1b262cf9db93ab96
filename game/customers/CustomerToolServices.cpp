/*
 * Backs the customer tool with do-nothing answers until a replacement is installed through one
 * program-wide pointer, which is read afresh on each request.
 */
#include "game/customers/CustomerToolServices.h"

#include "game/app/ZozuDescriptor.h"

#include <atomic>

namespace Kite {

namespace {

// The kind of no machine.
constexpr int kNoEquipment = 10;

std::atomic<CustomerToolServices*> gInstalled{nullptr};

} // namespace

std::vector<Equipment*> CustomerToolServices::GetMachines()
{
    return {};
}

int CustomerToolServices::GetMachineKind(const Equipment*)
{
    // Matches no kind the estimates count, so such a machine is skipped.
    return kNoEquipment;
}

float CustomerToolServices::GetMachineWorkTime(const Equipment*)
{
    return 0.0f;
}

Equipment* CustomerToolServices::GetEquipmentByType(int)
{
    // Null leaves the tool's drink time at -1.
    return nullptr;
}

const CustomerTemplate* CustomerToolServices::FindTemplate(int)
{
    return nullptr;
}

const CustomerDifficultyTable* CustomerToolServices::FindDifficulty(int)
{
    return nullptr;
}

void CustomerToolServices::RemoveAllCustomers() {}

void CustomerToolServices::ClearArrivalTimes() {}

void CustomerToolServices::SetMostLayers(int) {}

// The descriptor is owned by the parameter, so it is destroyed with the call.
void CustomerToolServices::ScheduleCustomer(std::unique_ptr<ZozuDescriptor>, const DrinkRequest&,
                                            const std::string&, int, int, int, bool, bool, int,
                                            float, float)
{
}

CustomerToolServices& GetCustomerToolServices()
{
    static CustomerToolServices inert;
    // Loaded once, so the null test and the dereference see the same pointer.
    CustomerToolServices* installed = gInstalled.load();
    return installed != nullptr ? *installed : inert;
}

void SetCustomerToolServices(CustomerToolServices* services)
{
    // Only the pointer is stored: the object must outlive its installation.
    gInstalled.store(services);
}

} // namespace Kite
