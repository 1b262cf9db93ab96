/*
 * Follows a picture through the forms in which its pixels can be held: plain bits, a colour table
 * with indices, and premultiplied data, plus the run tables derived from them. Some of these forms
 * replace each other, so asking for one may build it from another, and a change to the bits must
 * drop what was derived. The tests look at the raw fields before and after each step, and the
 * order matters because the accessors themselves change which form is held. The last test covers
 * how images register with the application and are reached by its walks.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "tests/support/ImageTestApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Kite;
using TestSupport::ImageTestApplication;

std::vector<uint8_t> Runs(MemoryImage& image)
{
    // The table has one byte per pixel, not one per run. It belongs to the image and is dropped on
    // a change, so a copy is returned.
    const uint8_t* runs = image.GetAlphaRuns();
    return std::vector<uint8_t>(runs, runs + image.GetPixelCount());
}

std::vector<uint32_t> Pixels(MemoryImage& image)
{
    // Asking for the bits builds them when they are missing and ends the palettized form. Tests
    // that check for absent bits must do so before calling this.
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.GetPixelCount());
}

TEST(MemoryImage, AlphaRunsAndFlags)
{
    MemoryImage image(nullptr);
    const uint32_t blackAndClear[2] = {0xFF000000, 0x00000000};
    image.SetBits(blackAndClear, 2, 1, true);
    // Each byte says how many pixels of the same class follow in the row, counting itself. Black
    // and clear differ in class, so both are runs of 1. Transparency stands for fully clear pixels
    // and alpha for partly covered ones, hence the one flag without the other.
    EXPECT_EQ(Runs(image), (std::vector<uint8_t>{1, 1}));
    EXPECT_TRUE(image.mHasTransparency);
    EXPECT_FALSE(image.mHasAlpha);

    // 300 opaque pixels: 46 times 255, then 254 down to 1.
    std::vector<uint32_t> row(300, 0xFF123456);
    image.SetBits(row.data(), 300, 1, true);
    // Pixel i has 300 - i left in its row, but a byte holds no more than 255. Pixels 0 to 45 are
    // at or above that limit, which makes 46 entries; pixel 46 is the first to hold 254.
    std::vector<uint8_t> expected(46, 255);
    for (int n = 254; n >= 1; --n)
        expected.push_back(static_cast<uint8_t>(n));
    EXPECT_EQ(Runs(image), expected);
    EXPECT_FALSE(image.mHasTransparency);
    EXPECT_FALSE(image.mHasAlpha);

    // Runs stop at the end of each row; the three classes are apart.
    const uint32_t grid[8] = {0x80000000, 0x80FFFFFF, 0xFF000000, 0x00000000,
                              0x00FFFFFF, 0x00000000, 0x01000000, 0xFE000000};
    // The last pixel of the first row and the first two of the second are all clear, yet the first
    // row ends with a run of 1. Any alpha from 0x01 to 0xFE falls into the same class, so the last
    // two pixels form one run.
    image.SetBits(grid, 4, 2, true);
    EXPECT_EQ(Runs(image), (std::vector<uint8_t>{2, 1, 1, 1, 2, 1, 2, 1}));
    EXPECT_TRUE(image.mHasTransparency);
    EXPECT_TRUE(image.mHasAlpha);

    // A one-pixel-wide image has runs of 1 everywhere.
    const uint32_t column[3] = {0xFF000000, 0xFF000000, 0xFF000000};
    image.SetBits(column, 1, 3, true);
    EXPECT_EQ(Runs(image), (std::vector<uint8_t>{1, 1, 1}));
}

TEST(MemoryImage, ForcedFlagsAreNeverRecomputed)
{
    MemoryImage image(nullptr);
    image.ForceAlphaFlags(false, false);
    // One clear and one half-covered pixel would turn both flags on if they were worked out from
    // the data.
    const uint32_t pixels[2] = {0x00000000, 0x80FFFFFF};
    image.SetBits(pixels, 2, 1, true);
    image.GetAlphaRuns();
    EXPECT_FALSE(image.mHasTransparency);
    EXPECT_FALSE(image.mHasAlpha);
}

TEST(MemoryImage, SetBitsWithItsOwnArrayChangesNothing)
{
    MemoryImage image(nullptr);
    const uint32_t pixels[4] = {1, 2, 3, 4};
    image.SetBits(pixels, 2, 2, true);
    const int count = image.mChangeCount;
    // The runs are made first so that there is derived data that could be lost.
    image.GetAlphaRuns();
    image.SetBits(image.GetBits(), 2, 2, true);
    EXPECT_EQ(image.mChangeCount, count);
    EXPECT_NE(image.mAlphaRuns, nullptr) << "the derived data was not dropped";

    // The same values from a different array do count as a change: what decides is the address,
    // not the content.
    image.SetBits(pixels, 2, 2, true);
    EXPECT_EQ(image.mChangeCount, count + 1);
    EXPECT_EQ(image.mAlphaRuns, nullptr);
    // The array is one word longer than the picture, and the word after the last pixel holds the
    // guard value.
    EXPECT_EQ(image.mBits[4], MemoryImage::kGuardWord);
}

TEST(MemoryImage, CreateLeavesZeroBitsToBeMade)
{
    MemoryImage image(nullptr);
    const int count = image.mChangeCount;
    image.Create(10, 10);
    // Create stores no pixels yet, but the change is already counted and both flags are set. The
    // zero pixels are made when the bits are first asked for, here by Pixels.
    EXPECT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mHasTransparency);
    EXPECT_TRUE(image.mHasAlpha);
    EXPECT_EQ(image.mChangeCount, count + 1);
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(100, 0));
    EXPECT_EQ(image.mBits[100], MemoryImage::kGuardWord);

    // Create on a palettized image drops the old colour table with the old size.
    const std::vector<uint32_t> two(6, 0xFF00FF00);
    image.SetBits(two.data(), 3, 2, true);
    ASSERT_TRUE(image.ConvertToPalette());
    // The old indices cover 6 pixels and the new picture has 16, so keeping them would lead to
    // reads past their end.
    image.Create(4, 4);
    EXPECT_FALSE(image.IsPalettized());
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(16, 0));
}

TEST(MemoryImage, PalettesOfAtMost256Colours)
{
    MemoryImage image(nullptr);
    std::vector<uint32_t> colors;
    // The greys go from light to dark, so order of appearance is the reverse of order by value.
    // Index 0 for the first pixel thus shows that the table is not sorted. The extra pixel repeats
    // entry 7: 257 pixels but 256 colours, which still fits a byte index.
    for (uint32_t i = 0; i < 256; ++i)
        colors.push_back(0xFF000000 | (255 - i) * 0x010101u);
    colors.push_back(colors[7]);
    image.SetBits(colors.data(), 257, 1, true);
    ASSERT_TRUE(image.ConvertToPalette());
    EXPECT_TRUE(image.IsPalettized());
    EXPECT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mWantPalette);
    // Indices follow the order of first appearance.
    EXPECT_EQ(image.mColorIndices[0], 0);
    EXPECT_EQ(image.mColorIndices[255], 255);
    EXPECT_EQ(image.mColorIndices[256], 7);
    EXPECT_EQ(image.mColorTable[3], colors[3]);
    // Asking for the bits leaves the palettized form for good.
    EXPECT_EQ(Pixels(image), colors);
    EXPECT_FALSE(image.IsPalettized());

    // This adds the 257th colour. The conversion must fail and leave the bits as they were.
    colors.push_back(0xFF123456);
    image.SetBits(colors.data(), 258, 1, true);
    EXPECT_FALSE(image.ConvertToPalette());
    EXPECT_FALSE(image.IsPalettized());
    EXPECT_FALSE(image.mWantPalette);
    EXPECT_EQ(Pixels(image), colors);

    MemoryImage empty(nullptr);
    // An image without pixels refuses the conversion, although BuildPalette itself accepts a count
    // of zero, as the next test shows.
    EXPECT_FALSE(empty.ConvertToPalette());
}

TEST(MemoryImage, PaletteOfFewerThanTwoPixels)
{
    uint32_t table[256] = {};
    // Starts at a value other than 0, so that the write of index 0 can be seen.
    uint8_t index = 9;
    const uint32_t one = 0xFFABCDEF;
    EXPECT_TRUE(BuildPalette(&one, &index, 1, 1, table));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table[0], one);
    EXPECT_TRUE(BuildPalette(nullptr, nullptr, 0, 0, table));
}

TEST(MemoryImage, PaletteOfRunsAndReturningColours)
{
    // Runs of one colour, colours that sort between known ones, and colours that come back
    // after others: every pixel reads back through the table, indices in order of first
    // appearance.
    const std::vector<uint32_t> pixels = {5, 5, 5, 9, 9, 1, 7, 5, 5, 1, 9, 3, 3, 7, 5};
    // In order of first appearance 5 is 0, 9 is 1, 1 is 2, 7 is 3 and 3 is 4. The value 3 sorts
    // between 1 and 5 but comes last, so it must not shift the indices already given out.
    const std::vector<uint8_t> expected = {0, 0, 0, 1, 1, 2, 3, 0, 0, 2, 1, 4, 4, 3, 0};
    uint32_t table[256] = {};
    // Filled with 99, which no pixel should receive, so a skipped entry would stand out.
    std::vector<uint8_t> indices(pixels.size(), 99);
    ASSERT_TRUE(BuildPalette(pixels.data(), indices.data(), 5, 3, table));
    EXPECT_EQ(indices, expected);
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(table[indices[i]], pixels[i]) << i;
}

TEST(MemoryImage, PalettizedImagesKeepTheirRunsAndCopies)
{
    MemoryImage image(nullptr);
    const uint32_t pixels[6] = {0x00000000, 0x00000000, 0xFF0000FF,
                                0xFF0000FF, 0x80FF0000, 0x00000000};
    image.SetBits(pixels, 3, 2, true);
    ASSERT_TRUE(image.ConvertToPalette());
    EXPECT_EQ(Runs(image), (std::vector<uint8_t>{2, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(image.IsPalettized()) << "the runs come through the table";

    // The copy is const and its fields are read directly, because asking it for its bits would end
    // the palettized form being checked.
    const MemoryImage copy(image);
    EXPECT_TRUE(copy.IsPalettized());
    EXPECT_EQ(copy.mBits, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(copy.mColorIndices.get(), copy.mColorIndices.get() + 6),
              std::vector<uint8_t>(image.mColorIndices.get(), image.mColorIndices.get() + 6));
    EXPECT_EQ(copy.mWidth, 3);
    EXPECT_TRUE(image.IsPalettized());
}

TEST(MemoryImage, CopiesOfPicturesHeldOnlyAsPremultipliedData)
{
    MemoryImage image(nullptr);
    const uint32_t pixels[2] = {0xFF102030, 0xFFFFFFFF};
    image.SetBits(pixels, 2, 1, true);
    // Leaves the premultiplied data as the sole holder of the picture. Both pixels are opaque, so
    // they can be recovered exactly.
    image.DiscardBits();
    ASSERT_EQ(image.mBits, nullptr);
    ASSERT_NE(image.mPremultipliedData, nullptr);

    MemoryImage copy(image);
    EXPECT_EQ(image.mBits, nullptr) << "the bits made for the copy are dropped again";
    ASSERT_NE(copy.mBits, nullptr);
    EXPECT_EQ(copy.mBits[0], 0xFF102030u);
    EXPECT_EQ(copy.mBits[2], MemoryImage::kGuardWord);
}

// Premultiplying in the screen format and back: opaque pixels come back exactly at 8 bits per
// channel, within the format's precision at 5-6-5; translucent ones lose precision; transparent
// ones come back black.
TEST(MemoryImage, PremultipliedRoundTrip)
{
    for (auto format :
         {ImageTestApplication::Format::X8R8G8B8, ImageTestApplication::Format::R5G6B5}) {
        // The application must exist before the image, whose default constructor registers with
        // it. Being declared first, it is also destroyed last.
        ImageTestApplication app(format);
        const bool wide = format == ImageTestApplication::Format::X8R8G8B8;
        SCOPED_TRACE(wide ? "X8R8G8B8" : "5-6-5");
        MemoryImage image;
        const uint32_t pixels[4] = {0xFF123456, 0x00FFFFFF, 0x80FF8040, 0xFFFFFFFF};
        image.SetBits(pixels, 4, 1, true);

        const uint32_t* native = image.GetPremultipliedPixels(app.GetDisplayInterface());
        if (wide) {
            EXPECT_EQ(native[0], 0xFF123456u);
            EXPECT_EQ(native[1], 0x00000000u);
            // (c x 129) >> 8 for alpha 128.
            EXPECT_EQ(native[2], 0x80804020u);
        } else {
            // The 16-bit colour sits in the low half with alpha in the top byte: 0x12, 0x34 and
            // 0x56 shrink to 2, 13 and 10 in fields of 5, 6 and 5 bits. White fills all 16 bits.
            EXPECT_EQ(native[0],
                      (0xFFu << 24) | (0x12u >> 3) << 11 | (0x34u >> 2) << 5 | 0x56u >> 3);
            EXPECT_EQ(native[3], 0xFF00FFFFu);
            EXPECT_EQ(native[1], 0x00000000u);
        }

        image.DiscardBits();
        ASSERT_EQ(image.mBits, nullptr);
        const std::vector<uint32_t> back = Pixels(image);
        if (wide) {
            EXPECT_EQ(back[0], 0xFF123456u);
            // A channel of 255 at alpha 128 is stored as 128 and comes back as 254, one short. In
            // the same way 0x80 returns as 0x7F and 0x40 as 0x3F.
            EXPECT_EQ(back[2], 0x80FE7F3Fu);
        } else {
            // The bits cut off return as zeros: 0x12 becomes 0x10 and 0x56 becomes 0x50, while
            // 0x34 has none to lose. White comes back as F8, FC, F8 for the same reason.
            EXPECT_EQ(back[0], 0xFF103450u);
            EXPECT_EQ(back[3], 0xFFF8FCF8u);
        }
        EXPECT_EQ(back[1], 0x00000000u);
    }
}

TEST(MemoryImage, AdditiveRunsSplitBlackFromColour)
{
    MemoryImage image(nullptr);
    // Transparent white premultiplies to black.
    const uint32_t pixels[5] = {0xFF000000, 0x00FFFFFF, 0xFF010000, 0x40FFFFFF, 0xFF000000};
    image.SetBits(pixels, 5, 1, true);
    const uint8_t* runs = image.GetAdditiveRuns(nullptr);
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 5), (std::vector<uint8_t>{2, 1, 2, 1, 1}));
}

TEST(MemoryImage, ChangesDropTheDerivedForms)
{
    MemoryImage image(nullptr);
    const uint32_t pixels[2] = {0xFF000000, 0x00000000};
    image.SetBits(pixels, 2, 1, true);
    // All three derived forms are built first, so that each null check below shows something being
    // dropped.
    image.GetPremultipliedPixels(nullptr);
    image.GetAlphaRuns();
    image.GetAdditiveRuns(nullptr);
    const int count = image.mChangeCount;
    image.GetBits()[1] = 0xFF00FF00;
    // Writing through the pointer goes unnoticed by the image. Without this call the old runs and
    // premultiplied data would still describe the former pixels.
    image.MarkBitsModified();
    EXPECT_EQ(image.mChangeCount, count + 1);
    EXPECT_EQ(image.mPremultipliedData, nullptr);
    EXPECT_EQ(image.mAlphaRuns, nullptr);
    EXPECT_EQ(image.mAdditiveRuns, nullptr);
    EXPECT_EQ(Runs(image), (std::vector<uint8_t>{2, 1}));
    EXPECT_FALSE(image.mHasTransparency);

    image.Clear();
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0, 0}));
    // Clear counts as one change of its own.
    EXPECT_EQ(image.mChangeCount, count + 2);
}

TEST(MemoryImage, FreeingCachesKeepsThePicture)
{
    MemoryImage image(nullptr);
    const uint32_t pixels[2] = {0xFF445566, 0xFF778899};
    image.SetBits(pixels, 2, 1, true);
    image.GetAlphaRuns();
    image.DiscardBits();
    ASSERT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mPurgeBits);
    // The premultiplied data is the last copy of the colours at this point, so the bits have to be
    // rebuilt from it before it is freed.
    image.FreeDisplayFormatData();
    EXPECT_EQ(image.mPremultipliedData, nullptr);
    EXPECT_NE(image.mAlphaRuns, nullptr) << "the alpha runs stay";
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF445566, 0xFF778899}));
    image.FreeAllCaches();
    EXPECT_EQ(image.mAlphaRuns, nullptr);
    // Freeing all caches may not take the bits, even though the image is marked for purging: they
    // now hold the picture.
    EXPECT_NE(image.mBits, nullptr);

    // After a display change a purged image discards its bits again, a palettized one
    // palettizes again.
    image.mWantPalette = true;
    image.RebuildAfterDisplayChange();
    EXPECT_TRUE(image.IsPalettized());
    EXPECT_EQ(image.mBits, nullptr);
}

TEST(MemoryImage, ImagesJoinAndLeaveTheApplicationsSet)
{
    ImageTestApplication app;
    const size_t before = app.RegisteredCount();
    {
        MemoryImage image;
        EXPECT_EQ(image.GetApplication(), &app);
        EXPECT_TRUE(app.IsRegistered(&image));
        const MemoryImage copy(image);
        // The cast is there because the lookup takes a pointer to a non-const image; it changes
        // nothing.
        EXPECT_TRUE(app.IsRegistered(const_cast<MemoryImage*>(&copy)));
        EXPECT_EQ(app.RegisteredCount(), before + 2);

        // The application's walks reach every registered image.
        const uint32_t pixels[2] = {0xFF000000, 0xFF000000};
        image.SetBits(pixels, 2, 1, true);
        // Gives the walk something visible to do: the image turns palettized if it was reached.
        // The two later walks are each preceded by building the data that they should free.
        image.mWantPalette = true;
        app.RebuildAllImages();
        EXPECT_TRUE(image.IsPalettized());
        image.GetPremultipliedPixels(nullptr);
        app.FreeAllDisplayFormatData();
        EXPECT_EQ(image.mPremultipliedData, nullptr);
        image.GetAlphaRuns();
        app.ReleaseImageCaches();
        EXPECT_EQ(image.mAlphaRuns, nullptr);
    }
    // Both images went out of scope above, and their destructors must have taken them out of the
    // set.
    EXPECT_EQ(app.RegisteredCount(), before);

    // An explicit null application means that the image joins no set, even while one exists.
    MemoryImage unbound(nullptr);
    EXPECT_FALSE(app.IsRegistered(&unbound));
}

} // namespace
