#pragma once

#include <cstdint>

// How a filler stores a colour into each target format. A colour is a 32-bit word with red in
// bits 16 to 23, green in 8 to 15 and blue in 0 to 7; its top byte is never stored as such.
// Opaque writes replace the pixel without reading it. Blend writes take a coverage below 240: a
// straight colour is scaled by it first, a premultiplied one (bilinear samples) is added as it
// is.
namespace Kite::TriangleRasterizer {

// 32-bit 0xAARRGGBB targets whose straight colour and alpha are kept: the source is composited
// over the destination weighted by its own alpha, and the result is stored straight again.
struct Write8888
{
    using Pixel = uint32_t;
    static constexpr int kPitchShift = 2;

    static void Opaque(Pixel& pixel, uint32_t colour) { pixel = colour | 0xFF000000u; }
    static void BlendStraight(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        Blend<false>(pixel, colour, coverage);
    }
    static void BlendPremultiplied(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        Blend<true>(pixel, colour, coverage);
    }

private:
    template <bool Premultiplied>
    static void Blend(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        const uint32_t destination = pixel;
        const uint32_t destinationAlpha = destination >> 24;
        const uint32_t inverse = 256 - coverage;
        const uint32_t outAlpha = 256 - (((256 - destinationAlpha) * inverse) >> 8);
        if (outAlpha == 0) {
            // Coverage 0 over a fully transparent pixel: it stays as it is (and the channel
            // division below would divide by zero).
            return;
        }
        auto channel = [&](int shift) {
            const uint32_t d = (destination >> shift) & 0xFF;
            const uint32_t s = (colour >> shift) & 0xFF;
            const uint32_t source = Premultiplied ? s : (s * coverage) >> 8;
            return ((((d * destinationAlpha) >> 8) * inverse) + source * 256) / outAlpha;
        };
        pixel = ((outAlpha - 1) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
};

// 32-bit targets treated as opaque: the top byte is never read and always written as 0xFF.
struct Write888
{
    using Pixel = uint32_t;
    static constexpr int kPitchShift = 2;

    // floor(channel * factor / 256) for red, green and blue, each in its own byte: red and blue
    // share one product, green has its own.
    static constexpr uint32_t ScaleChannels(uint32_t word, uint32_t factor)
    {
        return ((((word & 0x00FF00FFu) * factor) >> 8) & 0x00FF00FFu) |
               ((((word & 0x0000FF00u) * factor) >> 8) & 0x0000FF00u);
    }

    static void Opaque(Pixel& pixel, uint32_t colour) { pixel = colour | 0xFF000000u; }
    // The destination scaled by 255 - coverage plus the source, as one 32-bit sum: a channel
    // that passes 255 carries into the next one (and out of red under the 0xFF top byte).
    static void BlendStraight(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        pixel =
            (ScaleChannels(pixel, 255 - coverage) + ScaleChannels(colour, coverage)) | 0xFF000000u;
    }
    static void BlendPremultiplied(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        pixel = (ScaleChannels(pixel, 255 - coverage) + (colour & 0x00FFFFFFu)) | 0xFF000000u;
    }
};

// 16-bit targets; no alpha is read or kept. A blend scales the destination's fields by the 5-bit
// k = (255 - coverage) >> 3 (also for a 6-bit green field) and adds the packed source without
// clamping. `Layout` packs colours and scales fields for one bit layout.
template <class Layout> struct Write16
{
    using Pixel = uint16_t;
    static constexpr int kPitchShift = 1;

    static void Opaque(Pixel& pixel, uint32_t colour)
    {
        pixel = static_cast<Pixel>(Layout::Pack(colour));
    }
    static void BlendStraight(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        pixel = static_cast<Pixel>(Layout::ScaleDestination(pixel, (255 - coverage) >> 3) +
                                   Layout::ScaleSource(colour, coverage));
    }
    static void BlendPremultiplied(Pixel& pixel, uint32_t colour, uint32_t coverage)
    {
        pixel = static_cast<Pixel>(Layout::ScaleDestination(pixel, (255 - coverage) >> 3) +
                                   Layout::Pack(colour));
    }
};

// 5-6-5: red in bits 11 to 15, green in 5 to 10, blue in 0 to 4.
struct Layout565
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue.
    static constexpr uint32_t Pack(uint32_t colour)
    {
        return ((colour >> 8) & 0xF800u) | ((colour >> 5) & 0x07E0u) | ((colour >> 3) & 0x001Fu);
    }
    // Each field times k / 32, truncated: red and blue in one product, green in another, whose
    // bits 5 to 10 replace the first product's.
    static constexpr uint32_t ScaleDestination(uint32_t pixel, uint32_t k)
    {
        return ((((pixel & 0xF81Fu) * k) >> 5) & ~0x07E0u) |
               ((((pixel & 0x07E0u) * k) >> 5) & 0x07E0u);
    }
    // The pack of the colour whose channels are (channel * coverage) >> 8: red and blue in one
    // product, green in another.
    static constexpr uint32_t ScaleSource(uint32_t colour, uint32_t coverage)
    {
        const uint32_t redBlue = (((colour & 0x00FF00FFu) * coverage) >> 8) & 0x00FF00FFu;
        return ((redBlue >> 8) & 0xF800u) | ((redBlue >> 3) & 0x001Fu) |
               ((((colour & 0x0000FF00u) * coverage) >> 13) & 0x07E0u);
    }
};

// 5-5-5: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4; bit 15 is never read and every
// write leaves it 0.
struct Layout555
{
    static constexpr uint32_t Pack(uint32_t colour)
    {
        return ((colour >> 9) & 0x7C00u) | ((colour >> 6) & 0x03E0u) | ((colour >> 3) & 0x001Fu);
    }
    static constexpr uint32_t ScaleDestination(uint32_t pixel, uint32_t k)
    {
        return ((((pixel & 0x7C1Fu) * k) >> 5) & 0x7C1Fu) |
               ((((pixel & 0x03E0u) * k) >> 5) & 0x03E0u);
    }
    static constexpr uint32_t ScaleSource(uint32_t colour, uint32_t coverage)
    {
        const uint32_t redBlue = (((colour & 0x00FF00FFu) * coverage) >> 8) & 0x00FF00FFu;
        return ((redBlue >> 9) & 0x7C00u) | ((redBlue >> 3) & 0x001Fu) |
               ((((colour & 0x0000FF00u) * coverage) >> 14) & 0x03E0u);
    }
};

using Write565 = Write16<Layout565>;
using Write555 = Write16<Layout555>;

} // namespace Kite::TriangleRasterizer
