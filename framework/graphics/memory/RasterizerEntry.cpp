/*
 * Sends triangle strips through a replaceable function pointer, which starts out as
 * TriangleRasterizer::DrawTriangles.
 */
#include "framework/graphics/memory/RasterizerEntry.h"

#include "framework/graphics/memory/MemoryImageTexture.h"

#include <atomic>

namespace Kite {

namespace {

// Atomic, so one thread may swap the entry while another draws.
std::atomic<RasterizerEntry> gEntry{TriangleRasterizer::DrawTriangles};

} // namespace

void RasterizeTriangleStrip(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
                            int vertexCount, MemoryImage* texture, void* targetBits,
                            int targetPitch, int format, bool linearBlend, bool vertexColors)
{
    gEntry.load()(clipRect, tint, vertices, vertexCount, texture, targetBits, targetPitch, format,
                  linearBlend, vertexColors);
}

RasterizerEntry SetRasterizerEntryForTesting(RasterizerEntry entry)
{
    // Null is replaced before the exchange, so gEntry stays callable at every moment.
    return gEntry.exchange(entry ? entry : TriangleRasterizer::DrawTriangles);
}

} // namespace Kite
