/*
 * Checks what ends up in an image's surface: the converted pixels, the colour key that stands for
 * transparency, and the results of fills and lines. The tests hand pixels to the fixture, create
 * the surface or draw on it, and read raw values back with SurfacePixel, which locks and unlocks
 * the surface itself. A key can't be seen in a single surface, so the key tests blit onto a second
 * image and look at which of its pixels stayed. The format tests run once for each entry of
 * kFormats, and the others choose the one format their numbers are worked out for.
 */
#include "tests/framework/graphics/display/surfaceimage/SurfaceImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Kite;
using SurfaceImageTest::SurfaceImageFixture;
using SurfaceImageTest::SurfacePixel;
using TestSupport::FakeSurfaceLayer;

struct FormatCase
{
    std::string mName;
    Platform::DisplayFormat mFormat;
    uint32_t mWhite;         // opaque white in the surface format
    uint32_t mWhiteReadBack; // what reading it back gives
    uint32_t mRed;           // opaque red in the surface format
};

// White in 5-6-5 is 31, 63, 31, or 0xFFFF. Read back, the channels are shifted up and the low bits
// stay zero: 31 << 3 = 0xF8 and 63 << 2 = 0xFC, hence 0xFFF8FCF8. In 1-5-5-5 the top bit is
// unused, so white is 0x7FFF. B5G6R5 keeps red in the low five bits, so red is 0x001F.
const FormatCase kFormats[] = {
    {"X8R8G8B8", FakeSurfaceLayer::X8R8G8B8(), 0xFFFFFF, 0xFFFFFFFF, 0xFF0000},
    {"R5G6B5", FakeSurfaceLayer::R5G6B5(), 0xFFFF, 0xFFF8FCF8, 0xF800},
    {"X1R5G5B5", FakeSurfaceLayer::X1R5G5B5(), 0x7FFF, 0xFFF8F8F8, 0x7C00},
    {"B5G6R5", FakeSurfaceLayer::B5G6R5(), 0xFFFF, 0xFFF8FCF8, 0x001F},
};

class SurfaceImageFormats : public testing::TestWithParam<FormatCase>
{
};

TEST_P(SurfaceImageFormats, AnOpaqueImageGetsAnUnkeyedSurfaceAndReadsBack)
{
    SurfaceImageFixture fixture(GetParam().mFormat);
    // The flag is global and follows the display that was initialised last; of these formats
    // B5G6R5 alone clears it.
    EXPECT_EQ(gStandardRGBOrder, GetParam().mName != "B5G6R5");
    auto image = fixture.Image({0xFFFFFFFF, 0xFF000000, 0xFFFF0000}, 3, 1);
    ASSERT_TRUE(image->CreateSurface());
    EXPECT_TRUE(image->mWantDDSurface);
    EXPECT_EQ(SurfacePixel(*image, 0, 0), GetParam().mWhite);
    EXPECT_EQ(SurfacePixel(*image, 2, 0), GetParam().mRed);
    // With the memory pixels gone, GetBits has to convert from the surface, so the loss of low
    // bits becomes visible.
    image->FreeAllButSurface();
    const uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], GetParam().mWhiteReadBack);
    EXPECT_EQ(bits[1], 0xFF000000u);
    // The pixel buffer has one word more than its 3 x 1 pixels, at index 3, and the read-back must
    // leave the guard there intact.
    EXPECT_EQ(bits[3], MemoryImage::kGuardWord);
    // No key: a keyed blit of it onto another surface copies every pixel.
    auto target = fixture.Image({0xFF00FF00, 0xFF00FF00, 0xFF00FF00}, 3, 1);
    ASSERT_TRUE(target->CreateSurface());
    target->GetSurface()->Blt(nullptr, image->GetSurface(), nullptr,
                              Platform::DDBLT_WAIT | Platform::DDBLT_KEYSRC, nullptr);
    // The source pixel is black, raw value 0. Had black been set as a key, the target's green
    // would still be here.
    EXPECT_EQ(SurfacePixel(*target, 1, 0), 0u);
}

