#pragma once

#include "game/shopfloor/BreakTime.h"

namespace Kite {

// The lightning-feet indicator: a break-time indicator with its own pictures and work time.
class LightningFeet : public BreakTime
{
};

} // namespace Kite
