/*
 * Answers for a shop without machines: what is passed in is dropped, and queries return empty
 * lists or false. Ids given to AddAllowedCakes therefore do not come back from GetAllowedCakes;
 * code that relies on that needs an overriding class.
 */
#include "game/app/EquipmentSeam.h"

#include "game/app/ZozuDescriptor.h"

namespace Kite {

// The default stands for a shop with no machines: nothing is allowed, kept or restored.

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

// Entries already in `cakes` stay there, so the result, not the size of the list, tells whether
// there is a fridge.
bool EquipmentSeam::GetStoredFridgeCakes(std::vector<ZozuDescriptor>& cakes)
{
    (void)cakes;
    return false;
}

void EquipmentSeam::ClearStoredFridgeCakes() {}

void EquipmentSeam::RestoreFridgeCakes(const std::vector<ZozuDescriptor>& cakes)
{
    (void)cakes;
}

void EquipmentSeam::StoreFridgeCakes() {}

} // namespace Kite
