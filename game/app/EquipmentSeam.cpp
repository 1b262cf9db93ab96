#include "game/app/EquipmentSeam.h"

#include "game/customers/ZozuDescriptor.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

// The equipment manager keeps no machines yet: until it does, the fridge calls do nothing and
// the shop has no fridge. The special templates and the allowed-treat lists are the manager's.

void EquipmentSeam::LoadSpecialEquipmentTemplates()
{
    EquipmentManager::Instance()->LoadSpecialEquipmentTemplates();
}

void EquipmentSeam::ClearAllowedTreats()
{
    EquipmentManager::Instance()->ClearAllowedTreats();
}

void EquipmentSeam::AddAllowedCakes(const std::vector<int>& ids)
{
    EquipmentManager::Instance()->AddAllowedCakes(ids);
}

void EquipmentSeam::AddAllowedFrostings(const std::vector<int>& ids)
{
    EquipmentManager::Instance()->AddAllowedFrostings(ids);
}

std::vector<int> EquipmentSeam::GetAllowedCakes()
{
    return EquipmentManager::Instance()->GetAllowedCakes();
}

std::vector<int> EquipmentSeam::GetAllowedFrostings()
{
    return EquipmentManager::Instance()->GetAllowedFrostings();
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
