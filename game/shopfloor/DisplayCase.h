#pragma once

#include "game/shopfloor/CakeStorage.h"

namespace Kite {

// The shop's display case: cakes stand on its shelves until the heroine takes them out, and
// customers may order a finished one as it is.
class DisplayCase : public CakeStorage
{
public:
    DisplayCase(int upgradeStep, int bindPoint);
};

} // namespace Kite
