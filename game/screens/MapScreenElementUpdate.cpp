// The level icon's 10 ms step: the pending notice first, then the blocks of the modes on the
// map, zooming in, zooming out and zoomed in, each testing the mode current when it is reached,
// so that a zoom-in that ends also runs its first zoomed-in step in the same update.
#include "game/screens/MapScreenElement.h"

#include "game/screens/MapIconHost.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/MiniGameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kite {

namespace {

constexpr float kStep = 0.01f;
constexpr float kUpdatesPerSecond = 100.0f;
constexpr float kFullCircle = 360.0f;
constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;
constexpr float kFullZoom = 100.0f;

void Advance(float& phase, float degreesPerSecond)
{
    phase += degreesPerSecond / kUpdatesPerSecond;
    while (phase >= kFullCircle)
        phase -= kFullCircle;
}

// The zoom origin moved by a pixel step, held within the int range.
int Moved(int origin, int step)
{
    const int64_t moved = static_cast<int64_t>(origin) + step;
    return static_cast<int>(std::clamp<int64_t>(moved, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The overlays fade out as the door opens and back in as it closes.
int OverlayAlpha(float doorTimer, float doorTime)
{
    return static_cast<int>(255.0f - 255.0f * doorTimer / doorTime);
}

} // namespace

void MapScreenElement::AdvancePhases()
{
    Advance(mCirclePhase, mCircleSpeed);
    Advance(mBobPhase, mBobSpeed);
}

void MapScreenElement::FloatingPlace(float* x, float* y) const
{
    const float circle = mCirclePhase * kRadiansPerDegree;
    const float bob = mBobPhase * kRadiansPerDegree;
    const float left =
        static_cast<float>(mDesign->x) + static_cast<float>(mDesign->door.unlockedDX);
    const float top = static_cast<float>(mDesign->y) + static_cast<float>(mDesign->door.unlockedDY);
    *x = ClampPixel(left + mCircleRadius * std::cos(circle));
    *y = ClampPixel(top + mCircleRadius * std::sin(circle) + mBobAmplitude * std::sin(bob));
}

void MapScreenElement::UpdateFloat()
{
    AdvancePhases();
    float x = 0.0f;
    float y = 0.0f;
    FloatingPlace(&x, &y);
    const int newX = ToPixel(x);
    const int newY = ToPixel(y);
    if (mMode == kZoomingIn) {
        mZoomOriginX = Moved(mZoomOriginX, newX - ToPixel(mFloatX));
        mZoomOriginY = Moved(mZoomOriginY, newY - ToPixel(mFloatY));
    }
    mFloatX = static_cast<float>(newX);
    mFloatY = static_cast<float>(newY);
}

void MapScreenElement::Update()
{
    if (mNoticePending) {
        mNoticeTimer += kStep;
        if (mNoticeTimer >= mNoticeDelay && mHost != nullptr) {
            mNoticePending = false;
            StartSelectedLevel();
        }
    }
    if (mMode == kOnMap) {
        mNoticePending = false;
        mNoticeTimer = 0.0f;
        AdvancePhases();
        // The place is kept as the drawing will find it, for the hit tests and the zoom that
        // come before the next drawing (a still map is not drawn at every update).
        FloatingPlace(&mFloatX, &mFloatY);
        if (mDoorTimer > 0.0f) {
            const float shown = mDoorTimer;
            mDoorTimer -= kStep;
            // The last step of the closing door brings the overlays fully back, not to the
            // alpha of the step before.
            if (mHost != nullptr)
                mHost->SetIconAlpha(mDoorTimer > 0.0f ? OverlayAlpha(shown, mDoorTime) : 255);
        } else {
            mDoorClosing = false;
        }
    }
    if (mMode == kZoomingIn)
        UpdateZoomingIn();
    if (mMode == kZoomingOut)
        UpdateZoomingOut();
    if (mMode == kZoomedIn)
        UpdateZoomedIn();
}

// The door opens while the overlays fade; then the zoom runs to its end.
void MapScreenElement::UpdateZoomingIn()
{
    if (mDoorTimer < mDoorTime) {
        mDoorTimer += kStep;
        if (mHost != nullptr)
            mHost->SetIconAlpha(OverlayAlpha(mDoorTimer, mDoorTime));
        AdvancePhases();
        UpdateFloat();
        return;
    }
    SetCursor(kArrowCursor);
    mZoomProgress += mZoomSpeed / kUpdatesPerSecond;
    if (mZoomProgress < kFullZoom)
        return;
    mZoomProgress = kFullZoom;
    mMode = kZoomedIn;
    if (!mSelected)
        return;
    CreateSubLevelIcons(*mDesign);
    CreateMiniGameIcons(*mDesign);
    mAppearTimer = 0.0f;
    mAppearRunning = true;
    if (mHost == nullptr)
        return;
    // After Continue the day plays on its own once the notice delay has passed.
    if (!mNoticePending && mHost->IsContinuePressed())
        mNoticePending = true;
    else
        mHost->ShowLevelButtons();
}

// The pulse runs back first; the selected icon closes its door once on the map again.
void MapScreenElement::UpdateZoomingOut()
{
    if (mPulseTimer > 0.0f) {
        mPulseTimer -= kStep;
        return;
    }
    mNoticePending = false;
    mNoticeTimer = 0.0f;
    mZoomProgress -= mZoomSpeed / kUpdatesPerSecond;
    if (mZoomProgress > 0.0f)
        return;
    mZoomProgress = 0.0f;
    mMode = kOnMap;
    if (mHost == nullptr || !mSelected)
        return;
    mDoorClosing = true;
    mSelected = false;
    mHost->OnZoomedOut();
}

// The days appear one after another over the appearance time, each invitation with the day
// its showAfter names; the pulse runs once; then every day and invitation takes its step.
void MapScreenElement::UpdateZoomedIn()
{
    const int count = static_cast<int>(mSubLevelIcons.size());
    if (mAppearRunning) {
        mAppearTimer += kStep;
        if (mAppearTime == 0.0f || mAppearTimer >= mAppearTime) {
            mAppearRunning = false;
        } else {
            // Without days there is no step to count: the invitations of day 0 still come.
            int index = 0;
            if (count > 0) {
                const float step = mAppearTime / static_cast<float>(count);
                for (float left = mAppearTimer; left >= step; left -= step)
                    ++index;
            }
            if (index < count && !mSubLevelIcons[index]->IsAppearing())
                mSubLevelIcons[index]->StartAppear();
            for (const auto& icon : mMiniGameIcons) {
                if (icon->GetShowAfter() == index)
                    icon->StartAppear();
            }
        }
    }
    if (mZoomProgress == kFullZoom && mPulseTimer < mPulseTime)
        mPulseTimer += kStep;
    for (const auto& icon : mSubLevelIcons)
        icon->Update();
    for (const auto& icon : mMiniGameIcons)
        icon->Update();
}

} // namespace Kite
