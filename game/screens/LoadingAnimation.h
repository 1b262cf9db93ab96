#pragma once

#include "framework/widgets/Widget.h"

namespace Kite {

// The animation shown while a screen loads.
class LoadingAnimation : public Widget
{
public:
    // Puts the animation's images into the image cache.
    static void PreloadImages();
};

} // namespace Kite
