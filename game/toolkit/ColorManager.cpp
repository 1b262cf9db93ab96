/*
 * Steps an alpha value between 0 and 255 on a tick timer; a fade-in is tested first and wins when
 * both flags are set.
 */
#include "game/toolkit/ColorManager.h"

#include <algorithm>

namespace Dulcetta3HelperLib {

void ColorManager::SetAlpha(uint8_t alpha)
{
    mFadingIn = false;
    mFadingOut = false;
    mAlpha = alpha;
}

void ColorManager::SetFadeSpeed(uint32_t ms)
{
    // Five steps of 51 make a full fade: 255, 204, 153, 102, 51, 0.
    mFadeStep = 51;
    mFadeTimer.mPeriod = static_cast<int32_t>(ms / 10);
    mFadeTimer.mCounter = 0;
}

void ColorManager::UpdateFade()
{
    if (mFadingIn) {
        if (mAlpha >= 255)
            mFadingIn = false;
        else if (mFadeTimer.Tick())
            mAlpha = std::min(mAlpha + mFadeStep, 255);
    } else if (mFadingOut) {
        if (mAlpha < 1)
            mFadingOut = false;
        else if (mFadeTimer.Tick())
            mAlpha = std::max(mAlpha - mFadeStep, 0);
    }
}

} // namespace Dulcetta3HelperLib
