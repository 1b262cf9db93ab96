/*
 * Drives the text field through clicks, keys, pastes and drawing, in its one-line and multiline
 * forms. Tests mostly write the field's state directly, send one key through the fixture and
 * compare text, cursor, selection anchor, scroll position and wrapped lines. A font with known
 * widths makes the expected positions countable by hand. One test holds the field's own line walk
 * against the graphics code that draws the text, since a caret is only right when both break lines
 * at the same places. The last tests compare whole pictures with stored ones.
 */
#include "game/toolkit/DU3Edit.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/widgets/EditListener.h"
#include "platform/events/WindowMessages.h"
#include "tests/game/toolkit/du3_widgets/Du3Widgets.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::VK_CONTROL;
using Platform::VK_DOWN;
using Platform::VK_LEFT;
using Platform::VK_RETURN;
using Platform::VK_SHIFT;
using Platform::VK_UP;

namespace {

// Refuses the character '!'.
class PickyListener : public Kite::EditListener
{
public:
    // Lets a test see that pasted text passes through the same filter as typed characters.
    bool FilterChar(int id, char c) override
    {
        (void)id;
        return c != '!';
    }
};

// The field's wrapped lines, open to the tests.
class OpenEdit : public Kite::DU3Edit
{
public:
    using DU3Edit::DU3Edit;
    using DU3Edit::WrappedLines;

    // The lines' texts joined by '|'.
    std::string Lines()
    {
        std::string joined;
        // A flag rather than a test for an empty string: when the first line is itself empty its
        // '|' must still be written, so "\ndd" reads as "|dd".
        bool first = true;
        for (const Kite::WrappedLine& line : WrappedLines()) {
            if (!first)
                joined += '|';
            first = false;
            joined += mString.substr(line.mStart, line.mLength);
        }
        return joined;
    }
};

// In the test font the characters 'd', 'x' and ' ' are 3 pixels wide: a field 23 wide holds
// 5 of them per line (the width less 8); lines are 12 apart, 10 high.
constexpr int kFiveWide = 23;

// A key code (0 for a character) with the modifiers held while it arrives.
struct Key
{
    int mCode;
    char mChar;
    bool mShift;
    bool mCtrl;
};

class DU3EditFixture : public Du3WidgetTests::Du3WidgetFixture
{
protected:
    DU3EditFixture()
    {
        mEdit.SetFont(&mFont);
        Manager().AddWidget(&mEdit);
    }
    // The field is a member of this class and dies before the base fixture, so it has to leave the
    // manager here or the manager would keep a pointer to a dead widget.
    ~DU3EditFixture() override { Manager().RemoveWidget(&mEdit); }

    // Writes the members directly, so the text is neither limited nor scrolled on the way in. An
    // anchor of -1 means no selection. The limits mMaxChars and mMaxPixels are left as they are
    // and carry over to the next call within a test.
    void SetUpField(const std::string& text, int width, int height, int cursor, int anchor)
    {
        mEdit.mMultiline = true;
        mEdit.mLeftAligned = true;
        mEdit.Resize(0, 0, width, height);
        mEdit.mString = text;
        mEdit.mLeftPos = 0;
        mEdit.mCursorPos = cursor;
        mEdit.mHilitePos = anchor;
    }

    void Press(const Key& key)
    {
        // KeyDown and KeyChar carry no modifiers, so the held keys are set on the manager first.
        // They are released afterwards to keep them out of the next press.
        Manager().SetKeyDown(VK_SHIFT, key.mShift);
        Manager().SetKeyDown(VK_CONTROL, key.mCtrl);
        if (key.mCode != 0)
            mEdit.KeyDown(key.mCode);
        else
            mEdit.KeyChar(key.mChar);
        Manager().SetKeyDown(VK_SHIFT, false);
        Manager().SetKeyDown(VK_CONTROL, false);
    }

