#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/SurfaceTarget.h"
#include "framework/graphics/memory/PixelTarget.h"
#include "platform/display/DirectDrawTypes.h"

// What the surface image's drawing operations share: reading a source for a surface blit,
// the locked surface as the blitters see it, the blits with their path choice, and the
// surface layer's copy around an outer lock. Every operation answers whether it drew on the
// surface, so that the memory copies are dropped only when the surface holds the picture.
namespace Kite {

class DDImage;
class Image;
class MemoryImage;

namespace SurfaceDrawing {

// Sets the source's drawn flag and gives it as a memory image, or null for any other kind.
MemoryImage* DrawnMemorySource(Image* source);

// The source can be read: it has a colour table, or ARGB pixels (a surface image may have
// neither); for native values a premultiplied copy does as well.
bool HasArgbPixels(MemoryImage& source);
bool HasNativePixels(MemoryImage& source);

// The source's native values for the destination's display, per pixel or per table entry.
PixelSource NativeSource(MemoryImage& source, const DDImage& destination);

// The locked destination surface.
SurfaceTarget LockedTarget(const DDImage& destination);

enum class BlitKind
{
    kNormal,
    kAdditive,
    kFlipped,
    kFlippedAdditive,
};

// The four surface blitters: the normal one by the volatile path, the surface layer's copy,
// the plain copy or the run walk; the other three by the run walk. True when the surface was
// drawn on.
bool Blit(DDImage& destination, Image* source, int x, int y, const Rect& sourceRect,
          const Color& color, BlitKind kind);

// The surface layer's copy (or stretch) of the source's surface onto the destination's (made
// when missing), with the source's colour key when it has transparency; an outer lock of the
// destination is given up around it and taken back. False when the destination has no surface
// or was locked and could not be locked again.
bool HardwareCopy(DDImage& destination, DDImage& source, const Platform::DDRect& to,
                  const Platform::DDRect& from);

} // namespace SurfaceDrawing
} // namespace Kite
