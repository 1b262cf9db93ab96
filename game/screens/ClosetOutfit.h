#pragma once

#include "framework/graphics/Rect.h"

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

class Graphics;

// The four pictures of one outfit of the closet: the heroine's hands, clothes and hair drawn
// over the wardrobe, and her reflection drawn only inside the mirror. A part whose picture is
// missing is null. The objects belong to the closet's objects-by-id table.
struct ClosetOutfit
{
    // The mirror's rectangle in design pixels.
    static constexpr int kMirrorX = 532;
    static constexpr int kMirrorY = 110;
    static constexpr int kMirrorWidth = 195;
    static constexpr int kMirrorHeight = 354;

    // Hands, cloth, hairs, then the mirror.
    void Update(const Rect& viewport);
    // Hands, cloth and hairs, then the mirror clipped to its rectangle; the clip is the whole
    // target again afterwards.
    void Draw(Graphics* g);

    Dulcetta3HelperLib::ImageObject* cloth = nullptr;
    Dulcetta3HelperLib::ImageObject* hairs = nullptr;
    Dulcetta3HelperLib::ImageObject* hands = nullptr;
    Dulcetta3HelperLib::ImageObject* mirror = nullptr;
};

} // namespace Kite
