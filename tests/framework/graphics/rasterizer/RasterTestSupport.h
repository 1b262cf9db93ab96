#pragma once

#include "framework/graphics/rasterizer/FillRecords.h"
#include "framework/graphics/rasterizer/FillerTable.h"
#include "framework/graphics/rasterizer/RasterTexture.h"
#include "framework/graphics/rasterizer/TriangleRasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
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

// Draws `attributes` at one pixel with the filler of `slot` (see DrawProbe) and expects the
// neighbours untouched.
template <class Pixel>
Pixel ProbeSlot(int slot, const FillVertex& attributes, Pixel destination,
                const TestTexture& texture, const FillColor& tint = FillColor{255, 255, 255, 255})
{
    const FillTexture record = texture.Record();
    bool untouched = false;
    const Pixel result =
        DrawProbe<Pixel>(gFillerTable[slot], attributes, destination, &record, tint, &untouched);
    EXPECT_TRUE(untouched) << "slot " << slot;
    return result;
}

// How a draw reaches the fillers: untextured or textured, with or without vertex colours,
// point-sampled or bilinear. Every kind walks its triangles' edges the same way.
struct DrawKind
{
    RasterTexture* texture;
    bool linearBlend;
    bool vertexColors;
};

// Draws each triangle by its own call (opaque white vertex colours, texture coordinates as
// given) into a `size` x `size` target: every pixel is written at most once, and every pixel
// whose sample point lies inside one of the triangles exactly once. A pixel counts as inside a
// triangle when it lies 0.01 pixels inside its outer edges and on the inner side of, or on, the
// edges it shares with another triangle of the set (the same two corners).
template <class Pixel>
void ExpectTrianglesDrawEachPixelOnce(int format, const DrawKind& kind,
                                      const std::vector<std::array<Kite::TriangleVertex, 3>>& set,
                                      int size, const std::string& what)
{
    auto same = [](const Kite::TriangleVertex& a, const Kite::TriangleVertex& b) {
        return a.mX == b.mX && a.mY == b.mY;
    };
    auto shared = [&](size_t self, const Kite::TriangleVertex& a, const Kite::TriangleVertex& b) {
        for (size_t other = 0; other < set.size(); ++other) {
            int matches = 0;
            for (const Kite::TriangleVertex& corner : set[other]) {
                matches += same(corner, a) || same(corner, b) ? 1 : 0;
            }
            if (other != self && matches >= 2) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> count(size_t(size) * size, 0);
    for (const auto& triangle : set) {
        TestTarget<Pixel> target(size, size, 0);
        DrawStrip(Kite::Rect(0, 0, size, size), Kite::Color::White, triangle.data(), 3,
                  kind.texture, target.Target(format), kind.linearBlend, kind.vertexColors);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                count[size_t(y) * size + x] += target.At(x, y) != 0 ? 1 : 0;
            }
        }
    }
    auto inside = [&](size_t t, int x, int y) {
        const auto& triangle = set[t];
        // The signed area tells the winding, so that "inner side" holds for either order.
        const double area =
            (double(triangle[1].mX) - triangle[0].mX) * (double(triangle[2].mY) - triangle[0].mY) -
            (double(triangle[1].mY) - triangle[0].mY) * (double(triangle[2].mX) - triangle[0].mX);
        for (int i = 0; i < 3; ++i) {
            const Kite::TriangleVertex& a = triangle[i];
            const Kite::TriangleVertex& b = triangle[(i + 1) % 3];
            const double ex = double(b.mX) - a.mX;
            const double ey = double(b.mY) - a.mY;
            const double side =
                (ex * (y - a.mY) - ey * (x - a.mX)) / std::hypot(ex, ey) * (area > 0 ? 1.0 : -1.0);
            if (shared(t, a, b) ? side < 0 : side <= 0.01) {
                return false;
            }
        }
        return true;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int n = count[size_t(y) * size + x];
            ASSERT_LE(n, 1) << std::hex << format << std::dec << " " << what << ": " << x << ","
                            << y;
            bool covered = false;
            for (size_t t = 0; t < set.size() && !covered; ++t) {
                covered = inside(t, x, y);
            }
            if (covered) {
                ASSERT_EQ(n, 1) << std::hex << format << std::dec << " " << what << ": " << x << ","
                                << y;
            }
        }
    }
}

// Random convex polygons drawn as fans of triangles around an inner point: every pixel is
// written at most once, and every pixel clearly inside the polygon exactly once, the shared
// edges included.
template <class Pixel>
void ExpectFansDrawEachPixelOnce(int format, RasterTexture* texture, unsigned seed, int trials)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int trial = 0; trial < trials; ++trial) {
        const int corners = 3 + trial % 6;
        const float cx = 14 + 20 * unit(random);
        const float cy = 14 + 20 * unit(random);
        // Points on a circle in angular order with no gap of 180 degrees or more: convex, and
        // around the centre.
        const float radius = 10 + 12 * unit(random);
        std::vector<Kite::TriangleVertex> polygon;
        for (int i = 0; i < corners; ++i) {
            const float angle = (i + 0.3f * unit(random)) * 6.2831853f / corners;
            polygon.push_back(Vertex(cx + radius * std::cos(angle), cy + radius * std::sin(angle),
                                     unit(random), unit(random)));
        }
        const Kite::TriangleVertex centre =
            Vertex(cx + unit(random) - 0.5f, cy + unit(random) - 0.5f, 0.5f, 0.5f);
        std::vector<std::array<Kite::TriangleVertex, 3>> fan;
        for (int i = 0; i < corners; ++i) {
            fan.push_back({centre, polygon[i], polygon[(i + 1) % corners]});
        }
        ExpectTrianglesDrawEachPixelOnce<Pixel>(format, {texture, false, true}, fan, 48,
                                                "trial " + std::to_string(trial));
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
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