TEST_P(SurfaceImageFormats, TransparentRedBecomesTheKeyOfEveryTransparentPixel)
{
    SurfaceImageFixture fixture(GetParam().mFormat);
    // The first translucent pixel is transparent red; a transparent blue is written as red.
    auto image = fixture.Image({0xFFFFFFFF, 0x00FF0000, 0x000000FF}, 3, 1);
    ASSERT_TRUE(image->CreateSurface());
    // Both pixels have to hold the same raw value, because one key can leave out just the pixels
    // equal to it.
    EXPECT_EQ(SurfacePixel(*image, 1, 0), GetParam().mRed);
    EXPECT_EQ(SurfacePixel(*image, 2, 0), GetParam().mRed);
    // The keyed copy leaves both out.
    auto target = fixture.Image({0xFF000000, 0xFF000000, 0xFF000000}, 3, 1);
    ASSERT_TRUE(target->CreateSurface());
    target->GetSurface()->Blt(nullptr, image->GetSurface(), nullptr,
                              Platform::DDBLT_WAIT | Platform::DDBLT_KEYSRC, nullptr);
    EXPECT_EQ(SurfacePixel(*target, 0, 0), GetParam().mWhite);
    // The target was black beforehand, so 0 means that the red of the source was not copied.
    EXPECT_EQ(SurfacePixel(*target, 1, 0), 0u);
    EXPECT_EQ(SurfacePixel(*target, 2, 0), 0u);
}

TEST_P(SurfaceImageFormats, OpaqueWhiteFillsAndLines)
{
    SurfaceImageFixture fixture(GetParam().mFormat);
    auto image = fixture.Image(std::vector<uint32_t>(16, 0xFF000000), 4, 4);
    image->SurfaceFillRect(Rect(0, 0, 2, 2), Color::White);
    EXPECT_EQ(SurfacePixel(*image, 1, 1), GetParam().mWhite);
    // Rect is x, y, width, height, so the fill covers columns and rows 0 and 1 and stops short of
    // 2.
    EXPECT_EQ(SurfacePixel(*image, 2, 2), 0u);
    const bool is32 = GetParam().mFormat.mBitsPerPixel == 32;
    // Lines draw white one step below full in each channel, while the fill above reaches full
    // white. In 5-6-5 the channels are 30, 62, 30, which is 0xF7DE; in 1-5-5-5 they are 30, 30,
    // 30, which is 0x7BDE. The green mask 0x3E0 tells the five-bit green from the six-bit one.
    const uint32_t whiteLine = is32                                     ? 0xFEFEFE
                               : GetParam().mFormat.mGreenMask == 0x3E0 ? 0x7BDE
                                                                        : 0xF7DE;
    image->SurfaceDrawLine(0, 3, 3, 3, Color::White);
    EXPECT_EQ(SurfacePixel(*image, 0, 3), whiteLine);
    EXPECT_EQ(SurfacePixel(*image, 3, 3), whiteLine);
    EXPECT_EQ(SurfacePixel(*image, 0, 2), 0u);
}

// The format name becomes part of the test name, so each entry needs its own name made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Formats, SurfaceImageFormats, testing::ValuesIn(kFormats),
                         [](const auto& info) { return info.param.mName; });

// Opaque pixels that convert to every value of the highest group of 32.
std::vector<uint32_t> HighestGroupOf565()
{
    std::vector<uint32_t> pixels;
    // 65504 is 0xFFE0, the start of the last 32 values. Each value is split into its channels, and
    // these are shifted to the top of their bytes so that the conversion gives the same value
    // again: 0xFFE1 is 31, 63, 1 and becomes the pixel 0xFFF8FC08.
    for (uint32_t v = 65504; v <= 65535; ++v)
        pixels.push_back(0xFF000000 | ((v >> 11) << 19) | (((v >> 5) & 63) << 10) |
                         ((v & 31) << 3));
    return pixels;
}

