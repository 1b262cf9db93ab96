/*
 * Checks how a Graphics context draws, measures and wraps text with inline colour codes. The
 * context splits a string into segments at colour escapes and line breaks and hands each one to
 * the font. TestFont records the segments with their position and colour, and the tests compare
 * that record. Expected widths come from the same font, so they don't depend on fixed glyph sizes.
 * The record grows until a test clears mCalls, and colours set by escapes stay in the context
 * until they are set again.
 */
#include "framework/graphics/Graphics.h"
#include "tests/support/RecordingImage.h"
#include "tests/support/TestFont.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using TestSupport::RecordingImage;
using TestSupport::TestFont;

class GraphicsText : public testing::Test
{
protected:
    void SetUp() override
    {
        mG.SetFont(&mFont);
        // The alpha of 200 is neither 0 nor 255, so a test can see that colour escapes change red,
        // green and blue but keep the alpha.
        mG.SetColor(Color(10, 20, 30, 200));
    }

    int Width(const std::string& text) { return mFont.StringWidth(text); }

    // The drawn segments in call order, including empty ones.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TestFont::Call& call : mFont.mCalls)
            texts.push_back(call.mText);
        return texts;
    }

    RecordingImage mScreen{200, 200};
    Graphics mG{&mScreen};
    TestFont mFont;
};

TEST_F(GraphicsText, DrawStringPassesTheStateToTheFont)
{
    mG.Translate(5, 6);
    mG.DrawString("Hi", 3, 4);
    ASSERT_EQ(mFont.mCalls.size(), 1u);
    // The context passes the untranslated position on. If it added the translation too, the text
    // would move twice.
    EXPECT_EQ(mFont.mCalls[0].mX, 3) << "the font translates";
    EXPECT_EQ(mFont.mCalls[0].mY, 4);
    EXPECT_EQ(mFont.mCalls[0].mColor, Color(10, 20, 30, 200));
    EXPECT_FALSE(mScreen.Take().empty()) << "the test font fills its glyph boxes";
    // A context starts without a font, and drawing text must then simply return.
    Graphics bare(&mScreen);
    bare.DrawString("no font", 0, 0);
}

