/*
 * Checks which way round pictures and cells are drawn: mirrored for one draw, turned by mRotation,
 * or placed by sub-pixel drawing without stretching. A picture that is red on the left and blue on
 * the right makes the direction readable from one pixel. DrawnAt draws once per call, which
 * matters for mMirrorOnce, since a draw uses it up.
 */
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

constexpr uint32_t kMirrorRed = 0xFFFF0000;
constexpr uint32_t kMirrorBlue = 0xFF0000FF;

class MirrorAndRotation : public ToolkitFixture
{
protected:
    // 16 x 8: red on the left half, blue on the right.
    Kite::MemoryImage* Halves()
    {
        return Picture(16, 8, [](int x, int) { return x < 8 ? kMirrorRed : kMirrorBlue; });
    }
};

TEST_F(MirrorAndRotation, MirrorOnceMirrorsTheNextDrawOnly)
{
    ImageObjectSingle object;
    object.AddImage(Halves());
    object.mMirrorOnce = true;
    // Mirrored, x = 2 shows picture column 15 - 2 = 13, in the blue half.
    EXPECT_TRUE(Near(DrawnAt(object, 2, 4), kMirrorBlue));
    EXPECT_FALSE(object.mMirrorOnce);
    EXPECT_TRUE(Near(DrawnAt(object, 2, 4), kMirrorRed));
    EXPECT_TRUE(Near(DrawnAt(object, 13, 4), kMirrorBlue));
}

TEST_F(MirrorAndRotation, EveryDrawClearsMirrorOnceEvenWhenNothingIsDrawn)
{
    ImageObjectSingle object;
    object.AddImage(Halves());
    object.mVisible = false;
    object.mMirrorOnce = true;
    EXPECT_EQ(DrawnAt(object, 2, 4), kClear);
    EXPECT_FALSE(object.mMirrorOnce);

    ImageObjectSingle empty;
    empty.mMirrorOnce = true;
    // With no picture added there is nothing to draw, so a null Graphics is enough; the flag must
    // go all the same.
    empty.Draw(nullptr);
    EXPECT_FALSE(empty.mMirrorOnce);
}

TEST_F(MirrorAndRotation, AHalfTurnShowsThePictureTheOtherWayRound)
{
    ImageObjectSingle single;
    single.AddImage(Halves());
    single.mRotation = 180;
    EXPECT_TRUE(Near(DrawnAt(single, 3, 4), kMirrorBlue));
    EXPECT_TRUE(Near(DrawnAt(single, 12, 4), kMirrorRed));

    Kite::MemoryImage* strip = Halves();
    strip->mColumns = 2;
    ImageObjectCell cell;
    cell.AddImage(strip, "1");
    cell.mRotation = -180;
    // Cell 1 is blue all over, so the turn itself cannot show here; the check is that the turned
    // drawing, and the sub-pixel one below, still take the cell from the list.
    EXPECT_TRUE(Near(DrawnAt(cell, 4, 4), kMirrorBlue));
    cell.mSubPixel = true;
    cell.mRotation = 0;
    EXPECT_TRUE(Near(DrawnAt(cell, 4, 4), kMirrorBlue));
}

// A cell treats every multiple of 360 degrees as no rotation and draws the stretched cell; a
// single picture turns for any angle but 0, through the rotated drawing that leaves the right
// and bottom edges out.
TEST_F(MirrorAndRotation, WholeTurnsByKind)
{
    Kite::MemoryImage* strip = Halves();
    strip->mColumns = 2;
    for (const int rotation : {0, 360, 720, -360}) {
        ImageObjectCell cell;
        cell.AddImage(strip, nullptr);
        cell.mRotation = rotation;
        // (7, 7) is the last pixel of the 8 x 8 cell, which the rotated drawing would leave out.
        EXPECT_TRUE(Near(DrawnAt(cell, 7, 7), kMirrorRed)) << rotation;
    }
    ImageObjectSingle single;
    single.AddImage(Halves());
    EXPECT_TRUE(Near(DrawnAt(single, 15, 7), kMirrorBlue));
    single.mRotation = 360;
    EXPECT_EQ(DrawnAt(single, 15, 7), kClear);
    EXPECT_TRUE(Near(DrawnAt(single, 12, 3), kMirrorBlue));
}

TEST_F(MirrorAndRotation, SubPixelDrawingIsNotStretched)
{
    ImageObjectSingle object;
    object.AddImage(Halves());
    object.mSubPixel = true;
    object.SetScale(2.0f);
    object.mAnchor = ImageObject::ANCHOR_TOP_LEFT;
    Tick(object);
    auto target = Target(64, 32, kClear);
    Kite::Graphics graphics(target.get());
    object.Draw(&graphics);
    // Stretched to twice its size the picture would show column 6 here, red. Blue means column 12,
    // unscaled, and the two clear pixels lie beyond 16 wide and 8 high.
    EXPECT_TRUE(Near(PixelAt(*target, 12, 3), kMirrorBlue));
    EXPECT_EQ(PixelAt(*target, 20, 3), kClear);
    EXPECT_EQ(PixelAt(*target, 5, 12), kClear);
}

} // namespace
