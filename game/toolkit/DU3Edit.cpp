/*
 * Draws and edits a text field in two modes. A single-line field leaves keys, scrolling and hit
 * testing to EditWidget and adds only a centring offset. A multi-line field works from
 * WrappedLines, recomputed on request from the display text starting at mLeftPos. Caret, mouse
 * lookup and selection share those lines and LineWidth, so they agree on where a character sits.
 * Multi-line keys change mString, mCursorPos and mHilitePos first, and ScrollToCursor then moves
 * mLeftPos to bring the cursor's line into the field.
 */
#include "game/toolkit/DU3Edit.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"
#include "platform/events/WindowMessages.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Kite {

namespace {

// The character the window makes of Ctrl+V.
constexpr char kPasteChar = 0x16;
// The text starts this far inside the field, and keeps as far from its right edge.
constexpr int kMargin = 4;
// The caret's width while it shows.
constexpr int kCaretWidth = 2;

} // namespace

DU3Edit::DU3Edit(int id, EditListener* listener) : EditWidget(id, listener) {}

DU3Edit::~DU3Edit() = default;

int DU3Edit::LineSpacing()
{
    // GetCharIndexAtMultiline divides by this value, so a font that reports 0 must not reach it.
    return std::max(1, EnsureFont()->GetLineSpacing());
}

int DU3Edit::CenteringOffset()
{
    // The whole text is measured, even when mLeftPos hides its start. Text wider than the field
    // gives a negative offset: 260 of text in a field of 200 gives -30.
    return mLeftAligned ? 0 : (mWidth - EnsureFont()->StringWidth(GetDisplayText())) / 2;
}

std::vector<WrappedLine> DU3Edit::WrappedLines()
{
    const std::string& shown = GetDisplayText();
    // substr throws when its start lies past the end, so the left position is brought into the
    // display text first.
    const int left = std::clamp(mLeftPos, 0, static_cast<int>(shown.size()));
    // Colour escapes count as the drawing counts them: the field's passes honour them.
    std::vector<WrappedLine> lines =
        WrapText(shown.substr(static_cast<size_t>(left)), EnsureFont(), mWidth - 2 * kMargin, true);
    // WrapText counted from the cut; with a left position of 20, a line it starts at 5 starts at
    // 25 in the whole text.
    for (WrappedLine& line : lines)
        line.mStart += left;
    return lines;
}

int DU3Edit::LineWidth(const WrappedLine& line, int upTo)
{
    // Measured as DrawColorCodedString draws, so the caret sits where the text is.
    Graphics measure;
    measure.SetFont(EnsureFont());
    // An upTo outside the line is pulled to its nearer end. For a line starting at 10 with length
    // 6, upTo 13 measures 3 characters, 40 measures 6 and 4 measures none.
    const int count = std::clamp(upTo, line.mStart, line.mStart + line.mLength) - line.mStart;
    return measure.DrawColorCodedString(GetDisplayText(), 0, 0, 0, -1, false, line.mStart, count);
}

int DU3Edit::LineOf(const std::vector<WrappedLine>& lines, int index)
{
    // With lines starting at 0, 12 and 25, index 20 gives 1. An index before the first start gives
    // 0, and so does an empty list, so a caller must check for emptiness before using the result
    // as a subscript.
    int found = 0;
    for (int n = 0; n < static_cast<int>(lines.size()); ++n)
        if (lines[n].mStart <= index)
            found = n;
    return found;
}

int DU3Edit::GetCharIndexAtMultiline(int x, int y)
{
    const std::vector<WrappedLine> lines = WrappedLines();
    if (lines.empty())
        return std::clamp(mLeftPos, 0, static_cast<int>(GetDisplayText().size()));
    const int lineNumber =
        std::clamp(y < 0 ? 0 : y / LineSpacing(), 0, static_cast<int>(lines.size()) - 1);
    const WrappedLine& line = lines[lineNumber];
    // The result is the last position whose left edge is at or before x, so a click in the middle
    // of a character gives that character's own index. The loop includes the line's end, which
    // lets a click past the text put the cursor after the last character.
    int index = line.mStart;
    for (int k = line.mStart + 1; k <= line.mStart + line.mLength; ++k)
        if (kMargin + LineWidth(line, k) <= x)
            index = k;
    return index;
}

