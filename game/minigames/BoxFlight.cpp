// A boxed cake's flight into the box.
#include "game/minigames/BoxFlight.h"

#include "game/toolkit/ImageObject.h"

#include <algorithm>

namespace Kite {

// The path is built once, from where the cake stands at this moment; moving the cake elsewhere
// later does not change it.
BoxFlight::BoxFlight(Dulcetta3HelperLib::ImageObject* object, float progress)
    : mObject(object), mProgress(progress)
{
    mStepTimer.mPeriod = 1;
    mStepTimer.mCounter = 0;
    if (object == nullptr)
        return;
    const int w = object->GetWidth();
    const int h = object->GetHeight();
    mPath.Clear();
    mPath.AddPoint(static_cast<int>(object->mX), static_cast<int>(object->mY));
    // Path points are top-left corners, so the cake's size is taken off: a cake of 100 by 80
    // passes over the box at (685, 364), then sinks to (685, 440) and (685, 460).
    mPath.AddPoint(735 - w / 2, 444 - h);
    mPath.AddPoint(735 - w / 2, 480 - h / 2);
    mPath.AddPoint(735 - w / 2, 500 - h / 2);
    mPath.Build(kSamplesPerSegment);
}

void BoxFlight::UpdatePosition()
{
    // Without a cake the constructor laid no path, so there is nothing to sample.
    if (mObject == nullptr)
        return;
    mProgress = std::clamp(mProgress, 0.0f, 1.0f);
    const Point at = mPath.GetPointInt(mProgress);
    mObject->SetPosition(at.mX, at.mY, false);
}

} // namespace Kite
