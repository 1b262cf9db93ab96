/*
 * Checks where and how images drawn through a Graphics context reach their destination, by
 * comparing the calls it makes with expected text. The fixture's context draws onto mScreen, which
 * logs each drawing call as a string, and mImage is the usual source. A test sets state such as
 * translation, clip, scale or colour, draws, and reads the log with Take, which also empties it
 * for the next step. State carries over between the steps of a test, so the order of the
 * statements decides the expected numbers.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using TestSupport::RecordingImage;
using Log = std::vector<std::string>;

// The context is built on a pointer to mScreen, so mScreen is declared first: it exists before mG
// and is destroyed after it. Its size of 100 x 80 is the clip seen in the logs until a test
// narrows it.
class GraphicsImages : public testing::Test
{
protected:
    RecordingImage mScreen{100, 80};
    RecordingImage mImage{5, 5};
    Graphics mG{&mScreen};
};

TEST_F(GraphicsImages, PlacementAndClipping)
{
    // A translation with negative fractions truncates toward zero.
    mG.Translate(-0.5f, -1.7f);
    // 3 - 0.5 = 2.5 gives 2, and 1 - 1.7 = -0.7 gives 0, where rounding down would give -1.
    mG.DrawImage(&mImage, 3, 1);
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 2,0 (0,0,5,5) #FFFFFFFF m0"}));

    // Clipped on the left and the top: the source moves with the cut.
    mG.Translate(0.5f, 1.7f);
    mG.SetClipRect(2, 3, 50, 50);
    // The image covers columns 0..4 and rows 1..5, of which 2..4 and 3..5 lie inside. Two columns
    // and two rows are cut, so the source starts at (2,2) and is 3 x 3.
    mG.DrawImage(&mImage, 0, 1);
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 2,3 (2,2,3,3) #FFFFFFFF m0"}));
    // The cut adds to the source's own origin: 1 + 2 = 3 and 1 + 3 = 4, with two columns and one
    // row left.
    mG.DrawImage(&mImage, 0, 0, Rect(1, 1, 4, 4));
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 2,3 (3,4,2,1) #FFFFFFFF m0"}));
    mG.DrawImage(&mImage, 60, 60);
    EXPECT_TRUE(mScreen.Take().empty()) << "outside the clip";

    // A source wider than the image draws nothing; a negative x is not rejected.
    mG.SetClipRect(0, 0, 100, 80);
    // 1 + 5 = 6 passes the image's width of 5, and the whole call is dropped instead of being
    // trimmed.
    mG.DrawImage(&mImage, 10, 10, Rect(1, 0, 5, 5));
    EXPECT_TRUE(mScreen.Take().empty());
    mG.DrawImage(&mImage, 10, 10, Rect(-2, 0, 3, 5));
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 10,10 (-2,0,3,5) #FFFFFFFF m0"}));

    // Colorizing tints with the colour; the draw mode goes along.
    mG.SetColor(Color(1, 2, 3, 4));
    // With this off the colour has no effect on images: the logs above show white although the
    // context's colour was its default black.
    mG.SetColorizeImages(true);
    mG.SetDrawMode(1);
    mG.DrawImage(&mImage, 0, 0);
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 0,0 (0,0,5,5) #04010203 m1"}));
}

TEST_F(GraphicsImages, ScaledAndStretchedForms)
{
    mG.SetScale(2, 2, 0, 0);
    mG.DrawImage(&mImage, 10, 10);
    // Fractional sizes are not cut down: 3 * 1.5 = 4.5 comes out as 5 and 3 * 0.5 = 1.5 as 2.
    mG.SetScale(1.5f, 0.5f, 4, 2);
    mG.SetFastStretch(true);
    mG.DrawImage(&mImage, 10, 10, Rect(0, 0, 3, 3));
    mG.Translate(1, 2);
    // The forms that name a destination size take the translation but not the scale, which is
    // still 1.5 by 0.5: (3,4) moves to (4,6) and the size stays 20 x 30.
    mG.DrawImage(&mImage, Rect(3, 4, 20, 30), Rect(1, 1, 2, 2));
    mG.DrawImage(&mImage, 0, 0, 7, 8);
    mG.DrawImage(&mImage, Rect(3, 4, 20, 30), Rect(1, 1, 2, 2), true);
    EXPECT_EQ(mScreen.Take(), (Log{
                                  "StretchBlt (20,20,10,10) (0,0,5,5) clip (0,0,100,80)",
                                  // x: floor((10 - 4) 1.5) + 4 = 13; y: floor((10 - 2) 0.5) + 2 = 6
                                  "StretchBlt (13,6,5,2) (0,0,3,3) clip (0,0,100,80) fast",
                                  "StretchBlt (4,6,20,30) (1,1,2,2) clip (0,0,100,80) fast",
                                  "StretchBlt (1,2,7,8) (0,0,5,5) clip (0,0,100,80) fast",
                                  "StretchBltFlipped (4,6,20,30) (1,1,2,2)",
                              }));
}

TEST_F(GraphicsImages, MirroredSubpixelRotatedAndMatrixForms)
{
    // The screen is 100 wide, so the clip is cut to (12,0,88,80), as the rotation entries show.
    // The mirrored image covers columns 10..14 and shows source columns 4 down to 0; those at
    // 12..14 are 2, 1 and 0, hence the source (0,0,3,5).
    mG.SetClipRect(12, 0, 100, 80);
    // Clipped on the left: the mirror keeps the columns that land inside, from the right.
    mG.DrawImageMirror(&mImage, 10, 0, Rect(0, 0, 5, 5));
    mG.Translate(0.25f, 0.5f);
    mG.DrawImageSubpixel(&mImage, 1.5f, 2);
    // Both rotation forms keep the fraction of the position, 3 + 0.25 and 4 + 0.5; they differ in
    // the default centre.
    mG.DrawImageRotated(&mImage, 3, 4, 0.5);
    mG.DrawImageRotatedSubpixel(&mImage, 3, 4, 0.5);
    mG.DrawImageRotated(&mImage, 3, 4, 0.5, 1, 2, Rect(0, 0, 3, 3));
    mG.SetLinearBlend(true);
    mG.DrawImageMatrix(&mImage, KiteMatrix3(2, 0, 0, 0, 3, 0, 0, 0, 1), Rect(0, 0, 4, 4), 1, 1);
    EXPECT_EQ(mScreen.Take(),
              (Log{
                  "BltFlipped 12,0 (0,0,3,5)",
                  "BltSubpixel 1.75,2.5 (0,0,5,5)",
                  // An integer centre is w / 2 in integer division, the sub-pixel one 0.5 w.
                  "BltWithRotation 3.25,4.5 (0,0,5,5) clip (12,0,88,80) a0.5 c2,2",
                  "BltWithRotation 3.25,4.5 (0,0,5,5) clip (12,0,88,80) a0.5 c2.5,2.5",
                  "BltWithRotation 3.25,4.5 (0,0,3,3) clip (12,0,88,80) a0.5 c1,2",
                  "BltTransformed 1.25,1.5 m2,0,0,3 (0,0,4,4) linear",
              }));
}

TEST_F(GraphicsImages, TransformPlacement)
{
    // Each case builds a transform and names the single call it must turn into. The lambdas
    // capture nothing, which lets them convert to the plain function pointer in build.
    struct Case
    {
        const char* what;
        void (*build)(Transform&);
        bool subpixel;
        std::string expected;
    };
    // For the plain case the centre is (13 + 3, 15 + 4) = (16,19); less half of 5 that is
    // (13.5,16.5), which rounds to (14,17).
    const Case cases[] = {
        // The source's centre lands at (13, 15) plus the translations; 0.5 rounds.
        {"plain", [](Transform& t) { t.Translate(3, 4); }, false,
         "Blt 14,17 (0,0,5,5) #FFFFFFFF m0"},
        {"plain, sub-pixel", [](Transform& t) { t.Translate(3, 4); }, true,
         "BltSubpixel 14,17 (0,0,5,5)"},
        {"rotation",
         [](Transform& t) {
             // The centre (14,15) less the integer centre (2,2) gives (12,13). In the sub-pixel
             // case 13 - 2.5 = 10.5 and 15 - 2.5 = 12.5 round to 11 and 13. The angle is logged in
             // radians.
             t.RotateDegrees(90);
             t.Translate(1, 0);
         },
         false, "BltWithRotation 12,13 (0,0,5,5) clip (0,0,100,80) a1.5708 c2,2"},
        {"rotation, sub-pixel", [](Transform& t) { t.RotateDegrees(90); }, true,
         "BltWithRotation 11,13 (0,0,5,5) clip (0,0,100,80) a1.5708 c2.5,2.5"},
        {"plain mirror",
         [](Transform& t) {
             t.Scale(-1, 1);
             t.Translate(2, 0);
         },
         false, "BltFlipped 13,13 (0,0,5,5)"},
        // The mirrored stretch covers the same box as the plain one.
        {"stretched mirror", [](Transform& t) { t.Scale(-1, 2); }, false,
         "StretchBltFlipped (10,10,5,10) (0,0,5,5)"},
        // Another negative x scale gives a negative width, which draws nothing.
        {"negative scale",
         [](Transform& t) {
             // The two scales multiply to -2 in x, so this is no longer the plain mirror: the
             // width is -10 and the left edge 13 + 5 = 18. The call still reaches the destination
             // and is logged.
             t.Scale(-1, 1);
             t.Scale(2, 2);
         },
         false, "StretchBlt (18,10,-10,10) (0,0,5,5) clip (0,0,100,80)"},
        {"stretch",
         [](Transform& t) {
             // Stretches drop the half instead of rounding it up: the height is 15, and 16 - 7.5 =
             // 8.5 gives 8.
             t.Scale(2, 3);
             t.Translate(1, 1);
         },
         false, "StretchBlt (9,8,10,15) (0,0,5,5) clip (0,0,100,80)"},
        {"matrix",
         [](Transform& t) {
             // Scaling after a translation takes the matrix path. The position stays at the given
             // (13,15), and the log shows just four matrix entries, none of them the translation.
             t.Translate(3, 0);
             t.Scale(2, 2);
         },
         false, "BltTransformed 13,15 m2,0,0,2 (0,0,5,5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform t;
        c.build(t);
        if (c.subpixel)
            mG.DrawImageTransformSubpixel(&mImage, t, Rect(0, 0, 5, 5), 13, 15);
        else
            mG.DrawImageTransform(&mImage, t, 13, 15);
        const Log log = mScreen.Take();
        // Stops the test before log[0] is read from an empty log.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.expected);
    }
}

TEST_F(GraphicsImages, Cels)
{
    RecordingImage strip(40, 20);
    strip.mRows = 2;
    strip.mColumns = 4;
    // The strip has 4 columns of 10 x 10 cels, so cel 6 is column 6 % 4 = 2 and row 6 / 4 = 1, at
    // (20,10).
    mG.DrawImageCel(&strip, 1, 2, 6);
    mG.DrawImageCel(&strip, Rect(0, 0, 20, 20), 1, 1);
    // The last cel of a 2 x 4 grid is 7. This call and the next three use a cel or column outside
    // the grid, and they leave no entry.
    mG.DrawImageCel(&strip, 1, 2, 8);
    mG.DrawImageCel(&strip, 1, 2, 4, 0);
    mG.DrawImageCel(&strip, 1, 2, -1, 0);
    mG.DrawImageCel(&strip, 1, 2, -3);
    EXPECT_EQ(mScreen.Take(), (Log{
                                  "Blt 1,2 (20,10,10,10) #FFFFFFFF m0",
                                  "StretchBlt (0,0,20,20) (10,10,10,10) clip (0,0,100,80)",
                              }));
    // A grid of 0 counts as 1: the whole image is the one cel.
    strip.mRows = 0;
    strip.mColumns = 0;
    mG.DrawImageCel(&strip, 0, 0, 0);
    mG.DrawImageCel(&strip, 0, 0, 1);
    EXPECT_EQ(mScreen.Take(), (Log{"Blt 0,0 (0,0,40,20) #FFFFFFFF m0"}));
}

// A context without a destination has an empty clip, and its drawing calls must return without
// touching a null image. Reaching the end of the test is the main check.
TEST_F(GraphicsImages, ANullDestinationAcceptsEverything)
{
    Graphics g(nullptr);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 0, 0));
    EXPECT_FALSE(g.Is3D());
    Transform t;
    t.Scale(2, 2);
    t.RotateDegrees(10);
    g.FillRect(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    g.ClearRect(10, 10);
    g.DrawLine(0, 0, 10, 10);
    g.DrawImage(&mImage, 0, 0);
    g.DrawImage(&mImage, 0, 0, Rect(0, 0, 2, 2));
    g.DrawImage(&mImage, Rect(0, 0, 9, 9), Rect(0, 0, 2, 2), true);
    g.DrawImage(&mImage, 0, 0, 9, 9);
    g.DrawImageMirror(&mImage, 0, 0, Rect(0, 0, 5, 5));
    g.DrawImageRotated(&mImage, 0, 0, 1.0);
    g.DrawImageSubpixel(&mImage, 0.5f, 0.5f);
    g.DrawImageTransform(&mImage, t, 4, 4);
    g.DrawImageNineGrid(Rect(0, 0, 30, 30), &mImage);
    g.DrawImageCel(&mImage, 0, 0, 0);
    g.DrawString("text", 0, 0);
    // The source must not have been drawn on either.
    EXPECT_TRUE(mImage.Take().empty());
}

} // namespace