Point DU3Edit::GetCursorPosMultiline()
{
    const std::vector<WrappedLine> lines = WrappedLines();
    if (lines.empty())
        return Point(kMargin, 0);
    const int lineNumber = LineOf(lines, mCursorPos);
    return Point(kMargin + LineWidth(lines[lineNumber], mCursorPos), lineNumber * LineSpacing());
}

int DU3Edit::GetCharIndexAt(int x, int y)
{
    if (mMultiline)
        return GetCharIndexAtMultiline(x, y);
    // DrawFieldText moves the text right by this offset, so it is taken off x before the framework
    // looks the index up.
    return EditWidget::GetCharIndexAt(x - CenteringOffset(), y);
}

void DU3Edit::ScrollToCursor(bool bigSteps)
{
    if (!mMultiline) {
        EditWidget::ScrollToCursor(bigSteps);
        return;
    }
    const int length = static_cast<int>(mString.size());
    mLeftPos = std::clamp(mLeftPos, 0, length);
    // Back a paragraph at a time until the cursor is shown; each step moves back.
    while (mCursorPos < mLeftPos && mLeftPos > 0) {
        // The character just before mLeftPos may be the newline that ended the previous paragraph,
        // and finding it again would make no progress, so the search starts two back. In
        // "ab\ncd\nef" with mLeftPos 6 it finds the newline at 2 and moves to 3.
        const size_t newline = mLeftPos >= 2
                                   ? mString.rfind('\n', static_cast<size_t>(mLeftPos - 2))
                                   : std::string::npos;
        mLeftPos = newline == std::string::npos ? 0 : static_cast<int>(newline) + 1;
        MarkDirty();
    }
    if (mFont == nullptr)
        return;
    // Forward while the cursor's line ends below the field: past the next newline before the
    // cursor, else one wrapped line, so that even one long paragraph shows its caret. Each step
    // moves forward and never past the cursor; a cursor on the first shown line stays.
    const int lineSpacing = LineSpacing();
    while (true) {
        const std::vector<WrappedLine> lines = WrappedLines();
        const int lineNumber = LineOf(lines, mCursorPos);
        if (lineNumber == 0 || lineNumber * lineSpacing + mFont->GetHeight() <= mHeight)
            break;
        const size_t newline = mString.find('\n', static_cast<size_t>(mLeftPos));
        // lines[1] exists here, because a line number above 0 means at least two lines.
        const int next = newline != std::string::npos && static_cast<int>(newline) < mCursorPos
                             ? static_cast<int>(newline) + 1
                             : lines[1].mStart;
        // A step that does not advance would repeat with the same values forever, so it ends the
        // loop.
        if (next <= mLeftPos || next > mCursorPos)
            break;
        mLeftPos = next;
        MarkDirty();
    }
}

void DU3Edit::ProcessKey(int keyCode, char c)
{
    // Shift or Control pressed alone skips ProcessMultilineKey, which would set the selection
    // anchor before turning the key down. The edit itself happens inside this condition: when the
    // call returns true, only the scrolling and repainting are left.
    if (!mMultiline || keyCode == Platform::VK_SHIFT || keyCode == Platform::VK_CONTROL ||
        !ProcessMultilineKey(keyCode, c)) {
        EditWidget::ProcessKey(keyCode, c);
        return;
    }
    ScrollToCursor(true);
    MarkDirty();
}

bool DU3Edit::ProcessMultilineKey(int keyCode, char c)
{
    const bool shift = IsKeyDown(Platform::VK_SHIFT);
    const bool ctrl = IsKeyDown(Platform::VK_CONTROL);
    // The anchor must be taken before the cursor moves, since it marks where the selection began.
    // It stays set when the key is passed on to the framework.
    if (shift && mHilitePos == -1)
        mHilitePos = mCursorPos;
    if (c == kPasteChar) {
        // Characters the listener refuses are dropped one by one. The emptiness test looks at the
        // clipboard, not at what got through, so a paste refused entirely still removes the
        // selection.
        WidgetHost* app = GetApp();
        const std::string clipboard = app != nullptr ? app->GetClipboard() : std::string();
        std::string pasted;
        for (char ch : clipboard)
            if (mEditListener->FilterChar(mId, ch))
                pasted += ch;
        // An empty (or unreadable) clipboard changes nothing.
        if (!clipboard.empty())
            InsertMultiline(pasted);
    } else if (keyCode == Platform::VK_UP) {
        MoveUp(ctrl, shift);
    } else if (keyCode == Platform::VK_DOWN) {
        MoveDown(ctrl, shift);
    } else if (keyCode == Platform::VK_RETURN) {
        InsertMultiline("\n");
    } else {
        return false;
    }
    return true;
}

