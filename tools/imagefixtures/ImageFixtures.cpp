// Writes the image-file fixtures of the tests and the seeds of the image fuzzers:
//   imagefixtures <fixture folder> <fuzz corpus folder>
// PNG files through libpng's write API, JPEG files through libjpeg, GIF and TGA files through
// the tiny builders of FixtureImages.h. The outputs are kept in the repository
// (tests/fixtures/images, fuzz/corpus/*Fuzz); run this again only to change them on purpose.

#include "tools/imagefixtures/FixtureImages.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

using namespace ImageFixtures;
using Bytes = std::vector<uint8_t>;

// Prepares PNG pixels as packed rows in memory and hands them to libpng, while JPEG rows are
// computed one at a time during compression. The spec functions choose colour type, depth and
// rows; the writers only encode them. Fatal errors inside either library come back by a long jump
// into the writing function, which turns them into a false result. The main function depends on
// order: truncated copies are cut from pictures written just before, and the seeds are copied from
// the filled fixture folder. A writer that returns false does not stop the later ones but makes
// the exit code 1.
struct PngSpec
{
    int mColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int mBitDepth = 8;
    bool mInterlaced = false;
    bool mPalette = false;
    // There must be kHeight rows, each as long as width, channels and bit depth require, because
    // libpng receives a bare pointer without a length.
    std::vector<Bytes> mRows; // packed rows as the file stores them
};

// Returns false if opening, encoding or closing fails. A failure after the open leaves the partly
// written file on disk.
bool WritePngFile(const std::string& path, const PngSpec& spec)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // With null handlers libpng prints its own error message and then jumps to the buffer that
    // png_jmpbuf returns.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // The test of ok comes first because png_jmpbuf needs a valid write structure. setjmp gives 0
    // on the direct call and a nonzero value when libpng jumps back here.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, kWidth, kHeight, spec.mBitDepth, spec.mColorType,
                     spec.mInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (spec.mPalette) {
            png_color colors[kPaletteSize];
            for (int i = 0; i < kPaletteSize; ++i)
                colors[i] = {PaletteRGB()[i][0], PaletteRGB()[i][1], PaletteRGB()[i][2]};
            // Both palette chunks have to be set before png_write_info, which writes them out. The
            // transparency chunk covers only the first three of the six colours; PNG treats the
            // remaining entries as opaque.
            png_set_PLTE(png, info, colors, kPaletteSize);
            png_byte alpha[kTransparencyCount];
            std::memcpy(alpha, PaletteAlpha(), sizeof(alpha));
            png_set_tRNS(png, info, alpha, kTransparencyCount, nullptr);
        }
        png_write_info(png, info);
        // Gives 7 for Adam7 and 1 without interlacing. Every pass is fed all the full rows again,
        // and libpng picks the pixels that belong to the pass.
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass)
            for (const Bytes& row : spec.mRows)
                png_write_row(png, row.data());
        png_write_end(png, info);
    } else {
        ok = false;
    }
    // Reached on success and on failure alike; libpng accepts null pointers here, so a failed
    // allocation needs no separate path.
    png_destroy_write_struct(&png, &info);
    // The close stands first so that it runs even when ok is already false, and its result catches
    // data that could not be flushed.
    return std::fclose(file) == 0 && ok;
}

// Stores one sample in PNG order, where x counts samples and not pixels. Depths below 8 are merged
// with OR, so the row must start zeroed and each position may be set only once.
void PutSample(Bytes& row, int x, int bits, int value)
{
    if (bits == 16) {
        row[2 * x] = static_cast<uint8_t>(value >> 8);
        row[2 * x + 1] = static_cast<uint8_t>(value);
    } else if (bits == 8) {
        row[x] = static_cast<uint8_t>(value);
    } else {
        const int perByte = 8 / bits;
        // The leftmost sample takes the highest bits. With 2 bits and x = 5 there are 4 samples
        // per byte, so the sample goes to byte 1 with shift 8 - 2 * 2 = 4.
        const int shift = 8 - bits * (x % perByte + 1);
        row[x / perByte] |= static_cast<uint8_t>(value << shift);
    }
}

// Handles depths 8 and 16, where a row is a whole number of bytes and its length needs no
// rounding.
PngSpec RgbaSpec(bool withAlpha, int bitDepth)
{
    PngSpec spec;
    spec.mColorType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    spec.mBitDepth = bitDepth;
    const int channels = withAlpha ? 4 : 3;
    for (int y = 0; y < kHeight; ++y) {
        Bytes row(static_cast<size_t>(kWidth * channels * bitDepth / 8));
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t values[4] = {PatternRed(x, y), PatternGreen(x, y), PatternBlue(x, y),
                                       PatternAlpha(x, y)};
            // Channels are interleaved: green of pixel 2 in an RGB row is sample 2 * 3 + 1 = 7,
            // which at 16 bits fills bytes 14 and 15.
            for (int c = 0; c < channels; ++c)
                PutSample(row, x * channels + c, bitDepth,
                          bitDepth == 16 ? Widen(values[c], x, y) : values[c]);
        }
        spec.mRows.push_back(row);
    }
    return spec;
}

