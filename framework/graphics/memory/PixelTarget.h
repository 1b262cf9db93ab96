#pragma once

#include <cstddef>
#include <cstdint>

namespace Kite {

class MemoryImage;

// Pixels to draw into: rows of mWidth 0xAARRGGBB words.
struct PixelTarget
{
    uint32_t* mBits = nullptr;
    int mWidth = 0;
    int mHeight = 0;

    uint32_t* Row(int y) const { return mBits + static_cast<size_t>(y) * mWidth; }
};

// The pixels of a blit's source: its ARGB bits, or its colour table through its indices (read
// as they are, so that a palettized source stays palettized).
struct PixelSource
{
    const uint32_t* mBits = nullptr;
    const uint32_t* mTable = nullptr;
    const uint8_t* mIndices = nullptr;
    int mWidth = 0;
    int mHeight = 0;

    uint32_t At(size_t i) const { return mBits ? mBits[i] : mTable[mIndices[i]]; }
    uint32_t At(int x, int y) const { return At(static_cast<size_t>(y) * mWidth + x); }
};

// Reading a source's value i, chosen once per call: a value per pixel (ARGB pixels, or a
// premultiplied copy), or a value per colour-table entry through the index bytes (the colour
// table, or the premultiplied copy of a palettized image).
struct FetchEach
{
    const uint32_t* mValues;
    uint32_t operator()(size_t i) const { return mValues[i]; }
};
struct FetchThroughIndex
{
    const uint32_t* mValues;
    const uint8_t* mIndices;
    uint32_t operator()(size_t i) const { return mValues[mIndices[i]]; }
};

// Calls `use` with the fetch that suits the source.
template <typename Use> void WithFetch(const PixelSource& source, Use&& use)
{
    if (source.mBits)
        use(FetchEach{source.mBits});
    else
        use(FetchThroughIndex{source.mTable, source.mIndices});
}

// The pixels of a memory image to draw into (made when missing; a palettized destination
// leaves the palette form).
PixelTarget TargetOf(MemoryImage& image);
// The pixels of a memory image to read from, without leaving the palette form.
PixelSource SourceOf(MemoryImage& image);

} // namespace Kite
