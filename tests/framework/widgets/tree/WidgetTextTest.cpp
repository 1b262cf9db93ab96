/*
 * Checks the text and digit drawing helpers of a widget. The text tests draw through a Graphics
 * whose font records its calls, so they compare strings, positions and colours instead of pixels.
 * The digit test draws into a real memory image and reads the pixels back, with the colour of a
 * pixel telling which digit cell it came from.
 */
#include "tests/framework/widgets/RecordingFont.h"
#include "tests/framework/widgets/RecordingWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

using Kite::Color;
using Kite::Graphics;
using Kite::MemoryImage;
using Kite::Point;
using Kite::Rect;
using WidgetTests::RecordingFont;
using WidgetTests::RecordingWidget;

namespace {

const Color kRed(255, 0, 0, 255);
const Color kGrey(64, 64, 64, 255);

// A widget 100 wide at the origin, and a Graphics that starts with the recording font and grey.
// The font makes a character 6 wide, and a text drawn at y = 20 covers rows 12 to 21.
class WidgetText : public testing::Test
{
protected:
    void SetUp() override
    {
        mGraphics.SetFont(&mFont);
        mGraphics.SetColor(kGrey);
    }
    RecordingWidget mWidget{"w", nullptr, 0, 0, 100, 40};
    RecordingFont mFont;
    Graphics mGraphics;
};

} // namespace

TEST_F(WidgetText, CentredTextReturnsTheRectangleItCovers)
{
    // "abcd" is 24 wide: (100 - 24) / 2 = 38.
    EXPECT_EQ(mWidget.DrawCenteredText(&mGraphics, 20, "abcd"), Rect(38, 12, 24, 10));
    // An odd remainder rounds toward zero; a text wider than the widget starts left of it.
    EXPECT_EQ(mWidget.DrawCenteredText(&mGraphics, 20, "abcde").mX, 35);
    // Twenty characters are 120 wide: (100 - 120) / 2 = -10.
    EXPECT_EQ(mWidget.DrawCenteredText(&mGraphics, 20, std::string(20, 'x')).mX, -10);
    // One font call per drawing. The call gets the y that was passed in, 20, while the returned
    // rectangle starts at the top of the text, 12.
    ASSERT_EQ(mFont.mCalls.size(), 3u);
    EXPECT_EQ(mFont.mCalls[0], (RecordingFont::Call{38, 20, "abcd", kGrey}));
}

TEST_F(WidgetText, ShadowedTextDrawsTheShadowFirstAndKeepsTheTextColour)
{
    const Color white(255, 255, 255, 255);
    struct Case
    {
        Point offset;
        Rect covered;
    };
    // The covered area is the union of text and shadow. With offset (2, 3) the shadow starts at
    // (40, 15), so the union runs from (38, 12) to (64, 25), which is 26 x 13. A zero offset still
    // draws twice.
    const Case cases[] = {
        {Point(2, 3), Rect(38, 12, 26, 13)},
        {Point(-2, -3), Rect(36, 9, 26, 13)},
        {Point(0, 0), Rect(38, 12, 24, 10)},
    };
    for (const Case& c : cases) {
        // The calls pile up in the font, so they are cleared for each case.
        mFont.mCalls.clear();
        EXPECT_EQ(mWidget.DrawCenteredTextShadowed(&mGraphics, 20, "abcd", white, kRed, c.offset),
                  c.covered);
        EXPECT_EQ(mFont.mCalls, (std::vector<RecordingFont::Call>{
                                    {38 + c.offset.mX, 20 + c.offset.mY, "abcd", kRed},
                                    {38, 20, "abcd", white}}));
        EXPECT_EQ(mGraphics.GetColor(), white);
    }
}

TEST_F(WidgetText, ColourCodedTextAlwaysHonoursTheCodesAndRestoresTheSwitch)
{
    // Off beforehand, so the codes can only work if the call switches them on itself, and it must
    // leave the switch off again.
    mGraphics.SetColorCodes(false);
    mWidget.DrawColorCodedString(&mGraphics, "^FF0000^ab", 10, 20, 0, -1, true, 0, -1);
    EXPECT_FALSE(mGraphics.mWriteColoredString);
    ASSERT_FALSE(mFont.mCalls.empty());
    std::string drawn;
    for (const auto& call : mFont.mCalls) {
        if (call.mText.empty())
            continue;
        // The text may arrive in several pieces, some of them empty. Joined, they must hold the
        // letters without the colour code.
        drawn += call.mText;
        EXPECT_EQ(call.mColor, kRed);
    }
    EXPECT_EQ(drawn, "ab");
}

