#pragma once

#include "game/app/EquipmentSeam.h"

namespace Kite {

// The level manager's equipment seam answered by the equipment manager; the fridge's cakes
// cross it as descriptions, which is how the player's save slot keeps them.
class EquipmentManagerSeam : public EquipmentSeam
{
public:
    void LoadSpecialEquipmentTemplates() override;
    void ClearAllowedTreats() override;
    void AddAllowedCakes(const std::vector<int>& ids) override;
    void AddAllowedFrostings(const std::vector<int>& ids) override;
    std::vector<int> GetAllowedCakes() override;
    std::vector<int> GetAllowedFrostings() override;
    bool IsFridge(int equipmentType) override;
    bool GetStoredFridgeCakes(std::vector<ZozuDescriptor>& cakes) override;
    void ClearStoredFridgeCakes() override;
    void RestoreFridgeCakes(const std::vector<ZozuDescriptor>& cakes) override;
    void StoreFridgeCakes() override;
};

} // namespace Kite