void DU3Edit::InsertMultiline(const std::string& text)
{
    if (HasSelection()) {
        const int from = std::min(mCursorPos, mHilitePos);
        const int to = std::max(mCursorPos, mHilitePos);
        mString.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
        // The cursor may be at either end of the selection, so it goes to the start before the
        // length is added. With cursor 7, anchor 3 and "ab" inserted, it goes to 3 and then 5.
        mCursorPos = from;
    } else {
        mString.insert(static_cast<size_t>(mCursorPos), text);
    }
    mCursorPos += static_cast<int>(text.size());
    mHilitePos = -1;
    // What is inserted obeys the limits every typed character obeys.
    ApplyLimits();
    // This comes after the limits, because a text they shorten could end before the cursor.
    ClampCursorAndAnchor();
}

void DU3Edit::MoveUp(bool ctrl, bool shift)
{
    if (ctrl) {
        // The search includes the character just before the cursor, so a cursor already at a
        // paragraph's start stays there. In "ab\ncd", both 4 and 3 lead to 3.
        const size_t newline = mCursorPos > 0
                                   ? mString.rfind('\n', static_cast<size_t>(mCursorPos - 1))
                                   : std::string::npos;
        mCursorPos = newline == std::string::npos ? 0 : static_cast<int>(newline) + 1;
    } else if (!shift && HasSelection()) {
        // Without Shift, Up only collapses a selection to its start; it does not also change line.
        mCursorPos = std::min(mCursorPos, mHilitePos);
    } else if (LineOf(WrappedLines(), mCursorPos) > 0) {
        // From the caret's middle row one font height up lands in the line above.
        const Point caret = GetCursorPosMultiline();
        const int fontHeight = mFont->GetHeight();
        mCursorPos =
            std::max(0, GetCharIndexAtMultiline(caret.mX, caret.mY + fontHeight / 2 - fontHeight));
    }
    // An anchor equal to the cursor selects nothing, so it is dropped as well.
    if (!shift || mHilitePos == mCursorPos)
        mHilitePos = -1;
}

void DU3Edit::MoveDown(bool ctrl, bool shift)
{
    if (ctrl) {
        // The cursor stops on the newline itself, at the end of its paragraph, or at the end of
        // the text when no newline follows.
        const size_t newline = mString.find('\n', static_cast<size_t>(mCursorPos));
        mCursorPos = newline == std::string::npos ? static_cast<int>(mString.size())
                                                  : static_cast<int>(newline);
    } else if (!shift && HasSelection()) {
        mCursorPos = std::max(mCursorPos, mHilitePos);
    } else {
        // On the last line the lookup is clamped to that same line, so the cursor does not leave
        // it.
        const Point caret = GetCursorPosMultiline();
        const int fontHeight = mFont->GetHeight();
        mCursorPos = GetCharIndexAtMultiline(caret.mX, caret.mY + fontHeight / 2 + fontHeight);
    }
    if (!shift || mHilitePos == mCursorPos)
        mHilitePos = -1;
}

Rect DU3Edit::SingleLineBar(int offset)
{
    const std::string& shown = GetDisplayText();
    int cursorX = offset + Span(shown, mCursorPos, mLeftPos);
    // Without a selection the anchor sits 2 to the right, which makes the bar a caret. Hiding it
    // later moves cursorX by the same 2: 30 and 32 become 32 and 32.
    int anchorX = HasSelection() ? offset + Span(shown, mHilitePos, mLeftPos) : cursorX + 2;
    if (!mShowingCursor)
        cursorX += 2; // a hidden caret has no width
    // A field narrower than its margins puts both at 0.
    cursorX = std::max(0, std::min(cursorX, mWidth - 2 * kMargin));
    anchorX = std::max(0, std::min(anchorX, mWidth - 2 * kMargin));
    const int fontHeight = mFont->GetHeight();
    return Rect(kMargin + std::min(cursorX, anchorX), (mHeight - fontHeight) / 2,
                std::abs(anchorX - cursorX), fontHeight);
}

