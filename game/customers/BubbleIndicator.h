#pragma once

namespace Kite {

// The countdown a bubble pulses with while a special customer's wait runs out: it runs from
// StartCountdown for `duration` seconds, pulsing faster as the end comes nearer.
struct BubbleIndicator
{
    bool active = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    // The remaining time the pulse rate stops growing at; 0 or less gives a steady rate.
    float minimumRemaining = 0.5f;
};

} // namespace Kite
