#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"
#include "tools/imagefixtures/FixtureImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>

namespace {

using namespace ImageFixtures;

const std::vector<uint32_t> kColors = {0x000000, 0x110000, 0x002200, 0x000033,
                                       0x444444, 0x555555, 0x666666, 0x777777};

uint32_t Opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

class ImageLibGif : public testing::Test
{
protected:
    std::unique_ptr<ImageLib::Image> Decode(const std::string& bytes)
    {
        const std::string path = mFolder.File("test.gif");
        EXPECT_TRUE(Platform::WriteFileAtomically(path, bytes));
        return ImageLib::GetGIFImage(path);
    }

    static std::vector<uint32_t> Pixels(const ImageLib::Image& image)
    {
        return std::vector<uint32_t>(image.mBits.get(), image.mBits.get() + image.GetPixelCount());
    }

    TestSupport::TempFolder mFolder;
};

TEST_F(ImageLibGif, SignaturesAndMissingImages)
{
    const std::vector<uint8_t> indices = {1, 2, 3, 4};
    EXPECT_NE(Decode(SimpleGif(2, 2, kColors, indices, "GIF87a")), nullptr);
    EXPECT_NE(Decode(SimpleGif(2, 2, kColors, indices, "GIF89a")), nullptr);
    EXPECT_EQ(Decode(SimpleGif(2, 2, kColors, indices, "GIF88a")), nullptr);
    EXPECT_EQ(Decode(GifHeader("GIF89a", 2, 2, kColors, 2) + ";"), nullptr);
    EXPECT_EQ(Decode(GifHeader("GIF89a", 2, 2, kColors, 2)), nullptr);
    EXPECT_EQ(Decode(""), nullptr);
}

TEST_F(ImageLibGif, LiteralPixelsAndTheTransparentIndex)
{
    const std::vector<uint8_t> indices = {0, 5, 2, 5, 7, 1};
    std::string gif = GifHeader("GIF89a", 3, 2, kColors, 2);
    gif += GraphicControl(0x01, 5);
    gif += ImageDescriptor(3, 2, 0);
    gif += ImageData(LiteralCodes(indices, 3), 3);
    gif += ";";
    const auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{Opaque(kColors[0]), 0, Opaque(kColors[2]), 0,
                                                     Opaque(kColors[7]), Opaque(kColors[1])}));

    // Without bit 0 of the control flags the index is an ordinary colour.
    gif = GifHeader("GIF89a", 3, 2, kColors, 2) + GraphicControl(0x00, 5) +
          ImageDescriptor(3, 2, 0) + ImageData(LiteralCodes(indices, 3), 3) + ";";
    EXPECT_EQ(Decode(gif)->mBits[1], Opaque(kColors[5]));
}

TEST_F(ImageLibGif, ChainedCodesAndTheCodeEqualToNext)
{
    // 4 colours (clear 4, end 5). Code 6 is the next free code when it arrives (the
    // KwKwK case: 1 then 1); after the entry for 2 the codes widen to 4 bits, and 7 expands to
    // the chain 1, 1, 2.
    const std::vector<GifCode> codes = {{4, 3}, {1, 3}, {6, 3}, {2, 3}, {7, 4}, {5, 4}};
    std::string gif = GifHeader("GIF89a", 7, 1, kColors, 1);
    gif += ImageDescriptor(7, 1, 0) + ImageData(codes, 2) + ";";
    const auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    const uint32_t a = Opaque(kColors[1]);
    const uint32_t b = Opaque(kColors[2]);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{a, a, a, b, a, a, b}));
}

