#pragma once

#include "framework/graphics/Point.h"
#include "game/toolkit/MovePoint.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Dulcetta3HelperLib {

// A point of a walk given by data, walked later with MoveTo.
struct Waypoint
{
    float mX = 0;
    float mY = 0;
};

// The position of a thing in design coordinates (its top-left corner) and the walk it is on:
// a queue of steps taken one per step period, each with the 8-way direction shown on it.
class ObjectPosition
{
public:
    virtual ~ObjectPosition() = default;

    // The last queued step's position, or the position when nothing is queued; truncated.
    Kite::Point GetPathEnd() const;
    // The direction from the end of the walk to the target (x - w/2, y - h/2): horizontal
    // below 30 degrees, diagonal below 60, vertical otherwise; the current direction when the
    // target is less than a pixel away on both axes.
    int32_t GetDirectionTo(int x, int y, int w, int h) const;
    // Queues a walk from the end of the walk to the target (x - w/2, y - h/2) in steps of
    // `step` pixels, each lasting `durationMs`, and a last step exactly on the target. The
    // steps' direction is horizontal below 20 degrees, diagonal below 50, vertical otherwise.
    // Nothing is queued for a target less than a pixel away on both axes; only the last step
    // for a step length of 0 or less and for walks of more than 10 000 steps.
    void MoveTo(int x, int y, int w, int h, int durationMs, int step);
    // One tick of the walk: when the step timer expires the next step is taken.
    void UpdateMovement();

    std::deque<MovePoint> mPath; // front: the next step
    TimerCounter mStepTimer;
    bool mArrived = false;
    bool mDirectionChanged = false; // set by a step; cleared by its readers
    float mPi = 3.1415927f;
    std::vector<Waypoint> mWaypoints;
    int32_t mWaypointDurationMs = 0;
    int32_t mWaypointStep = 0;
    float mX = 0;
    float mY = 0;
    int32_t mDirection = DIRECTION_RIGHT;

private:
    // The start of a new part of the walk: the last queued step, or the position.
    void PathEnd(float& x, float& y) const;
};

} // namespace Dulcetta3HelperLib
