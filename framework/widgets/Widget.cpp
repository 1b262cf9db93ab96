/*
 * Supplies the default behaviour of a widget in the tree and keeps its manager informed as it
 * changes. Changes of place, visibility or disabled state mark the affected area for redrawing and
 * have the manager forget the widget or look again at what lies under the mouse. Mouse presses and
 * releases arrive as click codes and are passed on as button number and click count. Many of the
 * other handlers are empty, for subclasses to fill.
 */
#include "framework/widgets/Widget.h"

#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/MouseClickCode.h"
#include "framework/widgets/WidgetGeometry.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Kite {

namespace {

const Color kOpaqueBlack(0, 0, 0, 255);

} // namespace

Widget::Widget() = default;

Widget::~Widget()
{
    if (mParent != nullptr)
        LeaveTreeOnDestruction();
}

void Widget::LeaveTreeOnDestruction()
{
    // Only this class's own bodies run for this object from here on: the derived parts are
    // gone, so the manager's forgetting reaches nothing but the base hooks.
    if (WidgetManager* manager = mWidgetManager)
        manager->ForgetDestroyedWidget(this);
    WidgetContainer* parent = mParent;
    // The qualified call runs the container's own version even if the parent's class overrides it.
    // It comes before the unlinking, while this widget is still the parent's child.
    parent->WidgetContainer::MarkChildDirtyOverlapping(this);
    parent->UnlinkChild(this);
    mParent = nullptr;
    mWidgetManager = nullptr;
}

void Widget::DetachFromManager()
{
    WidgetManager* manager = mWidgetManager;
    if (manager == nullptr)
        return;
    // Children go first, while this widget still has its manager. A widget without a manager
    // returns above, and its children are not visited.
    for (Widget* child : mWidgets)
        child->DetachFromManager();
    manager->ForgetWidget(this);
    manager->ForgetInModalStack(this);
    OnDetachedFromManager(manager);
    MarkChildDirtyOverlapping(this);
    // Cleared last, because the forgetting, the hook and the marking above may still need the
    // manager.
    mWidgetManager = nullptr;
}

void Widget::OrderChanged() {}

void Widget::SetVisible(bool visible)
{
    if (mVisible == visible)
        return;
    mVisible = visible;
    if (visible) {
        // Hiding left the flag set and nothing drew it since; cleared, the marking reaches
        // the parent and, at the root, the widgets above it.
        mDirty = false;
        MarkDirty();
    } else {
        MarkDirtyOverlapping();
    }
    if (mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}

void Widget::SetColorsRGBA(const int (*colors)[4], int count)
{
    mColors.clear();
    // Each entry goes through the virtual SetColor, so a subclass that reacts to single colours
    // sees them all. The list was emptied first, so indices from count on have no colour
    // afterwards.
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
    MarkDirty();
}

void Widget::SetColorsRGB(const int (*colors)[3], int count)
{
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], 255));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= mColors.size())
        mColors.resize(static_cast<size_t>(index) + 1, kOpaqueBlack);
    // Growing the list fills the gap with opaque black. Setting index 3 on an empty list also
    // creates 0 to 2, and GetColorOr then returns black for those instead of its fallback.
    mColors[static_cast<size_t>(index)] = color;
    MarkDirty();
}

Color Widget::GetColorOr(int index, const Color& fallback)
{
    if (index >= 0 && static_cast<size_t>(index) < mColors.size())
        return mColors[static_cast<size_t>(index)];
    return fallback;
}

const Color& Widget::GetColor(int index)
{
    // The result refers into mColors, so it must not be kept across SetColor or the SetColors
    // methods, which can resize or clear the list. An index outside it yields the shared black.
    if (index >= 0 && static_cast<size_t>(index) < mColors.size())
        return mColors[static_cast<size_t>(index)];
    return kOpaqueBlack;
}

void Widget::SetDisabled(bool disabled)
{
    if (mDisabled == disabled)
        return;
    mDisabled = disabled;
    // mDisabled is already set here, so anything the manager calls while forgetting the widget
    // sees it as disabled.
    if (disabled && mWidgetManager != nullptr)
        mWidgetManager->ForgetWidget(this);
    MarkDirty();
    WidgetManager* manager = mWidgetManager;
    if (disabled || manager == nullptr)
        return;
    // The last mouse position is in manager coordinates, so the test uses the widget's
    // rectangle there; the move handling then finds whatever really lies under the mouse.
    const Point position = GetPositionInManager();
    if (RectContains(Rect(position.mX, position.mY, mWidth, mHeight), manager->mLastMouseX,
                     manager->mLastMouseY))
        manager->MouseMove(manager->mLastMouseX, manager->mLastMouseY);
}

