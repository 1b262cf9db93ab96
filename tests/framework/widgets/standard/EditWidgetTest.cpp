/*
 * Drives one edit widget under a widget manager and compares its text, cursor, selection, undo,
 * clipboard, caret and pixels with fixed expectations. Most editing behaviour is checked by a
 * table of key scripts: the player turns each step into key, character or mouse calls on the
 * widget, while shift and ctrl are set on the manager. The recording listener sits at the other
 * end, refusing some input and logging Enter. The remaining tests call the widget directly to
 * check blinking, the tablet caret, pixel limits and drawing.
 */
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/KeyCodes.h"
#include "tests/framework/widgets/standard/StandardWidgets.h"
#include "tests/support/FakeCaret.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>

using Kite::EditWidget;
using StandardWidgetTests::Log;

namespace {

// Records Enter and refuses the character '!' and any text containing 'x'.
class RecordingEditListener : public Kite::EditListener
{
public:
    void OnEditTextEntered(int id, const std::string& text) override
    {
        mLog.push_back("entered " + std::to_string(id) + " " + text);
    }
    // Asked about key presses, not characters. The code is stored before the press is accepted, so
    // mKeys shows which presses the widget asks about.
    bool FilterKey(int id, int keyCode) override
    {
        (void)id;
        mKeys.push_back(keyCode);
        return true;
    }
    // Judges one character at a time, so a paste loses its '!' and keeps the characters around it.
    bool FilterChar(int id, char c) override
    {
        (void)id;
        return c != '!';
    }
    // Judges the text as a whole: one 'x' makes the widget give up the entire change. In the row
    // "refused text keeps the selection", typing x over the selected "ab" leaves both the text and
    // the selection as they were.
    bool FilterText(int id, const std::string& text) override
    {
        (void)id;
        return text.find('x') == std::string::npos;
    }
    Log mLog;
    std::vector<int> mKeys;
};

class EditFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    EditFixture()
    {
        mEdit.SetFont(&mFont);
        mEdit.Resize(10, 10, 200, 20);
        // The manager has to know the widget because focus and the shift and ctrl states reach it
        // from there.
        mManager.AddWidget(&mEdit);
    }
    // The widget is a member here while the manager is inherited, so the widget is destroyed
    // first. Without this call the manager would be left holding a pointer to a dead widget.
    ~EditFixture() override { mManager.RemoveWidget(&mEdit); }

    // The application's clipboard, a fake of the system's.
    void SetClipboard(const std::string& text) { mApp.mClipboard.mText = text; }
    std::string GetClipboard() const { return mApp.mClipboard.mText; }

    // Runs a script of space-separated steps: "abc" types characters ('~' types a space),
    // <Left> <Right> <Home> <End> <Back> <Del> <Enter> press keys, +shift -shift +ctrl -ctrl
    // hold and release, ^C ^V ^X ^Z send the control characters, click@X presses and releases
    // the mouse at x.
    void Run(const std::string& script)
    {
        static const std::map<std::string, int> keys = {
            {"<Left>", 0x25}, {"<Right>", 0x27}, {"<Home>", 0x24}, {"<End>", 0x23},
            {"<Back>", 0x08}, {"<Del>", 0x2E},   {"<Enter>", 0x0D}};
        static const std::map<std::string, char> controls = {
            {"^C", 3}, {"^V", 0x16}, {"^X", 0x18}, {"^Z", 0x1A}};
        std::istringstream steps(script);
        std::string step;
        // Steps are split at white space, so a script can't contain a space to type; '~' stands in
        // for it.
        while (steps >> step) {
            if (step == "+shift" || step == "-shift") {
                // The sign decides between hold and release. The state stays in the manager until
                // changed, so it applies to all steps that follow.
                mManager.SetKeyDown(Kite::VK_SHIFT, step[0] == '+');
            } else if (step == "+ctrl" || step == "-ctrl") {
                mManager.SetKeyDown(Kite::VK_CONTROL, step[0] == '+');
            } else if (keys.count(step) != 0) {
                mEdit.KeyDown(keys.at(step));
                if (keys.at(step) == 0x08 || keys.at(step) == 0x0D)
                    mEdit.KeyChar(static_cast<char>(keys.at(step))); // the window sends both
            } else if (controls.count(step) != 0) {
                mEdit.KeyChar(controls.at(step));
            } else if (step.rfind("click@", 0) == 0) {
                // The number starts after the six characters of "click@", so "click@500" clicks at
                // x 500. That is past the right end of the 200-pixel widget and puts the cursor
                // after the last character.
                const int x = std::stoi(step.substr(6));
                mEdit.MouseButtonDown(x, 5, 0, 1);
                mEdit.MouseButtonUp(x, 5, 0, 1);
            } else {
                // A step that matches nothing above is typed letter by letter, so a misspelt key
                // name ends up as text in the widget instead of failing here.
                for (char c : step)
                    mEdit.KeyChar(c == '~' ? ' ' : c);
            }
        }
    }

