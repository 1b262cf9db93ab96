/*
 * Runs a one-line text field with selection, clipboard, undo and scrolling. KeyChar and KeyDown
 * feed ProcessKey, which edits mString, applies the limits, scrolls and lets the listener's
 * FilterText refuse the outcome; the mouse handlers move the cursor and the selection. The
 * selection lies between mCursorPos and mHilitePos, the anchor, where -1 means no anchor, and
 * mLeftPos is the first character shown. Measuring and drawing use the text from GetDisplayText,
 * and mFont must exist before Span or DrawPass is called.
 */
#include "framework/widgets/EditWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/caret/Caret.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <utility>

namespace Kite {

namespace {

// Background, outline, text, selection and cursor bar, text inside the bar.
const int kEditColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

// Control characters the window makes of Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
constexpr char kCopyChar = 3;
constexpr char kPasteChar = 0x16;
constexpr char kCutChar = 0x18;
constexpr char kUndoChar = 0x1A;

// Virtual keys the field handles.
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyEnter = 0x0D;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDelete = 0x2E;
// The letter keys 'A' to 'Y' arrive again as characters; 'Z' is passed on.
constexpr int kFirstSkippedKey = 0x41;
constexpr int kLastSkippedKey = 0x59;

// Cursor kinds of the application.
constexpr int kCursorPointer = 0;
constexpr int kCursorText = 3;

// The caret stays this far inside the application's area.
constexpr int kCaretMargin = 10;

// If high is below low, low wins; Draw relies on this for a field narrower than 8 pixels.
int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mEditListener(listener)
{
    // Key handling calls the listener without testing it.
    assert(listener != nullptr);
    SetColorsRGB(kEditColors, 5);
}

EditWidget::~EditWidget()
{
    delete mFont;
    ClearWidthFonts();
}

// A field outside a manager falls back to the running host, which can be null too, so callers test
// the result.
WidgetHost* EditWidget::GetApp() const
{
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
        return mWidgetManager->mApp;
    return WidgetHost::GetRunning();
}

bool EditWidget::IsKeyDown(int keyCode) const
{
    return mWidgetManager != nullptr && mWidgetManager->IsKeyDown(keyCode);
}

void EditWidget::SetCursorKind(int kind)
{
    WidgetHost* app = GetApp();
    if (app == nullptr)
        return;
    app->SetCursorKind(kind);
}

Font* EditWidget::EnsureFont()
{
    if (mFont == nullptr)
        mFont = new SysFont(GetApp(), "Arial Unicode MS", 10, 0);
    return mFont;
}

bool EditWidget::HasSelection() const
{
    // An anchor on the cursor selects nothing: ProcessKey plants it there when Shift is held,
    // before the cursor moves.
    return mHilitePos != -1 && mHilitePos != mCursorPos;
}

// The difference of two prefix widths, negative when count lies before from. That happens for an
// anchor scrolled off to the left, and Draw clamps it to 0.
int EditWidget::Span(const std::string& text, int count, int from)
{
    return mFont->StringWidth(text.substr(0, count)) - mFont->StringWidth(text.substr(0, from));
}

const std::string& EditWidget::GetDisplayText()
{
    if (mPasswordChar == 0)
        return mString;
    // The characters are all alike, so the string is rebuilt when its length is off. Its length
    // equals that of mString, so the same indices serve both.
    if (mPasswordDisplayString.size() != mString.size())
        mPasswordDisplayString.assign(mString.size(), mPasswordChar);
    return mPasswordDisplayString;
}

void EditWidget::SetFont(Font* font, Font* widthCheckFont)
{
    delete mFont;
    mFont = font != nullptr ? font->Duplicate() : nullptr;
    // Earlier width-check fonts go as well, so AddWidthFont calls belong after SetFont.
    ClearWidthFonts();
    if (widthCheckFont != nullptr)
        AddWidthFont(widthCheckFont);
}

void EditWidget::AddWidthFont(Font* font)
{
    mWidthCheckList.push_back(font->Duplicate());
}

void EditWidget::ClearWidthFonts()
{
    for (Font* font : mWidthCheckList)
        delete font;
    mWidthCheckList.clear();
}

void EditWidget::SetText(const std::string& text, bool leftPosToZero)
{
    mString = text;
    mCursorPos = static_cast<int>(mString.size());
    // With the cursor at the end, an anchor at 0 selects the whole text, so the next typed
    // character replaces it.
    mHilitePos = 0;
    if (leftPosToZero)
        mLeftPos = 0;
    else
        ScrollToCursor(true);
    MarkDirty();
}

bool EditWidget::IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Each character has a threshold, and the last one x reaches decides the index. Unscrolled, with
// characters 10 pixels wide, the thresholds are 10 and 20: x of 9 gives 0, 10 gives 1 and 20 gives
// 2.
int EditWidget::GetCharIndexAt(int x, int y)
{
    (void)y;
    EnsureFont();
    const std::string& shown = GetDisplayText();
    const int length = static_cast<int>(shown.size());
    if (mLeftPos >= length)
        return 0;
    int index = 0;
    for (int i = mLeftPos; i < length; ++i) {
        const int before = mFont->StringWidth(shown.substr(mLeftPos, i - mLeftPos));
        const int through = mFont->StringWidth(shown.substr(mLeftPos, i - mLeftPos + 1));
        // The text starts 4 pixels in; the threshold lies one pixel past the middle.
        if (x >= (before + through) / 2 + 5)
            index = i + 1;
    }
    return index;
}

void EditWidget::ScrollToCursor(bool bigSteps)
{
    const int step = bigSteps ? 10 : 1;
    // With big steps, a start of 12 and a cursor at 5 move the start to 2, which leaves some text
    // visible before the cursor.
    while (mCursorPos < mLeftPos) {
        mLeftPos = std::max(mLeftPos - step, 0);
        MarkDirty();
    }
    if (mFont == nullptr)
        return;
    const std::string& shown = GetDisplayText();
    const int visibleWidth = mWidth - 8;
    const int lastStart = static_cast<int>(mString.size()) - 1;
    // The 8 pixels are the 4 left free on each side of the text. A field too narrow to show text
    // is not scrolled, as no start would satisfy the condition.
    while (visibleWidth > 0 && Span(shown, mCursorPos, mLeftPos) >= visibleWidth) {
        const int next = std::min(mLeftPos + step, lastStart);
        // The start stops at the last character. Without this exit the loop would not end when a
        // single character is wider than the field.
        if (next == mLeftPos)
            break;
        mLeftPos = next;
        MarkDirty();
    }
}

void EditWidget::SelectWordAt()
{
    const std::string& shown = GetDisplayText();
    const int length = static_cast<int>(shown.size());
    if (mCursorPos >= length)
        return;
    // The anchor goes to the word's start and the cursor past its end: in "ab cd" a cursor at 4
    // gives 3 and 5. Words are sought in the shown text, so in a field masked with '*' one
    // character is selected.
    mHilitePos = mCursorPos;
    while (mHilitePos > 0 && IsWordChar(shown[mHilitePos - 1]))
        --mHilitePos;
    while (mCursorPos < length - 1 && IsWordChar(shown[mCursorPos + 1]))
        ++mCursorPos;
    if (mCursorPos < length)
        ++mCursorPos;
}

// With width-check fonts the text must fit in all of them: each font cuts what the one before
// left. Without any, the drawing font decides. A limit of 0 or less means none.
void EditWidget::TrimToMaxWidth()
{
    if (mMaxPixels <= 0)
        return;
    auto trimWith = [this](Font* font) {
        while (!mString.empty() && font->StringWidth(mString) > mMaxPixels)
            mString.pop_back();
    };
    if (mWidthCheckList.empty()) {
        trimWith(EnsureFont());
        return;
    }
    for (Font* font : mWidthCheckList)
        trimWith(font);
}

void EditWidget::RemoveLeadingSpaces()
{
    const size_t first = mString.find_first_not_of(' ');
    // A text of nothing but spaces is erased whole.
    mString.erase(0, first == std::string::npos ? mString.size() : first);
}

// Needs a selection, which callers check with HasSelection: an anchor of -1 would make an invalid
// start for substr. The shown text is copied, so a password field yields its mask characters.
void EditWidget::CopySelection()
{
    const int from = std::min(mCursorPos, mHilitePos);
    const int count = std::abs(mCursorPos - mHilitePos);
    WidgetHost* app = GetApp();
    if (app != nullptr)
        app->SetClipboard(
            GetDisplayText().substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

// Needs an anchor just as CopySelection does. The cursor ends where the removed text began.
void EditWidget::DeleteSelection()
{
    const int from = std::min(mCursorPos, mHilitePos);
    const int to = std::max(mCursorPos, mHilitePos);
    mString.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    mCursorPos = from;
    mHilitePos = -1;
}

// Passes separators first and then the word: in "ab cd " it goes from 6 to 3.
void EditWidget::WordLeft()
{
    while (mCursorPos > 0 && !IsWordChar(mString[mCursorPos - 1]))
        --mCursorPos;
    while (mCursorPos > 0 && IsWordChar(mString[mCursorPos - 1]))
        --mCursorPos;
}

// Stops one short of the next word, because ProcessKey adds a last step: in "ab cd" it goes from 0
// to 2, and the step makes it 3.
void EditWidget::WordRight()
{
    const int length = static_cast<int>(mString.size());
    while (mCursorPos < length - 1 && IsWordChar(mString[mCursorPos + 1]))
        ++mCursorPos;
    while (mCursorPos < length - 1 && !IsWordChar(mString[mCursorPos + 1]))
        ++mCursorPos;
}

bool EditWidget::Paste()
{
    WidgetHost* app = GetApp();
    // Without an application there is no clipboard to read, as with an empty one.
    const std::string clipboard = app != nullptr ? app->GetClipboard() : std::string();
    if (clipboard.empty())
        return false;
    EnsureFont();
    std::string pasted;
    for (char c : clipboard) {
        // The field has one line, so the paste ends at the first line break.
        if (c == '\r' || c == '\n')
            break;
        if (mFont->CharWidth(c) != 0 && mEditListener->FilterChar(mId, c))
            pasted += c;
    }
    // An anchor on the cursor replaces an empty range, which is the same as inserting.
    if (mHilitePos == -1) {
        mString.insert(static_cast<size_t>(mCursorPos), pasted);
    } else {
        const int from = std::min(mCursorPos, mHilitePos);
        const int to = std::max(mCursorPos, mHilitePos);
        mString.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), pasted);
        mCursorPos = from;
        mHilitePos = -1;
    }
    mCursorPos += static_cast<int>(pasted.size());
    return true;
}

bool EditWidget::TypeChar(char c, bool& changed)
{
    // A plain char may be signed, and codes above 127 would then be negative and fail the test
    // against 32.
    const unsigned char code = static_cast<unsigned char>(c);
    WidgetHost* app = GetApp();
    const unsigned char highest = app != nullptr && app->AllowsExtendedChars() ? 255 : 127;
    if (code < 32 || code > highest || EnsureFont()->StringWidth(std::string(1, c)) < 1 ||
        !mEditListener->FilterChar(mId, c))
        return false;
    if (!HasSelection()) {
        mString.insert(static_cast<size_t>(mCursorPos), 1, c);
        // A character typed right after the previous one continues its run and stores no undo
        // state, so undo takes back the run together. After one at 4, another at 5 continues,
        // while one at 9 starts a new undo step.
        if (mCursorPos != mLastModifyIdx + 1)
            changed = true;
        mLastModifyIdx = mCursorPos;
    } else {
        DeleteSelection();
        mString.insert(static_cast<size_t>(mCursorPos), 1, c);
        changed = true;
    }
    ++mCursorPos;
    mHilitePos = -1;
    ScrollToCursor(false);
    return true;
}

void EditWidget::ProcessKey(int keyCode, char c)
{
    // A modifier alone edits nothing; its state is read when the key it accompanies arrives.
    if (keyCode == VK_SHIFT || keyCode == VK_CONTROL)
        return;
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool ctrl = IsKeyDown(VK_CONTROL);
    bool clearSelection = !shift;
    bool changed = false;
    // The anchor is planted before the cursor moves, so Shift with a movement key selects from the
    // old position.
    if (shift && mHilitePos == -1)
        mHilitePos = mCursorPos;

    // Kept both for a refusal by FilterText and as the undo state of a new step.
    const std::string oldString = mString;
    const int oldCursorPos = mCursorPos;
    const int oldHilitePos = mHilitePos;

    if (c == kCopyChar) {
        if (HasSelection())
            CopySelection();
        clearSelection = false;
    } else if (c == kCutChar) {
        if (HasSelection()) {
            CopySelection();
            DeleteSelection();
            changed = true;
        }
    } else if (c == kPasteChar) {
        changed = Paste();
    } else if (c == kUndoChar) {
        // Swapping lets a second undo bring the undone text back. changed stays false, or the end
        // of this method would overwrite the swapped state.
        mLastModifyIdx = -1;
        std::swap(mString, mUndoString);
        std::swap(mCursorPos, mUndoCursor);
        std::swap(mHilitePos, mUndoHilitePos);
        clearSelection = false;
    } else if (keyCode == kKeyLeft) {
        // Without Shift a selection collapses to its left end instead of moving the cursor by one.
        // A step below 0 is put right by ClampCursorAndAnchor.
        if (ctrl)
            WordLeft();
        else if (!shift && mHilitePos != -1)
            mCursorPos = std::min(mCursorPos, mHilitePos);
        else
            --mCursorPos;
    } else if (keyCode == kKeyRight) {
        if (ctrl)
            WordRight();
        // The mirror of the left key: a selection collapses to its right end, and a step past the
        // end is clamped later.
        if (!shift && mHilitePos != -1)
            mCursorPos = std::max(mCursorPos, mHilitePos);
        else
            ++mCursorPos;
    } else if (keyCode == kKeyBackspace) {
        if (!mString.empty()) {
            if (HasSelection()) {
                DeleteSelection();
                changed = true;
            } else {
                if (mCursorPos > 0)
                    mString.erase(static_cast<size_t>(mCursorPos - 1), 1);
                --mCursorPos;
                mHilitePos = -1;
                // Repeated backspaces form one undo step: from 5 the cursor goes to 4 and 3 is
                // stored, which the next backspace matches. Removing the character just typed also
                // stays within the typing's step.
                if (mCursorPos != mLastModifyIdx)
                    changed = true;
                mLastModifyIdx = mCursorPos - 1;
            }
        }
    } else if (keyCode == kKeyDelete) {
        if (!mString.empty()) {
            if (HasSelection()) {
                DeleteSelection();
                changed = true;
            } else {
                if (mCursorPos < static_cast<int>(mString.size()))
                    mString.erase(static_cast<size_t>(mCursorPos), 1);
                // Delete leaves the cursor in place, so the same position means the same run.
                if (mCursorPos != mLastModifyIdx)
                    changed = true;
                mLastModifyIdx = mCursorPos;
            }
        }
    } else if (keyCode == kKeyHome) {
        mCursorPos = 0;
    } else if (keyCode == kKeyEnd) {
        mCursorPos = static_cast<int>(mString.size());
    } else if (keyCode == kKeyEnter) {
        mEditListener->OnEditTextEntered(mId, mString);
    } else if (!TypeChar(c, changed)) {
        // A refused character or a key without one, such as a function key, keeps the selection.
        clearSelection = false;
    }

    // The limits cut from the end; the text never begins with a space.
    ApplyLimits();
    RemoveLeadingSpaces();
    // The cuts above can leave both positions past the end, so they are clamped before
    // ScrollToCursor uses them as indices.
    ClampCursorAndAnchor();
    if (mCursorPos != oldCursorPos) {
        // A moved cursor is shown at once and starts a full blink period.
        mBlinkAcc = 0;
        mShowingCursor = true;
    }
    ScrollToCursor(true);
    if (clearSelection || mHilitePos == mCursorPos)
        mHilitePos = -1;

    // The listener judges the text after the limits. A refusal brings back text, cursor and anchor
    // and leaves the undo state untouched.
    if (!mEditListener->FilterText(mId, mString)) {
        mString = oldString;
        mCursorPos = oldCursorPos;
        mHilitePos = oldHilitePos;
    } else if (changed) {
        mUndoString = oldString;
        mUndoCursor = oldCursorPos;
        mUndoHilitePos = oldHilitePos;
    }
    MarkDirty();
}

void EditWidget::ApplyLimits()
{
    // Any negative limit is none: -1 is the documented value, and a lower one from a damaged
    // layout must not become a huge size.
    if (mMaxChars >= 0 && static_cast<int>(mString.size()) > mMaxChars)
        mString.resize(static_cast<size_t>(mMaxChars));
    TrimToMaxWidth();
}

void EditWidget::ClampCursorAndAnchor()
{
    const int length = static_cast<int>(mString.size());
    mCursorPos = Clamp(mCursorPos, 0, length);
    // The anchor too may name characters the cuts removed.
    if (mHilitePos != -1)
        mHilitePos = Clamp(mHilitePos, 0, length);
}

void EditWidget::MarkDirty()
{
    // An opaque background hides what lies behind, so redrawing the field is enough. With any
    // lower alpha the widgets it overlaps have to be redrawn too.
    if (mParent == nullptr)
        mDirty = true;
    else if (GetColor(0).mAlpha == 255)
        mParent->MarkChildDirty(this);
    else
        mParent->MarkChildDirtyOverlapping(this);
}

void EditWidget::UpdateCaretPos()
{
    WidgetHost* app = GetApp();
    if (app == nullptr)
        return;
    const Point p = GetPositionInManager();
    // The caret follows the field's corner, not the text cursor. On a display 800 wide, a field at
    // 3 gives 10 and one at 795 gives 790.
    const int x = p.mX < kCaretMargin
                      ? kCaretMargin
                      : std::min(p.mX, app->GetDisplaySettings().mWidth - kCaretMargin);
    const int y = p.mY < kCaretMargin
                      ? kCaretMargin
                      : std::min(p.mY, app->GetDisplaySettings().mHeight - kCaretMargin);
    Platform::GetCaret().SetPosition(x, y);
}

void EditWidget::Update()
{
    Widget::Update();
    if (!mHasFocus)
        return;
    WidgetHost* app = GetApp();
    if (app != nullptr && app->IsTabletPC())
        UpdateCaretPos();
    // With a delay of 40 the cursor flips at the 41st update.
    if (++mBlinkAcc > mBlinkDelay) {
        MarkDirty();
        mBlinkAcc = 0;
        mShowingCursor = !mShowingCursor;
    }
}

void EditWidget::DrawPass(Graphics* g, const Rect& clip, const Color& color, bool fillBar)
{
    // Font, clip and colour are set on a clone, so the caller's graphics keeps its own state.
    std::unique_ptr<Graphics> pass(g->Clone());
    pass->SetFont(mFont);
    pass->IntersectClip(clip.mX, clip.mY, clip.mWidth, clip.mHeight);
    if (fillBar) {
        pass->SetColor(GetColor(3));
        pass->FillRect(0, 0, mWidth, mHeight);
    }
    const std::string& shown = GetDisplayText();
    if (mLeftPos >= static_cast<int>(shown.size()))
        return;
    // Centres the font's height in the field: a height of 30, a font height of 20 and an ascent of
    // 16 give 5 + 16 = 21.
    const int baseline = (mHeight - mFont->GetHeight()) / 2 + mFont->GetAscent();
    mFont->DrawString(pass.get(), 4, baseline, shown.substr(static_cast<size_t>(mLeftPos)), color,
                      pass->mClipRect);
}

void EditWidget::Draw(Graphics* g)
{
    EnsureFont();
    const std::string& shown = GetDisplayText();
    g->SetColor(GetColor(0));
    g->FillRect(0, 0, mWidth, mHeight);

    DrawPass(g, Rect(4, 0, mWidth - 8, mHeight), GetColor(2), false);

    // Without a selection the bar runs 2 pixels from the cursor. In the hidden blink phase cursorX
    // moves onto its other end and the width becomes 0; with a selection just the cursor's edge
    // shifts.
    int cursorX = Span(shown, mCursorPos, mLeftPos);
    int anchorX = HasSelection() ? Span(shown, mHilitePos, mLeftPos) : cursorX + 2;
    if (!mShowingCursor)
        cursorX += 2;
    cursorX = Clamp(cursorX, 0, mWidth - 8);
    anchorX = Clamp(anchorX, 0, mWidth - 8);
    const int fontHeight = mFont->GetHeight();
    const Rect bar(std::min(cursorX, anchorX) + 4, (mHeight - fontHeight) / 2,
                   std::abs(anchorX - cursorX), fontHeight);
    // The second pass repeats the text clipped to the bar, so it changes colour exactly there,
    // even within a character. Without focus it uses the normal colour and no fill, so no
    // selection shows.
    DrawPass(g, bar, mHasFocus ? GetColor(4) : GetColor(2), mHasFocus);

    g->SetColor(GetColor(1));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

void EditWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    // A narrower field can leave the cursor outside the visible part.
    ScrollToCursor(false);
}

bool EditWidget::WantsFocus()
{
    return true;
}

void EditWidget::GotFocus()
{
    Widget::GotFocus();
    WidgetHost* app = GetApp();
    if (mWidgetManager != nullptr && app != nullptr && app->IsTabletPC()) {
        // LostFocus hides and destroys this caret under the same conditions, so the two must
        // change together.
        Platform::GetCaret().Create(app->GetMainWindow(), 0, 0);
        UpdateCaretPos();
        Platform::GetCaret().Show(app->GetMainWindow());
    }
    mShowingCursor = true;
    mBlinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus()
{
    Widget::LostFocus();
    WidgetHost* app = GetApp();
    if (mWidgetManager != nullptr && app != nullptr && app->IsTabletPC()) {
        Platform::GetCaret().Hide(app->GetMainWindow());
        Platform::GetCaret().Destroy();
    }
    mShowingCursor = false;
    MarkDirty();
}

void EditWidget::KeyChar(char c)
{
    // Key code 0 matches no key branch, so the character alone decides; KeyDown passes character 0
    // in the same way.
    ProcessKey(0, c);
}

void EditWidget::KeyDown(int keyCode)
{
    const bool skipped = keyCode >= kFirstSkippedKey && keyCode <= kLastSkippedKey;
    if (!skipped && mEditListener->FilterKey(mId, keyCode))
        ProcessKey(keyCode, 0);
    // Tab also goes to the base class, whatever FilterKey answered.
    if (keyCode == VK_TAB)
        Widget::KeyDown(keyCode);
}

void EditWidget::MouseEnter()
{
    SetCursorKind(kCursorText);
}

void EditWidget::MouseLeave()
{
    SetCursorKind(kCursorPointer);
}

void EditWidget::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    mHilitePos = -1;
    mCursorPos = GetCharIndexAt(x, y);
    if (clickCount > 1) {
        // Tells MouseButtonUp to select the word again, as a drag before the release may have
        // moved the cursor.
        mDrawSelOverride = true;
        SelectWordAt();
    }
    MarkDirty();
    ScrollToCursor(false);
}

void EditWidget::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    // A drag that came back to its start selects nothing.
    if (mHilitePos == mCursorPos)
        mHilitePos = -1;
    if (mDrawSelOverride) {
        mHilitePos = -1;
        mCursorPos = GetCharIndexAt(x, y);
        mDrawSelOverride = false;
        SelectWordAt();
    }
    MarkDirty();
}

void EditWidget::MouseDrag(int x, int y)
{
    // The first drag step anchors the selection where the press put the cursor.
    if (mHilitePos == -1)
        mHilitePos = mCursorPos;
    mCursorPos = GetCharIndexAt(x, y);
    MarkDirty();
    ScrollToCursor(false);
}

} // namespace Kite
