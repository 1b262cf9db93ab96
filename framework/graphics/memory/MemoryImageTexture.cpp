/*
 * Lets the triangle rasterizer read a memory image through its texture interface. DrawTriangles
 * bundles the target's bits, pitch and format, wraps the image, if there is one, in an adapter and
 * passes both to DrawStrip. The adapter stores only a reference and copies no pixels.
 */
#include "framework/graphics/memory/MemoryImageTexture.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/rasterizer/TriangleRasterizer.h"

namespace Kite::TriangleRasterizer {

void MemoryImageTexture::RecomputeAlphaFlags()
{
    mImage.RecomputeAlphaFlags();
}

bool MemoryImageTexture::HasAlpha() const
{
    // Reads the stored flag without a scan, so RecomputeAlphaFlags has to run first if the pixels
    // have changed.
    return mImage.mHasAlpha;
}

bool MemoryImageTexture::HasTransparency() const
{
    return mImage.mHasTransparency;
}

int MemoryImageTexture::GetWidth() const
{
    return mImage.GetWidth();
}

int MemoryImageTexture::GetHeight() const
{
    return mImage.GetHeight();
}

const uint32_t* MemoryImageTexture::GetBits()
{
    return mImage.GetBits();
}

// The image-typed entry lives here, with the adapter it needs, so that the rasterizer does not
// depend on memory images.
void DrawTriangles(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
                   int vertexCount, MemoryImage* texture, void* targetBits, int targetPitch,
                   int format, bool linearBlend, bool vertexColors)
{
    const RasterTarget target{targetBits, targetPitch, format};
    if (texture == nullptr) {
        DrawStrip(clipRect, tint, vertices, vertexCount, nullptr, target, linearBlend,
                  vertexColors);
        return;
    }
    // Lives on the stack for this one call, so the image must outlive the drawing only.
    MemoryImageTexture adapter(*texture);
    DrawStrip(clipRect, tint, vertices, vertexCount, &adapter, target, linearBlend, vertexColors);
}

} // namespace Kite::TriangleRasterizer
