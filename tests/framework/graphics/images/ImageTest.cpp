/*
 * Checks the arithmetic and default behaviour of the image base class without any real pictures:
 * animation tables, cel rectangles, outlines and spans, copying, and the shared empty image. Sizes
 * and grids are written straight into the fields, and a small subclass records the fills to which
 * the base operations are reduced. Most expectations are tables of inputs with results worked out
 * by hand.
 */
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAnimation.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace Kite;

TEST(ImageAnimation, BuildFrameMapTable)
{
    // The fields up to givenMap are input, the rest is expected. An empty `map` means that frames
    // and cels match one to one; empty `delays` mean that every frame uses the common delay.
    struct Case
    {
        const char* what;
        int type;
        int frameDelay;
        int cels;
        int beginDelay;
        int endDelay;
        std::vector<int> givenMap;
        int frameCount;
        std::vector<int> map;
        std::vector<int> delays;
        int total;
    };
    // Ping-pong over 4 cels goes up and back without repeating either end, so 2 * 4 - 2 = 6 frames
    // of 10 make 60. A begin or end delay replaces that of the first or last frame: 500 + 4 * 100
    // = 900. A delay of 0 counts as 1 per frame, no cels still give one frame, and a sum too large
    // for an int stays at INT_MAX.
    const Case cases[] = {
        {"ping-pong over 4", ANIM_PINGPONG, 10, 4, 0, 0, {}, 6, {0, 1, 2, 3, 2, 1}, {}, 60},
        {"ping-pong over 1", ANIM_PINGPONG, 10, 1, 0, 0, {}, 1, {}, {}, 10},
        {"ping-pong over 2", ANIM_PINGPONG, 10, 2, 0, 0, {}, 2, {0, 1}, {}, 20},
        {"once with a begin delay",
         ANIM_ONCE,
         100,
         5,
         500,
         0,
         {},
         5,
         {},
         {500, 100, 100, 100, 100},
         900},
        {"loop with delay 0", ANIM_LOOP, 0, 3, 0, 0, {}, 3, {}, {}, 3},
        {"end delay", ANIM_LOOP, 20, 3, 0, 70, {}, 3, {}, {20, 20, 70}, 110},
        {"begin and end", ANIM_LOOP, 20, 2, 5, 9, {}, 2, {}, {5, 9}, 14},
        {"an explicit map sets the count", ANIM_LOOP, 10, 4, 0, 0, {3, 3, 0}, 3, {3, 3, 0}, {}, 30},
        {"no cels", ANIM_NONE, 10, 0, 0, 0, {}, 1, {}, {}, 10},
        {"a huge delay holds the total", ANIM_LOOP, INT_MAX, 25, 0, 0, {}, 25, {}, {}, INT_MAX},
        {"huge own delays hold the total",
         ANIM_LOOP,
         10,
         2,
         INT_MAX,
         INT_MAX,
         {},
         2,
         {},
         {INT_MAX, INT_MAX},
         INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageAnimation animation;
        animation.mType = c.type;
        animation.mFrameDelay = c.frameDelay;
        // The map is both input and output, so it has to be set before BuildFrameMap. A map given
        // here is kept and its length becomes the frame count, whatever the number of cels.
        animation.mFrameMap = c.givenMap;
        animation.BuildFrameMap(c.cels, c.beginDelay, c.endDelay);
        EXPECT_EQ(animation.mFrameCount, c.frameCount);
        EXPECT_EQ(animation.mFrameMap, c.map);
        EXPECT_EQ(animation.mFrameDelays, c.delays);
        EXPECT_EQ(animation.mTotalTime, c.total);
    }
}

TEST(Image, CelRectangles)
{
    struct Case
    {
        int width, height, rows, columns, column, row;
        Rect expected;
    };
    // A cel is width / columns by height / rows in whole numbers, and its place is a multiple of
    // that size. For 100 x 50 in a 3 x 3 grid a cel is 33 x 16, so column 1, row 2 starts at (33,
    // 32); the pixels left over at the right and bottom belong to no cel. With -2 rows taken as 1,
    // a cel keeps the full height of 60 and row 1 starts below the image.
    const Case cases[] = {
        {120, 60, 2, 4, 2, 1, Rect(60, 30, 30, 30)},
        {120, 60, 1, 1, 0, 0, Rect(0, 0, 120, 60)},
        {100, 50, 3, 3, 1, 2, Rect(33, 32, 33, 16)},
        // Rows and columns come from data: below 1 they count as 1.
        {120, 60, 0, 0, 0, 0, Rect(0, 0, 120, 60)},
        {120, 60, -2, 4, 1, 1, Rect(30, 60, 30, 60)},
        // No range check.
        {120, 60, 2, 4, 5, 3, Rect(150, 90, 30, 30)},
    };
    for (const Case& c : cases) {
        Image image;
        image.mWidth = c.width;
        image.mHeight = c.height;
        image.mRows = c.rows;
        image.mColumns = c.columns;
        EXPECT_EQ(image.GetCelRect(c.column, c.row), c.expected)
            << c.width << "x" << c.height << " grid " << c.rows << "x" << c.columns;
    }
}

// Records the fills that the base operations make.
class FillRecorder : public Image
{
public:
    // Overriding this one method is enough, because the base versions of DrawRect and FillSpans do
    // their work through it. Colour and mode are dropped.
    void FillRect(const Rect& rect, const Color&, int) override { mFills.push_back(rect); }
    std::vector<Rect> mFills;
};

TEST(Image, OutlineAndSpansBecomeFills)
{
    FillRecorder image;
    image.DrawRect(Rect(2, 3, 4, 5), Color::White, 0);
    // The outline includes the far edges, so a 4 x 5 rectangle covers 5 columns and 6 rows. The
    // order is top, bottom, left, right. The vertical strips run from row 4 to row 7 and leave out
    // the corners, so no pixel is filled twice, which would show with a translucent colour.
    EXPECT_EQ(image.mFills, (std::vector<Rect>{Rect(2, 3, 5, 1), Rect(2, 8, 5, 1), Rect(2, 4, 1, 4),
                                               Rect(6, 4, 1, 4)}));
    image.mFills.clear();
    // Height 0: the vertical strips have height -1.
    image.DrawRect(Rect(0, 0, 3, 0), Color::White, 0);
    // The negative height is passed on as it is, so an override of FillRect has to accept it.
    EXPECT_EQ(image.mFills[2].mHeight, -1);
    EXPECT_EQ(image.mFills[3].mHeight, -1);

    image.mFills.clear();
    // A span is given as row, start, width: {1, 2, 3} becomes a fill one pixel high at x = 2, y =
    // 1, three pixels wide.
    const Span spans[] = {{1, 2, 3}, {4, 0, 7}};
    image.FillSpans(spans, 2, Color::Black, 0);
    EXPECT_EQ(image.mFills, (std::vector<Rect>{Rect(2, 1, 3, 1), Rect(0, 4, 7, 1)}));
}

TEST(Image, CopiesTakeTheGridAndADeepAnimation)
{
    Image image;
    image.mWidth = 10;
    image.mHeight = 20;
    image.mRows = 2;
    image.mColumns = 5;
    image.mDrawn = true;
    image.mFilePath = "images/x.png";
    image.mAnimation = std::make_unique<ImageAnimation>();
    image.mAnimation->mFrameMap = {1, 2};

    const Image copy(image);
    EXPECT_EQ(copy.mWidth, 10);
    EXPECT_EQ(copy.mHeight, 20);
    EXPECT_EQ(copy.mRows, 2);
    EXPECT_EQ(copy.mColumns, 5);
    // The drawn mark and the file path belong to the one object and start afresh in a copy.
    EXPECT_FALSE(copy.mDrawn);
    EXPECT_TRUE(copy.mFilePath.empty());
    ASSERT_NE(copy.mAnimation, nullptr);
    // The animation must be a separate object, so that changing one image's frames leaves the
    // other's alone.
    EXPECT_NE(copy.mAnimation.get(), image.mAnimation.get());
    EXPECT_EQ(copy.mAnimation->mFrameMap, (std::vector<int>{1, 2}));

    Image other;
    other.mAnimation = std::make_unique<ImageAnimation>();
    // Unlike the copy constructor this leaves the size alone: `other` takes the grid and the
    // animation but stays 0 wide.
    other.CopyAttributes(image);
    EXPECT_EQ(other.mRows, 2);
    EXPECT_EQ(other.mColumns, 5);
    EXPECT_EQ(other.mWidth, 0);
    ASSERT_NE(other.mAnimation, nullptr);
    EXPECT_EQ(other.mAnimation->mFrameMap, (std::vector<int>{1, 2}));
    // A source without an animation removes the one held, and the grid goes back to the default of
    // one row.
    other.CopyAttributes(Image());
    EXPECT_EQ(other.mAnimation, nullptr);
    EXPECT_EQ(other.mRows, 1);
}

TEST(Image, TheSharedEmptyImageAcceptsEveryOperation)
{
    // One object serves all callers, so no operation may change it. Most calls below are checked
    // just by returning; the size and the address are compared at the end.
    Image& empty = GetEmptyImage();
    Image source;
    const Rect r(0, 0, 4, 4);
    const Point points[3] = {{0, 0}, {4, 0}, {0, 4}};
    const Span span{0, 0, 4};
    const uint8_t coverage[4] = {255, 255, 255, 255};
    const TriangleVertex triangle[1][3] = {};
    // The one call here with a result: false says that the polygon was not drawn.
    EXPECT_FALSE(empty.FillPolygon(points, 3, r, Color::White, 0, 0, 0));
    empty.FillRect(r, Color::White, 0);
    empty.DrawRect(r, Color::White, 0);
    empty.ClearRect(r);
    empty.DrawLine(0, 0, 3, 3, Color::White, 0);
    empty.DrawLineAntialiased(0, 0, 3, 3, Color::White, 0);
    empty.FillSpans(&span, 1, Color::White, 0);
    empty.FillSpansMasked(&span, 1, Color::White, 0, coverage, 0, 0, 4, 1);
    empty.Blt(&source, 0, 0, r, Color::White, 0);
    empty.BltSubpixel(&source, 0, 0, r, r, Color::White, 0);
    empty.BltWithRotation(&source, 0, 0, r, r, Color::White, 0, 1.0, 2, 2);
    empty.StretchBlt(&source, r, r, r, Color::White, 0, true);
    empty.BltTransformed(&source, 0, 0, KiteMatrix3(), r, Color::White, 0, r, false);
    empty.DrawTexturedTriangles(&source, triangle, 1, r, Color::White, 0, 0, 0, false);
    empty.BltFlipped(&source, 0, 0, r, Color::White, 0);
    empty.StretchBltFlipped(&source, r, r, r, Color::White, 0, false);
    EXPECT_EQ(empty.mWidth, 0);
    EXPECT_EQ(empty.mHeight, 0);
    EXPECT_EQ(&GetEmptyImage(), &empty);
    EXPECT_TRUE(GetEmptyString().empty());
}

} // namespace
