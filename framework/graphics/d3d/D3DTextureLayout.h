#pragma once

#include <cstddef>
#include <vector>

namespace Kite {

// Image flags that shape texture pieces.
constexpr int kImageFlagLargePieces = 1; // fewer, larger pieces (power-of-two rounding)
constexpr int kImageFlagPieces64 = 2;    // pieces of exactly 64 by 64

// The device's texture size limits.
struct TextureLimits
{
    int mMinWidth = 64;
    int mMinHeight = 64;
    int mMaxWidth = 64;
    int mMaxHeight = 64;
    int mMaxAspectRatio = 1;
};

// The limits a device states, made usable: no maximum at all means 64 by 64 square pieces;
// otherwise the maximum is capped at 1024, the minimum raised to 1 and an aspect ratio of
// 0 (no limit) becomes 65536.
TextureLimits MakeTextureLimits(int minWidth, int minHeight, int maxWidth, int maxHeight,
                                int maxAspectRatio);

// The regular piece size for an image dimension below 1024: the power of two that covers it
// when that wastes at most 64 pixels, else a smaller power of two that divides it with a small
// or power-of-two remainder.
int PieceSizeForDimension(int size);

// Turns width and height into a piece size that the device accepts. Edge pieces (and every
// piece under kImageFlagLargePieces) are rounded up to a power of two.
void ChooseTextureSize(const TextureLimits& limits, int& width, int& height, bool isEdge,
                       int imageFlags);

struct TexturePieceSize
{
    int mWidth = 0;
    int mHeight = 0;
};

// The grid of texture pieces that holds an image, row by row.
struct TexturePieceLayout
{
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 0;
    int mPieceHeight = 0;
    std::vector<TexturePieceSize> mPieces;
    // The image's extent measured in regular pieces.
    float mMaxTotalU = 0;
    float mMaxTotalV = 0;

    const TexturePieceSize& At(int column, int row) const
    {
        return mPieces[static_cast<size_t>(row * mColumns + column)];
    }
};

TexturePieceLayout ComputePieceLayout(const TextureLimits& limits, int imageWidth, int imageHeight,
                                      int imageFlags);

} // namespace Kite
