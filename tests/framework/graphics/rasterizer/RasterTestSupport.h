#pragma once

#include "framework/graphics/rasterizer/FillRecords.h"
#include "framework/graphics/rasterizer/FillerTable.h"
#include "framework/graphics/rasterizer/RasterTexture.h"
#include "framework/graphics/rasterizer/TriangleRasterizer.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace RasterTest {

using namespace Kite::TriangleRasterizer;

// A texture held in a plain pixel array; counts the calls the entry makes.
class TestTexture : public RasterTexture
{
public:
    TestTexture(int width, int height, std::vector<uint32_t> texels)
        : mWidth(width), mHeight(height), mTexels(std::move(texels))
    {
    }
    TestTexture(int width, int height, uint32_t fill)
        : TestTexture(width, height, std::vector<uint32_t>(size_t(width) * height, fill))
    {
    }

    void RecomputeAlphaFlags() override
    {
        ++mRecomputeCalls;
        mHasAlpha = false;
        mHasTransparency = false;
        for (uint32_t texel : mTexels) {
            const uint32_t alpha = texel >> 24;
            mHasTransparency |= alpha == 0;
            mHasAlpha |= alpha > 0 && alpha < 255;
        }
    }
    bool HasAlpha() const override { return mHasAlpha; }
    bool HasTransparency() const override { return mHasTransparency; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    const uint32_t* GetBits() override
    {
        ++mGetBitsCalls;
        return mTexels.data();
    }

    FillTexture Record() const { return {mTexels.data(), mWidth, mWidth * mHeight}; }

    int mWidth;
    int mHeight;
    std::vector<uint32_t> mTexels;
    bool mHasAlpha = false;
    bool mHasTransparency = false;
    int mRecomputeCalls = 0;
    int mGetBitsCalls = 0;
};

// A target of `Pixel` words with `padding` spare pixels after each row, so that a pitch
// different from the width is exercised.
template <class Pixel> struct TestTarget
{
    TestTarget(int width, int height, Pixel fill, int padding = 3)
        : mWidth(width), mHeight(height), mRowLength(width + padding),
          mPixels(size_t(mRowLength) * height, fill)
    {
    }
    Pixel& At(int x, int y) { return mPixels[size_t(y) * mRowLength + x]; }
    Pixel At(int x, int y) const { return mPixels[size_t(y) * mRowLength + x]; }
    int Pitch() const { return mRowLength * int(sizeof(Pixel)); }
    void* Bits() { return mPixels.data(); }
    RasterTarget Target(int format) { return {Bits(), Pitch(), format}; }

    int mWidth;
    int mHeight;
    int mRowLength;
    std::vector<Pixel> mPixels;
};

inline Kite::TriangleVertex Vertex(float x, float y, float u = 0, float v = 0,
                                   uint32_t color = 0xFFFFFFFF)
{
    Kite::TriangleVertex vertex;
    vertex.mX = x;
    vertex.mY = y;
    vertex.mU = u;
    vertex.mV = v;
    vertex.mColor = color;
    return vertex;
}

// 16.16 of a whole or fractional pixel count.
constexpr int32_t Fx(double value)
{
    return static_cast<int32_t>(value * 65536.0);
}

// Three records covering exactly pixel (x, y): (x - 1/4, y - 1/4), (x + 3/4, y - 1/4),
// (x - 1/4, y + 3/4), all with the attributes of `attributes`, so that the pixel receives them
// unchanged.
inline void OnePixelTriangle(int x, int y, const FillVertex& attributes, FillVertex (&out)[3])
{
    for (FillVertex& vertex : out) {
        vertex = attributes;
    }
    out[0].x = Fx(x - 0.25);
    out[0].y = Fx(y - 0.25);
    out[1].x = Fx(x + 0.75);
    out[1].y = Fx(y - 0.25);
    out[2].x = Fx(x - 0.25);
    out[2].y = Fx(y + 0.75);
}

// The attributes of a probe: texel position and vertex colour channels, 0 to 255 each.
inline FillVertex Attributes(double u, double v, uint32_t color = 0xFFFFFFFF)
{
    FillVertex record{};
    record.u = Fx(u);
    record.v = Fx(v);
    record.a = static_cast<int32_t>((color >> 24) << 16);
    record.r = static_cast<int32_t>(((color >> 16) & 0xFF) << 16);
    record.g = static_cast<int32_t>(((color >> 8) & 0xFF) << 16);
    record.b = static_cast<int32_t>((color & 0xFF) << 16);
    return record;
}

// Draws the one-pixel triangle of `attributes` at (1, 1) of a 3 x 3 target whose pixels are all
// `destination`, and returns the centre pixel; every other pixel must stay unchanged.
template <class Pixel>
Pixel DrawProbe(SpanFiller filler, const FillVertex& attributes, Pixel destination,
                const FillTexture* texture, const FillColor& tint, bool* neighboursUntouched)
{
    TestTarget<Pixel> target(3, 3, destination);
    FillVertex triangle[3];
    OnePixelTriangle(1, 1, attributes, triangle);
    filler(triangle, target.Bits(), target.Pitch(), texture, &tint);
    bool untouched = true;
    for (size_t i = 0; i < target.mPixels.size(); ++i) {
        if (i != size_t(target.mRowLength) + 1 && target.mPixels[i] != destination) {
            untouched = false;
        }
    }
    if (neighboursUntouched != nullptr) {
        *neighboursUntouched = untouched;
    }
    return target.At(1, 1);
}

// Pixel words from (alpha, red, green, blue).
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One call that reached a filler.
struct FillerCall
{
    int slot;
    FillVertex vertices[3];
    void* bits;
    int pitch;
    FillTexture texture;
    bool hasTexture;
    FillColor tint;
};

inline std::vector<FillerCall>& RecordedCalls()
{
    static std::vector<FillerCall> calls;
    return calls;
}

template <int Slot>
void RecordingFiller(const FillVertex vertices[3], void* bits, int pitch,
                     const FillTexture* texture, const FillColor* tint)
{
    FillerCall call{};
    call.slot = Slot;
    std::memcpy(call.vertices, vertices, sizeof(call.vertices));
    call.bits = bits;
    call.pitch = pitch;
    call.hasTexture = texture != nullptr;
    if (texture != nullptr) {
        call.texture = *texture;
    }
    call.tint = *tint;
    RecordedCalls().push_back(call);
}

template <int... Slots>
constexpr FillerTable MakeRecordingTable(std::integer_sequence<int, Slots...>)
{
    return FillerTable{&RecordingFiller<Slots>...};
}

// A table whose every slot records the call and its slot number.
inline const FillerTable& RecordingTable()
{
    static constexpr FillerTable table =
        MakeRecordingTable(std::make_integer_sequence<int, kFillerTableSize>());
    return table;
}

} // namespace RasterTest
