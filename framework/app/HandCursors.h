#pragma once

#include <cstdint>

namespace Kite {

// A 32 x 32 monochrome cursor as AND and XOR masks: rows of 4 bytes, the most significant bit
// leftmost. AND 1 XOR 0 is transparent, AND 0 XOR 0 black, AND 0 XOR 1 white.
struct MonochromeCursor
{
    static constexpr int kSize = 32;
    static constexpr int kMaskBytes = kSize * kSize / 8;

    uint8_t mAnd[kMaskBytes] = {};
    uint8_t mXor[kMaskBytes] = {};
    int mHotSpotX = 0;
    int mHotSpotY = 0;
};

// The two built-in cursors: the pointing hand over buttons and links (hot spot at the finger
// tip, 11, 4) and the closed hand while dragging (hot spot 15, 10).
const MonochromeCursor& PointingHandCursor();
const MonochromeCursor& DraggingHandCursor();

} // namespace Kite
