#pragma once

namespace Kite {

// The shop's equipment: templates, the treat catalogues and the machines of the level.
class EquipmentManager
{
public:
    static EquipmentManager* Instance();

    EquipmentManager();
    ~EquipmentManager();
    EquipmentManager(const EquipmentManager&) = delete;
    EquipmentManager& operator=(const EquipmentManager&) = delete;

    bool LoadTreatCatalogues();
    bool LoadTemplates();
    void ClearStoredFridgeCakes();
};

extern EquipmentManager* gEquipmentManager;

} // namespace Kite