TEST(SurfaceImageKey, SixteenBitSearchEndsOnTheLastGroupWithAFreeValue)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    // The candidate (transparent black) collides with opaque black.
    std::vector<uint32_t> pixels = {0x00000000, 0xFF000000};
    for (uint32_t p : HighestGroupOf565())
        pixels.push_back(p);
    // 31 << 11 plus 62 << 5 is 0xF800 + 0x07C0 = 0xFFC0, the first value of the group just below
    // the full one.
    pixels.push_back(0xFF000000 | (31u << 19) | (62u << 10) | (0u << 3)); // 0xFFC0 is taken
    auto image = fixture.Image(pixels, static_cast<int>(pixels.size()), 1);
    ASSERT_TRUE(image->CreateSurface());
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0u);
    // The group 0xFFE0 to 0xFFFF is full, so the search moves down to 0xFFC0 to 0xFFDF and takes
    // its lowest free value. 0xFFC0 is used, which leaves 0xFFC1. Free values in lower groups,
    // such as 1, are not chosen.
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0xFFC1u);
}

TEST(SurfaceImageKey, ThirtyTwoBitSearchTakesTheLowestFreeValue)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0x00000000, 0xFF000000, 0xFF000001, 0x00FFFFFF, 0xFF000003}, 5, 1);
    ASSERT_TRUE(image->CreateSurface());
    // The candidate 0 collides with opaque black, 1 is used by 0xFF000001 and 3 by 0xFF000003, so
    // 2 is the lowest free value. The alpha byte of the opaque pixels plays no part in the
    // comparison.
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 2u);
    EXPECT_EQ(SurfacePixel(*image, 3, 0), 2u);
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0u);
}

TEST(SurfaceImageKey, ThirtyTwoBitKeyIsTheRawValue)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    // No collision: the raw transparent value, alpha byte included, is the key and is
    // what every transparent pixel becomes.
    auto image = fixture.Image({0xFFFFFFFF, 0x00123456, 0x00FFFFFF}, 3, 1);
    ASSERT_TRUE(image->CreateSurface());
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0x00123456u);
    // Left as it was, this pixel would hold 0xFFFFFF, the value that opaque white gets, and a key
    // could not tell the two apart.
    EXPECT_EQ(SurfacePixel(*image, 2, 0), 0x00123456u);
}

TEST(SurfaceImageKey, FirstPixelKeyKeysEvenOnAnOpaquePixel)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    auto image = fixture.Image({0xFF00FF00, 0x000000FF, 0xFFFFFFFF}, 3, 1);
    // Has to be set before CreateSurface, which chooses the key. The key then comes from pixel 0
    // whatever its alpha, and not from the first transparent pixel.
    image->mFirstPixelTrans = true;
    ASSERT_TRUE(image->CreateSurface());
    // The transparent blue keeps its own colour.
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0x001Fu);
    auto target = fixture.Image({0xFF000000, 0xFF000000, 0xFF000000}, 3, 1);
    ASSERT_TRUE(target->CreateSurface());
    target->GetSurface()->Blt(nullptr, image->GetSurface(), nullptr,
                              Platform::DDBLT_WAIT | Platform::DDBLT_KEYSRC, nullptr);
    EXPECT_EQ(SurfacePixel(*target, 0, 0), 0u); // keyed on green
    // There is a single key and it is green here, so the blue is copied although its alpha is 0.
    EXPECT_EQ(SurfacePixel(*target, 1, 0), 0x001Fu);
    EXPECT_EQ(SurfacePixel(*target, 2, 0), 0xFFFFu);
}

