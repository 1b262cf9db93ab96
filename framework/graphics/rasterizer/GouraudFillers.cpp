/*
 * Fills untextured triangles from their corner colours. Each drawing function is one instance of
 * the FillGouraud template, which copies the corners, scales them by the tint if asked and hands
 * them to FillTriangle with a callback for the pixels. The callback sorts pixels by interpolated
 * alpha into opaque writes, blends and skips. Opaque writes go to the format's write policy;
 * blends go to Gouraud8888 for the format that keeps alpha, and through GouraudStraight to the
 * write policy for the others.
 */
#include "framework/graphics/rasterizer/GouraudFillers.h"

#include "framework/graphics/rasterizer/PixelWrites.h"
#include "framework/graphics/rasterizer/TriangleWalk.h"

namespace Kite::TriangleRasterizer {

namespace {

// The order must match the corner initialiser and the factor array in FillGouraud, which fill
// these positions without naming them.
enum GouraudAttribute
{
    kAlpha,
    kRed,
    kGreen,
    kBlue,
    kGouraudAttributes
};

// The 32-bit blend with destination alpha. The source term is floor(alpha * channel / 256)
// with red taken with its 16 fraction bits, green with 8 and blue whole.
struct Gouraud8888
{
    using Pixel = uint32_t;

    static void Blend(Pixel& pixel, uint32_t sourceAlpha, uint32_t red, uint32_t green,
                      uint32_t wholeBlue)
    {
        const uint32_t destination = pixel;
        const uint32_t destinationAlpha = destination >> 24;
        // The caller passes a source alpha of 8 to 240, so this lies between 16 and 248.
        const uint32_t inverse = 256 - sourceAlpha;
        // At least 8, since the source alpha is.
        const uint32_t outAlpha = 256 - (((256 - destinationAlpha) * inverse) >> 8);
        auto channel = [&](int shift, uint32_t source) {
            const uint32_t d = (destination >> shift) & 0xFF;
            // The destination channel is weighted by its own alpha first, and the division makes
            // the result straight again. Alpha 128 and red 255 over a fully transparent pixel:
            // outAlpha is 128, the source term 127, and the stored red 256 * 127 / 128 = 254.
            return ((((d * destinationAlpha) >> 8) * inverse) + 256 * source) / outAlpha;
        };
        // Red can keep all its fraction bits because 240 times a value below 2^24 still fits 32
        // bits. The fraction matters: alpha 200 with red 1.5 gives 300 / 256 = 1, where a whole
        // red of 1 would give 0.
        const uint32_t outRed = channel(16, (sourceAlpha * red) >> 24);
        const uint32_t outGreen = channel(8, (sourceAlpha * (green >> 8)) >> 16);
        const uint32_t outBlue = channel(0, (sourceAlpha * wholeBlue) >> 8);
        // An opaque destination stays opaque: with destination alpha 255 the outAlpha is 256,
        // stored as 255.
        pixel = ((outAlpha - 1) << 24) | (outRed << 16) | (outGreen << 8) | outBlue;
    }
};

// The other formats blend the whole channels as straight colours.
template <class Write> struct GouraudStraight
{
    using Pixel = typename Write::Pixel;

    static void Blend(Pixel& pixel, uint32_t sourceAlpha, uint32_t red, uint32_t green,
                      uint32_t wholeBlue)
    {
        // Red and green arrive with their fractions; the masks keep each in its own byte of the
        // packed colour. Blue was already cut to 8 bits by the caller.
        const uint32_t colour =
            (((red >> 16) & 0xFF) << 16) | (((green >> 16) & 0xFF) << 8) | wholeBlue;
        Write::BlendStraight(pixel, colour, sourceAlpha);
    }
};

// `tint` is read only when `Tinted` is set.
template <class Write, class Blend, bool Tinted>
void FillGouraud(const FillVertex vertices[3], void* targetBits, int targetPitch,
                 const FillColor* tint)
{
    WalkVertex<kGouraudAttributes> corners[3];
    for (int i = 0; i < 3; ++i) {
        const FillVertex& vertex = vertices[i];
        corners[i] = {vertex.x, vertex.y, {vertex.a, vertex.r, vertex.g, vertex.b}};
        if constexpr (Tinted) {
            const uint32_t factor[kGouraudAttributes] = {
                static_cast<uint32_t>(tint->alpha), static_cast<uint32_t>(tint->red),
                static_cast<uint32_t>(tint->green), static_cast<uint32_t>(tint->blue)};
            for (int k = 0; k < kGouraudAttributes; ++k) {
                // The product needs unsigned arithmetic: 255 in 16.16 times 255 exceeds the signed
                // 32-bit range but fits the unsigned one. Dividing by 256 means that a factor of
                // 255 turns 255 into just over 254.
                corners[i].attr[k] = static_cast<int32_t>(
                    (static_cast<uint32_t>(corners[i].attr[k]) * factor[k]) >> 8);
            }
        }
    }
    using Pixel = typename Write::Pixel;
    FillTriangle<Pixel, Write::kPitchShift>(
        corners, targetBits, targetPitch,
        [](Pixel& pixel, const int32_t(&attr)[kGouraudAttributes]) {
            const uint32_t alpha = static_cast<uint32_t>(attr[kAlpha]);
            const uint32_t red = static_cast<uint32_t>(attr[kRed]);
            const uint32_t green = static_cast<uint32_t>(attr[kGreen]);
            const uint32_t blue = (static_cast<uint32_t>(attr[kBlue]) >> 16) & 0xFF;
            // The limits are 240 and 8 in 16.16 and compare the fraction too: 240.5 is written
            // opaque, while exactly 240 is blended and exactly 8 is skipped.
            if (alpha > 0xF00000u) {
                Write::Opaque(pixel,
                              (((red >> 16) & 0xFF) << 16) | (((green >> 16) & 0xFF) << 8) | blue);
            } else if (alpha > 0x80000u) {
                Blend::Blend(pixel, alpha >> 16, red, green, blue);
            }
        });
}

} // namespace

// Gives the slots that draw nothing a real function, so the built-in table needs no null entries.
void FillNone(const FillVertex*, void*, int, const FillTexture*, const FillColor*) {}

void FillGouraud8888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                     const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write8888, Gouraud8888, false>(vertices, targetBits, targetPitch, tint);
}

void FillGouraudTinted8888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                           const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write8888, Gouraud8888, true>(vertices, targetBits, targetPitch, tint);
}

// At coverage 128, white over white gives 126 + 127 = 253 per channel, since both products are
// truncated.
void FillGouraud888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write888, GouraudStraight<Write888>, false>(vertices, targetBits, targetPitch,
                                                            tint);
}

void FillGouraudTinted888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write888, GouraudStraight<Write888>, true>(vertices, targetBits, targetPitch, tint);
}

// At coverage 128 the destination fields are scaled by 15 / 32, so a full blue of 31 under white
// becomes 14 + 15 = 29.
void FillGouraud565(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write565, GouraudStraight<Write565>, false>(vertices, targetBits, targetPitch,
                                                            tint);
}

void FillGouraudTinted565(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write565, GouraudStraight<Write565>, true>(vertices, targetBits, targetPitch, tint);
}

void FillGouraud555(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write555, GouraudStraight<Write555>, false>(vertices, targetBits, targetPitch,
                                                            tint);
}

void FillGouraudTinted555(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture*, const FillColor* tint)
{
    FillGouraud<Write555, GouraudStraight<Write555>, true>(vertices, targetBits, targetPitch, tint);
}

} // namespace Kite::TriangleRasterizer
