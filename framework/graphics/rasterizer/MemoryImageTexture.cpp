/*
 * Forwards the rasterizer's texture queries to a memory image held by reference, which must
 * outlive the adapter.
 */
#include "framework/graphics/rasterizer/MemoryImageTexture.h"

#include "framework/graphics/MemoryImage.h"

namespace Kite::TriangleRasterizer {

void MemoryImageTexture::RecomputeAlphaFlags()
{
    mImage.RecomputeAlphaFlags();
}

bool MemoryImageTexture::HasAlpha() const
{
    // Reads the stored flag without a scan, so RecomputeAlphaFlags has to run first.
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

} // namespace Kite::TriangleRasterizer
