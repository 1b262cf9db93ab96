#pragma once

#include "game/toolkit/SplineInterpolator.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>

namespace Dulcetta3HelperLib {
class ImageObject;
}

namespace Kite {

// A finished cake on its way from where it was dropped into the box at the right of the
// screen. The flight owns the cake from boxing on: the screen deletes it when it arrives or
// when the screen goes.
class BoxFlight
{
public:
    static constexpr int kSamplesPerSegment = 50;

    // The path from the cake's position over the box and down into it; none without a cake.
    BoxFlight(Dulcetta3HelperLib::ImageObject* object, float progress);

    // Moves the cake to the path point at its progress, clamped to 0..1.
    void UpdatePosition();

    Dulcetta3HelperLib::ImageObject* mObject = nullptr;
    // 0 not yet scored, 1 flying.
    uint8_t mState = 0;
    float mProgress = 0.0f;
    Dulcetta3HelperLib::SplineInterpolator mPath;
    Dulcetta3HelperLib::TimerCounter mStepTimer;
};

} // namespace Kite
