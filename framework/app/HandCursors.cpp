/*
 * Turns two hand pictures drawn as text into the AND and XOR masks of monochrome cursors.
 * FromPicture does the conversion, and each accessor runs it once, on its first call, and
 * afterwards returns the same object. The pictures hold only the rows that have visible pixels, so
 * hot spots count from the top of the full cursor, not of the picture.
 */
#include "framework/app/HandCursors.h"

#include <cstring>

namespace Kite {
namespace {

// Rows 4 to 25 of each picture ('.' transparent, '#' black, 'o' white); the other rows are
// transparent.
constexpr int kFirstRow = 4;
// The pictures cover cursor rows 4 to 25. Each string must have 32 characters, because FromPicture
// reads that many without looking for the end.
constexpr int kRowCount = 22;

constexpr const char* kPointingHand[kRowCount] = {
    "...........##...................", "..........#oo#..................",
    "..........#oo#..................", "..........#oo#..................",
    "..........#oo#..................", "..........#oo###................",
    "..........#oo#oo###.............", "..........#oo#oo#oo##...........",
    "..........#oo#oo#oo#o#..........", "......###.#oo#oo#oo#oo#.........",
    "......#oo##oooooooo#oo#.........", "......#ooo#ooooooooooo#.........",
    "......##oo#ooooooooooo#.........", "........#o#ooooooooooo#.........",
    "........#ooooooooooooo#.........", ".........#oooooooooooo#.........",
    ".........#ooooooooooo#..........", "..........#oooooooooo#..........",
    "..........#oooooooooo#..........", "...........#oooooooo#...........",
    "...........#oooooooo#...........", "...........##########...........",
};

constexpr const char* kDraggingHand[kRowCount] = {
    "...............##...............", "..............#oo###............",
    "............###oo#oo#...........", "...........#oo#oo#oo###.........",
    "...........#oo#oo#oo#oo#........", "...........#oo#oo#oo#oo#........",
    "...........#oo#oo#oo#oo#........", "...........#oo#oo#oo#oo#........",
    ".......##..#oo#oo#oo#oo#........", "......#oo#.#oo#oo#oo#oo#........",
    "......#ooo##ooooooooooo#........", ".......#ooo#ooooooooooo#........",
    ".......#ooooooooooooooo#........", "........#oooooooooooooo#........",
    ".........#ooooooooooooo#........", ".........#oooooooooooo#.........",
    "..........#ooooooooooo#.........", "...........#oooooooooo#.........",
    "............#oooooooo#..........", ".............#ooooooo#..........",
    ".............#ooooooo#..........", ".............#########..........",
};

MonochromeCursor FromPicture(const char* const (&rows)[kRowCount], int hotX, int hotY)
{
    MonochromeCursor cursor;
    // With AND all ones and XOR all zeros the cursor starts fully transparent, which is what rows
    // 0 to 3 and 26 to 31 keep.
    std::memset(cursor.mAnd, 0xFF, sizeof(cursor.mAnd));
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < MonochromeCursor::kSize; ++column) {
            const char pixel = rows[row][column];
            if (pixel == '.')
                continue;
            // Four bytes make a row. Picture row 0, column 11 gives index 4 * 4 + 1 = 17 and bit
            // 0x80 >> 3 = 0x10.
            const int index = (kFirstRow + row) * 4 + column / 8;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
            cursor.mAnd[index] &= static_cast<uint8_t>(~bit);
            if (pixel == 'o')
                cursor.mXor[index] |= bit;
        }
    }
    cursor.mHotSpotX = hotX;
    cursor.mHotSpotY = hotY;
    return cursor;
}

} // namespace

const MonochromeCursor& PointingHandCursor()
{
    // A function-local static is initialised once even when threads race for it, and the returned
    // reference stays valid until the program's statics are destroyed.
    static const MonochromeCursor cursor = FromPicture(kPointingHand, 11, 4);
    return cursor;
}

const MonochromeCursor& DraggingHandCursor()
{
    static const MonochromeCursor cursor = FromPicture(kDraggingHand, 15, 10);
    return cursor;
}

} // namespace Kite
