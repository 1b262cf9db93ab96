#include "game/toolkit/PixelCollision.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

class ImageObjectCollision : public ToolkitFixture
{
protected:
    // A disc of 20 pixels in a 24 x 24 picture (2 clear pixels around it), laid out at (x, y).
    void Blob(ImageObjectSingle& object, int x, int y)
    {
        if (!mBlob)
            mBlob = Picture(24, 24, [](int px, int py) {
                const double dx = px - 11.5;
                const double dy = py - 11.5;
                return px >= 2 && px < 22 && py >= 2 && py < 22 && dx * dx + dy * dy <= 100.0
                           ? 0xFFFF8000u
                           : 0u;
            });
        object.AddImage(mBlob);
        object.SetPosition(x, y, false);
        Tick(object);
    }

    Kite::MemoryImage* mBlob = nullptr;
};

TEST_F(ImageObjectCollision, OpaqueBoundsOfTheBlob)
{
    ImageObjectSingle blob;
    Blob(blob, 100, 50);
    const OpaqueBounds bounds = blob.GetOpaqueBounds();
    EXPECT_EQ(bounds.mLeft, 2);
    EXPECT_EQ(bounds.mTop, 2);
    EXPECT_EQ(bounds.mRight, 21);
    EXPECT_EQ(bounds.mBottom, 21);
    EXPECT_EQ(blob.GetOpaqueCenter(), Kite::Point(100 + 2 + 9, 50 + 2 + 9));

    ImageObjectSingle clear;
    clear.AddImage(Solid(8, 8, 0));
    Tick(clear);
    const OpaqueBounds none = clear.GetOpaqueBounds();
    EXPECT_EQ(none.mLeft, -1);
    EXPECT_EQ(none.mRight, -1);
    EXPECT_EQ(none.mTop, -1);
    EXPECT_EQ(none.mBottom, -1);
}

// The right-hand and bottom scans begin one beyond the picture: a fully opaque picture
// reports its last column and row, found on the second step.
TEST_F(ImageObjectCollision, OpaqueBoundsOfAFullPicture)
{
    ImageObjectSingle full;
    full.AddImage(Solid(10, 6, 0xFFFFFFFF));
    Tick(full);
    const OpaqueBounds bounds = full.GetOpaqueBounds();
    EXPECT_EQ(bounds.mLeft, 0);
    EXPECT_EQ(bounds.mRight, 9);
    EXPECT_EQ(bounds.mTop, 0);
    EXPECT_EQ(bounds.mBottom, 5);
}

TEST_F(ImageObjectCollision, BlobsThatOverlapTouchOrLieApart)
{
    struct Case
    {
        const char* mName;
        int mX, mY;
        bool mCollide;
    };
    const Case cases[] = {
        {"overlapping", 115, 0, true},
        {"one shared pixel column", 119, 0, true},
        {"touching edges", 120, 0, false},
        {"apart", 160, 40, false},
        // The opaque boxes overlap at a corner where neither disc is.
        {"boxes overlapping diagonally", 116, 16, false},
    };
    for (const Case& c : cases) {
        ImageObjectSingle a;
        ImageObjectSingle b;
        Blob(a, 100, 0);
        Blob(b, c.mX, c.mY);
        EXPECT_EQ(CheckPixelCollision(&a, &b), c.mCollide) << c.mName;
        EXPECT_EQ(CheckPixelCollision(&b, &a), c.mCollide) << c.mName;
    }
    ImageObjectSingle a;
    Blob(a, 0, 0);
    EXPECT_FALSE(CheckPixelCollision(&a, nullptr));
    EXPECT_FALSE(CheckPixelCollision(nullptr, &a));
}

} // namespace
