#pragma once

// Reference arithmetic for the blit tests: the compositing formulas written out channel by
// channel, straight from their definitions, to work out the expected pixels.

#include "framework/graphics/Color.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <cstdint>
#include <vector>

namespace BlitReference {

inline uint32_t C(uint32_t p, int shift)
{
    return (p >> shift) & 0xFF;
}
inline uint32_t Join(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Out alpha and weight of compositing alpha a over destination alpha da.
inline uint32_t OutAlpha(uint32_t a, uint32_t da)
{
    return (255 - da) * a / 255 + da;
}
inline uint32_t Weight(uint32_t a, uint32_t da)
{
    return a * 255 / OutAlpha(a, da);
}

// The blits: (d (256 - w) >> 8) + (s w >> 8).
inline uint32_t BlitOver(uint32_t d, uint32_t s, uint32_t a)
{
    const uint32_t da = C(d, 24);
    const uint32_t w = Weight(a, da);
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        channels[i] = ((C(d, shift) * (256 - w)) >> 8) + ((C(s, shift) * w) >> 8);
    }
    return Join(OutAlpha(a, da), channels[0], channels[1], channels[2]);
}

// The fills and masked spans: (d (256 - w) + s w) >> 8.
inline uint32_t FillOver(uint32_t d, uint32_t s, uint32_t a)
{
    const uint32_t da = C(d, 24);
    const uint32_t w = Weight(a, da);
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        channels[i] = (C(d, shift) * (256 - w) + C(s, shift) * w) >> 8;
    }
    return Join(OutAlpha(a, da), channels[0], channels[1], channels[2]);
}

// The fast path over an opaque destination.
inline uint32_t FastOver(uint32_t d, uint32_t s)
{
    const uint32_t a = C(s, 24);
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        channels[i] = ((C(d, shift) * (256 - a)) >> 8) + ((C(s, shift) * a) >> 8);
    }
    return Join(255, channels[0], channels[1], channels[2]);
}

// A tinted source: effective alpha s_a t_a / 255; per channel ((s w >> 8) t >> 8), or for a
// grey tint ((s t >> 8) w) >> 8 for red and blue and (s w t) >> 16 for green.
inline uint32_t TintedOver(uint32_t d, uint32_t s, const Kite::Color& t)
{
    const uint32_t a = C(s, 24) * static_cast<uint32_t>(t.mAlpha) / 255;
    if (a == 0)
        return d;
    const uint32_t da = C(d, 24);
    const uint32_t w = Weight(a, da);
    const bool grey = t.mRed == t.mGreen && t.mGreen == t.mBlue;
    const uint32_t tints[3] = {static_cast<uint32_t>(t.mRed), static_cast<uint32_t>(t.mGreen),
                               static_cast<uint32_t>(t.mBlue)};
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const uint32_t sc = C(s, shift);
        uint32_t part;
        if (!grey)
            part = ((sc * w) >> 8) * tints[i] >> 8;
        else if (i == 1)
            part = (sc * w * tints[i]) >> 16;
        else
            part = (((sc * tints[i]) >> 8) * w) >> 8;
        channels[i] = ((C(d, shift) * (256 - w)) >> 8) + part;
    }
    return Join(OutAlpha(a, da), channels[0], channels[1], channels[2]);
}

// The additive blit: table[d + contribution], destination alpha kept.
inline uint32_t AddOver(uint32_t d, uint32_t s, bool sourceHasAlpha, const Kite::Color& t)
{
    const bool tinted = !Kite::Color::IsWhite(t);
    const uint32_t tints[3] = {static_cast<uint32_t>(t.mRed), static_cast<uint32_t>(t.mGreen),
                               static_cast<uint32_t>(t.mBlue)};
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        uint32_t add = C(s, shift);
        if (tinted)
            add = (add * (tints[i] * static_cast<uint32_t>(t.mAlpha) / 255)) >> 8;
        if (sourceHasAlpha)
            add = (add * C(s, 24)) >> 8;
        const uint32_t sum = C(d, shift) + add;
        channels[i] = sum > 255 ? 255 : sum;
    }
    return Join(C(d, 24), channels[0], channels[1], channels[2]);
}

// A memory image outside any application, holding `pixels`.
inline std::unique_ptr<Kite::MemoryImage> MakeImage(int width, int height,
                                                    const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<Kite::MemoryImage>(nullptr);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}
inline std::unique_ptr<Kite::MemoryImage> Filled(int width, int height, uint32_t color)
{
    return MakeImage(width, height,
                     std::vector<uint32_t>(static_cast<size_t>(width) * height, color));
}

inline std::vector<uint32_t> Pixels(Kite::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.GetPixelCount());
}

} // namespace BlitReference