// A keyed copy of equal rectangles leaves out every value from the key's low to its high, at
// any place in the rows and with rectangles inside both surfaces; an empty range (low above
// high) leaves out nothing.
TEST(SurfaceImageKey, AKeyRangeLeavesOutEveryValueInsideIt)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    constexpr int kWidth = 19;
    std::vector<uint32_t> pixels;
    // The values run from 0x10 to 0x35 without a repeat, so each pixel that was left out can be
    // traced to one value.
    for (uint32_t x = 0; x < kWidth * 2; ++x)
        pixels.push_back(0xFF000000u | (0x10 + x));
    auto image = fixture.Image(pixels, kWidth, 2);
    ASSERT_TRUE(image->CreateSurface());
    // The pairs are a range of nine values, the same range reversed and therefore empty, and a
    // range of a single value.
    for (const auto& [low, high] : {std::pair{0x14u, 0x1Cu}, {0x1Cu, 0x14u}, {0x10u, 0x10u}}) {
        auto target = fixture.Image(std::vector<uint32_t>(kWidth * 2, 0xFF000000u), kWidth, 2);
        ASSERT_TRUE(target->CreateSurface());
        const Platform::DDColorKey key{low, high};
        // The opaque image was given no key of its own, and each round replaces the key of the
        // round before.
        ASSERT_EQ(image->GetSurface()->SetColorKey(Platform::DDCKEY_SRCBLT, &key), Platform::DD_OK);
        // Right and bottom are exclusive: both rectangles are 18 x 1, and the copy moves the
        // source one pixel right and one down. Column 0 and row 0 of the target must stay black.
        const Platform::DDRect to{1, 1, kWidth, 2};
        const Platform::DDRect from{0, 0, kWidth - 1, 1};
        ASSERT_EQ(target->GetSurface()->Blt(&to, image->GetSurface(), &from,
                                            Platform::DDBLT_WAIT | Platform::DDBLT_KEYSRC, nullptr),
                  Platform::DD_OK);
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(SurfacePixel(*target, x, 0), 0u) << x;
            // Target column x shows source column x - 1. For the first range, 0x14 lands at x = 5
            // and 0x1C at x = 13, so columns 5 to 13 stay black. Column 0 has no source pixel and
            // is handled apart.
            const uint32_t value = 0x10 + x - 1;
            const bool left = x == 0 || (value >= low && value <= high);
            EXPECT_EQ(SurfacePixel(*target, x, 1), left ? 0u : value) << low << " " << x;
        }
    }
}

TEST(SurfaceImage, PartialAlphaRefusesASurface)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0x80FFFFFF, 0xFF000000}, 2, 1);
    // A colour key either copies a pixel or leaves it out, so alpha 0x80 can't be expressed. The
    // refusal must leave the memory pixels as they were.
    EXPECT_FALSE(image->CreateSurface());
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_EQ(image->GetSurface(), nullptr);
    ASSERT_NE(image->mBits, nullptr);
    EXPECT_EQ(image->mBits[0], 0x80FFFFFFu);
}

TEST(SurfaceImage, LockIsCounted)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0xFFFFFFFF}, 1, 1);
    ASSERT_TRUE(image->CreateSurface());
    // Creating the surface may have locked it already, so the count is taken here and compared as
    // a difference.
    const int locks = fixture.mApp.Layer().Calls("Lock");
    ASSERT_TRUE(image->LockSurface());
    ASSERT_TRUE(image->LockSurface());
    EXPECT_EQ(fixture.mApp.Layer().Calls("Lock"), locks + 1);
    ASSERT_TRUE(image->UnlockSurface());
    // Still locked: the surface layer refuses another lock of it.
    Platform::SurfaceDescription other;
    EXPECT_EQ(image->mSurface->Lock(nullptr, &other, 0), Platform::DDERR_SURFACEBUSY);
    ASSERT_TRUE(image->UnlockSurface());
    EXPECT_EQ(image->mSurface->Lock(nullptr, &other, 0), Platform::DD_OK);
    image->mSurface->Unlock(nullptr);
    // The count is back at zero, so one unlock too many is refused.
    EXPECT_FALSE(image->UnlockSurface());
}

TEST(SurfaceImage, TheThreeDScreenRefusesTheLock)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto* screen = static_cast<DDImage*>(fixture.Display().GetScreenImage());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->LockSurface());
    EXPECT_TRUE(screen->UnlockSurface());
    fixture.Display().mIs3D = true;
    EXPECT_TRUE(screen->Is3DScreen());
    EXPECT_FALSE(screen->LockSurface());
    EXPECT_FALSE(screen->UnlockSurface());
    EXPECT_EQ(screen->GetBits(), nullptr);
    fixture.Display().mIs3D = false;
}

