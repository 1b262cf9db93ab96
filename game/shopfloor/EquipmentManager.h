#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class EquipmentManager;
extern EquipmentManager* gEquipmentManager;

// The shop's equipment: templates, the treat catalogues and the machines of the level.
class EquipmentManager : public ManagerSingleton<EquipmentManager, &gEquipmentManager>
{
public:
    bool LoadTreatCatalogues();
    bool LoadTemplates();
    void ClearStoredFridgeCakes();
};

} // namespace Kite
