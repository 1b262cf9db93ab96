/*
 * Passes the treat lists, equipment lookups and fridge storage on to the one EquipmentManager.
 * Most calls go straight through; the work done here is turning fridge cakes into descriptions and
 * back. Reading the stored cakes makes a ZozuDescriptor of each cake and its place, and restoring
 * builds temporary cakes from such descriptions for the manager.
 */
#include "game/assembly/EquipmentManagerSeam.h"

#include "game/app/ZozuDescriptor.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Fridge.h"

#include <memory>

namespace Kite {

// Every call is the equipment manager's; the fridge's cakes cross it as descriptions, which
// is how the player's save slot keeps them.

void EquipmentManagerSeam::LoadSpecialEquipmentTemplates()
{
    EquipmentManager::Instance()->LoadSpecialEquipmentTemplates();
}

void EquipmentManagerSeam::ClearAllowedTreats()
{
    EquipmentManager::Instance()->ClearAllowedTreats();
}

void EquipmentManagerSeam::AddAllowedCakes(const std::vector<int>& ids)
{
    EquipmentManager::Instance()->AddAllowedCakes(ids);
}

void EquipmentManagerSeam::AddAllowedFrostings(const std::vector<int>& ids)
{
    EquipmentManager::Instance()->AddAllowedFrostings(ids);
}

std::vector<int> EquipmentManagerSeam::GetAllowedCakes()
{
    return EquipmentManager::Instance()->GetAllowedCakes();
}

std::vector<int> EquipmentManagerSeam::GetAllowedFrostings()
{
    return EquipmentManager::Instance()->GetAllowedFrostings();
}

bool EquipmentManagerSeam::IsFridge(int equipmentType)
{
    // A failed cast gives null, which becomes false, so a type with no equipment counts as no
    // fridge, just like another kind of machine.
    return dynamic_cast<Fridge*>(EquipmentManager::Instance()->GetEquipmentByType(equipmentType));
}

bool EquipmentManagerSeam::GetStoredFridgeCakes(std::vector<ZozuDescriptor>& cakes)
{
    std::vector<Zozu*> kept;
    std::vector<int> places;
    const bool stored = EquipmentManager::Instance()->GetStoredFridgeCakes(kept, places);
    // The two lists run in parallel: places[i] belongs to kept[i]. New descriptions are added
    // behind whatever the caller's list already holds.
    for (size_t i = 0; i < kept.size(); ++i)
        cakes.emplace_back(*kept[i], places[i]);
    return stored;
}

void EquipmentManagerSeam::ClearStoredFridgeCakes()
{
    EquipmentManager::Instance()->ClearStoredFridgeCakes();
}

void EquipmentManagerSeam::RestoreFridgeCakes(const std::vector<ZozuDescriptor>& cakes)
{
    // The manager puts copies into the fridge: these cakes only carry the descriptions over.
    std::vector<std::unique_ptr<Zozu>> made;
    // These pointers lead into the cakes owned by made. When made grows it moves its unique_ptrs
    // and not the cakes, so earlier pointers stay good until the function returns.
    std::vector<Zozu*> madeCakes;
    std::vector<int> places;
    for (const ZozuDescriptor& described : cakes) {
        made.push_back(std::make_unique<Zozu>(described.elementIds, described.elementKinds));
        madeCakes.push_back(made.back().get());
        // Index i must mean the same cake in both lists: descriptions at positions 3 and 0 give
        // places 3, 0 beside the first and second cake.
        places.push_back(described.position);
    }
    EquipmentManager::Instance()->RestoreFridgeCakes(madeCakes, places);
}

void EquipmentManagerSeam::StoreFridgeCakes()
{
    EquipmentManager::Instance()->StoreFridgeCakes();
}

} // namespace Kite