void Widget::ShowHandCursor(bool show)
{
    if (mWidgetManager == nullptr)
        return;
    WidgetHost* app = mWidgetManager->mApp;
    if (app == nullptr)
        return;
    app->SetCursorKind(show ? 1 : 0);
}

void Widget::ResizeToRect(const Rect& rect)
{
    Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Widget::Resize(int x, int y, int width, int height)
{
    if (mX == x && mY == y && mWidth == width && mHeight == height)
        return;
    // The old area has to be marked before the fields change, or the widget's former picture could
    // stay on screen.
    MarkDirtyOverlapping();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    // The old area set the flag; cleared, the new area also marks the widgets above it.
    mDirty = false;
    MarkDirty();
    if (mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}

void Widget::Move(int x, int y)
{
    // Going through Resize means that subclasses overriding it also learn of plain moves.
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus()
{
    return mWantsFocus;
}

void Widget::DrawOverlay(Graphics* g, int)
{
    DrawOverlayBasic(g);
}

void Widget::DrawOverlayBasic(Graphics*) {}

void Widget::GotFocus()
{
    // An override of GotFocus or LostFocus has to call the base version, or mHasFocus goes stale.
    mHasFocus = true;
}

void Widget::LostFocus()
{
    mHasFocus = false;
}

void Widget::KeyChar(char) {}

void Widget::KeyDown(int keyCode)
{
    if (keyCode != VK_TAB || mWidgetManager == nullptr)
        return;
    // Shift reverses the direction. A null link leaves the focus where it is.
    Widget* target = mWidgetManager->IsKeyDown(VK_SHIFT) ? mTabPrev : mTabNext;
    if (target != nullptr)
        mWidgetManager->SetFocus(target);
}

void Widget::KeyUp(int) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

void Widget::MouseButtonDown(int, int, int, int) {}

namespace {

// A click code as a button number and a click count.
void SplitClickCode(int clickCode, int& button, int& clickCount)
{
    // The middle code must be tested first: 3 is positive and would otherwise come out as a left
    // button with three clicks. For the rest, the sign gives the button and the size the count, so
    // -2 is a right double click.
    if (clickCode == CLICK_MIDDLE) {
        button = MOUSE_BUTTON_MIDDLE;
        clickCount = 1;
    } else if (clickCode >= 0) {
        button = MOUSE_BUTTON_LEFT;
        clickCount = clickCode;
    } else {
        button = MOUSE_BUTTON_RIGHT;
        clickCount = -clickCode;
    }
}

} // namespace

void Widget::MouseDown(int x, int y, int clickCode)
{
    int button = 0;
    int clickCount = 0;
    SplitClickCode(clickCode, button, clickCount);
    // A subclass can override MouseDown for the raw code or MouseButtonDown for the split one;
    // overriding MouseDown without calling this cuts MouseButtonDown off.
    MouseButtonDown(x, y, button, clickCount);
}

void Widget::MouseButtonUp(int, int, int, int) {}

void Widget::MouseUp(int x, int y, int clickCode)
{
    // A release reaches two hooks, the plain position first and then the one with button and
    // count.
    MouseUpAt(x, y);
    int button = 0;
    int clickCount = 0;
    SplitClickCode(clickCode, button, clickCount);
    MouseButtonUp(x, y, button, clickCount);
}

void Widget::MouseUpAt(int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::AcceptsMouseAt(int, int)
{
    return true;
}

int Widget::CountDigits(int number)
{
    // Starts at 1 so that 0 counts as one digit: 999 gives 3 and 1000 gives 4. Negative numbers
    // skip the loop and also give 1.
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

bool Widget::Contains(int x, int y)
{
    // Tests the full rectangle in the parent's coordinates, without the mouse insets.
    return RectContains(Rect(mX, mY, mWidth, mHeight), x, y);
}

Rect Widget::GetMouseHitRect()
{
    // Each inset moves its edge inward: x 10 and width 100 with insets 5 left and 15 right give x
    // 15 and width 80. Negative insets enlarge the area.
    return Rect(mX + mMouseInsets.mLeft, mY + mMouseInsets.mTop,
                mWidth - mMouseInsets.mLeft - mMouseInsets.mRight,
                mHeight - mMouseInsets.mTop - mMouseInsets.mBottom);
}

} // namespace Kite