PngSpec GreySpec(int bitDepth)
{
    PngSpec spec;
    spec.mColorType = PNG_COLOR_TYPE_GRAY;
    spec.mBitDepth = bitDepth;
    for (int y = 0; y < kHeight; ++y) {
        // Rounds up to whole bytes: seven pixels take 1 byte at 1 bit, 2 bytes at 2 bits and 4
        // bytes at 4 bits. The unused low bits of the last byte stay zero.
        Bytes row(static_cast<size_t>((kWidth * bitDepth + 7) / 8));
        for (int x = 0; x < kWidth; ++x) {
            // The plain sample never exceeds 34 in this picture, so at 16 bits its high byte would
            // be 0 everywhere. Widening the 8-bit value avoids that: at x = 3, y = 1 the sample 10
            // becomes 10 * 256 + 110 = 2670.
            const int value =
                bitDepth == 16 ? Widen(GreyExpanded(x, y, 8), x, y) : GreySample(x, y, bitDepth);
            PutSample(row, x, bitDepth, value);
        }
        spec.mRows.push_back(row);
    }
    return spec;
}

// Keeps the default depth of 8, so each pixel is a grey byte followed by its alpha byte.
PngSpec GreyAlphaSpec()
{
    PngSpec spec;
    spec.mColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    for (int y = 0; y < kHeight; ++y) {
        Bytes row(static_cast<size_t>(kWidth * 2));
        for (int x = 0; x < kWidth; ++x) {
            row[2 * x] = GreyAlphaGrey(x, y);
            row[2 * x + 1] = GreyAlphaAlpha(x, y);
        }
        spec.mRows.push_back(row);
    }
    return spec;
}

// Stores one index byte per pixel. Setting mPalette is what makes WritePngFile add the colour
// table, which PNG requires for this colour type.
PngSpec PaletteSpec()
{
    PngSpec spec;
    spec.mColorType = PNG_COLOR_TYPE_PALETTE;
    spec.mPalette = true;
    for (int y = 0; y < kHeight; ++y) {
        Bytes row(static_cast<size_t>(kWidth));
        for (int x = 0; x < kWidth; ++x)
            row[x] = static_cast<uint8_t>(PaletteIndex(x, y));
        spec.mRows.push_back(row);
    }
    return spec;
}

// The standard manager must remain the first member: libjpeg knows only a pointer to it, and
// JpegFail casts that pointer back to the whole structure.
struct JpegErrors
{
    jpeg_error_mgr mStandard;
    jmp_buf mRecovery;
};

// Replaces libjpeg's default handler, which would end the process. An error_exit handler must not
// return, so this one prints the message and jumps to the setjmp in WriteJpegFile.
[[noreturn]] void JpegFail(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->mRecovery, 1);
}

enum class JpegKind
{
    Rgb,
    Grey,
    Progressive,
    Cmyk
};

