/*
 * Records drawing operations onto a 100 x 80 picture and asks one record which rectangle differs
 * from another. Each case makes two records through Record, changes one thing between them and
 * compares the answer of ChangedSince with an area worked out by hand. Equal records must give an
 * empty rectangle.
 */
#include "framework/graphics/DrawingRecord.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kite::Color;
using Kite::DrawingRecord;
using Kite::Graphics;
using Kite::Rect;

// What `draw` records onto a 100 x 80 picture.
DrawingRecord Record(const std::function<void(Graphics&)>& draw)
{
    // The record is the destination of the Graphics, which lives just as long as this function;
    // callers get a record that is finished.
    DrawingRecord record(100, 80);
    Graphics g(&record);
    draw(g);
    return record;
}

TEST(DrawingRecord, MarksWhereTheDrawingChanged)
{
    Kite::MemoryImage sprite(nullptr);
    sprite.Create(10, 6);
    Kite::MemoryImage other(nullptr);
    other.Create(10, 6);
    // The parameters cover the second and third operation. The first picture and the fill are the
    // same in every scene and must add nothing to the changed area.
    const auto scene = [&](int x, const Color& tint, Kite::Image* second) {
        return Record([&](Graphics& g) {
            g.DrawImage(&sprite, 5, 5);
            g.SetColorizeImages(true);
            g.SetColor(tint);
            g.DrawImage(&sprite, x, 40);
            g.SetColorizeImages(false);
            g.DrawImage(second, 60, 10, 20, 12);
            g.SetColor(Color(1, 2, 3, 255));
            g.FillRect(90, 70, 20, 20);
        });
    };
    const DrawingRecord before = scene(30, Color::White, &sprite);
    struct Case
    {
        const char* what;
        DrawingRecord after;
        Rect changed;
    };
    // The changed area joins the old place and the new one: a 10-wide picture moved from 30 to 31
    // covers 30 to 41, so 11 columns. The last case has one operation against four, and the whole
    // picture counts as changed.
    const Case cases[] = {
        {"the same drawing", scene(30, Color::White, &sprite), Rect()},
        {"a picture a pixel further", scene(31, Color::White, &sprite), Rect(30, 40, 11, 6)},
        {"a picture tinted", scene(30, Color(255, 255, 255, 128), &sprite), Rect(30, 40, 10, 6)},
        {"another picture stretched", scene(30, Color::White, &other), Rect(60, 10, 20, 12)},
        {"a drawing more", Record([&](Graphics& g) { g.DrawImage(&sprite, 5, 5); }),
         Rect(0, 0, 100, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after.ChangedSince(before), c.changed);
    }
}

// The area of an operation is the part of the picture it can touch: a fill past the edge is
// cut to the picture, a fractional place reaches a pixel further.
TEST(DrawingRecord, AnAreaIsWhatTheOperationCanTouchOfThePicture)
{
    Kite::MemoryImage sprite(nullptr);
    sprite.Create(10, 6);
    const auto fill = [](int x) { return Record([x](Graphics& g) { g.FillRect(x, 70, 20, 20); }); };
    // The fills span 90 to 110 and 91 to 111 across, 70 to 90 down. Cut to 100 x 80 and joined,
    // that leaves 10 x 10 at (90, 70).
    EXPECT_EQ(fill(91).ChangedSince(fill(90)), Rect(90, 70, 10, 10));
    const auto subpixel = [&](float x) {
        return Record([&, x](Graphics& g) { g.DrawImageSubpixel(&sprite, x, 2.5f); });
    };
    // From 3.25 the picture reaches 13.25, touching columns 3 to 13, which is 11. From 2.5 it
    // reaches 8.5, touching rows 2 to 8, which is 7.
    EXPECT_EQ(subpixel(3.25f).ChangedSince(subpixel(3.0f)), Rect(3, 2, 11, 7));
    EXPECT_EQ(subpixel(3.0f).ChangedSince(subpixel(3.0f)), Rect());
    // A picture turning about its centre at (45, 33): the box its corners sweep, not the whole
    // picture.
    const auto turned = [&](double angle) {
        return Record([&, angle](Graphics& g) {
            g.DrawImageRotatedSubpixel(&sprite, 40.0f, 30.0f, angle, 5.0f, 3.0f);
        });
    };
    const Rect turning = turned(0.5).ChangedSince(turned(0.0));
    // Checked first because an empty rectangle would lie inside the box below without proving
    // anything.
    EXPECT_FALSE(turning.IsEmpty());
    // The corners are sqrt(25 + 9), about 5.8, from the centre. The box allows 9 on each side, and
    // an intersection equal to `turning` means that it lies wholly inside.
    EXPECT_EQ(Rect::Intersection(turning, Rect(36, 24, 18, 18)), turning)
        << turning.mX << "," << turning.mY << "," << turning.mWidth << "," << turning.mHeight;
}

} // namespace
