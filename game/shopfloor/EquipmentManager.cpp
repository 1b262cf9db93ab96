#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

EquipmentManager* gEquipmentManager = nullptr;

bool EquipmentManager::LoadTreatCatalogues()
{
    return false;
}

bool EquipmentManager::LoadTemplates()
{
    return false;
}

void EquipmentManager::ClearStoredFridgeCakes() {}

} // namespace Kite
