#pragma once

#include "framework/graphics/Color.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>

namespace Dulcetta3HelperLib {

// The tint a picture is drawn with and its alpha fades: a fade moves the alpha by one step
// each time the fade timer expires, and ends on the tick after it reaches its limit.
class ColorManager
{
public:
    ColorManager() { mFadeTimer.mPeriod = 5; }
    virtual ~ColorManager() = default;

    // Ends both fades and takes the alpha.
    virtual void SetAlpha(uint8_t alpha);
    // The fade timer's period: `ms` rounded down to a multiple of 10, divided by 10, without
    // a lower limit (below 10 ms the fade stands still); the step becomes 51 again.
    void SetFadeSpeed(uint32_t ms);
    // One tick of fading in or out.
    void UpdateFade();

    Kite::Color GetColor() const { return Kite::Color(mRed, mGreen, mBlue, mAlpha); }

    int32_t mRed = 255;
    int32_t mGreen = 255;
    int32_t mBlue = 255;
    int32_t mAlpha = 255;
    bool mFadingIn = false; // callers start a fade by setting one of the two
    bool mFadingOut = false;
    TimerCounter mFadeTimer; // period 5 ticks
    uint8_t mFadeStep = 51;
};

} // namespace Dulcetta3HelperLib
