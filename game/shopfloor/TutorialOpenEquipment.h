#pragma once

#include "game/shopfloor/TutorialElement.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace Kite {

// An "OpenEquipment" step: the first machine of the named type is opened, with every button
// or only the listed ones, and its treat places unlocked on request. A shop without such a
// machine is left as it is.
class TutorialOpenEquipment : public TutorialElement
{
public:
    // The step of an "OpenEquipment" element: the buttons a comma-separated list, the two
    // flags true only for the exact text "true", no "equipment" no machine.
    static std::shared_ptr<TutorialOpenEquipment> Read(const tinyxml2::XMLElement& element);

    void Execute() override;

    // The type name of the machine ("EQUIPMENT_OVEN" and the like).
    std::string equipment;
    // The indexes of the buttons to open.
    std::vector<int> buttons;
    bool openAll = false;
    bool openTreatPlace = false;
};

} // namespace Kite
