/*
 * Checks the state a Graphics context holds and the clipping of fills, outlines, lines and
 * nine-part images. Tests about which calls are made draw onto a RecordingImage and compare its
 * text log, while tests about final pixels draw onto a MemoryImage and read its bits. State such
 * as the translation and clip builds up through a test, so later expectations depend on the
 * earlier calls.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Kite;
using TestSupport::RecordingImage;
using Log = std::vector<std::string>;

TEST(GraphicsState, DefaultsStackAndCopies)
{
    RecordingImage screen(64, 48);
    Graphics g(&screen);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 64, 48));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_EQ(g.GetFont(), nullptr);

    g.PopState(); // nothing saved: unchanged
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 64, 48));

    g.PushState();
    // Declared before the clone below, so it outlives the copy that points to it.
    RecordingImage other(10, 10);
    g.mDestImage = &other;
    g.Translate(3, 4);
    // The translation moves the rectangle to (3,4). It is cut against the current clip, not
    // against the new destination: columns 3..12 reach past the 10 columns of other.
    g.IntersectClip(0, 0, 10, 10);
    g.SetColor(Color::White);
    g.SetDrawMode(1);
    g.SetColorizeImages(true);
    EXPECT_EQ(g.mClipRect, Rect(3, 4, 10, 10));
    // Clone hands over ownership. It is taken before PopState, so the copy holds the changed state
    // while g goes back to the saved one.
    const std::unique_ptr<Graphics> clone(g.Clone());
    g.PopState();
    EXPECT_EQ(g.mDestImage, &screen);
    EXPECT_EQ(g.mTransX, 0);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 64, 48));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());

    // A copy keeps the state but starts with an empty stack.
    EXPECT_EQ(clone->mDestImage, &other);
    EXPECT_EQ(clone->mClipRect, Rect(3, 4, 10, 10));
    // If the copy had taken the saved entry along, this would bring back screen as its
    // destination.
    clone->PopState();
    EXPECT_EQ(clone->mDestImage, &other);

    // SetClipRect is cut to the destination.
    g.Translate(-10, 0);
    // The rectangle starts at 5 - 10 = -5 and covers columns -5..94 and rows 40..139. Inside 64 x
    // 48 that leaves all 64 columns and rows 40..47.
    g.SetClipRect(5, 40, 100, 100);
    EXPECT_EQ(g.mClipRect, Rect(0, 40, 64, 8));
}

TEST(GraphicsState, FillsAndOutlines)
{
    RecordingImage screen(64, 48);
    Graphics g(&screen);
    g.SetColor(Color(255, 255, 255, 0));
    g.SetDrawMode(1);
    g.FillRect(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    EXPECT_TRUE(screen.Take().empty()) << "alpha 0 draws nothing, even additively";

    g.SetColor(Color(1, 2, 3, 255));
    g.SetDrawMode(0);
    g.Translate(1.9f, 0);
    // -5 + 1.9 = -3.1 truncates to -3, so the fill covers columns -3..6 and rows -5..4, which the
    // clip cuts to 7 x 5.
    g.FillRect(-5, -5, 10, 10);
    g.DrawRect(2, 2, 4, 3);
    g.ClearRect(100, 2);
    // The clip becomes columns 1..5 and rows 0..4. The outline below covers columns 3..7 and rows
    // 2..5, so just its top edge and left edge leave a fill; the right edge at 7 and the bottom
    // edge at 5 fall outside.
    g.IntersectClip(0, 0, 5, 5);
    g.DrawRect(2, 2, 4, 3);
    EXPECT_EQ(screen.Take(), (Log{
                                 "FillRect (0,0,7,5) #FF010203 m0",
                                 "DrawRect (3,2,4,3) #FF010203 m0",
                                 "ClearRect (1,0,63,2)",
                                 // Straddling the clip: four clipped fills.
                                 "FillRect (3,2,3,1) #FF010203 m0",
                                 "FillRect (3,3,1,2) #FF010203 m0",
                             }));
}

TEST(GraphicsState, AnOutlineDrawsTheSamePixelsInsideAndAcrossTheClip)
{
    MemoryImage whole(nullptr);
    whole.Create(12, 10);
    MemoryImage cut(nullptr);
    cut.Create(12, 10);
    Graphics a(&whole);
    Graphics b(&cut);
    for (Graphics* g : {&a, &b})
        g->SetColor(Color(200, 10, 10, 255));
    // The outline spans columns 2..8 and rows 1..6, one more than the width and height in each
    // direction.
    a.DrawRect(2, 1, 6, 5);
    b.IntersectClip(0, 0, 8, 12); // the right edge at x = 8 lies on the clip's edge: outside
    b.DrawRect(2, 1, 6, 5);
    // Left of column 8 both images must match pixel for pixel, and from column 8 on the clipped
    // one must still hold zeros.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(cut.GetBits()[y * 12 + x], x < 8 ? whole.GetBits()[y * 12 + x] : 0u)
                << x << "," << y;
    EXPECT_EQ(whole.GetBits()[1 * 12 + 8], 0xFFC80A0Au) << "the outline covers w + 1 columns";
    // Width and height 0 light one pixel.
    MemoryImage dot(nullptr);
    dot.Create(3, 3);
    Graphics d(&dot);
    d.SetColor(Color::White);
    d.DrawRect(1, 1, 0, 0);
    int lit = 0;
    for (int i = 0; i < 9; ++i)
        lit += dot.GetBits()[i] != 0;
    // The count shows that no neighbour is lit; index 4 is the pixel (1,1) of the 3 x 3 image.
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(dot.GetBits()[4], 0xFFFFFFFFu);
}

TEST(GraphicsState, LineClip)
{
    // A line and the clipped line it must produce, or null where nothing may be drawn. The line
    // from (0,10) to (40,20) rises 0.25 per column, so it is at 12.5 in column 10 and 17.25 in
    // column 29. Given in reverse it yields the same endpoints, left one first. The far ends stop
    // at the last column or row inside, 29 and 19, not at 30 and 20.
    struct Case
    {
        int x0, y0, x1, y1;
        const char* expected; // null: invisible
    };
    // Clip (10, 10, 20, 10): columns 10..29, rows 10..19.
    const Case cases[] = {
        {12, 12, 20, 15, "DrawLine 12,12 20,15"},
        {0, 10, 40, 20, "DrawLine 10,12.5 29,17.25"},
        {40, 20, 0, 10, "DrawLine 10,12.5 29,17.25"},
        {20, 0, 20, 40, "DrawLine 20,10 20,19"},
        {0, 0, 5, 30, nullptr},
        {35, 0, 40, 30, nullptr},
        {0, 0, 40, 5, nullptr},
        {30, 12, 35, 18, nullptr}, // the right edge is outside
        {10, 11, 10, 11, "DrawLine 10,11 10,11"},
    };
    RecordingImage screen(64, 48);
    Graphics g(&screen);
    g.IntersectClip(10, 10, 20, 10);
    for (const Case& c : cases) {
        g.DrawLine(c.x0, c.y0, c.x1, c.y1);
        const Log log = screen.Take();
        if (!c.expected) {
            EXPECT_TRUE(log.empty()) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
        } else {
            ASSERT_EQ(log.size(), 1u) << c.expected;
            EXPECT_EQ(log[0], c.expected);
        }
    }
    // The endpoints carry the translation without truncation.
    g.Translate(0.5f, 0.25f);
    g.DrawLine(12, 12, 13, 14);
    EXPECT_EQ(screen.Take(), (Log{"DrawLine 12.5,12.25 13.5,14.25"}));
}

TEST(GraphicsState, NineGridCoversADestinationThatIsNotAMultipleOfTheMiddle)
{
    // A 9 x 9 source: each of its nine 3 x 3 regions one colour.
    MemoryImage source(nullptr);
    // Regions are numbered 1..9 row by row, and the number is the pixel's low byte, so a wrong
    // pixel tells which region it came from.
    std::vector<uint32_t> pixels(81);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            pixels[y * 9 + x] = 0xFF000000u | static_cast<uint32_t>((y / 3) * 3 + x / 3 + 1);
    source.SetBits(pixels.data(), 9, 9, true);
    MemoryImage destination(nullptr);
    destination.Create(24, 22);
    destination.ForceAlphaFlags(false, false);
    Graphics g(&destination);
    g.Translate(1, 1);
    // The translation puts the top left at (2,2). Between the 3-pixel borders lie 14 columns and
    // 11 rows, and neither is a multiple of 3. As each region has one colour, the test shows which
    // region covers a pixel but not which column of it.
    g.DrawImageNineGrid(Rect(1, 1, 20, 17), &source);
    // Returns 0 for the first three pixels, 2 for the last three and 1 between. For size 20,
    // offset 16 gives 1 and offset 17 gives 2.
    const auto region = [](int offset, int size) {
        return offset < 3 ? 0 : offset >= size - 3 ? 2 : 1;
    };
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int dx = x - 2;
            const int dy = y - 2;
            // Pixels outside the target rectangle must keep the zero they had after Create.
            uint32_t expected = 0;
            if (dx >= 0 && dx < 20 && dy >= 0 && dy < 17)
                expected =
                    0xFF000000u | static_cast<uint32_t>(region(dy, 17) * 3 + region(dx, 20) + 1);
            ASSERT_EQ(destination.GetBits()[y * 24 + x], expected) << x << "," << y;
        }
    }
    // The context's own state is unchanged.
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 24, 22));
}

} // namespace
