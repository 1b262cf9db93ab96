/*
 * Stores a layout spot, moving the two lists it received by value; flip keeps its default false.
 */
#include "game/shopfloor/WorkSpot.h"

#include <utility>

namespace Kite {

WorkSpot::WorkSpot(int x, int y, int x1, int y1, std::vector<int> nearest,
                   std::vector<int> allowedKinds, int layer)
    : layer(layer), x(x), y(y), x1(x1), y1(y1), nearest(std::move(nearest)),
      allowedKinds(std::move(allowedKinds))
{
}

} // namespace Kite
