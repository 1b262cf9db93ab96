#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

EquipmentManager* gEquipmentManager = nullptr;

EquipmentManager* EquipmentManager::Instance()
{
    static EquipmentManager manager;
    return &manager;
}

EquipmentManager::EquipmentManager()
{
    gEquipmentManager = this;
}

EquipmentManager::~EquipmentManager()
{
    if (gEquipmentManager == this)
        gEquipmentManager = nullptr;
}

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
