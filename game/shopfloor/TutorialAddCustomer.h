#pragma once

#include "game/shopfloor/TutorialElement.h"

namespace Kite {

// An "AddCustomer" step: the next scheduled customer comes in, even onto a floor at its limit
// (the customer manager's own arrivals stop below it), but not onto a fuller one.
class TutorialAddCustomer : public TutorialElement
{
public:
    void Execute() override;
};

} // namespace Kite
