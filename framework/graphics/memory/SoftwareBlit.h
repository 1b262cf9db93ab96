#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

// The software blits of memory images, on raw pixels. Positions and rectangles are already
// clipped to the destination and the source.
namespace Kite::SoftwareBlit {

// What decides a blit's per-pixel formula.
struct BlitStyle
{
    Color mTint = Color::White;
    int mDrawMode = 0;
    bool mDestinationOpaque = false; // neither alpha flag of the destination is set
    bool mSourceHasAlpha = false;    // some source pixel has alpha 1 to 254
    bool mSourceOpaque = false;      // every source pixel is opaque (flags worked out, not forced)
    const uint8_t* mAdditiveTable = nullptr;
};

// Whether the blit walks the source's alpha runs to skip its transparent runs (they change
// nothing under this style).
bool TransparentRunsAreSkipped(const BlitStyle& style);

// The normal or additive blit of the source rectangle to (x, y); mirrored writes source column
// j to x + w - 1 - j. The fast path (opaque destination, white tint) walks `alphaRuns`, which
// also let the other styles skip transparent runs; null walks every pixel.
void Blit(const PixelTarget& target, const PixelSource& source, const uint8_t* alphaRuns, int x,
          int y, const Rect& sourceRect, const BlitStyle& style, bool mirrored);

// The fast stretch: nearest samples stepped in floats, composited with their own alpha and
// modulated by the tint.
void StretchNearest(const PixelTarget& target, const PixelSource& source,
                    const Rect& clippedDestination, const FloatRect& clippedSource,
                    const Color& tint);

// The mirrored stretch: nearest samples stepped in 16.16, columns from right to left, each
// drawn with the blit's formula for its style.
void StretchNearestMirrored(const PixelTarget& target, const PixelSource& source,
                            const Rect& clippedDestination, const FloatRect& clippedSource,
                            const BlitStyle& style);

} // namespace Kite::SoftwareBlit
