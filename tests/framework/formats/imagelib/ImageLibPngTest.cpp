/*
 * Checks ImageLib's PNG reader and writer. Fixtures in several colour types and bit depths must
 * decode to exactly the 0xAARRGGBB values that the ImageFixtures functions compute, since PNG is
 * lossless. Other tests build damaged or unusual files from bytes, with ResizedPng patching a
 * fixture's header and Chunk composing whole chunks, then write them to a temporary folder and
 * decode them. Their checksums are kept valid where a wrong one could be the reason for a refusal.
 * A last test writes an image and reads it back.
 */
#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"
#include "tools/imagefixtures/FixtureImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <zlib.h>

namespace {

using namespace ImageFixtures;

std::string PngFixture(const std::string& name)
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/images/" + name;
}

// Multiplying by 0x010101 copies the level into red, green and blue: Grey(0x80) is 0xFF808080.
uint32_t Grey(uint8_t grey, uint8_t alpha = 255)
{
    return (uint32_t{alpha} << 24) | grey * 0x010101u;
}

void ExpectPixels(const ImageLib::Image& image, const std::function<uint32_t(int, int)>& expected)
{
    // The size is checked first because the loops index mBits by the fixture size. A failure
    // returns from this helper only, so the calling test goes on.
    ASSERT_EQ(image.mWidth, kWidth);
    ASSERT_EQ(image.mHeight, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(image.mBits[y * kWidth + x], expected(x, y)) << "at " << x << "," << y;
}

TEST(ImageLibPng, EveryFixtureDecodesToItsPixels)
{
    struct Case
    {
        const char* file;
        // Computes the pixel expected at x, y, so a case needs no stored copy of the decoded
        // picture.
        std::function<uint32_t(int, int)> expected;
    };
    const Case cases[] = {
        {"rgba.png", [](int x, int y) { return PatternARGB(x, y, true); }},
        {"rgb.png", [](int x, int y) { return PatternARGB(x, y, false); }},
        {"palette_trns.png", [](int x, int y) { return PaletteARGB(PaletteIndex(x, y)); }},
        {"grey1.png", [](int x, int y) { return Grey(GreyExpanded(x, y, 1)); }},
        {"grey2.png", [](int x, int y) { return Grey(GreyExpanded(x, y, 2)); }},
        {"grey4.png", [](int x, int y) { return Grey(GreyExpanded(x, y, 4)); }},
        {"grey8.png", [](int x, int y) { return Grey(GreyExpanded(x, y, 8)); }},
        // 16-bit files give their 8-bit reductions.
        {"grey16.png", [](int x, int y) { return Grey(GreyExpanded(x, y, 8)); }},
        {"rgba16.png", [](int x, int y) { return PatternARGB(x, y, true); }},
        {"grey_alpha.png",
         [](int x, int y) { return Grey(GreyAlphaGrey(x, y), GreyAlphaAlpha(x, y)); }},
        // The interlaced twin of rgba.png gives the same pixels.
        {"rgba_adam7.png", [](int x, int y) { return PatternARGB(x, y, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<ImageLib::Image> image = ImageLib::GetPNGImage(PngFixture(c.file));
        ASSERT_NE(image, nullptr);
        ExpectPixels(*image, c.expected);
    }
}

TEST(ImageLibPng, BrokenFilesGiveNull)
{
    // A PNG cut short gives null, unlike a JPEG cut short, which still gives an image.
    EXPECT_EQ(ImageLib::GetPNGImage(PngFixture("truncated.png")), nullptr);
    EXPECT_EQ(ImageLib::GetPNGImage(PngFixture("rgb.jpg")), nullptr);
    EXPECT_EQ(ImageLib::GetPNGImage(PngFixture("no such file.png")), nullptr);
}

// rgba.png with another size in its header (and the header's checksum updated).
std::string ResizedPng(uint32_t width, uint32_t height)
{
    std::string bytes;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(Platform::ReadWholeFile(PngFixture("rgba.png"), bytes));
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte type; the
    // height follows the width. Both are big-endian, so 20000 is stored as 00 00 4E 20.
    constexpr size_t kIhdrData = 16;
    for (int i = 0; i < 4; ++i) {
        bytes[kIhdrData + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
        bytes[kIhdrData + 4 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
    }
    // The checksum covers the 4 type bytes from offset 12 and the 13 header bytes, but not the
    // length, and is stored right behind them at 12 + 17 = 29. If it were left stale, the file
    // could be refused for its checksum and the size would go untested.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

TEST(ImageLibPng, OversizedHeadersAreRefused)
{
    TestSupport::TempFolder folder;
    // One header is too wide, one too tall, and one has moderate sides but a large area: 8192 x
    // 8192 is 67108864 pixels, or 256 MiB at four bytes each.
    for (auto [w, h] : {std::pair{20000u, 1u}, std::pair{8192u, 8192u}, std::pair{1u, 70000u}}) {
        const std::string path = folder.File("big.png");
        ASSERT_TRUE(Platform::WriteFileAtomically(path, ResizedPng(w, h)));
        EXPECT_EQ(ImageLib::GetPNGImage(path), nullptr) << w << " x " << h;
    }
}

// Most significant byte first, the order PNG uses for its numbers: 13 becomes 00 00 00 0D.
std::string BigEndian(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// A chunk whose header claims `length` bytes, followed by `data` and the checksum of both.
std::string Chunk(const std::string& type, const std::string& data, uint32_t length)
{
    // The length is written as given and not compared with the data, so callers must pass the
    // data's size to get a well-formed chunk. The checksum covers type and data only.
    const std::string typed = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    return BigEndian(length) + typed + BigEndian(static_cast<uint32_t>(crc));
}

TEST(ImageLibPng, ChunkClaimingAGigabyteIsRefused)
{
    // 57 bytes: signature, a 1 x 1 header, and a chunk whose length says 2^30 - 1 bytes
    // follow where 16 do. The fuzz seeds hold the same files, where a malloc limit shows that
    // the refusal allocates next to nothing.
    TestSupport::TempFolder folder;
    std::string header = "\x89PNG\r\n\x1a\n";
    // The five bytes are depth 8, colour type 0 (grey) and zeros for compression, filter and
    // interlace. The explicit count 5 is needed because a plain literal would end at its first
    // zero byte. With the two sizes this makes the 13 bytes claimed.
    header += Chunk("IHDR", BigEndian(1) + BigEndian(1) + std::string("\x08\0\0\0\0", 5), 13);
    for (const std::string type : {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf"}) {
        // The header takes 33 bytes, the length and type 8 and "Comment" 7, which makes 48. The
        // resize adds 9 zeros, so 16 bytes follow the type.
        std::string bytes = header + BigEndian((1u << 30) - 1) + type + "Comment";
        bytes.resize(57, '\0');
        const std::string path = folder.File(type + ".png");
        ASSERT_TRUE(Platform::WriteFileAtomically(path, bytes));
        EXPECT_EQ(ImageLib::GetPNGImage(path), nullptr) << type;
    }
}

TEST(ImageLibPng, FileWithTextChunksDecodesAsWithout)
{
    std::string bytes;
    ASSERT_TRUE(Platform::ReadWholeFile(PngFixture("rgba.png"), bytes));
    // Signature 8, length 4, type 4, data 13 and checksum 4 make 33, so the new chunks go directly
    // behind the header chunk, which has to stay first.
    constexpr size_t kAfterHeader = 33;
    // A zero byte separates keyword and text. It is added as its own string because inside a
    // literal it would end the text. Each chunk holds 2008 data bytes, and 300 of them add about
    // 600 KB.
    const std::string text = "Comment" + std::string(1, '\0') + std::string(2000, 'x');
    std::string chunks;
    for (int i = 0; i < 300; ++i)
        chunks += Chunk("tEXt", text, static_cast<uint32_t>(text.size()));
    bytes.insert(kAfterHeader, chunks);
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Platform::WriteFileAtomically(folder.File("text.png"), bytes));
    const std::unique_ptr<ImageLib::Image> image = ImageLib::GetPNGImage(folder.File("text.png"));
    ASSERT_NE(image, nullptr);
    ExpectPixels(*image, [](int x, int y) { return PatternARGB(x, y, true); });
}

// Repeats the fixture pattern with its alpha, so the remainders keep the coordinates in the
// pattern's range for any size.
ImageLib::Image PatternImage(int width, int height)
{
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = PatternARGB(x % kWidth, y % kHeight, true);
    return ImageLib::Image(width, height, std::move(bits));
}

TEST(ImageLibPng, WrittenFileReadsBackExactly)
{
    TestSupport::TempFolder folder;
    const ImageLib::Image image = PatternImage(13, 9);
    // The folder is matched without regard to case, and '\' separates like '/'.
    std::filesystem::create_directory(folder.File("Shots"));
    // Path() is joined without a separator, so it has to end in one. The file must land in the
    // existing "Shots" folder, where the read below looks for it.
    ASSERT_TRUE(ImageLib::WritePNGImage(folder.Path() + "shots\\out.png", image));
    const std::unique_ptr<ImageLib::Image> back =
        ImageLib::GetPNGImage(folder.File("Shots/out.png"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->mWidth, 13);
    ASSERT_EQ(back->mHeight, 9);
    for (size_t i = 0; i < image.GetPixelCount(); ++i)
        ASSERT_EQ(back->mBits[i], image.mBits[i]) << i;
}

} // namespace
