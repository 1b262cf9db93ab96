#pragma once

#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>

namespace Dulcetta3HelperLib {

// The scale of a picture about one of five anchor points, the rectangle it is drawn into, and
// the throbbing pulse: saved scale, half-way, peak, half-way, one timer period each.
class ScaleManager
{
public:
    // The point of the base rectangle that stays in place when the picture is scaled.
    enum Anchor : uint8_t
    {
        ANCHOR_TOP_LEFT = 0,
        ANCHOR_TOP_RIGHT = 1,
        ANCHOR_CENTER = 2,
        ANCHOR_BOTTOM_LEFT = 3,
        ANCHOR_BOTTOM_RIGHT = 4,
    };

    virtual ~ScaleManager() = default;

    // The drawn rectangle from the base rectangle, the scale and the anchor. The size is not
    // truncated; the offsets are taken from the truncated size. An unknown anchor leaves the
    // drawn rectangle as it is.
    void UpdateScaledRect();
    // Ends a running pulse (back to its saved scale), then takes the scale.
    void SetScale(float scale);
    // The drawn rectangle, each value truncated.
    Kite::Rect GetRect() const;
    // Starts throbbing up to `peak` and back, `periodMs` per phase, `repeats` times (0: until
    // SetScale ends it). A pulse started while one runs keeps the first one's saved scale.
    void StartPulse(float peak, uint32_t periodMs, uint8_t repeats);
    // One tick of the pulse.
    void UpdatePulse();

    float mScale = 1.0f;
    uint8_t mAnchor = ANCHOR_CENTER;
    Kite::FloatRect mDrawnRect;
    Kite::FloatRect mBaseRect;
    bool mPulseActive = false;
    bool mPulseRaised = false;
    uint8_t mPulseRepeats = 0; // cycles left; 0 pulses until stopped
    uint8_t mPulsePhase = 0;   // 0 to 3
    TimerCounter mPulseTimer;
    float mPulsePeak = 1.0f;
    float mPulseSaved = 1.0f;

private:
    void EndPulse();
};

} // namespace Dulcetta3HelperLib
