#pragma once

#include <vector>

namespace Kite {

// What the level manager asks of the equipment manager when a day is prepared and written
// back. The default forwards to the equipment manager; tests put a recording one in its
// place.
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
};

} // namespace Kite
