#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/WordWrap.h"
#include "framework/widgets/EditWidget.h"

#include <string>
#include <vector>

namespace Kite {

class EditListener;
class Graphics;
class Image;

// The game's text field: a box picture (or a plain box, or nothing when transparent), the
// text centred or left-aligned, and a multi-line mode that word-wraps the text the way
// Graphics::DrawWordWrappedInRect does, with Up and Down between the wrapped lines, Enter for
// a new line and a paste that keeps line breaks. A single-line field edits and scrolls like
// the framework's field.
class DU3Edit : public EditWidget
{
public:
    // The listener must not be null.
    DU3Edit(int id, EditListener* listener);
    ~DU3Edit() override;

    void Draw(Graphics* g) override;
    void ProcessKey(int keyCode, char c) override;
    int GetCharIndexAt(int x, int y) override;
    void ScrollToCursor(bool bigSteps) override;

    // The index under (x, y) in the wrapped text shown from the left position.
    virtual int GetCharIndexAtMultiline(int x, int y);
    // The cursor's top-left corner in the wrapped text, in the field's coordinates.
    virtual Point GetCursorPosMultiline();
    // The selection, line by line, drawn in the selection colours.
    virtual void DrawSelectionMultiline(Graphics* g);
    // The characters [from, to) of the wrapped line `line` (the `lineNumber`th shown).
    virtual void DrawSelectionLine(Graphics* g, int lineNumber, const WrappedLine& line, int from,
                                   int to);

    Image* mBoxImage = nullptr; // not owned
    bool mTransparent = false;  // no background and no outline
    bool mLeftAligned = false;  // else the text is centred in the box
    bool mMultiline = false;

protected:
    // The wrapped lines of the display text from the left position, with indexes into the
    // whole display text.
    std::vector<WrappedLine> WrappedLines();
    // The drawn width of the characters [line.mStart, upTo) of a wrapped line.
    int LineWidth(const WrappedLine& line, int upTo);

private:
    // The distance between two wrapped lines (never below 1).
    int LineSpacing();
    // The single-line centring offset of the text.
    int CenteringOffset();
    // The clip of the second drawing pass: the caret or the selection bar.
    Rect SingleLineBar(int offset);
    Rect MultilineCaret();
    void DrawFieldText(Graphics* g, int offset, const Color& color);
    // The multi-line keys; false for a key the framework's field handles.
    bool ProcessMultilineKey(int keyCode, char c);
    // Puts `text` in place of the selection, or at the cursor, and keeps the limits.
    void InsertMultiline(const std::string& text);
    void MoveUp(bool ctrl, bool shift);
    void MoveDown(bool ctrl, bool shift);
    // The index of the wrapped line that holds `index` (the last one starting at or before it).
    static int LineOf(const std::vector<WrappedLine>& lines, int index);
};

} // namespace Kite
