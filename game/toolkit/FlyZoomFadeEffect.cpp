/*
 * Takes a picture through flying, holding and fading, one UpdateEffect call at a time. Flying and
 * holding share mTimer, while fading waits for the inherited fade flags to clear. SetImage must
 * come before the path is set, because the spline stores corners worked out from the image size at
 * that moment. Start begins a run, and Reset ends it but leaves the spline ready for another.
 */
#include "game/toolkit/FlyZoomFadeEffect.h"

#include "framework/graphics/Image.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kSamplesPerSegment = 200;
constexpr int kFadeOutMs = 80;

const Point kDefaultPath[] = {{400, 300}, {500, 300}, {400, 200}, {300, 300}, {400, 500},
                              {600, 300}, {400, 200}, {350, 300}, {400, 350}};

} // namespace

FlyZoomFadeEffect::FlyZoomFadeEffect()
{
    Reset();
}

void FlyZoomFadeEffect::SetImage(Image* image, int minWidth, int minHeight)
{
    if (image == nullptr)
        return;
    Clear();
    Reset();
    mWidth = std::max(minWidth, image->GetWidth());
    mHeight = std::max(minHeight, image->GetHeight());
    if (mWidth < 1)
        mWidth = 128;
    if (mHeight < 1)
        mHeight = 128;
    AddImage(image);
}

void FlyZoomFadeEffect::BuildSpline(const std::vector<Point>& points)
{
    mSpline.Clear();
    // For a picture of 128 by 128, the point (400, 300) becomes the corner (336, 236).
    for (const Point& point : points)
        mSpline.AddPoint(point.mX - mWidth / 2, point.mY - mHeight / 2);
    mSpline.Build(kSamplesPerSegment);
}

void FlyZoomFadeEffect::SetPath(std::vector<Point> points)
{
    if (points.empty()) {
        SetDefaultPath();
        return;
    }
    mPath = std::move(points);
    BuildSpline(mPath);
}

void FlyZoomFadeEffect::SetDefaultPath()
{
    mPath.clear();
    BuildSpline(std::vector<Point>(std::begin(kDefaultPath), std::end(kDefaultPath)));
}

void FlyZoomFadeEffect::Start(int holdMs)
{
    // Reset clears mActive and puts the hold time back to 500, so both are set after it.
    Reset();
    mHoldTime = std::max(holdMs, 10);
    mTimer.mPeriod = 2;
    mTimer.mCounter = 0;
    mActive = true;
}

void FlyZoomFadeEffect::Reset()
{
    mProgress = 0;
    mActive = false;
    mState = STATE_FLYING;
    mHoldTime = 500;
    mFadingIn = false;
    mFadingOut = false;
    SetScale(0); // also ends a running pulse
    mAlpha = 0;
}

void FlyZoomFadeEffect::UpdateEffect(Rect viewport)
{
    if (!mActive)
        return;
    Update(viewport);
    switch (mState) {
    case STATE_FLYING:
        if (!mTimer.Tick())
            break;
        // About 50 expiries take the progress from 0 to 1. At 0.5 the alpha is 127 and the scale
        // 0.5.
        mProgress = std::min(mProgress + 0.02f, 1.0f);
        {
            const Dulcetta3HelperLib::SplinePoint point = mSpline.GetPoint(mProgress);
            mX = point.mX;
            mY = point.mY;
        }
        mAlpha = static_cast<int>(mProgress * 255);
        mScale = mProgress;
        if (mProgress >= 1.0f) {
            mState = STATE_HOLDING;
            mTimer.SetPeriod(static_cast<uint32_t>(mHoldTime));
        }
        break;
    case STATE_HOLDING:
        if (!mTimer.Tick())
            break;
        mAlpha = 255;
        mScale = 1.0f;
        // A speed of 80 gives the fade timer a period of 8.
        SetFadeSpeed(kFadeOutMs);
        mFadingOut = true;
        mFadingIn = false;
        mState = STATE_FADING;
        break;
    case STATE_FADING:
        // UpdateFade clears the flag only once the alpha is down to 0, so the run ends with the
        // picture invisible.
        if (!mFadingIn && !mFadingOut)
            Reset();
        break;
    }
}

void FlyZoomFadeEffect::Draw(Graphics* graphics)
{
    if (mActive)
        ImageObjectSingle::Draw(graphics);
}

} // namespace Kite
