/*
 * Checks how a frame number picks the picture an ImageObjectSingle draws and the strip cell an
 * ImageObjectCell draws, with and without a frame list. The tests paint known colours, set mFrame
 * directly, draw through DrawnAt and read a pixel back, so the colour tells the frame. The two
 * kinds part ways beyond the end of a list: a single object draws nothing, while a cell object
 * stays on the last entry. Further tests cover sizes, counts, grid limits and copying.
 */
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

class FrameMapping : public ToolkitFixture
{
protected:
    // Three 8 x 8 frames A, B, C in red, green and blue.
    std::vector<Kite::Image*> ABC()
    {
        return {Solid(8, 8, kRed), Solid(8, 8, kGreen), Solid(8, 8, kBlue)};
    }

    // A strip of 4 columns x 2 rows of 8 x 8 cells; cell k has the red level 10 + 30 k.
    Kite::MemoryImage* Strip()
    {
        return Picture(32, 16, [](int x, int y) {
            // Pixel (20, 9) lies in cell 9 / 8 * 4 + 20 / 8 = 6 and gets red 10 + 180 = 190. The
            // last cell, 7, gets 220, so the level still fits its byte.
            const uint32_t cell = static_cast<uint32_t>(y / 8 * 4 + x / 8);
            return 0xFF0000FFu | ((10 + 30 * cell) << 16);
        });
    }
    Kite::MemoryImage* StripWithGrid()
    {
        Kite::MemoryImage* strip = Strip();
        strip->mColumns = 4;
        strip->mRows = 2;
        return strip;
    }

    // The cell an object shows, read back from its red level; -1 when nothing is drawn.
    static int ShownCell(ImageObject& object)
    {
        const uint32_t pixel = DrawnAt(object, 4, 4);
        // Alpha must be looked at first: a clear pixel with red 0 would give (0 - 10 + 15) / 30 =
        // 0 below and pass for cell 0.
        if ((pixel >> 24) == 0)
            return -1;
        // Adding half a step, 15, rounds to the nearest level, so a drawing that loses a little
        // still counts: red 188 instead of 190 gives 193 / 30 = 6.
        return (static_cast<int>((pixel >> 16) & 0xFF) - 10 + 15) / 30;
    }
};

TEST_F(FrameMapping, SingleFramesThroughTheirFrameLists)
{
    struct Case
    {
        const char* mList;
        int mImages; // A, B, C or only A
        int mFrameCount;
        std::vector<uint32_t> mShown; // per frame 0, 1, 2; 0 draws nothing
    };
    const Case cases[] = {
        {nullptr, 3, 3, {kRed, kGreen, kBlue}},
        {"", 3, 3, {kRed, kGreen, kBlue}},
        {"2,0", 3, 2, {kBlue, kRed, 0}},
        {"1 1", 3, 2, {kGreen, kGreen, 0}},
        // Entries outside the pictures draw nothing.
        {"0,1,2", 1, 3, {kRed, 0, 0}},
        {"-1,0", 3, 2, {0, kRed, 0}},
        {"7,2", 3, 2, {0, kBlue, 0}},
    };
    for (const Case& c : cases) {
        ImageObjectSingle object;
        std::vector<Kite::Image*> frames = ABC();
        frames.resize(c.mImages);
        object.AddAnimation(frames, c.mList);
        // The count is the length of the list when there is one, even if entries have no picture:
        // "0,1,2" over one picture counts 3. A null or empty list counts the pictures.
        EXPECT_EQ(object.GetFrameCount(), c.mFrameCount) << (c.mList ? c.mList : "null");
        // Frame 2 is tried even for lists of two entries, where it must draw nothing and not
        // repeat the last one.
        for (int frame = 0; frame < 3; ++frame) {
            object.mFrame = frame;
            const uint32_t drawn = DrawnAt(object, 4, 4);
            const std::string what =
                std::string(c.mList ? c.mList : "null") + " frame " + std::to_string(frame);
            if (c.mShown[frame] == 0) {
                EXPECT_EQ(drawn, kClear) << what;
                EXPECT_FALSE(object.HitTest(4, 4)) << what;
            } else {
                EXPECT_TRUE(Near(drawn, c.mShown[frame])) << what << std::hex << " " << drawn;
                EXPECT_TRUE(object.HitTest(4, 4)) << what;
            }
        }
    }
}

