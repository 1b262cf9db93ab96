#pragma once

#include <vector>

namespace Kite {

class ZozuDescriptor;

// What the level manager asks of the equipment manager when a day is prepared and written
// back. The default stands for a shop with no machines; the game's assembly installs the one
// that forwards to the equipment manager, tests a recording one.
class EquipmentSeam
{
public:
    virtual ~EquipmentSeam() = default;

    // Reads the special equipment templates again for the level being entered.
    virtual void LoadSpecialEquipmentTemplates();
    // Empties the day's allowed-treat lists.
    virtual void ClearAllowedTreats();
    // Merge ids into the day's allowed lists.
    virtual void AddAllowedCakes(const std::vector<int>& ids);
    virtual void AddAllowedFrostings(const std::vector<int>& ids);
    virtual std::vector<int> GetAllowedCakes();
    virtual std::vector<int> GetAllowedFrostings();

    // The fridge's cakes kept between days. The shop's machine of that type is a fridge.
    virtual bool IsFridge(int equipmentType);
    // Appends the kept cakes, each with its place in the fridge as its position; false when
    // the shop has no fridge.
    virtual bool GetStoredFridgeCakes(std::vector<ZozuDescriptor>& cakes);
    virtual void ClearStoredFridgeCakes();
    // Empties the fridge and puts a cake of each description at its place.
    virtual void RestoreFridgeCakes(const std::vector<ZozuDescriptor>& cakes);
    // Keeps the cakes now in the fridge for the next day, before the game is saved.
    virtual void StoreFridgeCakes();
};

} // namespace Kite
