#pragma once

// Every field of a placement, for the tests that tell placements apart by their step and work
// spot too: the placements' own equality compares only kind and template.
#include "game/app/EquipmentPlacement.h"

#include <string>
#include <tuple>
#include <vector>

namespace TestSupport {

using PlacementTuple = std::tuple<std::string, int, int, int>;

// Type, descriptor, upgrade step, bind point.
inline PlacementTuple PlacementFields(const Kite::EquipmentPlacement& placement)
{
    return {placement.type, placement.descriptor, placement.upgradeStep, placement.bindPoint};
}

inline std::vector<PlacementTuple>
PlacementFields(const std::vector<Kite::EquipmentPlacement>& placements)
{
    std::vector<PlacementTuple> fields;
    for (const Kite::EquipmentPlacement& placement : placements)
        fields.push_back(PlacementFields(placement));
    return fields;
}

} // namespace TestSupport