TEST_F(WidgetText, WordWrappingDrawsAndMeasuresTheSameHeight)
{
    // At 6 pixels a character, 60 pixels hold ten characters, so the whole text cannot fit on one
    // line.
    const std::string text = "one two three four five";
    mGraphics.SetColorCodes(false);
    const int measured = mWidget.MeasureWordWrappedHeight(&mGraphics, 60, text, -1);
    const int drawn = mWidget.DrawWordWrappedInRect(&mGraphics, Rect(0, 0, 60, 100), text, -1, -1);
    EXPECT_EQ(drawn, measured);
    EXPECT_GT(measured, 12);
    EXPECT_FALSE(mGraphics.mWriteColoredString);
    // Every line fits the 60-pixel width.
    for (const auto& call : mFont.mCalls)
        EXPECT_LE(mFont.StringWidth(call.mText), 60) << call.mText;
}

TEST_F(WidgetText, WithoutAFontNothingIsDrawn)
{
    Graphics bare;
    EXPECT_EQ(mWidget.DrawCenteredText(&bare, 20, "abc"), Rect());
    EXPECT_EQ(mWidget.DrawWordWrappedInRect(&bare, Rect(0, 0, 60, 100), "abc", -1, -1), 0);
}

// --- Digit strips ---

namespace {

// A strip of ten 10 x 10 cells; every pixel of cell d is opaque with blue 10 + 20 d (far
// enough apart that rounding in the blit cannot mix them up).
void MakeDigitStrip(MemoryImage& strip)
{
    strip.Create(100, 10);
    uint32_t* bits = strip.GetBits();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            bits[y * 100 + x] = 0xFF000000u + 10u + 20u * static_cast<uint32_t>(x / 10);
    strip.MarkBitsModified();
}

// The digit whose cell colour the pixel has, -1 for an untouched pixel.
int DigitAt(MemoryImage& image, int x, int y)
{
    // Alpha 0 means untouched, which keeps an empty pixel apart from digit 0 with its blue of 10.
    // Digit 3 has blue 70, and 70 / 20 = 3; any blue from 60 to 79 still gives 3.
    const uint32_t pixel = image.GetBits()[y * image.GetWidth() + x];
    return (pixel >> 24) == 0 ? -1 : static_cast<int>((pixel & 0xFF) / 20);
}

} // namespace

TEST(WidgetDigits, EachDigitShowsOnlyItsCell)
{
    MemoryImage strip(nullptr);
    MakeDigitStrip(strip);
    struct Case
    {
        int number;
        std::vector<int> cells; // the digit seen at each cell's corner
    };
    const Case cases[] = {
        {305, {3, 0, 5}}, {0, {0}}, {7, {7}}, {1234567890, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MemoryImage target(nullptr);
        target.Create(130, 20);
        Graphics g(&target);
        g.Translate(3, 4); // as a widget's context is
        RecordingWidget widget("w", nullptr);
        widget.DrawNumberWithDigitImage(&g, c.number, 2, 1, &strip, 1);
        const int count = static_cast<int>(c.cells.size());
        for (int k = 0; k < count; ++k) {
            // The translation by 3 plus the x of 2 gives 5, and a step is a 10-wide cell plus 1 of
            // spacing. The rows start at 4 + 1 = 5 and end at 14.
            const int left = 5 + k * 11;
            EXPECT_EQ(DigitAt(target, left, 5), c.cells[k]);
            EXPECT_EQ(DigitAt(target, left + 9, 14), c.cells[k]);
            // The spacing column and the rows around the cells stay untouched.
            EXPECT_EQ(DigitAt(target, left + 10, 5), -1);
            EXPECT_EQ(DigitAt(target, left, 4), -1);
            EXPECT_EQ(DigitAt(target, left, 15), -1);
        }
        // No further digit may follow the last one. Ten digits end before 5 + 10 * 11 = 115, still
        // inside the 130-wide target.
        if (5 + count * 11 < 130) {
            EXPECT_EQ(DigitAt(target, 5 + count * 11, 5), -1);
        }
        EXPECT_EQ(DigitAt(target, 4, 5), -1);
    }
}
