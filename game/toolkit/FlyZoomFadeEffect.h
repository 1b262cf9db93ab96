#pragma once

#include "framework/graphics/Point.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/SplineInterpolator.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <vector>

namespace Kite {

// A picture that flies along a curve while it grows and shows, holds, then fades out.
class FlyZoomFadeEffect : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    enum State : uint8_t
    {
        STATE_FLYING = 0,
        STATE_HOLDING = 1,
        STATE_FADING = 2
    };

    FlyZoomFadeEffect();

    void Draw(Graphics* graphics) override;

    // Once per update while active.
    virtual void UpdateEffect(Rect viewport);
    virtual bool IsActive() { return mActive; }
    // The image centre follows the points; an empty list takes the default path.
    virtual void SetPath(std::vector<Point> points);
    virtual void SetDefaultPath();
    // Flies from the start; holds at least 10 ms.
    virtual void Start(int holdMs);
    virtual void Reset();
    // A width or height below 1 becomes 128.
    virtual void SetImage(Image* image, int minWidth, int minHeight);

    std::vector<Point> mPath;
    Dulcetta3HelperLib::TimerCounter mTimer;
    float mProgress = 0;
    bool mActive = false;
    uint8_t mState = STATE_FLYING;
    int mHoldTime = 500; // ms
    int mWidth = 0;
    int mHeight = 0;
    Dulcetta3HelperLib::SplineInterpolator mSpline;

private:
    void BuildSpline(const std::vector<Point>& points);
};

} // namespace Kite
