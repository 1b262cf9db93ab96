#pragma once

#include "game/customers/EquipmentType.h"
#include "game/shopfloor/UpgradeTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

// One machine model the shop can own, with its upgrade steps in file order. A placement names
// its template by kind and id.
struct EqTemplate
{
    // -1 until read.
    EquipmentType kind = -1;
    int id = -1;
    std::string descriptor;
    // Read from a special templates file: it exists only while its level is current.
    bool special = false;
    std::vector<std::shared_ptr<UpgradeTemplate>> upgrades;
};

} // namespace Kite
