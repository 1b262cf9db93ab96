/*
 * Answers equipment questions as a shop without machines would, and leads callers to the installed
 * services. The base methods return empty lists, null, zero or false, so callers need no check for
 * missing services. GetEquipmentServices reads one shared atomic pointer on each call, so a
 * replacement takes effect at the next call.
 */
#include "game/customers/EquipmentServices.h"

#include "game/customers/Zozu.h"

#include <atomic>

namespace Kite {

namespace {

std::atomic<EquipmentServices*> gInstalled{nullptr};

const std::vector<int>& NoTreats()
{
    // Static because the three list getters return references that must outlive the call.
    static const std::vector<int> none;
    return none;
}

} // namespace

const std::vector<int>& EquipmentServices::GetAllowedCakes() const
{
    return NoTreats();
}

const std::vector<int>& EquipmentServices::GetAllowedFrostings() const
{
    return NoTreats();
}

const std::vector<int>& EquipmentServices::GetAllowedDecorations() const
{
    return NoTreats();
}

FloorMachine* EquipmentServices::GetEquipmentByType(int)
{
    return nullptr;
}

int EquipmentServices::GetCapacity()
{
    return 0;
}

bool EquipmentServices::GetPhoneValue(std::shared_ptr<Zozu>)
{
    return false;
}

void EquipmentServices::RingPhone(const CustomerTemplate&) {}

void EquipmentServices::SetTVChannel(int) {}

EquipmentServices& GetEquipmentServices()
{
    static EquipmentServices none;
    EquipmentServices* installed = gInstalled.load();
    return installed != nullptr ? *installed : none;
}

void SetEquipmentServices(EquipmentServices* services)
{
    gInstalled.store(services);
}

} // namespace Kite
