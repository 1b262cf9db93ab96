/*
 * Turns mouse movement into a particle effect that trails the pointer. MouseMove creates or
 * repositions the effect and sets mMoved; the next Update consumes that flag, and an Update that
 * finds it clear stops the emission, leaving particles already out to burn down. Update and
 * CreateEffect both drop the effect once effects are off.
 */
#include "game/toolkit/MouseMoveEffect.h"

#include "game/toolkit/PyroEffects.h"
#include "game/toolkit/PyroHost.h"

namespace Kite {

MouseMoveEffect::MouseMoveEffect() = default;
MouseMoveEffect::~MouseMoveEffect() = default;

void MouseMoveEffect::MouseMove(int x, int y)
{
    // The pair (-1, -1) stands for no position yet, so the first event only records where the
    // pointer is.
    if (mLastX == -1 && mLastY == -1) {
        mLastX = x;
        mLastY = y;
        return;
    }
    if (x == mLastX && y == mLastY) {
        if (mEffect)
            mEffect->mStopEmitting = true;
        return;
    }
    mMoved = true;
    if (mEffect)
        mEffect->SetPosition(x + kOffsetX, y + kOffsetY);
    else
        CreateEffect(x + kOffsetX, y + kOffsetY);
    // Tested again because CreateEffect leaves mEffect null while effects are off.
    if (mEffect)
        mEffect->mStopEmitting = false;
    mLastX = x;
    mLastY = y;
}

void MouseMoveEffect::CreateEffect(int x, int y)
{
    if (!GetPyroHost().EffectsOn()) {
        mEffect.reset();
        return;
    }
    if (!mEffect)
        mEffect = std::make_unique<PyroEffects>(kEffectNumber, static_cast<float>(x),
                                                static_cast<float>(y), 0.0f, 0.0f);
}

void MouseMoveEffect::Update()
{
    if (!GetPyroHost().EffectsOn()) {
        mEffect.reset();
        return;
    }
    if (!mEffect)
        return;
    mEffect->Update();
    if (!mMoved)
        mEffect->mStopEmitting = true;
    else
        mMoved = false;
    // The sparkle is drawn again while it burns, the update that burns it out included (its
    // last particles go); a screen at rest is not redrawn for it.
    const bool burning = mEffect->IsActive();
    if (burning || mWasBurning)
        MarkDirty();
    mWasBurning = burning;
}

void MouseMoveEffect::Draw(Graphics* g)
{
    if (GetPyroHost().EffectsOn() && mEffect)
        mEffect->Draw(g);
}

} // namespace Kite
