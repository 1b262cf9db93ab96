/*
 * Sets up a cake storage of the display case kind and adds no behaviour of its own.
 */
#include "game/shopfloor/DisplayCase.h"

namespace Kite {

DisplayCase::DisplayCase(int upgradeStep, int bindPoint)
    : CakeStorage(kEquipmentDisplayCase, upgradeStep, bindPoint)
{
}

} // namespace Kite
