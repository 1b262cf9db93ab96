#pragma once

#include "framework/widgets/SliderListener.h"

namespace Kite {

// Receives a game slider's values (OnSliderValueChanged) and the release of its thumb.
class DU3SliderListener : public SliderListener
{
public:
    // The thumb was let go at (x, y), in the slider's coordinates.
    virtual void SliderReleased(int id, int x, int y)
    {
        (void)id;
        (void)x;
        (void)y;
    }
};

} // namespace Kite
