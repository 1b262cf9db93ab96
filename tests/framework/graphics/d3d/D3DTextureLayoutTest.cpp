/*
 * Checks the arithmetic that divides an image into texture pieces, using plain numbers and no
 * device. Device caps become TextureLimits, a wanted size becomes an allowed piece size, and a
 * layout combines the limits with an image size into a grid of pieces. Regular pieces take their
 * size from a table, while the pieces at the right and bottom edge are fitted to the pixels that
 * are left.
 */
#include "framework/graphics/d3d/D3DTextureLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;

TextureLimits WideLimits()
{
    // With sizes from 1 to 1024 no piece can be longer than 1024 to 1, so the ratio of 65536 has
    // no effect.
    return MakeTextureLimits(1, 1, 1024, 1024, 65536);
}

TEST(TextureLimits, ComeFromTheDeviceCaps)
{
    // A maximum of 0 counts as not stated. It overrides the other caps as well: the minimum of 8
    // becomes 64 and the ratio of 4 becomes 1.
    const TextureLimits none = MakeTextureLimits(8, 8, 0, 0, 4);
    EXPECT_EQ(none.mMinWidth, 64);
    EXPECT_EQ(none.mMinHeight, 64);
    EXPECT_EQ(none.mMaxWidth, 64);
    EXPECT_EQ(none.mMaxHeight, 64);
    EXPECT_EQ(none.mMaxAspectRatio, 1);

    // Zero minimums are raised to 1, maximums above 1024 are cut to it, and a ratio of 0 means
    // practically no limit.
    const TextureLimits big = MakeTextureLimits(0, 0, 4096, 2048, 0);
    EXPECT_EQ(big.mMinWidth, 1);
    EXPECT_EQ(big.mMinHeight, 1);
    EXPECT_EQ(big.mMaxWidth, 1024);
    EXPECT_EQ(big.mMaxHeight, 1024);
    EXPECT_EQ(big.mMaxAspectRatio, 65536);

    const TextureLimits small = MakeTextureLimits(2, 4, 256, 512, 8);
    EXPECT_EQ(small.mMinWidth, 2);
    EXPECT_EQ(small.mMinHeight, 4);
    EXPECT_EQ(small.mMaxWidth, 256);
    EXPECT_EQ(small.mMaxHeight, 512);
    EXPECT_EQ(small.mMaxAspectRatio, 8);
}