TEST_F(FrameMapping, GetFrameImageIgnoresTheFrameList)
{
    ImageObjectSingle object;
    const std::vector<Kite::Image*> frames = ABC();
    object.AddAnimation(frames, "2,0");
    // Through the list frame 1 would be picture 0; the second argument counts the pictures as they
    // were added.
    EXPECT_EQ(object.GetFrameImage(0, 1), frames[1]);
    EXPECT_EQ(object.GetFrameImage(0, 3), nullptr);
    EXPECT_EQ(object.GetFrameImage(1, 0), nullptr);
    EXPECT_EQ(object.GetFrameImage(-1, 0), nullptr);
}

TEST_F(FrameMapping, AnimationsMeasureAndSortByTheirFirstFrame)
{
    ImageObjectSingle object;
    object.AddAnimation({}, "0");
    object.AddImage(nullptr);
    EXPECT_EQ(object.GetAnimationCount(), 0);
    object.AddAnimation({Solid(10, 30, kRed), Solid(50, 50, kRed)}, nullptr);
    EXPECT_EQ(object.GetWidth(), 10);
    EXPECT_EQ(object.GetHeight(), 30);
    // Half the height of the first frame, 30 / 2; the 50 x 50 second frame has no say.
    EXPECT_EQ(object.mSortOffset, 15);
    object.AddImage(Solid(6, 40, kRed));
    EXPECT_EQ(object.mSortOffset, 15); // the current animation's height
    object.SetAnimation(1);
    EXPECT_EQ(object.GetHeight(), 40);
    object.SetAnimation(2);
    object.SetAnimation(-1);
    EXPECT_EQ(object.mCurrentAnimation, 1);
    object.Clear();
    EXPECT_EQ(object.GetWidth(), 0);
    EXPECT_EQ(object.GetFrameCount(), 0);
    EXPECT_EQ(object.mCurrentAnimation, 0);
}

// SetAnimation keeps the frame: one beyond the new, shorter animation draws nothing until the
// frame comes back into range. Pixel tests of another animation use the current frame too.
TEST_F(FrameMapping, AFrameLeftBeyondAShorterAnimationDrawsNothing)
{
    ImageObjectSingle object;
    object.AddAnimation(ABC(), nullptr);
    object.AddImage(Solid(8, 8, kGreen));
    object.mFrame = 2;
    // The last argument names the animation: number 1 has a single frame, so the current frame 2
    // finds no picture there.
    EXPECT_FALSE(object.HitTestPixel(4, 4, 0, 1));
    object.SetAnimation(1);
    EXPECT_EQ(DrawnAt(object, 4, 4), kClear);
    EXPECT_FALSE(object.HitTest(4, 4));
    // Animation 0 still has a third picture for frame 2, although animation 1 is the current one;
    // animation 2 below does not exist.
    EXPECT_TRUE(object.HitTestPixel(4, 4, 0, 0));
    EXPECT_FALSE(object.HitTestPixel(4, 4, 0, 1));
    EXPECT_FALSE(object.HitTestPixel(4, 4, 0, 2));
    object.mFrame = 0;
    EXPECT_TRUE(Near(DrawnAt(object, 4, 4), kGreen));
}

