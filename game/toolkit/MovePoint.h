#pragma once

#include <cstdint>

namespace Dulcetta3HelperLib {

// The eight directions of a walking object, with screen y growing downwards.
enum Direction : int32_t
{
    DIRECTION_RIGHT = 0,
    DIRECTION_UP_RIGHT = 1,
    DIRECTION_UP = 2,
    DIRECTION_UP_LEFT = 3,
    DIRECTION_LEFT = 4,
    DIRECTION_DOWN_LEFT = 5,
    DIRECTION_DOWN = 6,
    DIRECTION_DOWN_RIGHT = 7,
};

// One queued step of a walk: the position to take, the direction shown while on it and the
// time until the following step.
struct MovePoint
{
    float mX = 0;
    float mY = 0;
    int32_t mDirection = DIRECTION_RIGHT;
    int32_t mDurationMs = 0;
};

} // namespace Dulcetta3HelperLib