bool WriteJpegFile(const std::string& path, JpegKind kind)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    // Zeroing leaves the memory manager pointer null, so jpeg_destroy_compress has nothing to
    // release if creation fails early.
    std::memset(&info, 0, sizeof(info));
    JpegErrors errors;
    // The handler has to be in place before jpeg_create_compress, which can already report errors.
    info.err = jpeg_std_error(&errors.mStandard);
    errors.mStandard.error_exit = JpegFail;
    bool ok = true;
    if (setjmp(errors.mRecovery) == 0) {
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, file);
        info.image_width = kJpegSize;
        info.image_height = kJpegSize;
        info.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
        info.in_color_space = kind == JpegKind::Grey   ? JCS_GRAYSCALE
                              : kind == JpegKind::Cmyk ? JCS_CMYK
                                                       : JCS_RGB;
        // The defaults depend on the input colour space, so that is set first. Quality and
        // progression come afterwards because this call would overwrite them.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 95, TRUE);
        if (kind == JpegKind::Progressive)
            jpeg_simple_progression(&info);
        jpeg_start_compress(&info, TRUE);
        Bytes row(static_cast<size_t>(kJpegSize * info.input_components));
        for (int y = 0; y < kJpegSize; ++y) {
            for (int x = 0; x < kJpegSize; ++x) {
                uint8_t* p = &row[static_cast<size_t>(x * info.input_components)];
                if (kind == JpegKind::Grey) {
                    p[0] = JpegRed(x, y);
                } else {
                    p[0] = JpegRed(x, y);
                    p[1] = JpegGreen(x, y);
                    p[2] = JpegBlue(x, y);
                    // CMYK reuses the three colour patterns as its first three channels and adds a
                    // constant fourth one.
                    if (kind == JpegKind::Cmyk)
                        p[3] = 30;
                }
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
    } else {
        ok = false;
    }
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0 && ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened gives false, as its stream has failed without reaching the end.
bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// A copy of a file cut to its first half.
bool WriteTruncatedCopy(const std::string& from, const std::string& to)
{
    std::string bytes;
    return ReadBytes(from, bytes) && WriteBytes(to, bytes.substr(0, bytes.size() / 2));
}

// A copy of a JPEG cut halfway through its scan data (the headers stay whole).
bool WriteTruncatedJpeg(const std::string& from, const std::string& to)
{
    std::string bytes;
    if (!ReadBytes(from, bytes))
        return false;
    // Looks for the first start-of-scan marker. For 1000 bytes with the marker at 600, the copy
    // keeps 600 + 400 / 2 = 800 bytes.
    const size_t scan = bytes.find("\xFF\xDA");
    if (scan == std::string::npos)
        return false;
    return WriteBytes(to, bytes.substr(0, scan + (bytes.size() - scan) / 2));
}

// The table size field 3 gives 2^4 = 16 colours, matching the minimum code size 4. Codes are then
// 5 bits wide with a clear code every 14 pixels, so the 35 pixels need three of them.
std::string PatternGif()
{
    std::vector<uint32_t> colors;
    std::vector<uint8_t> indices;
    for (int i = 0; i < 16; ++i)
        colors.push_back(static_cast<uint32_t>(i * 0x101010));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            indices.push_back(static_cast<uint8_t>((x + y) % 16));
    std::string gif = GifHeader("GIF89a", kWidth, kHeight, colors, 3);
    gif += NetscapeLoop();
    // Flag bit 0 turns transparency on for index 5, which is the diagonal where x + y is 5.
    gif += GraphicControl(1, 5);
    // The flag 0x40 marks the frame as interlaced, so a decoder places the five stored rows at 0,
    // 4, 2, 1 and 3.
    gif += ImageDescriptor(kWidth, kHeight, 0x40);
    gif += ImageData(LiteralCodes(indices, 4), 4);
    gif.push_back(';');
    return gif;
}

std::string PatternTga()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(PatternARGB(x, y, true));
    // Type 2 is uncompressed true colour. Descriptor 0x28 combines 8 alpha bits with a top-left
    // origin, matching the order in which the rows were collected.
    return TgaFile(2, kWidth, kHeight, 32, 0x28, pixels, "id");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: imagefixtures <fixture folder> <fuzz corpus folder>\n");
        return 2;
    }
    const std::string fixtures = std::string(argv[1]) + "/";
    const std::string corpus = std::string(argv[2]) + "/";
    // The folders are made up front because neither the output streams nor copy_file create them.
    for (const char* sub : {"PngFuzz", "JpegFuzz", "GifFuzz", "TgaFuzz"})
        std::filesystem::create_directories(corpus + sub);
    std::filesystem::create_directories(fixtures);

    PngSpec interlaced = RgbaSpec(true, 8);
    interlaced.mInterlaced = true;
    const std::pair<const char*, PngSpec> pngs[] = {
        {"rgba.png", RgbaSpec(true, 8)},     {"rgb.png", RgbaSpec(false, 8)},
        {"palette_trns.png", PaletteSpec()}, {"grey1.png", GreySpec(1)},
        {"grey2.png", GreySpec(2)},          {"grey4.png", GreySpec(4)},
        {"grey8.png", GreySpec(8)},          {"grey16.png", GreySpec(16)},
        {"grey_alpha.png", GreyAlphaSpec()}, {"rgba16.png", RgbaSpec(true, 16)},
        {"rgba_adam7.png", interlaced},
    };
    bool ok = true;
    // The write stands left of the && so that an earlier failure does not skip it.
    for (const auto& [name, spec] : pngs)
        ok = WritePngFile(fixtures + name, spec) && ok;
    ok = WriteTruncatedCopy(fixtures + "rgba.png", fixtures + "truncated.png") && ok;

    const std::pair<const char*, JpegKind> jpegs[] = {{"rgb.jpg", JpegKind::Rgb},
                                                      {"grey.jpg", JpegKind::Grey},
                                                      {"progressive.jpg", JpegKind::Progressive},
                                                      {"cmyk.jpg", JpegKind::Cmyk}};
    for (const auto& [name, kind] : jpegs)
        ok = WriteJpegFile(fixtures + name, kind) && ok;
    ok = WriteTruncatedJpeg(fixtures + "rgb.jpg", fixtures + "truncated.jpg") && ok;
    ok = WriteBytes(fixtures + "empty.jpg", "") && ok;

    // The seeds: every fixture of a kind, and a pattern GIF and TGA.
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        // Goes by the folder's content, not by the lists above, so the truncated and empty files
        // become seeds too, as does any other file there ending in .png or .jpg.
        const std::string ext = entry.path().extension().string();
        const std::string sub = ext == ".png" ? "PngFuzz" : ext == ".jpg" ? "JpegFuzz" : "";
        if (!sub.empty())
            std::filesystem::copy_file(entry.path(),
                                       corpus + sub + "/" + entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    ok = WriteBytes(corpus + "GifFuzz/pattern.gif", PatternGif()) && ok;
    ok = WriteBytes(corpus + "TgaFuzz/pattern.tga", PatternTga()) && ok;
    if (!ok)
        std::fprintf(stderr, "imagefixtures: some files could not be written\n");
    return ok ? 0 : 1;
}
