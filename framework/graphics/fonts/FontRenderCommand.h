#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Kite {

class Image;

// One queued glyph blit of an image font: what to draw where, in which mode and colour, and
// the next blit of the same drawing order.
struct FontRenderCommand
{
    Image* mImage = nullptr;
    int mDestX = 0; // in the drawing context's coordinates
    int mDestY = 0;
    Rect mSrcRect;
    int mDrawMode = -1; // -1 keeps the drawing context's mode
    Color mColor{0, 0, 0, 255};
    FontRenderCommand* mNext = nullptr;
};

} // namespace Kite
