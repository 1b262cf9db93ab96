#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Insets.h"
#include "framework/widgets/WidgetContainer.h"

#include <string>
#include <vector>

namespace Kite {

class Graphics;
class Image;

// A visible, input-receiving element of the tree: visibility, disabled state, focus, hover and
// pressed state, a colour table, mouse insets, tab-order links, and the input and drawing hooks
// the standard widgets and screens override. Positions given to the input hooks are in the
// widget's own coordinates (its top-left corner is 0, 0).
class Widget : public WidgetContainer
{
public:
    Widget();
    // A widget destroyed while still in a tree takes itself out first: the manager forgets it
    // and its subtree, its parent unlinks it and its area is redrawn. No detach hook runs.
    ~Widget() override;

    virtual void OrderChanged();
    virtual void SetVisible(bool visible);
    virtual void SetColorsRGBA(const int (*colors)[4], int count);
    virtual void SetColorsRGB(const int (*colors)[3], int count);
    // Grows the table with opaque black up to `index`; a negative index stores nothing.
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColorOr(int index, const Color& fallback);
    // Opaque black outside the table.
    virtual const Color& GetColor(int index);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void ResizeToRect(const Rect& rect);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics* g, int priority);
    virtual void DrawOverlayBasic(Graphics* g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char c);
    // Tab moves the focus to the next widget of the tab order, Shift+Tab to the previous one.
    virtual void KeyDown(int keyCode);
    virtual void KeyUp(int keyCode);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    virtual void MouseButtonDown(int x, int y, int button, int clickCount);
    // Splits the click code into a button and a click count for MouseButtonDown.
    virtual void MouseDown(int x, int y, int clickCode);
    virtual void MouseButtonUp(int x, int y, int button, int clickCount);
    virtual void MouseUp(int x, int y, int clickCode);
    virtual void MouseUpAt(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    // False lets the hit test pass the point on to what lies below.
    virtual bool AcceptsMouseAt(int x, int y);

    // Text drawing with g's current font, which must be set. Centred means at
    // (width - text width) / 2; y is the baseline.
    virtual Rect DrawCenteredTextShadowed(Graphics* g, int y, const std::string& text,
                                          const Color& textColor, const Color& shadowColor,
                                          const Point& offset);
    virtual Rect DrawCenteredText(Graphics* g, int y, const std::string& text);
    virtual void DrawColorCodedString(Graphics* g, const std::string& text, int x, int y, int width,
                                      int justification, bool drawFlag, int offset, int length);
    virtual int DrawWordWrappedInRect(Graphics* g, const Rect& rect, const std::string& text,
                                      int lineSpacing, int justification);
    virtual int MeasureWordWrappedHeight(Graphics* g, int width, const std::string& text,
                                         int lineSpacing);
    // 1 below 10 (negative numbers included), else the number of decimal digits.
    virtual int CountDigits(int number);
    // Draws the number with a strip of ten equal digit cells (0 to 9, left to right).
    virtual void DrawNumberWithDigitImage(Graphics* g, int number, int x, int y, Image* digits,
                                          int spacing);
    // Within the rectangle, in the parent's coordinates.
    virtual bool Contains(int x, int y);
    // The rectangle shrunk by the mouse insets, in the parent's coordinates.
    virtual Rect GetMouseHitRect();

    // Leaves the manager, depth first: the manager forgets each widget of the subtree, the
    // modal floors forget it, the detach hook runs and its area is marked for redrawing.
    void DetachFromManager();

    bool mVisible = true;
    bool mMouseVisible = true; // the hit test may return this widget (its children regardless)
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;            // a mouse button went down on it and is still held
    bool mIsOver = false;            // the mouse is over it
    bool mHasTransparencies = false; // it never covers what lies under it
    std::vector<Color> mColors;
    Insets mMouseInsets;
    bool mShowHandCursorOnHover = false;
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;

private:
    // The destructor's way out of the tree: no hook of a derived class can run any more, and
    // no detach hook runs.
    void LeaveTreeOnDestruction();
};

} // namespace Kite