    // Declared before the field, which is given its address, so it is built first and destroyed
    // last.
    PickyListener mListener;
    OpenEdit mEdit{5, &mListener};
};

const Key kUp{VK_UP, 0, false, false};
const Key kDown{VK_DOWN, 0, false, false};
const Key kShiftUp{VK_UP, 0, true, false};
const Key kShiftDown{VK_DOWN, 0, true, false};
const Key kCtrlUp{VK_UP, 0, false, true};
const Key kCtrlDown{VK_DOWN, 0, false, true};
const Key kCtrlShiftDown{VK_DOWN, 0, true, true};
const Key kEnter{VK_RETURN, 0, false, false};
// Ctrl+V arrives as a character, not as a key code: 0x16 is 'V' (0x56) with only its low five bits
// kept.
const Key kPaste{0, 0x16, false, true};
const Key kLeft{VK_LEFT, 0, false, false};
const Key kTypeX{0, 'x', false, false};

TEST_F(DU3EditFixture, ACentredFieldHitsTheCharacterUnderTheClick)
{
    mEdit.Resize(0, 0, 100, 20);
    mEdit.mString = "ddddddd"; // 21 pixels: centred at 39, drawn from x 43
    // The middle character covers x 52 to 54: its left half puts the cursor before it, its
    // right half after it.
    EXPECT_EQ(mEdit.GetCharIndexAt(53, 10), 3);
    EXPECT_EQ(mEdit.GetCharIndexAt(55, 10), 4);
    // Clicks left or right of the text give its first or last cursor position.
    EXPECT_EQ(mEdit.GetCharIndexAt(10, 10), 0);
    EXPECT_EQ(mEdit.GetCharIndexAt(90, 10), 7);
    mEdit.mLeftAligned = true;
    EXPECT_EQ(mEdit.GetCharIndexAt(53, 10), 7) << "left-aligned text ends at x 25";
    // Left-aligned text starts at x 4, so x 10 is 6 pixels in, which is two characters of 3.
    EXPECT_EQ(mEdit.GetCharIndexAt(10, 10), 2);
}

TEST_F(DU3EditFixture, TheWrapRules)
{
    struct Case
    {
        const char* mName;
        std::string mText;
        int mWidth;
        const char* mLines;
    };
    // Width 23 leaves 15 pixels for text. In "ddd ddd" the sixth character overflows, so the line
    // ends at the last space, which belongs to neither line. In "ddd   ddd" the five characters
    // "ddd  " fill the line and the sixth, a space, is skipped. "d^^dd" takes 3 + 5 + 3 + 3 = 14
    // pixels and fits, while one more 'd' makes 17 and moves down. Width 10 leaves 2 pixels, less
    // than one character, yet each line must take one or the wrapping would never advance.
    const Case cases[] = {
        {"break after the last space", "ddd ddd", kFiveWide, "ddd|ddd"},
        {"a newline forces a break", "dd\nddd", kFiveWide, "dd|ddd"},
        {"a final newline adds an empty line", "dd\n", kFiveWide, "dd|"},
        {"two newlines give an empty line", "dd\n\ndd", kFiveWide, "dd||dd"},
        {"a word without space breaks before the overflow", "dddddddd", kFiveWide, "ddddd|ddd"},
        {"spaces after a break are skipped", "ddddd   ddd", kFiveWide, "ddddd|ddd"},
        {"spaces before the break stay on the line", "ddd   ddd", kFiveWide, "ddd  |ddd"},
        {"a colour code has no width", "^ff0000^dddddd", kFiveWide, "^ff0000^ddddd|d"},
        {"two carets measure as one", "d^^dd", kFiveWide, "d^^dd"},
        {"two carets are 5 wide", "d^^ddd", kFiveWide, "d^^dd|d"},
        {"kerned widths", "AVAV", 24, "AVAV"},
        {"a character wider than the line still takes one", "dd", 10, "d|d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetUpField(c.mText, c.mWidth, 100, 0, -1);
        EXPECT_EQ(mEdit.Lines(), c.mLines);
    }
}

TEST_F(DU3EditFixture, MultilineKeys)
{
    struct Case
    {
        const char* mName;
        std::string mText;
        // Cursor and anchor are indices into the text; the selection is what lies between them, in
        // either order.
        int mCursor;
        int mAnchor;
        Key mKey;
        std::string mClipboard;
        std::string mTextAfter;
        int mCursorAfter;
        int mAnchorAfter;
        const char* mLines;
    };
    const std::string three = "dddd dddd dddd"; // lines start at 0, 5 and 10
    // Vertical moves keep the x: index 7 of the three lines is 7 - 5 = 2 characters into the
    // second line, so Up gives 0 + 2 = 2. With a selection, plain Up and Down only collapse it to
    // its start or end, while Shift moves the cursor and keeps the anchor, so 12 with anchor 2
    // becomes 7 with anchor 2. Pasting five characters at 1 puts the cursor at 6. An empty
    // clipboard must leave even the selection standing.
    const Case cases[] = {
        {"Up on the first line does nothing", three, 2, -1, kUp, "", three, 2, -1,
         "dddd|dddd|dddd"},
        {"Up keeps the x", three, 7, -1, kUp, "", three, 2, -1, "dddd|dddd|dddd"},
        {"Up from a line's end", three, 9, -1, kUp, "", three, 4, -1, "dddd|dddd|dddd"},
        {"Down keeps the x", three, 2, -1, kDown, "", three, 7, -1, "dddd|dddd|dddd"},
        {"Down on the last line stays", three, 12, -1, kDown, "", three, 12, -1, "dddd|dddd|dddd"},
        {"Down across a newline", "dd\ndd", 1, -1, kDown, "", "dd\ndd", 4, -1, "dd|dd"},
        {"Down onto the line after a final newline", "dd\n", 1, -1, kDown, "", "dd\n", 3, -1,
         "dd|"},
        {"Up from the line after a final newline", "dd\n", 3, -1, kUp, "", "dd\n", 0, -1, "dd|"},
        {"Up inside a broken word", "dddddddd", 7, -1, kUp, "", "dddddddd", 2, -1, "ddddd|ddd"},
        {"Shift+Down anchors at the cursor", three, 2, -1, kShiftDown, "", three, 7, 2,
         "dddd|dddd|dddd"},
        {"Shift+Up extends the selection", three, 12, 2, kShiftUp, "", three, 7, 2,
         "dddd|dddd|dddd"},
        {"Up with a selection goes to its start", three, 12, 7, kUp, "", three, 7, -1,
         "dddd|dddd|dddd"},
        {"Down with a selection goes to its end", three, 2, 7, kDown, "", three, 7, -1,
         "dddd|dddd|dddd"},
        {"Ctrl+Up goes to the paragraph's start", "dd\ndddd", 5, -1, kCtrlUp, "", "dd\ndddd", 3, -1,
         "dd|dddd"},
        {"Ctrl+Up at a paragraph's start stays", "dd\ndddd", 3, -1, kCtrlUp, "", "dd\ndddd", 3, -1,
         "dd|dddd"},
        {"Ctrl+Up in the first paragraph", "dddd", 3, -1, kCtrlUp, "", "dddd", 0, -1, "dddd"},
        {"Ctrl+Down goes to the newline", "dd\ndd\ndd", 3, -1, kCtrlDown, "", "dd\ndd\ndd", 5, -1,
         "dd|dd|dd"},
        {"Ctrl+Down in the last paragraph goes to the end", "dd\ndd", 4, -1, kCtrlDown, "",
         "dd\ndd", 5, -1, "dd|dd"},
        {"Ctrl+Shift+Down selects to the paragraph's end", "dd\ndd", 3, -1, kCtrlShiftDown, "",
         "dd\ndd", 5, 3, "dd|dd"},
        {"Enter inserts a newline", "dddd", 2, -1, kEnter, "", "dd\ndd", 3, -1, "dd|dd"},
        {"Enter replaces a selection by one newline", "dddd", 3, 1, kEnter, "", "d\nd", 2, -1,
         "d|d"},
        {"Ctrl+V keeps line breaks", "dd", 1, -1, kPaste, "xx\nxx", "dxx\nxxd", 6, -1, "dxx|xxd"},
        {"Ctrl+V keeps what the filter accepts", "dd", 1, -1, kPaste, "x!x", "dxxd", 3, -1, "dxxd"},
        {"Ctrl+V replaces the selection", "dddd", 1, 3, kPaste, "xx", "dxxd", 3, -1, "dxxd"},
        {"Ctrl+V of an empty clipboard changes nothing", "dddd", 1, 3, kPaste, "", "dddd", 1, 3,
         "dddd"},
        {"Left is the framework's", three, 7, -1, kLeft, "", three, 6, -1, "dddd|dddd|dddd"},
        {"typing is the framework's", "dd", 1, -1, kTypeX, "", "dxd", 2, -1, "dxd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetUpField(c.mText, kFiveWide, 100, c.mCursor, c.mAnchor);
        // Set for each case, also when empty, so that no text from an earlier paste is left
        // behind.
        mApp.mClipboard.mText = c.mClipboard;
        Press(c.mKey);
        EXPECT_EQ(mEdit.mString, c.mTextAfter);
        EXPECT_EQ(mEdit.mCursorPos, c.mCursorAfter);
        EXPECT_EQ(mEdit.mHilitePos, c.mAnchorAfter);
        // Three lines need 2 * 12 + 10 = 34 pixels of the 100, so nothing here may scroll.
        EXPECT_EQ(mEdit.mLeftPos, 0);
        // Asks for the lines after the key, so a wrapping left over from the text before it would
        // show up.
        EXPECT_EQ(mEdit.Lines(), c.mLines);
    }
}

TEST_F(DU3EditFixture, APasteOrEnterNeverHoldsMoreThanTypingCould)
{
    SetUpField("dd", kFiveWide, 100, 2, -1);
    // Two characters are there already, so three of the six pasted ones fit.
    mEdit.mMaxChars = 5;
    mApp.mClipboard.mText = "xxxxxx";
    Press(kPaste);
    EXPECT_EQ(mEdit.mString, "ddxxx");
    EXPECT_EQ(mEdit.mCursorPos, 5);

    // The five selected characters go first and make room, so five of the eight pasted ones fit,
    // not none.
    SetUpField("ddddd", kFiveWide, 100, 0, 5);
    mApp.mClipboard.mText = "xxxxxxxx";
    Press(kPaste);
    EXPECT_EQ(mEdit.mString, "xxxxx");
    EXPECT_EQ(mEdit.mCursorPos, 5);
    EXPECT_EQ(mEdit.mHilitePos, -1);

    // The limit of 5 still holds and the text is full. The newline goes in at the cursor and the
    // last 'd' drops off the end, which keeps the length at 5.
    SetUpField("ddddd", kFiveWide, 100, 2, -1);
    Press(kEnter);
    EXPECT_EQ(mEdit.mString, "dd\ndd");
    EXPECT_EQ(mEdit.mCursorPos, 3);

    // 12 pixels: the newline is 5 wide in the test font, so "ddx\n" is already too wide.
    SetUpField("dd", kFiveWide, 100, 2, -1);
    // Lifts the character limit set above, so that only the pixel limit acts.
    mEdit.mMaxChars = -1;
    mEdit.mMaxPixels = 12;
    mApp.mClipboard.mText = "x\nxx";
    Press(kPaste);
    EXPECT_EQ(mEdit.mString, "ddx");
    EXPECT_EQ(mEdit.mCursorPos, 3);
}

TEST_F(DU3EditFixture, ScrollingFollowsTheCursorByParagraphs)
{
    // Two lines fit in a field 24 high (a line is 10 high, 12 apart).
    SetUpField("dd\ndd\ndd\ndd", kFiveWide, 24, 0, -1);
    // The lines start at 0, 3, 6 and 9. With the cursor at the end, on the line from 9, the view
    // starts at 6 so that this line is the second of the two shown: its caret is at y 12, and at x
    // 4 + 2 * 3 = 10.
    Press({Platform::VK_END, 0, false, false});
    EXPECT_EQ(mEdit.mCursorPos, 11);
    EXPECT_EQ(mEdit.mLeftPos, 6) << "past two newlines";
    EXPECT_EQ(mEdit.GetCursorPosMultiline(), Kite::Point(10, 12));
    Press({Platform::VK_HOME, 0, false, false});
    EXPECT_EQ(mEdit.mLeftPos, 0) << "back a paragraph at a time";
}

TEST_F(DU3EditFixture, OneLongParagraphInAShortFieldScrollsAndShowsItsCaret)
{
    std::string paragraph;
    for (int i = 0; i < 20; ++i)
        paragraph += "dddd ";
    SetUpField("", kFiveWide, 24, 0, -1);
    // Set through SetText and not by writing the string, because the cursor has to go to the end
    // and the view has to follow it.
    mEdit.SetText(paragraph, false);
    EXPECT_EQ(mEdit.mCursorPos, 100);
    const Kite::Point caret = mEdit.GetCursorPosMultiline();
    EXPECT_LE(caret.mY + 10, 24) << "the caret is inside the field";
    // There is no newline to scroll past, so the view must be able to start inside the paragraph.
    // Its lines are "dddd " each, five characters long, hence the multiple of 5.
    EXPECT_EQ(mEdit.mLeftPos % 5, 0) << "the text is shown from a line's start";
    EXPECT_LE(mEdit.mLeftPos, mEdit.mCursorPos);

    Press(kTypeX);
    EXPECT_LE(mEdit.GetCursorPosMultiline().mY + 10, 24);
    Press({Platform::VK_HOME, 0, false, false});
    EXPECT_EQ(mEdit.mLeftPos, 0);

    // A field lower than one line cannot show the caret; scrolling still ends.
    SetUpField("", kFiveWide, 5, 0, -1);
    // No scroll position makes the caret fit into 5 pixels, so a search that waits for it to fit
    // needs another way to stop. The view may go as far as the cursor but not past it.
    mEdit.SetText(paragraph, false);
    EXPECT_LE(mEdit.mLeftPos, mEdit.mCursorPos);
    Press(kEnter);
    EXPECT_LE(mEdit.mLeftPos, mEdit.mCursorPos);
}

// The drawing (Graphics::DrawWordWrappedInRect) and the field's caret walk find the same lines:
// every drawn line is one of the field's, at its row, and every cursor position of that line
// lies on that row, after the drawn width of the characters before it.
TEST_F(DU3EditFixture, TheDrawingAndTheCaretWalkFindTheSameLines)
{
    const std::string texts[] = {"dddd dddd dddd",  "dd\n\nddd ddd", "ddddddddddd",  "AVAV AVAV AV",
                                 "dd   dd\nd dddd", "dd\n",          "abc def ghij", "x"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Width 27 leaves 19 pixels for text, six characters of 3. The rectangle drawn into below
        // starts at x 4 and has the same 19 pixels, without which the two sides could not agree.
        SetUpField(text, kFiveWide + 4, 100, 0, -1);
        // A font of its own, so that its recorded calls are those of this one drawing.
        TestSupport::TestFont font;
        Kite::Graphics g(Solid(kFiveWide + 4, 100, 0xFFFFFFFF));
        g.SetFont(&font);
        const int height =
            g.DrawWordWrappedInRect(Kite::Rect(4, 0, kFiveWide + 4 - 8, 100), text, -1, -1);
        const std::vector<Kite::WrappedLine> lines = mEdit.WrappedLines();
        ASSERT_FALSE(lines.empty());
        // The first line is drawn at y 7, each further one 12 lower, and the last adds the font's
        // descent.
        EXPECT_EQ(height, 7 + (static_cast<int>(lines.size()) - 1) * 12 + font.GetDescent());
        // Counts drawn lines apart from n, since an empty line makes no call to the font.
        size_t call = 0;
        for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
            const Kite::WrappedLine& line = lines[n];
            const std::string shown = text.substr(line.mStart, line.mLength);
            if (!shown.empty()) {
                ASSERT_LT(call, font.mCalls.size());
                EXPECT_EQ(font.mCalls[call].mText, shown);
                EXPECT_EQ(font.mCalls[call].mY, 7 + n * 12);
                ++call;
            }
            // Goes one past the last character, because the cursor can also stand at the line's
            // end.
            for (int i = line.mStart; i <= line.mStart + line.mLength; ++i) {
                // A word broken without a space has one index for two places: eleven 'd's break at
                // 6, which is both the end of the first line and the start of the second. The
                // caret belongs to the second, so the index is left to the next pass.
                const bool nextLineStarts =
                    n + 1 < static_cast<int>(lines.size()) && lines[n + 1].mStart == i;
                if (nextLineStarts)
                    continue;
                mEdit.mCursorPos = i;
                const std::string before = text.substr(line.mStart, i - line.mStart);
                EXPECT_EQ(mEdit.GetCursorPosMultiline(),
                          Kite::Point(4 + font.StringWidth(before), n * 12))
                    << "index " << i;
                // The way back: a click at the caret's x, halfway down the line's 10 pixels, must
                // give the same index.
                EXPECT_EQ(mEdit.GetCharIndexAtMultiline(4 + font.StringWidth(before), n * 12 + 5),
                          i);
            }
        }
        // Catches text that was drawn beyond the field's lines.
        EXPECT_EQ(call, font.mCalls.size());
    }
}

TEST_F(DU3EditFixture, BoxPictureTransparencyAndOutline)
{
    mEdit.Resize(0, 0, 40, 20);
    mEdit.mString = "dd";
    Kite::MemoryImage* shown = Render(mEdit, 0xFF00FF00);
    EXPECT_EQ(Pixel(shown, 0, 0), 0xFF000000u) << "the outline in colour 1";
    EXPECT_EQ(Pixel(shown, 1, 1), 0xFFFFFFFFu) << "the background in colour 0";

    // Neither outline nor background is drawn now, so the fill colour shows at both points.
    mEdit.mTransparent = true;
    shown = Render(mEdit, 0xFF00FF00);
    EXPECT_EQ(Pixel(shown, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(Pixel(shown, 1, 1), 0xFF00FF00u);

    mEdit.mTransparent = false;
    // As large as the field, so that the corner pixel would show an outline if one were drawn over
    // it.
    mEdit.mBoxImage = Solid(40, 20, 0xFF102030);
    shown = Render(mEdit, 0xFF00FF00);
    EXPECT_EQ(Pixel(shown, 0, 0), 0xFF102030u) << "a box picture has no outline";
    EXPECT_EQ(Pixel(shown, 1, 1), 0xFF102030u);
}

// The field's colours for the pictures: a cream box, brown text, a pink selection with white
// text inside.
void Colour(Kite::DU3Edit& edit)
{
    // Indices 0 and 1 are the background and the outline, as the box test above checks.
    edit.SetColor(0, Kite::Color(255, 248, 230));
    edit.SetColor(1, Kite::Color(120, 70, 40));
    edit.SetColor(2, Kite::Color(90, 50, 20));
    edit.SetColor(3, Kite::Color(220, 60, 120));
    edit.SetColor(4, Kite::Color(255, 255, 255));
}

TEST_F(DU3EditFixture, GoldenCentredFieldWithASelection)
{
    Kite::ImageFont font(&mApp, std::string(DULCETTA3_GENERATED_FONTS) + "/Default.txt");
    // Without a loaded font the picture comparison would say nothing useful, so the test stops
    // here.
    ASSERT_GT(font.GetHeight(), 0);
    mEdit.SetFont(&font);
    Colour(mEdit);
    mEdit.Resize(0, 0, 200, 28);
    mEdit.mString = "Sweet cakes";
    // Anchor 0 and cursor 5 select "Sweet".
    mEdit.mHilitePos = 0;
    mEdit.mCursorPos = 5;
    mEdit.mShowingCursor = true;
    mEdit.mTakeFocusOnAttach = true; // forced focused: the selection shows without the focus
    TestSupport::ExpectMatchesGolden(*Render(mEdit, 0xFF4060A0), "toolkit/edit_centred.png");
}

TEST_F(DU3EditFixture, GoldenMultilineFieldWithASelectionAcrossTwoLines)
{
    Kite::ImageFont font(&mApp, std::string(DULCETTA3_GENERATED_FONTS) + "/Default.txt");
    ASSERT_GT(font.GetHeight(), 0);
    mEdit.SetFont(&font);
    Colour(mEdit);
    // Anchor 6 and cursor 26 select "birthday to the best", which is long enough to run over a
    // line break at this width.
    SetUpField("Happy birthday to the best baker in town!", 150, 70, 26, 6);
    mEdit.mShowingCursor = true;
    // Set directly, without going through the manager, so that the selection is drawn as in a
    // focused field.
    mEdit.mHasFocus = true;
    TestSupport::ExpectMatchesGolden(*Render(mEdit, 0xFF4060A0), "toolkit/edit_multiline.png");
}

} // namespace