TEST(SurfaceImage, CreateKeepsTheAlphaFlagsAndMarkBitsModifiedForgetsTheSurface)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0xFFFFFFFF, 0xFFFFFFFF}, 2, 1);
    ASSERT_TRUE(image->CreateSurface());
    // Create drops the surface but leaves both alpha flags as the opaque pixels set them, which is
    // why the new 4 x 4 image may have a surface straight away.
    image->Create(4, 4);
    EXPECT_FALSE(image->mHasTransparency);
    EXPECT_FALSE(image->mHasAlpha);
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_TRUE(image->IsSurfaceEligible());

    ASSERT_TRUE(image->CreateSurface());
    image->SurfaceFillRect(Rect(0, 0, 4, 4), Color::White);
    image->FreeAllButSurface();
    const int locks = fixture.mApp.Layer().Calls("Lock");
    // The surface holds the one remaining copy here, yet it is dropped unread: the caller has
    // declared the memory pixels to be the newer ones.
    image->MarkBitsModified();
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_EQ(fixture.mApp.Layer().Calls("Lock"), locks); // not read back
}

TEST(SurfaceImage, HalfAlphaFillsRoundDifferentlyOnSixteenAndThirtyTwoBits)
{
    const Color color(200, 100, 50, 128);
    struct Case
    {
        Platform::DisplayFormat mFormat;
        uint32_t mOnBlack;
        uint32_t mOnWhite;
    };
    // In 5-6-5 the colour is first cut to 25, 25, 6 and then halved to 12, 12, 3, which is 0x6183.
    // White adds 15, 31, 15 and gives 27, 43, 18, which is 0xDD72. In 32 bits the halves are 100,
    // 50, 25, and white adds 127 to each: 227, 177, 152, which is 0xE3B198.
    const Case cases[] = {
        {FakeSurfaceLayer::R5G6B5(), 0x6183, 0xDD72},
        {FakeSurfaceLayer::X8R8G8B8(), 0x643219, 0xE3B198},
    };
    for (const Case& c : cases) {
        SurfaceImageFixture fixture(c.mFormat);
        auto image = fixture.Image({0xFF000000, 0xFFFFFFFF}, 2, 1);
        image->SurfaceFillRect(Rect(0, 0, 2, 1), color);
        EXPECT_EQ(SurfacePixel(*image, 0, 0), c.mOnBlack) << c.mFormat.mBitsPerPixel;
        EXPECT_EQ(SurfacePixel(*image, 1, 0), c.mOnWhite) << c.mFormat.mBitsPerPixel;
    }
}

TEST(SurfaceImage, AdditiveFillSaturates)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    // (20, 40, 20) in 5-6-5 channels plus colour (160, 160, 160) = (20, 40, 20) channels.
    auto image = fixture.Image({0xFFA0A0A0, 0xFFFFFFFF}, 2, 1);
    image->SurfaceFillRectAdditive(Rect(0, 0, 2, 1), Color(160, 160, 160, 255));
    // 20 + 20 is above 31 and 40 + 40 is above 63, so every channel stops at its maximum. Without
    // the limit a sum would carry into the neighbouring channel.
    EXPECT_EQ(SurfacePixel(*image, 0, 0), (31u << 11) | (63u << 5) | 31u);
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0xFFFFu);
    image->SurfaceFillRectAdditive(Rect(0, 0, 1, 1), Color(0, 0, 0, 255));
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0xFFFFu);
}

