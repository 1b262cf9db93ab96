/*
 * Builds a tutorial step from an XML element and, when it runs, opens one machine with some or all
 * of its buttons. Execute also completes the step in the same call, so it does not wait for the
 * player.
 */
#include "game/shopfloor/TutorialOpenEquipment.h"

#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

std::shared_ptr<TutorialOpenEquipment>
TutorialOpenEquipment::Read(const tinyxml2::XMLElement& element)
{
    auto step = std::make_shared<TutorialOpenEquipment>();
    if (const char* name = element.Attribute("equipment"))
        step->equipment = name;
    step->buttons = XmlReadIntList(&element, "buttons");
    step->openAll = XmlAttributeIsTrue(&element, "openAll");
    step->openTreatPlace = XmlAttributeIsTrue(&element, "openTreatPlace");
    return step;
}

void TutorialOpenEquipment::Execute()
{
    Equipment* machine =
        EquipmentManager::Instance()->GetEquipmentByType(Equipment::TypeFromName(equipment));
    // openAll unlocks the places by itself, so openTreatPlace matters just when single buttons are
    // listed.
    if (machine) {
        if (openTreatPlace)
            machine->UnlockPlaces();
        machine->SetClosed(false);
        if (openAll) {
            // Every button, and the allowed treats left as they are.
            machine->EnableButtons();
            machine->UnlockPlaces();
        } else {
            // Each button opened also allows its treat again.
            for (int index : buttons)
                machine->OpenButton(index);
        }
    }
    // Reached with or without a machine, so a shop that lacks it does not leave the step pending.
    Complete();
}

} // namespace Kite
