#pragma once

#include "framework/graphics/rasterizer/FillRecords.h"
#include "framework/graphics/rasterizer/TriangleWalk.h"

#include <cstdint>

// The textured span fillers: one template over the four drawing flags besides FILL_TEXTURED and
// the target's write policy (PixelWrites.h). Each instance has its stages fixed at compile time,
// so no flag is tested per pixel.
//
// Per pixel: a point or bilinear sample; modulation by the tint and/or the vertex colour; a
// coverage; with FILL_ALPHA_BLEND a skip of nearly transparent samples (alpha 8 or less, before
// modulation); an opaque write at coverage 240 or more; a blend below. Point samples carry a
// straight colour, bilinear samples a premultiplied one.
namespace Kite::TriangleRasterizer {

namespace Textured {

enum Attribute
{
    kU,
    kV,
    kAlpha,
    kRed,
    kGreen,
    kBlue
};

struct Sample
{
    uint32_t colour; // red, green, blue in the low three bytes
    uint32_t alpha;  // texel alpha, or the sum of the bilinear weights
};

// A texel by index; an index at or beyond the size reads as transparent black. Neither wrapped
// nor clamped: past the last column lies the next row.
inline uint32_t Texel(const FillTexture& texture, uint32_t index)
{
    return index < static_cast<uint32_t>(texture.size) ? texture.bits[index] : 0;
}

inline Sample PointSample(const FillTexture& texture, int32_t u, int32_t v)
{
    const uint32_t index = (static_cast<uint32_t>(v) >> 16) * static_cast<uint32_t>(texture.width) +
                           (static_cast<uint32_t>(u) >> 16);
    const uint32_t texel = Texel(texture, index);
    return {texel, texel >> 24};
}

// The integer part of a bilinear coordinate: the floor, and one texel below it for 0 and
// negative values.
inline int32_t BilinearFloor(int32_t p)
{
    const int32_t floor = static_cast<int32_t>(static_cast<uint32_t>(p) & 0xFFFF0000u);
    return p <= 0 ? Fixed::Sub(floor, Fixed::kOne) : floor;
}

// Four neighbouring texels weighted by their fractions and their alphas: the colour comes out
// premultiplied and the weights sum to the sample alpha (0 to 255).
inline Sample BilinearSample(const FillTexture& texture, int32_t u, int32_t v)
{
    const int32_t centredU = Fixed::Sub(u, 0x8000);
    const int32_t centredV = Fixed::Sub(v, 0x8000);
    const int32_t floorU = BilinearFloor(centredU);
    const int32_t floorV = BilinearFloor(centredV);
    const uint32_t fx =
        ((static_cast<uint32_t>(centredU) - static_cast<uint32_t>(floorU)) & 0xFFFE) + 1;
    const uint32_t fy =
        ((static_cast<uint32_t>(centredV) - static_cast<uint32_t>(floorV)) & 0xFFFE) + 1;
    const uint32_t width = static_cast<uint32_t>(texture.width);
    const uint32_t index =
        static_cast<uint32_t>(floorV >> 16) * width + static_cast<uint32_t>(floorU >> 16);

    const uint32_t t00 = Texel(texture, index);
    const uint32_t t10 = Texel(texture, index + 1);
    const uint32_t t01 = Texel(texture, index + width);
    const uint32_t t11 = Texel(texture, index + width + 1);
    const uint32_t w00 = ((((0x10000 - fx) * (0x10000 - fy)) >> 16) * (t00 >> 24)) >> 16;
    const uint32_t w10 = (((fx * (0x10000 - fy)) >> 16) * (t10 >> 24)) >> 16;
    const uint32_t w01 = ((((0x10000 - fx) * fy) >> 16) * (t01 >> 24)) >> 16;
    const uint32_t w11 = (((fx * fy) >> 16) * (t11 >> 24)) >> 16;

    auto channel = [&](int shift) {
        return (((t00 >> shift) & 0xFF) * w00 + ((t10 >> shift) & 0xFF) * w10 +
                ((t01 >> shift) & 0xFF) * w01 + ((t11 >> shift) & 0xFF) * w11) >>
               8;
    };
    return {(channel(16) << 16) | (channel(8) << 8) | channel(0), w00 + w10 + w01 + w11};
}

// The modulation factors of a pixel: the tint's, the interpolated vertex colour's (taken
// unsigned, so a value just below 0 gives 65535) or the product of both.
struct Factors
{
    uint32_t red;
    uint32_t green;
    uint32_t blue;
    uint32_t alpha;
};

template <bool Tinted, bool VertexColors>
inline Factors ModulationFactors(const Factors& tint, const int32_t* attr)
{
    if constexpr (!VertexColors) {
        return tint;
    } else {
        auto vertex = [&](int k) { return static_cast<uint32_t>(attr[k]); };
        if constexpr (!Tinted) {
            return {vertex(kRed) >> 16, vertex(kGreen) >> 16, vertex(kBlue) >> 16,
                    vertex(kAlpha) >> 16};
        } else {
            return {(tint.red * vertex(kRed)) >> 24, (tint.green * vertex(kGreen)) >> 24,
                    (tint.blue * vertex(kBlue)) >> 24, (tint.alpha * vertex(kAlpha)) >> 24};
        }
    }
}

// Each channel times its factor / 256, kept to 8 bits.
inline uint32_t Modulate(uint32_t colour, uint32_t red, uint32_t green, uint32_t blue)
{
    return (((((colour >> 16) & 0xFF) * red) >> 8 & 0xFF) << 16) |
           (((((colour >> 8) & 0xFF) * green) >> 8 & 0xFF) << 8) |
           ((((colour & 0xFF) * blue) >> 8) & 0xFF);
}

template <unsigned Flags, class Write>
inline void ShadePixel(typename Write::Pixel& pixel, const int32_t* attr,
                       const FillTexture& texture, const Factors& tint)
{
    constexpr bool kLinear = (Flags & FILL_LINEAR_BLEND) != 0;
    constexpr bool kTinted = (Flags & FILL_TINTED) != 0;
    constexpr bool kVertexColors = (Flags & FILL_VERTEX_COLORS) != 0;
    constexpr bool kAlphaBlend = (Flags & FILL_ALPHA_BLEND) != 0;
    constexpr bool kModulated = kTinted || kVertexColors;

    const Sample sample = kLinear ? BilinearSample(texture, attr[kU], attr[kV])
                                  : PointSample(texture, attr[kU], attr[kV]);
    if constexpr (kAlphaBlend) {
        if (sample.alpha <= 8) {
            return;
        }
    }
    if constexpr (!kModulated) {
        if constexpr (!kAlphaBlend) {
            Write::Opaque(pixel, sample.colour);
            return;
        }
        if (sample.alpha >= 240) {
            Write::Opaque(pixel, sample.colour);
        } else if constexpr (kLinear) {
            Write::BlendPremultiplied(pixel, sample.colour, sample.alpha);
        } else {
            Write::BlendStraight(pixel, sample.colour, sample.alpha);
        }
    } else {
        const Factors k = ModulationFactors<kTinted, kVertexColors>(tint, attr);
        uint32_t colour = Modulate(sample.colour, k.red, k.green, k.blue);
        if constexpr (kLinear) {
            colour = Modulate(colour, k.alpha, k.alpha, k.alpha);
        }
        const uint32_t coverage = (k.alpha * (kAlphaBlend ? sample.alpha : 255)) >> 8;
        if (coverage >= 240) {
            Write::Opaque(pixel, colour);
        } else if constexpr (kLinear) {
            Write::BlendPremultiplied(pixel, colour, coverage);
        } else {
            Write::BlendStraight(pixel, colour, coverage);
        }
    }
}

} // namespace Textured

// One textured triangle; `Flags` holds FILL_TEXTURED and any of the other four flags.
template <unsigned Flags, class Write>
void FillTextured(const FillVertex vertices[3], void* targetBits, int targetPitch,
                  const FillTexture* texture, const FillColor* tint)
{
    constexpr bool kTinted = (Flags & FILL_TINTED) != 0;
    constexpr bool kVertexColors = (Flags & FILL_VERTEX_COLORS) != 0;
    constexpr int kAttributes = kVertexColors ? 6 : 2;

    WalkVertex<kAttributes> corners[3];
    for (int i = 0; i < 3; ++i) {
        const FillVertex& vertex = vertices[i];
        corners[i].x = vertex.x;
        corners[i].y = vertex.y;
        corners[i].attr[Textured::kU] = vertex.u;
        corners[i].attr[Textured::kV] = vertex.v;
        if constexpr (kVertexColors) {
            corners[i].attr[Textured::kAlpha] = vertex.a;
            corners[i].attr[Textured::kRed] = vertex.r;
            corners[i].attr[Textured::kGreen] = vertex.g;
            corners[i].attr[Textured::kBlue] = vertex.b;
        }
    }
    Textured::Factors tintFactors{};
    if constexpr (kTinted) {
        tintFactors = {static_cast<uint32_t>(tint->red), static_cast<uint32_t>(tint->green),
                       static_cast<uint32_t>(tint->blue), static_cast<uint32_t>(tint->alpha)};
    }
    const FillTexture sampled = *texture;
    using Pixel = typename Write::Pixel;
    FillTriangle<Pixel, Write::kPitchShift>(
        corners, targetBits, targetPitch, [&](Pixel& pixel, const int32_t(&attr)[kAttributes]) {
            Textured::ShadePixel<Flags, Write>(pixel, attr, sampled, tintFactors);
        });
}

} // namespace Kite::TriangleRasterizer