TEST(SurfaceImage, OnePixelLines)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image(std::vector<uint32_t>(9, 0xFF000000), 3, 3);
    // Both ends are cut down to whole pixels, so 1.7 counts as 1 and the line is the single pixel
    // (1, 1).
    image->SurfaceDrawLine(1.2, 1.7, 1.4, 1.1, Color::White);
    EXPECT_EQ(SurfacePixel(*image, 1, 1), 0xFEFEFEu);
    EXPECT_EQ(SurfacePixel(*image, 0, 1), 0u);
    EXPECT_EQ(SurfacePixel(*image, 2, 1), 0u);
    // Antialiased, from the pixel's corner: the start and the end blend at full weight
    // (255 of 256, twice) with the colour value 254.
    image->SurfaceDrawLineAntialiased(2.0, 2.0, 2.0, 2.0, Color(255, 255, 255, 255));
    // 254 x 255 / 256 is 253 when rounded down. The second blend adds 253 again to the 253 / 256
    // that is left of the first, which rounds down to 0.
    EXPECT_EQ(SurfacePixel(*image, 2, 2), 0xFDFDFDu);
    EXPECT_EQ(SurfacePixel(*image, 1, 2), 0u);
}

TEST(SurfaceImage, LinesWalkTheMajorAxisAndTiesAreYMajor)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image(std::vector<uint32_t>(25, 0xFF000000), 5, 5);
    image->SurfaceDrawLine(0, 0, 4, 2, Color::White);
    // The line falls half a row for each column. Positions 0.5 and 1.5 stay on the upper row, so
    // the rows for x = 0 to 4 are 0, 0, 1, 1, 2, with one pixel in each column.
    const char* expected[5] = {"##...", "..##.", "....#", ".....", "....."};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(SurfacePixel(*image, x, y) != 0, expected[y][x] == '#') << x << "," << y;
    auto diagonal = fixture.Image(std::vector<uint32_t>(25, 0xFF000000), 5, 5);
    // Drawn from the bottom right, so both coordinates step downwards.
    diagonal->SurfaceDrawLine(4, 4, 0, 0, Color::White);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(SurfacePixel(*diagonal, i, i), 0u) << i;
    EXPECT_EQ(SurfacePixel(*diagonal, 1, 0), 0u);
}

TEST(SurfaceImage, TheAdditiveAntialiasedLineChangesNothing)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    // Mid grey leaves room in every channel, so added light would show, which it could not on
    // white.
    auto image = fixture.Image(std::vector<uint32_t>(9, 0xFF808080), 3, 3);
    ASSERT_TRUE(image->CreateSurface());
    const uint32_t before = SurfacePixel(*image, 1, 1);
    image->SurfaceDrawLineAntialiasedAdditive(0, 0, 2, 2, Color::White);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SurfacePixel(*image, i, i), before);
}

TEST(SurfaceImage, AntialiasedLineBlendsNeighbours)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    auto image = fixture.Image(std::vector<uint32_t>(8 * 4, 0xFF000000), 8, 4);
    // Shallow: four pixels right, one down, from a corner; the middle pixels share their
    // weight with the pixel below.
    image->SurfaceDrawLineAntialiased(0.0, 0.0, 4.0, 2.0, Color::White);
    // The slope is 2 / 4, so the line is at row 0 for x = 0, at 0.5 for x = 1, at 1.0 for x = 2,
    // at 1.5 for x = 3 and at 2.0 for x = 4.
    EXPECT_NE(SurfacePixel(*image, 0, 0), 0u);
    EXPECT_NE(SurfacePixel(*image, 4, 2), 0u);
    // Half way at x = 1 and 3: both the pixel and the one below get half.
    EXPECT_NE(SurfacePixel(*image, 1, 0), 0u);
    EXPECT_NE(SurfacePixel(*image, 1, 1), 0u);
    EXPECT_NE(SurfacePixel(*image, 3, 2), 0u);
    // At x = 2 the accumulator wraps to the next row: full weight there, none below.
    EXPECT_NE(SurfacePixel(*image, 2, 1), 0u);
    EXPECT_EQ(SurfacePixel(*image, 2, 2), 0u);
    // The line ends at x = 4, so the columns beyond it stay black.
    EXPECT_EQ(SurfacePixel(*image, 6, 0), 0u);
}

} // namespace
