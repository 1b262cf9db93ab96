#pragma once

#include <array>
#include <cstdint>

// The records that the triangle entry hands to every span filler, and the codes that pick one.
namespace Kite::TriangleRasterizer {

// One corner of a triangle in 16.16 fixed point (the value times 65536). The colour channels
// hold 0 to 255 shifted left by 16 and are set only when vertex colours are on; u and v are
// texel column and row (not 0 to 1) and are set only when a texture is given.
struct FillVertex
{
    int32_t x;
    int32_t y;
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
    int32_t u;
    int32_t v;
};

// The texture as the fillers read it: 0xAARRGGBB texels row after row. Texels are found by
// index alone (row times width plus column); an index at or beyond `size` reads as 0.
struct FillTexture
{
    const uint32_t* bits;
    int32_t width;
    int32_t size; // width times height
};

// The tint's components, 0 to 255 each, in this order.
struct FillColor
{
    int32_t alpha;
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Draws one triangle of three records into the target. `targetBits` is pixel (0, 0) and
// `targetPitch` the length of a row in bytes. Fillers only read the records.
using SpanFiller = void (*)(const FillVertex vertices[3], void* targetBits, int targetPitch,
                            const FillTexture* texture, const FillColor* tint);

// Pixel formats of a target. 0x8888 keeps an alpha channel; 0x888 is 32-bit with the top byte
// ignored and written as 0xFF; 0x565 and 0x555 are 16-bit. Any other code draws like 0x8888.
inline constexpr int FORMAT_8888 = 0x8888;
inline constexpr int FORMAT_888 = 0x888;
inline constexpr int FORMAT_565 = 0x565;
inline constexpr int FORMAT_555 = 0x555;

// Drawing flags; a filler table index is a format base plus these bits.
inline constexpr unsigned FILL_LINEAR_BLEND = 1;  // bilinear texel sampling
inline constexpr unsigned FILL_TINTED = 2;        // the tint differs from opaque white
inline constexpr unsigned FILL_VERTEX_COLORS = 4; // vertex colours interpolated
inline constexpr unsigned FILL_ALPHA_BLEND = 8;   // translucent texture, or linear blend on
inline constexpr unsigned FILL_TEXTURED = 16;     // a texture is given

inline constexpr int kFillerTableSize = 128;
using FillerTable = std::array<SpanFiller, kFillerTableSize>;

} // namespace Kite::TriangleRasterizer
