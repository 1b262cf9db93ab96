#pragma once

#include "game/shopfloor/TutorialElement.h"

namespace Kite {

// A "CloseEquipment" step: every machine of the shop is closed, its buttons disabled and its
// places locked, and no treat is allowed any more, so that the script can open the machines
// one at a time.
class TutorialCloseEquipment : public TutorialElement
{
public:
    void Execute() override;
};

} // namespace Kite
