#pragma once

#include "framework/graphics/display/DDImage.h"

#include <memory>

namespace Kite {

class Image;

// Whether the pixel at (x, y) of `image`, placed with its top-left corner at (left, top), is
// not fully transparent. A null image, one that is not a memory image, and a point outside the
// image are no hit.
bool ImagePixelHit(Image* image, int left, int top, int x, int y);

// New display images on the application's display: the source mirrored left to right, or
// flipped upside down. A null source, or one that is not a memory image, gives null.
std::unique_ptr<DDImage> MakeMirroredImage(Image* source);
std::unique_ptr<DDImage> MakeFlippedImage(Image* source);

} // namespace Kite
