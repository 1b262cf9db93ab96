#include "game/toolkit/ObjectPosition.h"

#include <cmath>
#include <cstdlib>

namespace Dulcetta3HelperLib {

namespace {

// Walks longer than this many steps queue only their last step.
constexpr double kMaxIntermediateSteps = 10000.0;

// The direction from `from` to `to` for an angle of `degrees` off the horizontal: horizontal
// below `horizontalBelow`, diagonal below `diagonalBelow`, vertical otherwise. A target level
// with or left of the start counts as left, one level with or above it as above.
int32_t DirectionFor(float degrees, float fromX, float fromY, float toX, float toY,
                     float horizontalBelow, float diagonalBelow)
{
    const bool above = fromY >= toY;
    if (degrees < horizontalBelow)
        return fromX >= toX ? DIRECTION_LEFT : DIRECTION_RIGHT;
    if (degrees < diagonalBelow) {
        if (fromX < toX)
            return above ? DIRECTION_UP_RIGHT : DIRECTION_DOWN_RIGHT;
        return above ? DIRECTION_UP_LEFT : DIRECTION_DOWN_LEFT;
    }
    return above ? DIRECTION_UP : DIRECTION_DOWN;
}

// The target of a walk: the point (x, y) less half the size, the halves rounded toward zero.
float TargetCoordinate(int value, int size)
{
    return static_cast<float>(static_cast<int64_t>(value) - size / 2);
}

} // namespace

void ObjectPosition::PathEnd(float& x, float& y) const
{
    if (mPath.empty()) {
        x = mX;
        y = mY;
    } else {
        x = mPath.back().mX;
        y = mPath.back().mY;
    }
}

Kite::Point ObjectPosition::GetPathEnd() const
{
    float x = 0;
    float y = 0;
    PathEnd(x, y);
    return Kite::Point(static_cast<int>(x), static_cast<int>(y));
}

int32_t ObjectPosition::GetDirectionTo(int x, int y, int w, int h) const
{
    float fromX = 0;
    float fromY = 0;
    PathEnd(fromX, fromY);
    const float toX = TargetCoordinate(x, w);
    const float toY = TargetCoordinate(y, h);
    float dx = toX - fromX;
    const float dy = toY - fromY;
    if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f)
        return mDirection;
    if (std::fabs(dx) < 1.0f)
        dx = 1.0f;
    const float degrees = std::fabs(std::atan(dy / dx)) * (180.0f / mPi);
    return DirectionFor(degrees, fromX, fromY, toX, toY, 30.0f, 60.0f);
}

void ObjectPosition::MoveTo(int x, int y, int w, int h, int durationMs, int step)
{
    mArrived = false;
    float fromX = 0;
    float fromY = 0;
    PathEnd(fromX, fromY);
    const float toX = TargetCoordinate(x, w);
    const float toY = TargetCoordinate(y, h);
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    const bool level = std::fabs(dy) < 1.0f;
    const bool plumb = std::fabs(dx) < 1.0f;
    if (plumb && level)
        return;

    float angle = plumb ? mPi / 2.0f : std::fabs(std::atan(dy / dx));
    if (level)
        angle = 0.0f;
    const float degrees = angle * (180.0f / mPi);
    const int32_t direction = DirectionFor(degrees, fromX, fromY, toX, toY, 20.0f, 50.0f);

    const float signX = fromX > toX ? -1.0f : 1.0f;
    const float signY = fromY > toY ? -1.0f : 1.0f;
    const float stepX = plumb ? 0.0f : signX * std::cos(angle) * static_cast<float>(step);
    const float stepY = level ? 0.0f : signY * std::sin(angle) * static_cast<float>(step);

    // A step length of 0 or less, and a walk too long to queue step by step, take the last
    // step only.
    int count = 0;
    if (step > 0) {
        const double steps = std::sqrt(dx * dx + dy * dy + 1.0) / step;
        if (steps < kMaxIntermediateSteps + 1.0)
            count = static_cast<int>(steps);
    }
    float px = fromX;
    float py = fromY;
    for (int i = 1; i <= count; ++i) {
        px += stepX;
        py += stepY;
        mPath.push_back(MovePoint{px, py, direction, durationMs});
    }
    mPath.push_back(MovePoint{toX, toY, direction, durationMs});
}

void ObjectPosition::UpdateMovement()
{
    if (mPath.empty() || !mStepTimer.Tick())
        return;
    const MovePoint next = mPath.front();
    mPath.pop_front();
    if (next.mDirection != mDirection)
        mDirectionChanged = true;
    mX = next.mX;
    mY = next.mY;
    mDirection = next.mDirection;
    mStepTimer.SetPeriod(static_cast<uint32_t>(next.mDurationMs));
    if (mPath.empty())
        mArrived = true;
}

} // namespace Dulcetta3HelperLib
