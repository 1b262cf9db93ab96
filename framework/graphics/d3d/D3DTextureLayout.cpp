/*
 * Works out how an image is cut into texture pieces that respect the device's size limits.
 * ComputePieceLayout picks a regular piece size, then separate sizes for the last column, last row
 * and corner, and fills the grid with them. Every size goes through ChooseTextureSize, which
 * rounds each side, applies the limits and then corrects the aspect ratio. The only shared state
 * is a size table built on first use and constant afterwards.
 */
#include "framework/graphics/d3d/D3DTextureLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Kite {

namespace {

constexpr int kTableSize = 1024;

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}

const std::array<int, kTableSize>& PieceSizeTable()
{
    static const std::array<int, kTableSize> table = [] {
        std::array<int, kTableSize> entries{};
        int p = 1;
        for (int s = 0; s < kTableSize; ++s) {
            if (s > p)
                p *= 2;
            // The loop keeps p as the smallest power of two that covers s. For 200, p is 256 and
            // wastes 56, so 256 stays.
            int entry = p;
            if (p - s > 64) {
                int q = p / 2;
                int r = s % q;
                // Halves the piece until the remainder is small or a power of two. 300 stops at
                // 256 with 44 left, 640 at 512 with 128 left, and 600 goes from 512 down to 64
                // with 24 left. It always ends, because at q = 64 the remainder is below 64.
                while (r >= 64 && !IsPowerOfTwo(r)) {
                    q /= 2;
                    r = s % q;
                }
                entry = q;
            }
            entries[static_cast<size_t>(s)] = entry;
        }
        return entries;
    }();
    return table;
}

int FitDimension(int size, int maximum, bool powerOfTwo)
{
    // Larger dimensions are split into several pieces of the maximum size. This test also keeps
    // sizes of 1024 and up away from the table when the maximum is at most 1024.
    if (size >= maximum)
        return maximum;
    size = std::max(size, 0);
    return powerOfTwo ? NextPowerOfTwo(size) : PieceSizeForDimension(size);
}

} // namespace

TextureLimits MakeTextureLimits(int minWidth, int minHeight, int maxWidth, int maxHeight,
                                int maxAspectRatio)
{
    TextureLimits limits;
    if (maxWidth == 0)
        return limits;
    limits.mMaxWidth = std::min(maxWidth, 1024);
    limits.mMaxHeight = std::min(maxHeight, 1024);
    limits.mMinWidth = std::max(minWidth, 1);
    limits.mMinHeight = std::max(minHeight, 1);
    limits.mMaxAspectRatio = maxAspectRatio == 0 ? 65536 : maxAspectRatio;
    return limits;
}

int PieceSizeForDimension(int size)
{
    return PieceSizeTable()[static_cast<size_t>(std::clamp(size, 0, kTableSize - 1))];
}

void ChooseTextureSize(const TextureLimits& limits, int& width, int& height, bool isEdge,
                       int imageFlags)
{
    // This flag bypasses the device limits altogether, and edge pieces become 64 by 64 as well.
    if (imageFlags & kImageFlagPieces64) {
        width = 64;
        height = 64;
        return;
    }
    const bool powerOfTwo = isEdge || (imageFlags & kImageFlagLargePieces);
    width = std::max(FitDimension(width, limits.mMaxWidth, powerOfTwo), limits.mMinWidth);
    height = std::max(FitDimension(height, limits.mMaxHeight, powerOfTwo), limits.mMinHeight);

    // Double the smaller side until the pair meets the aspect limit (at least 1 : 1).
    const int64_t ratio = std::max(limits.mMaxAspectRatio, 1);
    // With a limit of 8, 512 by 16 grows to 512 by 64. The 64-bit ratio keeps the product from
    // overflowing when a device states a huge limit.
    while (std::max(width, height) > ratio * std::min(width, height)) {
        if (width < height)
            width *= 2;
        else
            height *= 2;
    }
}

TexturePieceLayout ComputePieceLayout(const TextureLimits& limits, int imageWidth, int imageHeight,
                                      int imageFlags)
{
    TexturePieceLayout layout;
    int pieceWidth = imageWidth;
    int pieceHeight = imageHeight;
    ChooseTextureSize(limits, pieceWidth, pieceHeight, false, imageFlags);
    layout.mPieceWidth = pieceWidth;
    layout.mPieceHeight = pieceHeight;

    TexturePieceSize regular{pieceWidth, pieceHeight};
    TexturePieceSize lastColumn = regular;
    TexturePieceSize lastRow = regular;
    if (imageWidth % pieceWidth > 0) {
        lastColumn = {imageWidth % pieceWidth, pieceHeight};
        ChooseTextureSize(limits, lastColumn.mWidth, lastColumn.mHeight, true, imageFlags);
    }
    if (imageHeight % pieceHeight > 0) {
        lastRow = {pieceWidth, imageHeight % pieceHeight};
        ChooseTextureSize(limits, lastRow.mWidth, lastRow.mHeight, true, imageFlags);
    }
    // Each side was fitted as part of another pair, so the combination goes through the limits
    // again.
    TexturePieceSize corner{lastColumn.mWidth, lastRow.mHeight};
    ChooseTextureSize(limits, corner.mWidth, corner.mHeight, true, imageFlags);

    // Rounds up to whole pieces; an empty image gets no pieces. With limits of 1 to 1024 and no
    // aspect limit, a 300 by 200 image has 256 by 256 pieces in 2 columns and 1 row: a last-row
    // piece of 256 by 256 and a corner of 64 by 256.
    layout.mColumns = (std::max(imageWidth, 0) + pieceWidth - 1) / pieceWidth;
    layout.mRows = (std::max(imageHeight, 0) + pieceHeight - 1) / pieceHeight;
    layout.mPieces.assign(static_cast<size_t>(layout.mColumns * layout.mRows), regular);
    for (int row = 0; row < layout.mRows; ++row) {
        const bool isLastRow = row == layout.mRows - 1;
        for (int column = 0; column < layout.mColumns; ++column) {
            const bool isLastColumn = column == layout.mColumns - 1;
            TexturePieceSize& piece =
                layout.mPieces[static_cast<size_t>(row * layout.mColumns + column)];
            if (isLastColumn && isLastRow)
                piece = corner;
            else if (isLastColumn)
                piece = lastColumn;
            else if (isLastRow)
                piece = lastRow;
        }
    }
    layout.mMaxTotalU = static_cast<float>(imageWidth) / static_cast<float>(pieceWidth);
    layout.mMaxTotalV = static_cast<float>(imageHeight) / static_cast<float>(pieceHeight);
    return layout;
}

} // namespace Kite
