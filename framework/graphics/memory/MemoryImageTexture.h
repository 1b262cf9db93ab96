#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriangleVertex.h"
#include "framework/graphics/rasterizer/RasterTexture.h"

namespace Kite {
class MemoryImage;
}

namespace Kite::TriangleRasterizer {

// A memory image as the rasterizer's texture: its size, its alpha flags (rescanned first when
// its pixels changed, unless they are forced) and its pixels, made on first use.
class MemoryImageTexture : public RasterTexture
{
public:
    explicit MemoryImageTexture(MemoryImage& image) : mImage(image) {}

    void RecomputeAlphaFlags() override;
    bool HasAlpha() const override;
    bool HasTransparency() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    const uint32_t* GetBits() override;

private:
    MemoryImage& mImage;
};

// The rasterizer's entry of memory images and display surfaces: draws `vertexCount` vertices as
// a strip with an optional memory image as texture into `targetBits` (pixel (0, 0)), rows
// `targetPitch` bytes apart, in the pixel format `format` (FillRecords.h). Otherwise as
// DrawStrip.
void DrawTriangles(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
                   int vertexCount, MemoryImage* texture, void* targetBits, int targetPitch,
                   int format, bool linearBlend, bool vertexColors);

} // namespace Kite::TriangleRasterizer