    // Declared before the widget, which is given its address: the listener is then built first and
    // destroyed last.
    RecordingEditListener mListener;
    EditWidget mEdit{4, &mListener};
};

} // namespace

// Each row plays one script on the same widget, then checks text, cursor, anchor, listener log and
// clipboard together, so a row also fails on a side effect it wasn't written for.
TEST_F(EditFixture, KeyScripts)
{
    struct Case
    {
        std::string mName;
        std::string mStartText; // given through SetText (whole text selected)
        // Negative means no limit. Otherwise the text is cut at its end, not at the cursor: with
        // 3, typing d in front of "abc" gives "dab".
        int mMaxChars;
        // 0 shows the text itself. Any mask affects what is copied too, but not the stored text:
        // "abc" masked with '*' puts "***" on the clipboard.
        char mPasswordChar;
        std::string mScript;
        std::string mText;
        int mCursor;
        // The end of the selection that stays put while the cursor moves, or -1 without a
        // selection. Shift+Left from the end gives an anchor greater than the cursor, as in "cake"
        // with cursor 0 and anchor 4.
        int mAnchor;
        std::string mClipboard; // "-" when nothing was put there
        Log mLog;
    };
    // Word steps, traced: in "foo bar_1 baz" the cursor starts at 13, ctrl+Left goes to 10 and
    // then 4, and ctrl+Right returns to 10, so the underscore and the digit belong to the word.
    // Undo works on runs: typing, including a Backspace within it, is taken back by one ^Z, and a
    // second ^Z brings the text back. A leading space is removed from the text, yet the cursor
    // keeps the step it made, hence cursor 1 in "abc".
    const std::vector<Case> cases = {
        {"typing then undo empties", "", -1, 0, "abc ^Z", "", 0, -1, "-", {}},
        {"a second undo brings it back", "", -1, 0, "abc ^Z ^Z", "abc", 3, -1, "-", {}},
        {"a deletion continues the typing run", "", -1, 0, "abc <Back> ^Z", "", 0, -1, "-", {}},
        {"a leading space goes at once", "", -1, 0, "abc <Home> ~", "abc", 1, -1, "-", {}},
        {"set text selects everything", "old", -1, 0, "z", "z", 1, -1, "-", {}},
        {"shift+right selects one",
         "",
         -1,
         0,
         "abc <Home> +shift <Right> -shift",
         "abc",
         1,
         0,
         "-",
         {}},
        {"right collapses to the right end",
         "",
         -1,
         0,
         "abc <Home> +shift <Right> -shift <Right>",
         "abc",
         1,
         -1,
         "-",
         {}},
        {"left collapses to the left end",
         "",
         -1,
         0,
         "abc +shift <Left> <Left> -shift <Left>",
         "abc",
         1,
         -1,
         "-",
         {}},
        {"max characters at the end", "", 3, 0, "abcd", "abc", 3, -1, "-", {}},
        {"max characters at the start", "", 3, 0, "abc <Home> d", "dab", 1, -1, "-", {}},
        // A limit below -1, as a damaged layout may give, is no limit, like -1.
        {"max characters of -2", "", -2, 0, "abcd", "abcd", 4, -1, "-", {}},
        {"max characters of the lowest int", "", INT_MIN, 0, "ab <Home> c", "cab", 1, -1, "-", {}},
        {"password copies the stars",
         "",
         -1,
         '*',
         "abc +shift <Home> -shift ^C",
         "abc",
         0,
         3,
         "***",
         {}},
        {"copy keeps the selection",
         "",
         -1,
         0,
         "cake +shift <Home> -shift ^C",
         "cake",
         0,
         4,
         "cake",
         {}},
        {"cut and undo", "", -1, 0, "abcd +shift <Left> <Left> -shift ^X", "ab", 2, -1, "cd", {}},
        {"undo of a cut restores the selection",
         "",
         -1,
         0,
         "abcd +shift <Left> <Left> -shift ^X ^Z",
         "abcd",
         2,
         4,
         "cd",
         {}},
        {"paste over the selection",
         "",
         -1,
         0,
         "abcd +shift <Left> <Left> -shift ^C <Home> +shift <Right> -shift ^V",
         "cdbcd",
         2,
         -1,
         "cd",
         {}},
        {"paste is one undo step",
         "",
         -1,
         0,
         "ab +shift <Home> -shift ^C <End> ^V ^Z",
         "ab",
         2,
         -1,
         "ab",
         {}},
        {"delete run is one undo step",
         "",
         -1,
         0,
         "abc <Home> <Del> <Del> ^Z",
         "abc",
         0,
         -1,
         "-",
         {}},
        {"backspace at the start", "", -1, 0, "abc <Home> <Back>", "abc", 0, -1, "-", {}},
        {"word left and right",
         "",
         -1,
         0,
         "foo~bar_1~baz +ctrl <Left> <Left> <Right> -ctrl",
         "foo bar_1 baz",
         10,
         -1,
         "-",
         {}},
        {"shift+ctrl+left selects a word",
         "",
         -1,
         0,
         "foo~bar +shift +ctrl <Left> -ctrl -shift",
         "foo bar",
         4,
         7,
         "-",
         {}},
        {"enter reports the text",
         "",
         -1,
         0,
         "cake <Enter>",
         "cake",
         4,
         -1,
         "-",
         {"entered 4 cake"}},
        {"refused character", "", -1, 0, "ab!c", "abc", 3, -1, "-", {}},
        {"refused text undoes the input", "", -1, 0, "abx ^Z", "", 0, -1, "-", {}},
        {"refused text keeps the selection",
         "",
         -1,
         0,
         "ab +shift <Home> -shift x",
         "ab",
         0,
         2,
         "-",
         {}},
        // The anchor of a selection made before the leading spaces went is clamped with them.
        {"anchor clamped to the text",
         "~~~abc",
         -1,
         0,
         "click@500 +shift <Home> -shift",
         "abc",
         0,
         3,
         "-",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The fields are written directly because the widget still carries the previous row's
        // text, selection and undo state. Shift and ctrl are not reset, so a script must release
        // what it holds or the next row starts with it held.
        mEdit.mString.clear();
        mEdit.mCursorPos = 0;
        mEdit.mHilitePos = -1;
        mEdit.mUndoString.clear();
        mEdit.mUndoCursor = 0;
        mEdit.mUndoHilitePos = 0;
        mEdit.mLastModifyIdx = 0;
        mEdit.mMaxChars = c.mMaxChars;
        mEdit.mPasswordChar = c.mPasswordChar;
        mListener.mLog.clear();
        // A marker that no row copies, so "-" afterwards proves that the script left the clipboard
        // alone.
        SetClipboard("-");
        // Rows without a start text skip SetText and begin with no selection; the others begin
        // with all of it selected, which is why typing z over "old" leaves just "z".
        if (!c.mStartText.empty()) {
            std::string start = c.mStartText;
            std::replace(start.begin(), start.end(), '~', ' ');
            mEdit.SetText(start, false);
        }
        Run(c.mScript);
        EXPECT_EQ(mEdit.mString, c.mText);
        EXPECT_EQ(mEdit.mCursorPos, c.mCursor);
        EXPECT_EQ(mEdit.mHilitePos, c.mAnchor);
        EXPECT_EQ(mListener.mLog, c.mLog);
        EXPECT_EQ(GetClipboard(), c.mClipboard);
    }
}

TEST_F(EditFixture, PasteStopsAtTheFirstLineBreak)
{
    // Just "ab" goes in, in front of "pq", and the cursor ends behind it at 2.
    SetClipboard("ab\rcd");
    Run("pq <Home> ^V");
    EXPECT_EQ(mEdit.mString, "abpq");
    EXPECT_EQ(mEdit.mCursorPos, 2);
    // Refused characters are dropped one by one.
    SetClipboard("c!d\ne");
    // The cursor is still at 2, so "cd" lands between "ab" and "pq" and moves it to 4. The '!' is
    // skipped without ending the paste, but the line break ends it before the e.
    Run("^V");
    EXPECT_EQ(mEdit.mString, "abcdpq");
    EXPECT_EQ(mEdit.mCursorPos, 4);
}

TEST_F(EditFixture, LetterKeysArriveAsCharactersOnly)
{
    // 0x41, 0x50 and 0x59 never reach FilterKey, while 0x5A, 0x25 and 0x09 do, in the order
    // pressed.
    for (int code : {0x41, 0x50, 0x59, 0x5A, 0x25, 0x09})
        mEdit.KeyDown(code);
    EXPECT_EQ(mListener.mKeys, (std::vector<int>{0x5A, 0x25, 0x09}));
}

TEST_F(EditFixture, DoubleClickSelectsAWord)
{
    mEdit.SetText("foo bar", true);
    // Characters of the test font: f 5, o 6, space 3, b 5, a 4, r 5 pixels; x 28 lies past the
    // threshold after 'b' (27), before the one after 'a' (32).
    mEdit.MouseButtonDown(28, 5, 0, 1);
    // The last argument is the click count: 1 places the cursor, 2 selects the word around it.
    // "bar" runs from index 4 to 7, so the anchor goes to its start and the cursor to its end.
    mEdit.MouseButtonUp(28, 5, 0, 1);
    EXPECT_EQ(mEdit.mCursorPos, 5);
    mEdit.MouseButtonDown(28, 5, 0, 2);
    mEdit.MouseButtonUp(28, 5, 0, 2);
    EXPECT_EQ(mEdit.mHilitePos, 4);
    EXPECT_EQ(mEdit.mCursorPos, 7);
    // After the end of the text nothing is selected.
    mEdit.MouseButtonDown(150, 5, 0, 2);
    mEdit.MouseButtonUp(150, 5, 0, 2);
    EXPECT_EQ(mEdit.mCursorPos, 7);
    EXPECT_EQ(mEdit.mHilitePos, -1);
    // A drag selects from where the press was.
    mEdit.MouseButtonDown(0, 5, 0, 1);
    mEdit.MouseDrag(28, 5);
    mEdit.MouseButtonUp(28, 5, 0, 1);
    EXPECT_EQ(mEdit.mHilitePos, 0);
    EXPECT_EQ(mEdit.mCursorPos, 5);
    EXPECT_EQ(mEdit.GetCharIndexAt(4, 0), 0);
}

TEST_F(EditFixture, CursorBlinksEvery41UpdatesOnlyWithTheFocus)
{
    // Far more than one blink phase passes without the focus, and the cursor stays hidden.
    for (int i = 0; i < 100; ++i)
        mEdit.Update();
    EXPECT_FALSE(mEdit.mShowingCursor);
    mManager.SetFocus(&mEdit);
    EXPECT_TRUE(mEdit.mShowingCursor);
    std::vector<int> toggles;
    bool showing = true;
    // Gaining the focus shows the cursor and starts a full phase. Had the 100 earlier updates
    // counted, the first toggle would come at update 23, not 41. 130 updates cover three toggles;
    // the fourth would come at 164.
    for (int update = 1; update <= 130; ++update) {
        mEdit.Update();
        if (mEdit.mShowingCursor != showing)
            toggles.push_back(update);
        showing = mEdit.mShowingCursor;
    }
    EXPECT_EQ(toggles, (std::vector<int>{41, 82, 123}));
    mManager.SetFocus(nullptr);
    EXPECT_FALSE(mEdit.mShowingCursor);
}

TEST_F(EditFixture, CaretOnATabletFollowsTheWidget)
{
    TestSupport::FakeCaret caret;
    mManager.SetFocus(&mEdit);
    EXPECT_TRUE(caret.mCalls.empty()) << "not a tablet";
    // The focus is given up and taken again around the switch to a tablet, since the caret is
    // created on gaining the focus and destroyed on losing it.
    mManager.SetFocus(nullptr);
    mApp.mIsTabletPC = true;
    mApp.mMainWindow = 7;
    mApp.mWidth = 800;
    mApp.mHeight = 600;
    // Position 2,900 lies outside the 800 x 600 window at the bottom. The caret is reported at
    // 10,590, so it stays within the window.
    mEdit.Resize(2, 900, 200, 20);
    mManager.SetFocus(&mEdit);
    // Causes the second "pos" in the log: the position is sent again on an update, even when
    // unchanged.
    mEdit.Update();
    mManager.SetFocus(nullptr);
    EXPECT_EQ(caret.mCalls,
              (Log{"create 7 0x0", "pos 10,590", "show 7", "pos 10,590", "hide 7", "destroy"}));
}

TEST_F(EditFixture, LimitsByPixelsAndScrolling)
{
    mEdit.mMaxPixels = 20; // 'a' is 4 pixels in the test font
    // Eight letters are typed but only five fit, 5 x 4 = 20 pixels; reaching the limit exactly is
    // allowed.
    Run("aaaaaaaa");
    EXPECT_EQ(mEdit.mString, "aaaaa");
    // A width-check font measures in place of the own font.
    TestSupport::TestFont wide;
    mEdit.mMaxPixels = -1;
    mEdit.SetFont(&mFont, &wide);
    mEdit.mMaxPixels = 12;
    // The limit applies to the whole text at the next edit, not just to the new letter: five
    // letters and one more are cut to three, 3 x 4 = 12 pixels.
    Run("a");
    EXPECT_EQ(mEdit.mString, "aaa");

    mEdit.mMaxPixels = -1;
    mEdit.Resize(10, 10, 28, 20); // 20 pixels of text
    // Twelve letters take 48 pixels, so with the cursor at the end the view has to scroll.
    mEdit.SetText("aaaaaaaaaaaa", false);
    EXPECT_GT(mEdit.mLeftPos, 0);
    Run("<Home>");
    EXPECT_EQ(mEdit.mLeftPos, 0);
    Run("<End>");
    // mLeftPos is the index of the first character shown. From 10 on, the last two letters take 8
    // of the 20 pixels, so the view scrolls further than the least that would show the cursor.
    EXPECT_EQ(mEdit.mLeftPos, 10);
}

TEST_F(EditFixture, DrawingTheCursorAndTheSelection)
{
    // "ab" in the test font: 'a' a box at x 4 to 7, 'b' at 8 to 12, rows 5 to 14.
    mEdit.SetText("ab", true);
    mManager.SetFocus(&mEdit);
    // SetText leaves a selection, which would be drawn as a wide bar; it is cleared to get the
    // plain cursor bar.
    mEdit.mHilitePos = -1;
    mEdit.mCursorPos = 1; // the bar at x 8 and 9, over the 'b'
    Render(mEdit);
    EXPECT_EQ(Pixel(0, 0), 0xFF000000) << "outline";
    EXPECT_EQ(Pixel(4, 10), 0xFF000000) << "text";
    EXPECT_EQ(Pixel(8, 10), 0xFFFFFFFF) << "text inside the bar";
    EXPECT_EQ(Pixel(10, 10), 0xFF000000) << "text after the bar";
    mEdit.mCursorPos = 2; // the bar at x 13 and 14, after the text
    Render(mEdit);
    EXPECT_EQ(Pixel(13, 5), 0xFF000000) << "bar";
    EXPECT_EQ(Pixel(14, 14), 0xFF000000) << "bar";
    EXPECT_EQ(Pixel(13, 4), 0xFFFFFFFF) << "the bar is one font height tall";
    EXPECT_EQ(Pixel(15, 10), 0xFFFFFFFF);
    mEdit.mShowingCursor = false;
    Render(mEdit);
    EXPECT_EQ(Pixel(13, 10), 0xFFFFFFFF) << "no bar in the off phase";
    // The selection bar runs from x 4 to the cursor's end at 13. In the off phase that end lies 2
    // pixels further right, so 13 and 14 are black and 15 is white again.
    mEdit.mHilitePos = 0;
    Render(mEdit);
    EXPECT_EQ(Pixel(5, 10), 0xFFFFFFFF) << "selected text inside the selection bar";
    EXPECT_EQ(Pixel(13, 10), 0xFF000000) << "the cursor's end moves 2 right in the off phase";
    EXPECT_EQ(Pixel(15, 10), 0xFFFFFFFF);
    mManager.SetFocus(nullptr);
    Render(mEdit);
    EXPECT_EQ(Pixel(5, 10), 0xFF000000) << "no bar without the focus";
    EXPECT_EQ(Pixel(13, 10), 0xFFFFFFFF);
}