TEST_F(FrameMapping, CellFramesThroughTheirFrameLists)
{
    struct Case
    {
        const char* mList;
        int mFrame;
        int mCell; // -1: nothing drawn
    };
    // Without a list the frame is the cell and is not clamped: 8 is past the last cell, 7, and
    // draws nothing. Beyond a list the last entry holds even when it is no cell, so "1,-2" at
    // frame 4 draws nothing.
    const Case cases[] = {
        {nullptr, 0, 0}, {nullptr, 5, 5}, {nullptr, 7, 7}, {nullptr, 8, -1}, {nullptr, -1, -1},
        {"0,3", 0, 0},   {"0,3", 1, 3},   {"0,3", 5, 3}, // beyond the list: its last entry
        {"6", 2, 6},     {"9", 0, -1},    {"-2,1", 0, -1}, {"-2,1", 1, 1},   {"1,-2", 4, -1},
    };
    for (const Case& c : cases) {
        ImageObjectCell object;
        object.AddImage(StripWithGrid(), c.mList);
        object.mFrame = c.mFrame;
        const std::string what =
            std::string(c.mList ? c.mList : "null") + " frame " + std::to_string(c.mFrame);
        EXPECT_EQ(ShownCell(object), c.mCell) << what;
        EXPECT_EQ(object.HitTest(4, 4), c.mCell >= 0) << what;
        if (c.mCell >= 0) {
            // mShownFrame holds the cell and not the frame: "0,3" at frame 1 leaves 3. Cases that
            // draw nothing make no demand on it.
            EXPECT_EQ(object.mShownFrame, c.mCell) << what;
        }
    }
}

TEST_F(FrameMapping, CellSizesAndCountsComeFromTheStripsGrid)
{
    ImageObjectCell object;
    object.AddImage(StripWithGrid(), nullptr);
    EXPECT_EQ(object.GetWidth(), 8);
    EXPECT_EQ(object.GetHeight(), 8);
    EXPECT_EQ(object.GetFrameCount(), 8);
    EXPECT_EQ(object.mSortOffset, 4);
    object.AddImage(StripWithGrid(), "1,2,3");
    object.SetCurrentImage(1);
    EXPECT_EQ(object.GetFrameCount(), 3);
    object.SetCurrentImage(5);
    EXPECT_EQ(object.mCurrentImage, 1);
    EXPECT_EQ(object.GetAnimationCount(), 2);

    // Only existing places can be replaced: index 2 equals the count and is refused, as is a null
    // picture.
    EXPECT_FALSE(object.SetImageAt(2, Strip(), nullptr));
    EXPECT_FALSE(object.SetImageAt(0, nullptr, nullptr));
    Kite::MemoryImage* tall = Picture(8, 60, [](int, int) { return kRed; });
    EXPECT_TRUE(object.SetImageAt(1, tall, "0"));
    EXPECT_EQ(object.mCurrentImage, 0);
    // Replacing image 1 makes image 0 current, yet the offset is half the new picture's height, 60
    // / 2, and not the 4 of image 0's cells.
    EXPECT_EQ(object.mSortOffset, 30);
}