Rect DU3Edit::MultilineCaret()
{
    const Point caret = GetCursorPosMultiline();
    // A width of 0 empties the clip of the second pass, so a hidden caret paints nothing.
    return Rect(caret.mX, caret.mY, mShowingCursor ? kCaretWidth : 0, mFont->GetHeight());
}

void DU3Edit::DrawFieldText(Graphics* g, int offset, const Color& color)
{
    const std::string& shown = GetDisplayText();
    if (mLeftPos >= static_cast<int>(shown.size()))
        return;
    const std::string visible = shown.substr(static_cast<size_t>(std::max(mLeftPos, 0)));
    if (!mMultiline) {
        // A field 40 high with font height 20 and ascent 15 gets its baseline at 10 + 15 = 25.
        const int baseline = (mHeight - mFont->GetHeight()) / 2 + mFont->GetAscent();
        mFont->DrawString(g, offset + kMargin, baseline, visible, color, g->mClipRect);
        return;
    }
    g->SetColor(color);
    // WrappedLines wraps with colour escapes honoured; drawing without them could break lines
    // elsewhere and part the caret from the text.
    g->SetColorCodes(true);
    g->DrawWordWrappedInRect(Rect(kMargin, 0, mWidth - 2 * kMargin, mHeight), visible,
                             LineSpacing(), -1);
}

void DU3Edit::Draw(Graphics* g)
{
    // The font must exist before the helpers below, several of which read mFont directly.
    EnsureFont();
    if (mBoxImage != nullptr) {
        g->DrawImage(mBoxImage, 0, 0);
    } else if (!mTransparent) {
        g->SetColor(GetColor(0));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    const int offset = mMultiline ? 0 : CenteringOffset();

    // The text, then the caret or the selection bar over it with the text again inside.
    std::unique_ptr<Graphics> textPass(g->Clone());
    textPass->SetFont(mFont);
    textPass->IntersectClip(kMargin, 0, mWidth - 2 * kMargin, mHeight);
    DrawFieldText(textPass.get(), offset, GetColor(2));

    const Rect bar = mMultiline ? MultilineCaret() : SingleLineBar(offset);
    std::unique_ptr<Graphics> barPass(g->Clone());
    barPass->SetFont(mFont);
    barPass->IntersectClip(bar.mX, bar.mY, bar.mWidth, bar.mHeight);
    const bool focused = mHasFocus || mTakeFocusOnAttach;
    if (focused) {
        barPass->SetColor(GetColor(3));
        // The fill covers the whole field, but the clip confines it to the bar.
        barPass->FillRect(0, 0, mWidth, mHeight);
    }
    // Without focus there is no fill and the text keeps its normal colour, so this pass leaves no
    // visible bar.
    DrawFieldText(barPass.get(), offset, focused ? GetColor(4) : GetColor(2));
    if (mMultiline && HasSelection())
        DrawSelectionMultiline(g);

    g->SetColor(GetColor(1));
    if (mBoxImage == nullptr && !mTransparent)
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

void DU3Edit::DrawSelectionMultiline(Graphics* g)
{
    const int from = std::min(mCursorPos, mHilitePos);
    const int to = std::max(mCursorPos, mHilitePos);
    const std::vector<WrappedLine> lines = WrappedLines();
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const WrappedLine& line = lines[n];
        const int start = std::max(from, line.mStart);
        const int end = std::min(to, line.mStart + line.mLength);
        if (start < end)
            DrawSelectionLine(g, n, line, start, end);
    }
}

void DU3Edit::DrawSelectionLine(Graphics* g, int lineNumber, const WrappedLine& line, int from,
                                int to)
{
    const int left = LineWidth(line, from);
    std::unique_ptr<Graphics> pass(g->Clone());
    pass->SetFont(mFont);
    pass->IntersectClip(kMargin + left, lineNumber * LineSpacing(), LineWidth(line, to) - left,
                        mFont->GetHeight());
    pass->SetColor(GetColor(3));
    pass->FillRect(0, 0, mWidth, mHeight);
    // The whole text is drawn again under the narrow clip, so the selected characters land exactly
    // on those of the first pass.
    DrawFieldText(pass.get(), 0, GetColor(4));
}

} // namespace Kite
