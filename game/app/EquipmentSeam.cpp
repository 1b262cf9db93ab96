#include "game/app/EquipmentSeam.h"

namespace Kite {

// The equipment manager keeps no special templates or allowed treats yet: until it does,
// every call is answered with empty lists.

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

} // namespace Kite