TEST(PieceSizeTable, KeepsItsEntries)
{
    // The table is not a rounding rule: 65 goes up to 128, 300 down to 256, 400 down to 128 and
    // 480 up to 512. An entry below the size means that the image is split, so a formula in its
    // place would change the grids.
    const struct
    {
        int size;
        int entry;
    } cases[] = {{0, 1},     {1, 1},     {2, 2},       {3, 4},      {64, 64},
                 {65, 128},  {100, 128}, {128, 128},   {129, 128},  {300, 256},
                 {320, 256}, {400, 128}, {480, 512},   {600, 64},   {640, 512},
                 {700, 128}, {800, 256}, {1000, 1024}, {1023, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(PieceSizeForDimension(c.size), c.entry) << "size " << c.size;
}

TEST(PieceSizeTable, EveryEntryIsAPowerOfTwo)
{
    for (int size = 0; size < 1024; ++size) {
        const int entry = PieceSizeForDimension(size);
        EXPECT_GT(entry, 0);
        // A power of two has a single bit set, which this test removes. Zero would pass it too,
        // hence the separate check above.
        EXPECT_EQ(entry & (entry - 1), 0) << "size " << size;
    }
}

TEST(ChooseTextureSize, FitsTheDeviceLimits)
{
    // Regular sizes come from the table, 800 giving 256 and 600 giving 64, while edges round up to
    // a power of two, 24 to 32. Flag 1 rounds regular pieces up as well, 300 to 512. The limits
    // are applied to the result, and the ratio raises the shorter side: at ratio 8 a 1 x 256 piece
    // grows to 32 x 256.
    const struct
    {
        const char* name;
        TextureLimits limits;
        int width, height;
        bool edge;
        int flags;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"regular from the table", WideLimits(), 800, 600, false, 0, 256, 64},
        {"edge rounds up", WideLimits(), 32, 24, true, 0, 32, 32},
        {"edge of 0 or 1 is 1", WideLimits(), 0, 1, true, 0, 1, 1},
        {"large pieces round up", WideLimits(), 600, 300, false, 1, 1024, 512},
        {"flag 2 is 64 by 64", WideLimits(), 800, 10, false, 2, 64, 64},
        {"flag 2 on an edge", WideLimits(), 3, 3, true, 2, 64, 64},
        {"at the maximum", MakeTextureLimits(1, 1, 256, 256, 0), 256, 300, false, 0, 256, 256},
        {"above the maximum, edge", MakeTextureLimits(1, 1, 256, 256, 0), 900, 20, true, 0, 256,
         32},
        {"no maximum stated", MakeTextureLimits(1, 1, 0, 0, 0), 800, 600, false, 0, 64, 64},
        {"minimum raises", MakeTextureLimits(16, 8, 1024, 1024, 0), 2, 2, true, 0, 16, 8},
        {"ratio 1 makes squares", MakeTextureLimits(1, 1, 1024, 1024, 1), 256, 32, true, 0, 256,
         256},
        {"ratio 8", MakeTextureLimits(1, 1, 1024, 1024, 8), 1, 256, true, 0, 32, 256},
    };
    for (const auto& c : cases) {
        // The sizes are passed in and changed in place, so the constant row is copied first.
        int width = c.width;
        int height = c.height;
        ChooseTextureSize(c.limits, width, height, c.edge, c.flags);
        EXPECT_EQ(width, c.expectedWidth) << c.name;
        EXPECT_EQ(height, c.expectedHeight) << c.name;
    }
}

TEST(ComputePieceLayout, SplitsAnOddImageIntoAGrid)
{
    // 800 is 3 * 256 + 32, which makes four columns with a 32-wide last one, and 600 is 9 * 64 +
    // 24, which makes ten rows. The totals measure the image in regular pieces, 800 / 256 = 3.125
    // and 600 / 64 = 9.375, not in rounded-up columns and rows.
    const TexturePieceLayout layout = ComputePieceLayout(WideLimits(), 800, 600, 0);
    EXPECT_EQ(layout.mPieceWidth, 256);
    EXPECT_EQ(layout.mPieceHeight, 64);
    EXPECT_EQ(layout.mColumns, 4);
    EXPECT_EQ(layout.mRows, 10);
    ASSERT_EQ(layout.mPieces.size(), 40u);
    EXPECT_FLOAT_EQ(layout.mMaxTotalU, 3.125f);
    EXPECT_FLOAT_EQ(layout.mMaxTotalV, 9.375f);
    for (int row = 0; row < layout.mRows; ++row) {
        for (int column = 0; column < layout.mColumns; ++column) {
            const TexturePieceSize& piece = layout.At(column, row);
            EXPECT_EQ(piece.mWidth, column == 3 ? 32 : 256) << column << "," << row;
            // The last row covers 24 pixels with a 32-pixel piece.
            EXPECT_EQ(piece.mHeight, row == 9 ? 32 : 64) << column << "," << row;
        }
    }
}

TEST(ComputePieceLayout, SmallImagesTakeOnePiece)
{
    const struct
    {
        int width, height, flags;
        int pieceWidth, pieceHeight;
    } cases[] = {{100, 100, 0, 128, 128}, {64, 64, 0, 64, 64}, {1, 1, 0, 1, 1}};
    for (const auto& c : cases) {
        const TexturePieceLayout layout =
            ComputePieceLayout(WideLimits(), c.width, c.height, c.flags);
        EXPECT_EQ(layout.mColumns, 1);
        EXPECT_EQ(layout.mRows, 1);
        ASSERT_EQ(layout.mPieces.size(), 1u);
        EXPECT_EQ(layout.mPieces[0].mWidth, c.pieceWidth) << c.width;
        EXPECT_EQ(layout.mPieces[0].mHeight, c.pieceHeight) << c.width;
        // The image may fill only part of its piece: 100 pixels in a piece of 128 reach 0.78.
        EXPECT_LE(layout.mMaxTotalU, 1.0f);
        EXPECT_LE(layout.mMaxTotalV, 1.0f);
    }
}

TEST(ComputePieceLayout, Flag2GivesPiecesOf64)
{
    // The last row covers only 130 - 128 = 2 pixels, but with flag 2 edge pieces keep the full 64
    // instead of shrinking.
    const TexturePieceLayout layout = ComputePieceLayout(WideLimits(), 100, 130, 2);
    EXPECT_EQ(layout.mColumns, 2);
    EXPECT_EQ(layout.mRows, 3);
    for (const TexturePieceSize& piece : layout.mPieces) {
        EXPECT_EQ(piece.mWidth, 64);
        EXPECT_EQ(piece.mHeight, 64);
    }
    EXPECT_FLOAT_EQ(layout.mMaxTotalU, 100.0f / 64);
    EXPECT_FLOAT_EQ(layout.mMaxTotalV, 130.0f / 64);
}

TEST(ComputePieceLayout, NoStatedMaximumLimitsPiecesTo64)
{
    // The last column has 200 - 192 = 8 pixels left. It still gets a 64-wide piece, because an
    // unstated maximum makes 64 the minimum too.
    const TexturePieceLayout layout =
        ComputePieceLayout(MakeTextureLimits(1, 1, 0, 0, 0), 200, 100, 0);
    EXPECT_EQ(layout.mPieceWidth, 64);
    EXPECT_EQ(layout.mPieceHeight, 64);
    EXPECT_EQ(layout.mColumns, 4);
    EXPECT_EQ(layout.mRows, 2);
    for (const TexturePieceSize& piece : layout.mPieces) {
        EXPECT_EQ(piece.mWidth, 64);
        EXPECT_EQ(piece.mHeight, 64);
    }
}

TEST(ComputePieceLayout, RatioOneMakesEveryPieceSquare)
{
    // The table gives 256 x 64, and the ratio of 1 raises the height to 256. The rows are counted
    // after that, so there are three and not ten.
    const TexturePieceLayout layout =
        ComputePieceLayout(MakeTextureLimits(1, 1, 1024, 1024, 1), 800, 600, 0);
    EXPECT_EQ(layout.mPieceWidth, 256);
    EXPECT_EQ(layout.mPieceHeight, 256);
    EXPECT_EQ(layout.mColumns, 4);
    EXPECT_EQ(layout.mRows, 3);
    // The 32-wide last column and the 88-high last row are doubled up to squares too.
    for (const TexturePieceSize& piece : layout.mPieces) {
        EXPECT_EQ(piece.mWidth, 256);
        EXPECT_EQ(piece.mHeight, 256);
    }
}

} // namespace
