/*
 * Gives blits plain pointer-and-size views of a memory image, one for writing and one for reading.
 */
#include "framework/graphics/memory/PixelTarget.h"

#include "framework/graphics/memory/MemoryImage.h"

namespace Kite {

PixelTarget TargetOf(MemoryImage& image)
{
    return {image.GetBits(), image.mWidth, image.mHeight};
}

PixelSource SourceOf(MemoryImage& image)
{
    // The null mBits is what sends At and WithFetch through the table.
    if (image.mColorTable && image.mColorIndices)
        return {nullptr, image.mColorTable.get(), image.mColorIndices.get(), image.mWidth,
                image.mHeight};
    return {image.GetBits(), nullptr, nullptr, image.mWidth, image.mHeight};
}

} // namespace Kite