// A strip whose grid says 0 columns or rows is one column or row wide in every answer.
TEST_F(FrameMapping, ACellGridBelowOneCountsAsOne)
{
    struct Case
    {
        int mColumns, mRows;
        int mWidth, mHeight, mFrames;
    };
    // In the last case the signs would cancel: multiplied as they stand, -3 x -3 would claim 9
    // frames, where 1 is expected.
    const Case cases[] = {{0, 1, 64, 32, 1}, {2, 0, 32, 32, 2}, {-3, -3, 64, 32, 1}};
    for (const Case& c : cases) {
        Kite::MemoryImage* strip =
            Picture(64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
        strip->mColumns = c.mColumns;
        strip->mRows = c.mRows;
        ImageObjectCell object;
        object.AddImage(strip, nullptr);
        EXPECT_EQ(object.GetWidth(), c.mWidth) << c.mColumns << "x" << c.mRows;
        EXPECT_EQ(object.GetHeight(), c.mHeight) << c.mColumns << "x" << c.mRows;
        EXPECT_EQ(object.GetFrameCount(), c.mFrames) << c.mColumns << "x" << c.mRows;
        EXPECT_TRUE(Near(DrawnAt(object, 4, 4), kRed));
        // x = 60 is in the blue half, which cell 0 reaches only when it is the whole 64 pixels
        // wide; with two columns it ends at 32.
        EXPECT_EQ(Near(DrawnAt(object, 60, 4), kBlue), c.mWidth == 64);
        EXPECT_EQ(object.HitTest(60, 4), c.mWidth == 64);
    }
}

TEST_F(FrameMapping, AGridOf65536By65536CellsStaysInRange)
{
    Kite::MemoryImage* tiny = Solid(4, 4, kRed);
    tiny->mColumns = 65536;
    tiny->mRows = 65536;
    ImageObjectCell object;
    object.AddImage(tiny, nullptr);
    // 65536 x 65536 is 2 to the power of 32, which 32-bit arithmetic would wrap to 0, so the count
    // is capped at the largest int32_t.
    EXPECT_EQ(object.GetFrameCount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(object.GetWidth(), 0);
    object.Play(false);
    // The last frame the capped count allows. Its cell is 4 / 65536 = 0 pixels wide, so there is
    // nothing to draw or hit.
    object.mFrame = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(DrawnAt(object, 0, 0), kClear);
    EXPECT_FALSE(object.HitTest(0, 0));

    // Cells one pixel wide and high in a strip of 65536 x 2 pixels.
    Kite::MemoryImage* wide = Solid(65536, 2, kGreen);
    wide->mColumns = 65536;
    wide->mRows = 2;
    ImageObjectCell deep;
    deep.AddImage(wide, nullptr);
    EXPECT_EQ(deep.GetFrameCount(), 131072);
    // The last cell: 131071 / 65536 = row 1, column 65535. One frame more is past the grid.
    deep.mFrame = 131071;
    EXPECT_TRUE(Near(DrawnAt(deep, 0, 0), kGreen));
    EXPECT_TRUE(deep.HitTest(0, 0));
    deep.mFrame = 131072;
    EXPECT_EQ(DrawnAt(deep, 0, 0), kClear);
}

TEST_F(FrameMapping, ACellFrameLeftBeyondAShorterStripDrawsNothing)
{
    ImageObjectCell object;
    object.AddImage(StripWithGrid(), nullptr);
    object.AddImage(Solid(8, 8, kGreen), nullptr);
    object.mFrame = 6;
    object.SetCurrentImage(1);
    EXPECT_EQ(ShownCell(object), -1);
    EXPECT_FALSE(object.HitTest(4, 4));
    object.SetCurrentImage(0);
    EXPECT_EQ(ShownCell(object), 6);
}

TEST_F(FrameMapping, CopiesShowTheSameAnimationsButNotThePlaceColourOrScale)
{
    ImageObjectSingle single;
    single.AddAnimation(ABC(), "2,1");
    single.AddImage(Solid(8, 8, kGreen));
    single.SetAnimation(1);
    single.SetPosition(50, 60, false);
    single.mAlpha = 100;
    single.SetScale(2.0f);
    // The copy starts at the default position, alpha and scale; the pictures, lists and current
    // animation come along.
    ImageObjectSingle copy(single);
    EXPECT_EQ(copy.mCurrentAnimation, 1);
    EXPECT_EQ(copy.mAnimations, single.mAnimations);
    EXPECT_EQ(copy.mFrameLists, single.mFrameLists);
    EXPECT_EQ(copy.mX, 0.0f);
    EXPECT_EQ(copy.mAlpha, 255);
    EXPECT_EQ(copy.mScale, 1.0f);

    ImageObjectSingle assigned;
    assigned.SetPosition(5, 5, false);
    assigned.mAlpha = 30;
    assigned = single;
    EXPECT_EQ(assigned.mAnimations, single.mAnimations);
    EXPECT_EQ(assigned.mX, 0.0f);
    // Assignment differs from copying here: the target keeps its own alpha of 30, but its position
    // goes back to 0.
    EXPECT_EQ(assigned.mAlpha, 30);

    ImageObjectCell cell;
    cell.AddImage(StripWithGrid(), "3");
    cell.SetPosition(9, 9, false);
    cell.mRed = 0;
    ImageObjectCell cellCopy(cell);
    EXPECT_EQ(cellCopy.mImages, cell.mImages);
    EXPECT_EQ(cellCopy.mFrameLists, cell.mFrameLists);
    EXPECT_EQ(cellCopy.mX, 0.0f);
    EXPECT_EQ(cellCopy.mRed, 255);
    ImageObjectCell cellAssigned;
    cellAssigned = cell;
    EXPECT_EQ(ShownCell(cellAssigned), 3);
}

} // namespace
