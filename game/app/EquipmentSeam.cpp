#include "game/app/EquipmentSeam.h"

#include "game/customers/ZozuDescriptor.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

// The equipment manager keeps no special templates, allowed treats or machines yet: until it
// does, every call is answered with empty lists and the shop has no fridge.

void EquipmentSeam::LoadSpecialEquipmentTemplates() {}

void EquipmentSeam::ClearAllowedTreats() {}

void EquipmentSeam::AddAllowedCakes(const std::vector<int>& ids)
{
    (void)ids;
}

void EquipmentSeam::AddAllowedFrostings(const std::vector<int>& ids)
{
    (void)ids;
}

std::vector<int> EquipmentSeam::GetAllowedCakes()
{
    return {};
}

std::vector<int> EquipmentSeam::GetAllowedFrostings()
{
    return {};
}

bool EquipmentSeam::IsFridge(int equipmentType)
{
    (void)equipmentType;
    return false;
}

bool EquipmentSeam::GetStoredFridgeCakes(std::vector<ZozuDescriptor>& cakes)
{
    (void)cakes;
    return false;
}

void EquipmentSeam::ClearStoredFridgeCakes()
{
    EquipmentManager::Instance()->ClearStoredFridgeCakes();
}

void EquipmentSeam::RestoreFridgeCakes(const std::vector<ZozuDescriptor>& cakes)
{
    (void)cakes;
}

void EquipmentSeam::StoreFridgeCakes() {}

} // namespace Kite
