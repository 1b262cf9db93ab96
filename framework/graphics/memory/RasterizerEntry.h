#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriangleVertex.h"

namespace Kite {

class MemoryImage;

// Where the memory images' matrix blit and textured triangles reach the software triangle
// rasterizer: the vertices as a strip (3 give a triangle, 4 two), an optional texture, the
// target pixels with their row pitch in bytes and format code (0x8888 writes alpha, 0x888 does
// not), and the linear-blend and vertex-colour flags. The clip rectangle lies inside the target.
using RasterizerEntry = void (*)(const Rect& clipRect, const Color& tint,
                                 const TriangleVertex* vertices, int vertexCount,
                                 MemoryImage* texture, void* targetBits, int targetPitch,
                                 int format, bool linearBlend, bool vertexColors);

// Hands one strip to the rasterizer entry in use.
void RasterizeTriangleStrip(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
                            int vertexCount, MemoryImage* texture, void* targetBits,
                            int targetPitch, int format, bool linearBlend, bool vertexColors);

// Tests put a recording entry in place of the rasterizer (Kite::TriangleRasterizer::
// DrawTriangles); null puts the rasterizer back.
// Returns the entry that was in use.
RasterizerEntry SetRasterizerEntryForTesting(RasterizerEntry entry);

} // namespace Kite
