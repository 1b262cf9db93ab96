#pragma once

#include "framework/widgets/Slider.h"

namespace Kite {

class DU3SliderListener;
class Image;

// The game's slider: when the mouse button is let go it ends the drag, shows the pointer and
// tells its listener the value (changed or not) and then the release.
class DU3Slider : public Slider
{
public:
    // The listener must not be null; the pictures are not owned.
    DU3Slider(Image* trackImage, Image* thumbImage, int id, DU3SliderListener* listener);
    ~DU3Slider() override;

    // Whether the slider reports the release of its thumb: always.
    virtual bool ReportsRelease() const;

    void MouseUpAt(int x, int y) override;
};

} // namespace Kite