TEST_F(ImageLibGif, InterlacedRowsLandInPassOrder)
{
    // Height 2: pass 1 gives row 0, passes 2 and 3 start beyond the picture, pass 4 row 1.
    std::string gif = GifHeader("GIF89a", 1, 2, kColors, 2) + ImageDescriptor(1, 2, 0x40) +
                      ImageData(LiteralCodes({3, 6}, 3), 3) + ";";
    auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{Opaque(kColors[3]), Opaque(kColors[6])}));

    // Height 5: rows arrive as 0, 4, 2, 1, 3.
    gif = GifHeader("GIF89a", 1, 5, kColors, 2) + ImageDescriptor(1, 5, 0x40) +
          ImageData(LiteralCodes({0, 4, 2, 1, 3}, 3), 3) + ";";
    image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image),
              (std::vector<uint32_t>{Opaque(kColors[0]), Opaque(kColors[1]), Opaque(kColors[2]),
                                     Opaque(kColors[3]), Opaque(kColors[4])}));
}

TEST_F(ImageLibGif, OnlyTheFirstFrameOfAnAnimationIsRead)
{
    std::string gif = GifHeader("GIF89a", 2, 1, kColors, 2) + NetscapeLoop();
    gif +=
        GraphicControl(0x04, 0) + ImageDescriptor(2, 1, 0) + ImageData(LiteralCodes({1, 2}, 3), 3);
    gif +=
        GraphicControl(0x04, 0) + ImageDescriptor(2, 1, 0) + ImageData(LiteralCodes({6, 7}, 3), 3);
    gif += ";";
    const auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{Opaque(kColors[1]), Opaque(kColors[2])}));
}

TEST_F(ImageLibGif, DataThatEndsEarlyLeavesTheRestBlack)
{
    // Six pixels of data for a 4 x 3 picture: row 0 complete, row 1 in progress when the data
    // ends, so rows 1 and 2 stay 0.
    std::vector<GifCode> codes = LiteralCodes({1, 2, 3, 4, 5, 6}, 3);
    codes.pop_back(); // no end code
    const std::string gif =
        GifHeader("GIF89a", 4, 3, kColors, 2) + ImageDescriptor(4, 3, 0) + ImageData(codes, 3);
    const auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    const std::vector<uint32_t> expected = {Opaque(kColors[1]),
                                            Opaque(kColors[2]),
                                            Opaque(kColors[3]),
                                            Opaque(kColors[4]),
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0};
    EXPECT_EQ(Pixels(*image), expected);

    // A code above the next free code ends decoding the same way.
    const std::vector<GifCode> bad = {{8, 4}, {1, 4}, {2, 4}, {15, 4}, {3, 4}};
    const auto stopped = Decode(GifHeader("GIF89a", 2, 2, kColors, 2) + ImageDescriptor(2, 2, 0) +
                                ImageData(bad, 3) + ";");
    ASSERT_NE(stopped, nullptr);
    EXPECT_EQ(Pixels(*stopped),
              (std::vector<uint32_t>{Opaque(kColors[1]), Opaque(kColors[2]), 0, 0}));
}

TEST_F(ImageLibGif, RefusedHeaders)
{
    const auto frame = [](int width, int height, int minimumCodeSize) {
        return GifHeader("GIF89a", 4, 4, kColors, 2) + ImageDescriptor(width, height, 0) +
               ImageData({{1 << minimumCodeSize, minimumCodeSize + 1}}, minimumCodeSize) + ";";
    };
    EXPECT_NE(Decode(frame(2, 2, 11)), nullptr);
    EXPECT_EQ(Decode(frame(2, 2, 12)), nullptr); // the tables hold 4096 codes
    EXPECT_EQ(Decode(frame(0, 2, 3)), nullptr);
    EXPECT_EQ(Decode(frame(2, 0, 3)), nullptr);
    EXPECT_EQ(Decode(frame(32768, 1, 3)), nullptr); // negative as a signed 16-bit size
    EXPECT_EQ(Decode(frame(1, 0xFFFF, 3)), nullptr);
    EXPECT_EQ(Decode(frame(16385, 1, 3)), nullptr); // above the side limit
}

