#pragma once

// The pictures of the image-file fixtures: the pixel patterns that the generator writes and the
// tests expect, and tiny GIF and TGA builders (a GIF needs no real compressor: a clear code every
// few codes keeps every code a literal of one fixed size).

#include <cstdint>
#include <string>
#include <vector>

namespace ImageFixtures {

// Odd sizes exercise packed rows and partial bytes.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

// The 8-bit colour pattern, with every alpha class (0, partial, 255) present.
inline uint8_t PatternRed(int x, int y)
{
    return static_cast<uint8_t>(x * 36 + y * 3);
}
inline uint8_t PatternGreen(int x, int y)
{
    return static_cast<uint8_t>(255 - y * 50 - x);
}
inline uint8_t PatternBlue(int x, int y)
{
    return static_cast<uint8_t>((x + y) * 20);
}
inline uint8_t PatternAlpha(int x, int y)
{
    static const uint8_t kAlphas[4] = {255, 0, 128, 37};
    return kAlphas[(x + 2 * y) % 4];
}
inline uint32_t PatternARGB(int x, int y, bool withAlpha)
{
    const uint32_t alpha = withAlpha ? PatternAlpha(x, y) : 255u;
    return (alpha << 24) | (uint32_t{PatternRed(x, y)} << 16) |
           (uint32_t{PatternGreen(x, y)} << 8) | PatternBlue(x, y);
}
// The 16-bit form of a channel: its 8-bit value in the high byte, so that cutting to 8 bits
// gives the 8-bit pattern back.
inline uint16_t Widen(uint8_t value, int x, int y)
{
    return static_cast<uint16_t>((value << 8) | ((x * 31 + y * 17) & 0xFF));
}

// Grey at `bits` bits: the sample value and its 8-bit expansion.
inline int GreySample(int x, int y, int bits)
{
    return (x + y * kWidth) % (1 << bits);
}
inline uint8_t GreyExpanded(int x, int y, int bits)
{
    return static_cast<uint8_t>(GreySample(x, y, bits) * 255 / ((1 << bits) - 1));
}
// Grey with alpha.
inline uint8_t GreyAlphaGrey(int x, int /*y*/)
{
    return static_cast<uint8_t>(x * 40);
}
inline uint8_t GreyAlphaAlpha(int /*x*/, int y)
{
    return static_cast<uint8_t>(255 - y * 60);
}

// The palette picture: six colours, the first three with transparency entries.
constexpr int kPaletteSize = 6;
inline const uint8_t (&PaletteRGB())[kPaletteSize][3]
{
    static const uint8_t kColors[kPaletteSize][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                                     {255, 255, 0}, {0, 255, 255}, {40, 50, 60}};
    return kColors;
}
constexpr int kTransparencyCount = 3;
inline const uint8_t (&PaletteAlpha())[kTransparencyCount]
{
    static const uint8_t kAlpha[kTransparencyCount] = {0, 100, 200};
    return kAlpha;
}
inline int PaletteIndex(int x, int y)
{
    return (x + y) % kPaletteSize;
}
inline uint32_t PaletteARGB(int index)
{
    const uint32_t alpha = index < kTransparencyCount ? PaletteAlpha()[index] : 255u;
    return (alpha << 24) | (uint32_t{PaletteRGB()[index][0]} << 16) |
           (uint32_t{PaletteRGB()[index][1]} << 8) | PaletteRGB()[index][2];
}

// The smooth picture of the JPEG fixtures (16 x 16, compresses with small errors).
constexpr int kJpegSize = 16;
inline uint8_t JpegRed(int x, int y)
{
    return static_cast<uint8_t>(x * 12 + y * 2);
}
inline uint8_t JpegGreen(int /*x*/, int y)
{
    return static_cast<uint8_t>(200 - y * 8);
}
inline uint8_t JpegBlue(int x, int y)
{
    return static_cast<uint8_t>(60 + x * 4 + y * 4);
}

// ---- GIF ----

inline void AppendWord(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// One code of the LZW stream and its width in bits.
struct GifCode
{
    int mCode;
    int mBits;
};

// Packs codes least significant bit first.
inline std::string PackCodes(const std::vector<GifCode>& codes)
{
    std::string bytes;
    uint32_t buffer = 0;
    int count = 0;
    for (const GifCode& code : codes) {
        buffer |= static_cast<uint32_t>(code.mCode) << count;
        count += code.mBits;
        while (count >= 8) {
            bytes.push_back(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        bytes.push_back(static_cast<char>(buffer & 0xFF));
    return bytes;
}

// Splits data into sub-blocks of at most 255 bytes and ends the chain with a 0 length.
inline std::string SubBlocks(const std::string& data)
{
    std::string out;
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = data.size() - i < 255 ? data.size() - i : 255;
        out.push_back(static_cast<char>(n));
        out.append(data, i, n);
    }
    out.push_back('\0');
    return out;
}

// The codes of a stream of colour indices sent as literals: a clear code first and again
// before the table would need wider codes, the end code last.
inline std::vector<GifCode> LiteralCodes(const std::vector<uint8_t>& indices, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int bits = minimumCodeSize + 1;
    const int perClear = clear - 2;
    std::vector<GifCode> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % static_cast<size_t>(perClear) == 0)
            codes.push_back({clear, bits});
        codes.push_back({indices[i], bits});
    }
    codes.push_back({clear + 1, bits});
    return codes;
}

// The image data of one frame: minimum code size, then the packed codes as sub-blocks.
inline std::string ImageData(const std::vector<GifCode>& codes, int minimumCodeSize)
{
    std::string out(1, static_cast<char>(minimumCodeSize));
    out += SubBlocks(PackCodes(codes));
    return out;
}

// A colour table of 2^(sizeField + 1) entries from packed 0xRRGGBB values (missing entries
// black).
inline std::string ColorTableBytes(const std::vector<uint32_t>& colors, int sizeField)
{
    std::string out;
    for (int i = 0; i < (1 << (sizeField + 1)); ++i) {
        const uint32_t c = i < static_cast<int>(colors.size()) ? colors[i] : 0;
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

// Signature and logical screen; with colours, a global table of 2^(sizeField + 1) entries.
inline std::string GifHeader(const char* signature, int width, int height,
                             const std::vector<uint32_t>& globalColors, int sizeField)
{
    std::string out(signature, 6);
    AppendWord(out, width);
    AppendWord(out, height);
    const bool hasTable = !globalColors.empty();
    out.push_back(static_cast<char>(hasTable ? 0x80 | sizeField : 0));
    out.push_back('\0'); // background
    out.push_back('\0'); // aspect
    if (hasTable)
        out += ColorTableBytes(globalColors, sizeField);
    return out;
}

// A graphic-control extension with the given packed flags and transparent index.
inline std::string GraphicControl(int flags, int transparentIndex)
{
    std::string out = "\x21\xF9";
    out.push_back('\x04');
    out.push_back(static_cast<char>(flags));
    out.push_back('\0');
    out.push_back('\0');
    out.push_back(static_cast<char>(transparentIndex));
    out.push_back('\0');
    return out;
}

inline std::string NetscapeLoop()
{
    std::string out = "\x21\xFF";
    out += SubBlocks("NETSCAPE2.0");
    out.pop_back(); // the loop sub-block follows in the same chain
    out += std::string("\x03\x01\x00\x00\x00", 5);
    return out;
}

inline std::string ImageDescriptor(int width, int height, int flags)
{
    std::string out = ",";
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, width);
    AppendWord(out, height);
    out.push_back(static_cast<char>(flags));
    return out;
}

// A complete one-frame GIF of the given indices over a global table.
inline std::string SimpleGif(int width, int height, const std::vector<uint32_t>& colors,
                             const std::vector<uint8_t>& indices, const char* signature = "GIF89a")
{
    std::string out = GifHeader(signature, width, height, colors, 7);
    out += ImageDescriptor(width, height, 0);
    out += ImageData(LiteralCodes(indices, 8), 8);
    out.push_back(';');
    return out;
}

// ---- TGA ----

// An 18-byte TGA header followed by `pixels` as blue, green, red, alpha bytes.
inline std::string TgaFile(int imageType, int width, int height, int depth, int descriptor,
                           const std::vector<uint32_t>& pixels, const std::string& imageId = "")
{
    std::string out;
    out.push_back(static_cast<char>(imageId.size()));
    out.push_back('\0'); // no colour map
    out.push_back(static_cast<char>(imageType));
    AppendWord(out, 0);
    AppendWord(out, 0);
    out.push_back('\0');
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, width);
    AppendWord(out, height);
    out.push_back(static_cast<char>(depth));
    out.push_back(static_cast<char>(descriptor));
    out += imageId;
    for (uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((p >> shift) & 0xFF));
    return out;
}

} // namespace ImageFixtures
