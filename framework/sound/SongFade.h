#pragma once

namespace Kite {

// The fade state every music interface keeps per song: its volume, the step a fade adds per
// update (positive in, negative out, 0 not fading), the cap, and whether the song stops when
// a fade-out reaches silence.
struct SongFade
{
    double volume = 0.0;
    double step = 0.0;
    double cap = 1.0;
    bool stopAtEnd = false;

    void StartFadeOut(bool stopWhenSilent, double speed)
    {
        step = -speed;
        stopAtEnd = stopWhenSilent;
    }

    // One update of a running fade: the step is added and the volume clamped, ending the fade
    // once it passes the cap or 0 (a volume exactly at either keeps fading one more update).
    // True when the song fell silent and is to stop.
    bool Advance()
    {
        volume += step;
        if (volume > cap) {
            volume = cap;
            step = 0.0;
        } else if (volume < 0.0) {
            volume = 0.0;
            step = 0.0;
            return stopAtEnd;
        }
        return false;
    }
};

} // namespace Kite
