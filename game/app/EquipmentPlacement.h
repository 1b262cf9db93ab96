#pragma once

#include <string>

namespace Kite {

// One machine installed in the shop, as a saved game keeps it.
struct EquipmentPlacement
{
    // The machine's type name ("EQUIPMENT_OVEN" and the like).
    std::string type;
    int upgradeStep = 0;
    int descriptor = 0;
    // The place of the shop floor it stands on.
    int bindPoint = 0;

    // The same machine: kind and template. Where it stands and its step do not count.
    bool operator==(const EquipmentPlacement& other) const
    {
        return type == other.type && descriptor == other.descriptor;
    }
};

} // namespace Kite
