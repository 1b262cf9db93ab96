/*
 * Turns a base rectangle, a scale and an anchor into the rectangle to draw, and runs a pulse by
 * changing that scale over time. StartPulse saves the scale, UpdatePulse steps through the phases
 * on timer ticks and EndPulse puts the saved scale back. These methods refresh the drawn rectangle
 * themselves; code that sets the public base rectangle, scale or anchor directly must call
 * UpdateScaledRect.
 */
#include "game/toolkit/ScaleManager.h"

namespace Dulcetta3HelperLib {

void ScaleManager::UpdateScaledRect()
{
    const float width = mBaseRect.mWidth * mScale;
    const float height = mBaseRect.mHeight * mScale;
    // How far the truncated scaled size overhangs the base size.
    const float overX = static_cast<float>(static_cast<int>(width)) - mBaseRect.mWidth;
    const float overY = static_cast<float>(static_cast<int>(height)) - mBaseRect.mHeight;
    float x = mBaseRect.mX;
    float y = mBaseRect.mY;
    switch (mAnchor) {
    case ANCHOR_TOP_LEFT:
        break;
    case ANCHOR_TOP_RIGHT:
        x -= overX;
        break;
    case ANCHOR_CENTER:
        // A base 101 wide at scale 1.5 gives 151.5, truncated to 151: the overhang is 50, so x
        // moves left by 25.
        x -= overX * 0.5f;
        y -= overY * 0.5f;
        break;
    case ANCHOR_BOTTOM_LEFT:
        y -= overY;
        break;
    case ANCHOR_BOTTOM_RIGHT:
        x -= overX;
        y -= overY;
        break;
    default:
        return;
    }
    mDrawnRect = Kite::FloatRect(x, y, width, height);
}

void ScaleManager::EndPulse()
{
    mPulseRaised = false;
    mScale = mPulseSaved;
    mPulsePhase = 0;
    UpdateScaledRect();
    mPulseActive = false;
}

void ScaleManager::SetScale(float scale)
{
    if (mPulseActive)
        EndPulse();
    mScale = scale;
    UpdateScaledRect();
}

Kite::Rect ScaleManager::GetRect() const
{
    return Kite::Rect(static_cast<int>(mDrawnRect.mX), static_cast<int>(mDrawnRect.mY),
                      static_cast<int>(mDrawnRect.mWidth), static_cast<int>(mDrawnRect.mHeight));
}

void ScaleManager::StartPulse(float peak, uint32_t periodMs, uint8_t repeats)
{
    mPulseTimer.SetPeriod(periodMs);
    // During a pulse mScale may hold a raised value; saving that would make it the new resting
    // scale.
    if (!mPulseActive)
        mPulseSaved = mScale;
    mPulsePeak = peak;
    mPulseActive = true;
    mPulseRaised = true;
    mPulseRepeats = repeats;
    mPulsePhase = 0;
    mScale = mPulseSaved;
    UpdateScaledRect();
}

void ScaleManager::UpdatePulse()
{
    if (!mPulseActive || !mPulseTimer.Tick())
        return;
    ++mPulsePhase;
    // One cycle is four ticks: from a saved scale of 1 with peak 1.2, they give 1.1, 1.2, 1.1 and
    // 1.
    if (mPulsePhase == 4) {
        mPulsePhase = 0;
        mPulseRaised = false;
        if (mPulseRepeats != 0) {
            --mPulseRepeats;
            if (mPulseRepeats == 0)
                EndPulse();
        }
    } else {
        mPulseRaised = true;
    }
    // Also reached right after EndPulse, which leaves the phase at 0, so the saved scale is simply
    // set again.
    if (mPulsePhase == 0)
        mScale = mPulseSaved;
    else if (mPulsePhase == 2)
        mScale = mPulsePeak;
    else
        mScale = mPulseSaved + (mPulsePeak - mPulseSaved) * 0.5f;
    UpdateScaledRect();
}

} // namespace Dulcetta3HelperLib
