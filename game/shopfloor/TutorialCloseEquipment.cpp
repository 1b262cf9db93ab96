/*
 * Shuts down all the equipment in one go and completes at once, so the step lasts a single
 * execution.
 */
#include "game/shopfloor/TutorialCloseEquipment.h"

#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

void TutorialCloseEquipment::Execute()
{
    EquipmentManager* equipment = EquipmentManager::Instance();
    equipment->CloseAll();
    equipment->DisableAllButtons();
    equipment->ClearAllowedTreats();
    equipment->LockAllPlaces();
    Complete();
}

} // namespace Kite
