#pragma once

#include "framework/graphics/Point.h"

#include <array>
#include <vector>

namespace Kite {

// The layout of a customer's order bubble, in pixels from the bubble's corner.
struct BubbleTemplate
{
    Point questionPos;
    Point menuPos;
    Point singleTreatPos;
    std::array<Point, 2> treatPos;
    Point firstDrinkPos;
    Point secondDrinkPos{20, 0};
    // One entry of each a heart, in file order: where it is drawn and its size (x width,
    // y height).
    std::vector<Point> heartPositions;
    std::vector<Point> heartSizes;
    Point boxBackWall;
    Point boxTreatPos;
    Point singleRestrict;
    // x0, y0, x1, y1.
    std::array<int, 4> doubleRestrict{0, 0, 50, 0};
    // Seconds.
    float boxAnimationTime = 0.0f;
};

} // namespace Kite