TEST_F(ImageLibGif, TablesTheFileDoesNotSupplyAreOpaqueBlack)
{
    // No colour table at all.
    std::string gif = GifHeader("GIF89a", 2, 1, {}, 0) + ImageDescriptor(2, 1, 0) +
                      ImageData(LiteralCodes({1, 3}, 2), 2) + ";";
    auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFF000000, 0xFF000000}));

    // A local table of 2 entries replaces the global one; index 3 lies beyond it.
    gif = GifHeader("GIF89a", 2, 1, kColors, 2) + ImageDescriptor(2, 1, 0x80) +
          ColorTableBytes({0xABCDEF, 0x123456}, 0) + ImageData(LiteralCodes({1, 3}, 2), 2) + ";";
    image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFF123456, 0xFF000000}));
}

TEST_F(ImageLibGif, AShortControlBlockReadsZeroes)
{
    // A graphic-control block of one byte: the transparent index reads 0, not stale bytes of
    // an earlier extension.
    std::string gif = GifHeader("GIF89a", 2, 1, kColors, 2);
    gif += "\x21\xFE" + SubBlocks(std::string("\x01\x02\x03\x07", 4)); // a comment
    gif += std::string("\x21\xF9\x01\x01\x00", 5);
    gif += ImageDescriptor(2, 1, 0) + ImageData(LiteralCodes({0, 7}, 3), 3) + ";";
    const auto image = Decode(gif);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0, Opaque(kColors[7])}));
}

// A real LZW encoder of 8-bit indices. With `deferClear` it goes on with 12-bit codes once the
// table is full and never sends another clear code; without, it sends a clear code and starts a
// new table each time the table fills.
std::vector<GifCode> LzwCodes(const std::vector<uint8_t>& indices, bool deferClear)
{
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    std::map<std::pair<int, uint8_t>, int> table;
    int next = kEnd + 1;
    int bits = 9;
    std::vector<GifCode> codes = {{kClear, bits}};
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const auto found = table.find({prefix, indices[i]});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        codes.push_back({prefix, bits});
        if (next < 4096) {
            table[{prefix, indices[i]}] = next++;
            if (next > (1 << bits) && bits < 12)
                ++bits;
        } else if (!deferClear) {
            codes.push_back({kClear, bits});
            table.clear();
            next = kEnd + 1;
            bits = 9;
        }
        prefix = indices[i];
    }
    codes.push_back({prefix, bits});
    codes.push_back({kEnd, bits});
    return codes;
}

TEST_F(ImageLibGif, CodingGoesOnAfterTheTableIsFull)
{
    // 200 x 150 pixels of noise over 256 colours fill the table within the first rows: a file
    // whose encoder defers its clear code decodes to the same picture as one that clears.
    constexpr int kNoiseWidth = 200;
    constexpr int kNoiseHeight = 150;
    std::vector<uint32_t> colors(256);
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<uint32_t>(i * 0x010203u) & 0xFFFFFFu;
    std::mt19937 random(7);
    std::vector<uint8_t> indices(kNoiseWidth * kNoiseHeight);
    for (uint8_t& index : indices)
        index = static_cast<uint8_t>(random() % 256);
    std::vector<uint32_t> expected;
    for (uint8_t index : indices)
        expected.push_back(Opaque(colors[index]));

    for (const bool deferClear : {false, true}) {
        SCOPED_TRACE(deferClear ? "deferred clear" : "clear when full");
        const std::vector<GifCode> codes = LzwCodes(indices, deferClear);
        EXPECT_EQ(std::count_if(codes.begin(), codes.end() - 1,
                                [](const GifCode& code) { return code.mCode == 256; }) > 1,
                  !deferClear);
        const std::string gif = GifHeader("GIF89a", kNoiseWidth, kNoiseHeight, colors, 7) +
                                ImageDescriptor(kNoiseWidth, kNoiseHeight, 0) +
                                ImageData(codes, 8) + ";";
        const auto image = Decode(gif);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(Pixels(*image), expected);
    }
}

} // namespace
