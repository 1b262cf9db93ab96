#pragma once

#include "framework/graphics/display/RotatedPixelFormulas.h"
#include "framework/graphics/memory/PixelTarget.h"

#include <cstdint>

// The rotated blit's spans from ARGB pixels onto a 32-bit surface in the standard order
// (IsStandard32), in vector code compiled for every x86-64 vector unit and chosen at run time
// for the unit the program runs on. Each gives the pixels of BlendSpan with its blend, bit for
// bit. The lanes address the source with 32-bit indices: every footprint lies inside a source
// of at most 2^32 - 1 pixels.
namespace Kite::RotatedRows {

using Span = RotatedPixels::RotatedSpan<uint32_t>;
using Source = RotatedPixels::RotatedSource<FetchEach>;

// The span blended with BlendPacked32.
void Untinted(const Span& span, const Source& source);
// The span blended with `blend` (the standard masks; factors of at most 256) under a colour
// alpha of at most 255.
void Tinted(const Span& span, const Source& source, uint32_t colourAlpha,
            const RotatedPixels::BlendTinted& blend);

} // namespace Kite::RotatedRows
