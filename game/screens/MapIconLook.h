#pragma once

#include "framework/graphics/Rect.h"

namespace Kite {

class Image;

// What a location icon standing on the map shows: the area its drawing covers, in whole
// pixels, and the pictures and alpha drawn in it. The map draws an icon again only when this
// changes; a float that stays within the same pixel is not drawn again.
struct MapIconLook
{
    Rect area;
    int left = 0;
    int top = 0;
    const Image* doorFrame = nullptr;
    const Image* statusImage = nullptr;
    int overlayAlpha = 255;

    bool operator==(const MapIconLook& other) const
    {
        return area == other.area && left == other.left && top == other.top &&
               doorFrame == other.doorFrame && statusImage == other.statusImage &&
               overlayAlpha == other.overlayAlpha;
    }
    bool operator!=(const MapIconLook& other) const { return !(*this == other); }
};

} // namespace Kite
