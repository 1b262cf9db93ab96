#pragma once

// A plain, per-pixel model of the textured fillers' pixel stages (sample, modulation, coverage,
// skip, opaque and blend writes), written straight from the rules with the flags tested at run
// time and wide integers throughout. It shares no code with the fillers, so that agreement on
// random probes means both read the rules the same way.

#include <cstdint>

namespace RasterModel {

struct Probe
{
    int32_t u, v;       // 16.16 texel position
    int32_t a, r, g, b; // 16.16 vertex colour channels
};

struct Texture
{
    const uint32_t* texels;
    int width;
    int size;
};

struct Tint
{
    int alpha, red, green, blue;
};

enum Flag : unsigned
{
    kLinear = 1,
    kTinted = 2,
    kVertex = 4,
    kAlphaBlend = 8,
};

inline uint32_t Byte(uint32_t word, int index) // 0 blue, 1 green, 2 red, 3 alpha
{
    return (word >> (8 * index)) & 0xFF;
}

inline uint32_t Fetch(const Texture& texture, int64_t index)
{
    const uint32_t wrapped = static_cast<uint32_t>(static_cast<uint64_t>(index) & 0xFFFFFFFFu);
    return wrapped < static_cast<uint32_t>(texture.size) ? texture.texels[wrapped] : 0u;
}

// Colour channels (red, green, blue) and alpha of a sample.
struct Colour
{
    uint32_t c[3]; // red, green, blue
    uint32_t alpha;
};

inline Colour Point(const Texture& texture, const Probe& p)
{
    const uint64_t column = static_cast<uint32_t>(p.u) / 65536u;
    const uint64_t row = static_cast<uint32_t>(p.v) / 65536u;
    const uint32_t texel = Fetch(texture, static_cast<int64_t>(row * texture.width + column));
    return {{Byte(texel, 2), Byte(texel, 1), Byte(texel, 0)}, Byte(texel, 3)};
}

inline int64_t FloorTo65536(int64_t p)
{
    const int64_t q = p >= 0 ? p / 65536 : -((-p + 65535) / 65536);
    int64_t whole = q * 65536;
    if (p <= 0) {
        whole -= 65536;
    }
    return whole;
}

inline Colour Bilinear(const Texture& texture, const Probe& p)
{
    const int64_t su = int64_t{p.u} - 32768;
    const int64_t sv = int64_t{p.v} - 32768;
    const int64_t iu = FloorTo65536(su);
    const int64_t iv = FloorTo65536(sv);
    const uint64_t fx = ((su - iu) & 0xFFFE) + 1;
    const uint64_t fy = ((sv - iv) & 0xFFFE) + 1;
    const int64_t base = (iv / 65536) * texture.width + iu / 65536;
    const uint32_t texel[4] = {Fetch(texture, base), Fetch(texture, base + 1),
                               Fetch(texture, base + texture.width),
                               Fetch(texture, base + texture.width + 1)};
    const uint64_t area[4] = {((65536 - fx) * (65536 - fy)) / 65536, (fx * (65536 - fy)) / 65536,
                              ((65536 - fx) * fy) / 65536, (fx * fy) / 65536};
    uint64_t weight[4];
    uint64_t alpha = 0;
    for (int i = 0; i < 4; ++i) {
        weight[i] = (area[i] * Byte(texel[i], 3)) / 65536;
        alpha += weight[i];
    }
    Colour out{{0, 0, 0}, static_cast<uint32_t>(alpha)};
    for (int ch = 0; ch < 3; ++ch) {
        uint64_t sum = 0;
        for (int i = 0; i < 4; ++i) {
            sum += Byte(texel[i], 2 - ch) * weight[i];
        }
        out.c[ch] = static_cast<uint32_t>(sum / 256);
    }
    return out;
}

// What the pixel stages hand to the write: a colour, straight or premultiplied, and either
// "opaque" or a coverage below 240; or nothing at all (skipped).
struct Shaded
{
    bool skip = false;
    bool opaque = false;
    bool premultiplied = false;
    uint32_t c[3] = {0, 0, 0};
    uint32_t coverage = 0;
};

inline Shaded Shade(unsigned flags, const Probe& p, const Texture& texture, const Tint& tint)
{
    Shaded out;
    const Colour sample = (flags & kLinear) ? Bilinear(texture, p) : Point(texture, p);
    out.premultiplied = (flags & kLinear) != 0;
    if ((flags & kAlphaBlend) && sample.alpha <= 8) {
        out.skip = true;
        return out;
    }
    const bool modulated = (flags & (kTinted | kVertex)) != 0;
    for (int ch = 0; ch < 3; ++ch) {
        out.c[ch] = sample.c[ch];
    }
    if (!modulated) {
        if (!(flags & kAlphaBlend)) {
            out.opaque = true;
            return out;
        }
        out.coverage = sample.alpha;
    } else {
        const uint64_t tintFactor[4] = {
            uint64_t(uint32_t(tint.red)), uint64_t(uint32_t(tint.green)),
            uint64_t(uint32_t(tint.blue)), uint64_t(uint32_t(tint.alpha))};
        const uint64_t vertex[4] = {uint32_t(p.r), uint32_t(p.g), uint32_t(p.b), uint32_t(p.a)};
        uint64_t k[4];
        for (int i = 0; i < 4; ++i) {
            if ((flags & kTinted) && (flags & kVertex)) {
                k[i] = ((tintFactor[i] * vertex[i]) & 0xFFFFFFFFu) >> 24;
            } else if (flags & kTinted) {
                k[i] = tintFactor[i];
            } else {
                k[i] = vertex[i] >> 16;
            }
        }
        for (int ch = 0; ch < 3; ++ch) {
            out.c[ch] = static_cast<uint32_t>(((out.c[ch] * k[ch]) / 256) % 256);
            if (flags & kLinear) {
                out.c[ch] = static_cast<uint32_t>(((out.c[ch] * k[3]) / 256) % 256);
            }
        }
        const uint64_t alpha = (flags & kAlphaBlend) ? sample.alpha : 255;
        out.coverage = static_cast<uint32_t>((k[3] * alpha) / 256);
    }
    out.opaque = out.coverage >= 240;
    return out;
}

inline uint32_t Packed(const uint32_t (&c)[3])
{
    return (c[0] << 16) | (c[1] << 8) | c[2];
}

// The new 0x8888 pixel.
inline uint32_t Write8888(const Shaded& s, uint32_t d)
{
    if (s.skip) {
        return d;
    }
    if (s.opaque) {
        return 0xFF000000u | Packed(s.c);
    }
    const uint32_t a = s.coverage;
    const uint32_t da = Byte(d, 3);
    const uint32_t outAlpha = 256 - ((256 - da) * (256 - a)) / 256;
    if (outAlpha == 0) {
        return d; // transparent stays transparent
    }
    uint32_t result = (outAlpha - 1) << 24;
    for (int ch = 0; ch < 3; ++ch) {
        const uint32_t source = s.premultiplied ? s.c[ch] : (s.c[ch] * a) / 256;
        const uint32_t dc = Byte(d, 2 - ch);
        const uint32_t value = (((dc * da) / 256) * (256 - a) + source * 256) / outAlpha;
        result |= value << (8 * (2 - ch));
    }
    return result;
}

// The new 0x888 pixel: the channels of the destination scaled by 255 - coverage plus the source
// part, summed as one 32-bit number (so that a channel past 255 carries), 0xFF on top.
inline uint32_t Write888(const Shaded& s, uint32_t d)
{
    if (s.skip) {
        return d;
    }
    if (s.opaque) {
        return 0xFF000000u | Packed(s.c);
    }
    const uint32_t a = s.coverage;
    uint64_t sum = 0;
    for (int ch = 0; ch < 3; ++ch) {
        const uint64_t source = s.premultiplied ? s.c[ch] : (s.c[ch] * a) / 256;
        sum += ((Byte(d, 2 - ch) * (255 - a)) / 256 + source) << (8 * (2 - ch));
    }
    return static_cast<uint32_t>(sum & 0xFFFFFFFFu) | 0xFF000000u;
}

// A 16-bit layout: the width of the green field.
struct Layout16
{
    int greenBits; // 6 for 5-6-5, 5 for 5-5-5
};

// The fields (red, green, blue) of a 16-bit pixel and back.
inline void Fields(uint32_t pixel, const Layout16& layout, uint32_t (&field)[3])
{
    field[2] = pixel & 31;
    field[1] = (pixel >> 5) & ((1u << layout.greenBits) - 1);
    field[0] = (pixel >> (5 + layout.greenBits)) & 31;
}

inline uint32_t Join(const uint64_t (&field)[3], const Layout16& layout)
{
    return static_cast<uint32_t>(
        ((field[0] << (5 + layout.greenBits)) + (field[1] << 5) + field[2]) & 0xFFFF);
}

// The new 16-bit pixel: colours keep their top bits; a blend scales each destination field by
// k / 32 with k = (255 - coverage) / 8 and adds the source's fields without clamping.
inline uint32_t Write16(const Shaded& s, uint32_t d, const Layout16& layout)
{
    if (s.skip) {
        return d;
    }
    const int drop[3] = {3, 8 - layout.greenBits, 3};
    uint64_t out[3];
    if (s.opaque) {
        for (int ch = 0; ch < 3; ++ch) {
            out[ch] = s.c[ch] >> drop[ch];
        }
        return Join(out, layout);
    }
    const uint32_t a = s.coverage;
    const uint32_t k = (255 - a) / 8;
    uint32_t field[3];
    Fields(d, layout, field);
    for (int ch = 0; ch < 3; ++ch) {
        const uint32_t source = s.premultiplied ? s.c[ch] : (s.c[ch] * a) / 256;
        out[ch] = (field[ch] * k) / 32 + (source >> drop[ch]);
    }
    return Join(out, layout);
}

inline uint32_t Write565(const Shaded& s, uint32_t d)
{
    return Write16(s, d, Layout16{6});
}

inline uint32_t Write555(const Shaded& s, uint32_t d)
{
    return Write16(s, d, Layout16{5});
}

} // namespace RasterModel
