#pragma once

#include "framework/widgets/Widget.h"

#include <list>
#include <string>

namespace Kite {

class EditListener;
class Font;
class Graphics;
class WidgetHost;

// The single-line text field: a blinking cursor, a selection by Shift and the cursor keys, by
// a mouse drag or a double click, word movement, one level of undo, copy, cut and paste through
// the application's clipboard, limits by characters and by pixels, and an optional password
// character. Keys arrive twice: as virtual keys (KeyDown) and as characters (KeyChar, the
// control characters 3, 0x16, 0x18 and 0x1A for copy, paste, cut and undo among them).
// Drawing, scrolling, hit testing, word selection by mouse and copying use the display text;
// editing uses the text.
class EditWidget : public Widget
{
public:
    // The listener must not be null: every listener call is made without a test.
    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    virtual void ProcessKey(int keyCode, char c);
    virtual void SelectWordAt();
    // The widget keeps its own copies of the fonts; the second (when given) measures the
    // pixel limit in place of the own font.
    virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
    // Selects the whole text, with the cursor at its end.
    virtual void SetText(const std::string& text, bool leftPosToZero);
    virtual bool IsWordChar(char c);
    // The cursor position for a click at x (y is not used).
    virtual int GetCharIndexAt(int x, int y);
    virtual void ScrollToCursor(bool bigSteps);

    // The text as drawn: the password character repeated, when there is one.
    const std::string& GetDisplayText();
    void AddWidthFont(Font* font);
    void ClearWidthFonts();
    void TrimToMaxWidth();
    void RemoveLeadingSpaces();
    // Cuts the text to the maximum characters (from the end), then to the maximum pixels.
    void ApplyLimits();
    // The cursor, and the anchor when there is one, within 0 .. the text's length.
    void ClampCursorAndAnchor();
    void UpdateCaretPos();

    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char c) override;
    void KeyDown(int keyCode) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    int mId = 0;
    std::string mString;
    std::string mPasswordDisplayString;
    Font* mFont = nullptr;            // owned
    std::list<Font*> mWidthCheckList; // owned copies
    EditListener* mEditListener = nullptr;
    bool mShowingCursor = false;
    bool mDrawSelOverride = false; // a multiple click waits for the release to select a word
    int mCursorPos = 0;
    int mHilitePos = -1; // the selection's anchor; -1 for none
    int mBlinkAcc = 0;
    int mBlinkDelay = 40;
    int mLeftPos = 0; // the first visible character
    int mMaxChars = -1;
    int mMaxPixels = -1;
    char mPasswordChar = 0;
    std::string mUndoString;
    int mUndoCursor = 0;
    int mUndoHilitePos = 0;
    int mLastModifyIdx = 0;

protected:
    // The default font, made at the first need.
    Font* EnsureFont();
    bool HasSelection() const;
    // The application, reached through the manager.
    WidgetHost* GetApp() const;
    bool IsKeyDown(int keyCode) const;
    void SetCursorKind(int kind);
    // The width of the first `count` characters of `text` minus that of the first `from`.
    int Span(const std::string& text, int count, int from);

private:
    // Puts the selected part of the display text on the clipboard.
    void CopySelection();
    // Removes the selected characters; the cursor goes to the smaller end.
    void DeleteSelection();
    void WordLeft();
    void WordRight();
    // The paste row of ProcessKey; true when it changed the text.
    bool Paste();
    // The typed-character row of ProcessKey; false when the character is refused.
    bool TypeChar(char c, bool& changed);
    void DrawPass(Graphics* g, const Rect& clip, const Color& color, bool fillBar);
};

} // namespace Kite