TEST_F(GraphicsText, ColourCodes)
{
    // A coded string, the segments that must reach the font and the colour left afterwards. An
    // escape is 8 characters: a caret, six for the colour and one more. In FF8000 the pairs give
    // 255, 128 and 0; in G1zz0F the G and the z count 0, giving 1, 0 and 15. Text before an escape
    // is drawn even when empty, which is why some lists hold an empty string.
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> drawn;
        Color finalColor;
    };
    const Color start(10, 20, 30, 200);
    const Case cases[] = {
        {"plain", "AVa", {"AVa"}, start},
        {"an escape", "ab^FF8000^cd", {"ab", "cd"}, Color(255, 128, 0, 200)},
        {"two carets are one", "a^^b", {"a^b"}, start},
        {"restore colour", "x^112233^y^oldclr^z", {"x", "y", "z"}, Color(1, 2, 3, 200)},
        {"o and anything else is black", "x^o12345^y", {"x", "y"}, Color(0, 0, 0, 200)},
        {"other characters count 0", "^G1zz0F^q", {"", "q"}, Color(1, 0, 0x0F, 200)},
        {"the closing caret is not checked", "^FF0000Xq", {"", "q"}, Color(255, 0, 0, 200)},
        {"fewer than 8 left ends the text", "ab^FF00", {"ab"}, start},
        {"exactly 8 left is an escape", "ab^FF0000^", {"ab", ""}, Color(255, 0, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mFont.mCalls.clear();
        // The previous case may have left its escape colour behind.
        mG.SetColor(start);
        // The last argument is the colour that the oldclr escape brings back. Its red, green and
        // blue are used, while the alpha stays the context's 200.
        const int width =
            mG.DrawColorCodedString(c.text, 0, 20, 0, -1, true, 0, -1, Color(1, 2, 3).ToARGB());
        EXPECT_EQ(Texts(), c.drawn);
        int expected = 0;
        for (const std::string& segment : c.drawn)
            expected += Width(segment);
        EXPECT_EQ(width, expected);
        EXPECT_EQ(mG.GetColor(), c.finalColor) << "escape colours stay in the context";
    }

    // Measuring touches nothing; with the codes off a caret is a plain character.
    mFont.mCalls.clear();
    mG.SetColor(start);
    // With drawing off, the call returns just the width: the 8 characters of the escape add
    // nothing.
    EXPECT_EQ(mG.DrawColorCodedString("a^FF0000^b", 0, 0, 0, -1, false), Width("ab"));
    EXPECT_TRUE(mFont.mCalls.empty());
    EXPECT_EQ(mG.GetColor(), start);
    mG.SetColorCodes(false);
    EXPECT_EQ(mG.DrawColorCodedString("a^FF0000^b", 0, 0, 0, -1, false), Width("a^FF0000^b"));
}

TEST_F(GraphicsText, JustificationOffsetAndLength)
{
    const int w = Width("abc");
    // The rectangle has 7 spare pixels. Justification 0 centres with 7 / 2 = 3, giving 13, 1 moves
    // right by all 7, giving 17, and 2 starts at the left edge like -1.
    mG.DrawColorCodedString("abc", 10, 5, w + 7, 0);
    mG.DrawColorCodedString("abc", 10, 5, w + 7, 1);
    mG.DrawColorCodedString("abc", 10, 5, w + 7, 2);
    mG.DrawColorCodedString("xxabcyy", 10, 5, w, -1, true, 2, 3);
    // A length past the end of the text is cut to what is left after the offset.
    mG.DrawColorCodedString("xxabc", 10, 5, w, -1, true, 2, 30);
    ASSERT_EQ(mFont.mCalls.size(), 5u);
    EXPECT_EQ(mFont.mCalls[0].mX, 13) << "the odd pixel goes right";
    EXPECT_EQ(mFont.mCalls[1].mX, 17);
    EXPECT_EQ(mFont.mCalls[2].mX, 10);
    EXPECT_EQ(mFont.mCalls[3].mText, "abc");
    EXPECT_EQ(mFont.mCalls[4].mText, "abc");
}

TEST_F(GraphicsText, WordWrap)
{
    // Ascent 8, padding 1, descent 2, line spacing 12: with n lines the height is
    // 7 + 12 (n - 1) + 2.
    const int aWidth = Width("a");
    // The segments expected for a text and width, with the returned height. One line gives 7 + 2 =
    // 9, two give 21 and three give 33; no lines at all give -3. The list holds segments, not
    // lines: the escape case has two on a single line, and the trailing newline adds a line that
    // draws nothing.
    struct Case
    {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
        int height;
    };
    const Case cases[] = {
        {"one line", "ab cd", 100, {"ab cd"}, 9},
        {"spaces after a break are skipped", "ab   cd", Width("ab") + 1, {"ab", "cd"}, 21},
        {"breaks at the last space", "ab  cd ef", Width("ab cd") + 1, {"ab ", "cd ef"}, 21},
        {"a word wider than the rectangle breaks inside", "aaaaaa", 3 * aWidth, {"aaa", "aaa"}, 21},
        {"a single too-wide character is placed", "abc", 1, {"a", "b", "c"}, 33},
        {"newlines force breaks and keep spaces", "ab\n cd", 100, {"ab", " cd"}, 21},
        {"a newline at the very end adds a line", "ab\n", 100, {"ab"}, 21},
        {"empty text", "", 100, {}, 7 - 12 + 2},
        {"escapes are not measured", "ab^FF0000^cd", Width("abcd"), {"ab", "cd"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mFont.mCalls.clear();
        // A line spacing of -1 takes the font's own 12. The rectangle's height of 0 does not limit
        // the text.
        const int height = mG.DrawWordWrappedInRect(Rect(0, 0, c.width, 0), c.text, -1, -1);
        std::vector<std::string> lines;
        // Empty segments depend on where escapes and breaks fall, so they are left out of the
        // comparison.
        for (const std::string& text : Texts())
            if (!text.empty())
                lines.push_back(text);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(height, c.height);
        // Measuring must find the same breaks as drawing, or a layout made from it would not fit
        // the text.
        EXPECT_EQ(mG.MeasureWordWrappedHeight(c.width, c.text, -1), c.height);
    }
    // The colour is put back after the escapes.
    EXPECT_EQ(mG.GetColor(), Color(10, 20, 30, 200));
}

TEST_F(GraphicsText, WordWrapPlacesLinesAndClipTestsOnlyLinesEndingAtABreak)
{
    mFont.mCalls.clear();
    // The first baseline is 50 + 7 = 57 and the next ones follow 20 apart. The width leaves one
    // spare pixel, which right justification puts on the left: 4 + 1 = 5.
    const int height = mG.DrawWordWrappedInRect(Rect(4, 50, Width("ab") + 1, 0), "ab cd ef", 20, 1);
    EXPECT_EQ(height, 7 + 2 * 20 + 2);
    ASSERT_EQ(mFont.mCalls.size(), 3u);
    EXPECT_EQ(mFont.mCalls[0].mY, 57);
    EXPECT_EQ(mFont.mCalls[1].mY, 77);
    EXPECT_EQ(mFont.mCalls[2].mY, 97);
    EXPECT_EQ(mFont.mCalls[0].mX, 5) << "right-justified";

    // Lines ending at a break whose baseline lies outside [clip top, clip bottom + spacing)
    // are skipped; the last line is drawn anyway.
    mFont.mCalls.clear();
    // The clip covers rows 70..74, so baselines from 70 up to but not including 75 + 20 = 95 pass.
    // The one at 57 is skipped, 77 is drawn, and 97 is outside but belongs to the last line.
    mG.IntersectClip(0, 70, 200, 5);
    mG.DrawWordWrappedInRect(Rect(4, 50, Width("ab") + 1, 0), "ab cd ef", 20, -1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"cd", "ef"}));

    // DrawStringWordWrapped puts the first baseline at y.
    mFont.mCalls.clear();
    mG.SetClipRect(0, 0, 200, 200);
    EXPECT_EQ(mG.DrawStringWordWrapped("ab", 3, 30, 100), 9);
    ASSERT_EQ(mFont.mCalls.size(), 1u);
    EXPECT_EQ(mFont.mCalls[0].mY, 30);
}

} // namespace
