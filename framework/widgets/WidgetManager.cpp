/*
 * Runs the widget tree for the application: update and draw walks go down from the root, input
 * comes in at the mouse and keyboard methods and goes out to the hovered, pressed or focused
 * widget. Mouse moves, presses and drags all settle the hover through GetWidgetAt, while a held
 * button ties the mouse to the pressed widget until release. Handlers can re-enter the manager, so
 * its fields are mostly changed before a widget is told and read again afterwards. Modal floors
 * are stacked by AddModalFloor and taken off from the top by RemoveModalFloor, which restores the
 * floor and focus saved in the entry.
 */
#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/widgets/MouseClickCode.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetHost.h"

#include <algorithm>
#include <cstdint>

namespace Kite {

namespace {

// The pressed-buttons bit of a click code: right for negative codes, middle for 3, else left.
uint32_t ButtonBit(int clickCode)
{
    if (clickCode < 0)
        return 2;
    if (clickCode == CLICK_MIDDLE)
        return 4;
    return 1;
}

// One axis of RemapMouse, in 64 bits so that no product can overflow.
int RemapAxis(int value, int srcStart, int srcSize, int destStart, int destSize)
{
    if (srcSize <= 0)
        return value;
    // Multiplying before dividing keeps the precision: 400 in a source of 0 to 800, mapped to a
    // destination starting at 100 and 400 wide, gives 400 * 400 / 800 + 100 = 300. The division
    // truncates toward zero, so -1 maps to 100 here, not 99.
    return static_cast<int>((int64_t{value} - srcStart) * destSize / srcSize + destStart);
}

} // namespace

WidgetManager::WidgetManager(WidgetHost* app) : mApp(app)
{
    // The manager's inherited link names itself; SetFocus and ForgetDestroyedWidget compare a
    // widget's link with this manager to tell whether it is attached here.
    mWidgetManager = this;
}

// The container's destructor unlinks the widgets still attached.
WidgetManager::~WidgetManager() = default;

void WidgetManager::SetMouseRects(const Rect& dest, const Rect& src)
{
    mMouseDestRect = dest;
    mMouseSourceRect = src;
    // A dest at x 80 that is 640 wide gives a width of 800: the 80 units on its left are matched
    // by 80 on its right.
    mWidth = dest.mWidth + 2 * dest.mX;
    mHeight = dest.mHeight + 2 * dest.mY;
}

void WidgetManager::RemapMouse(int& x, int& y) const
{
    x = RemapAxis(x, mMouseSourceRect.mX, mMouseSourceRect.mWidth, mMouseDestRect.mX,
                  mMouseDestRect.mWidth);
    y = RemapAxis(y, mMouseSourceRect.mY, mMouseSourceRect.mHeight, mMouseDestRect.mY,
                  mMouseDestRect.mHeight);
}

namespace {

// Counts a running walk for IsWalking.
class WalkScope
{
public:
    // A count rather than a flag, so that the end of a nested walk leaves the outer one still
    // marked as running. Copying is deleted because a copy would count down without having counted
    // up.
    explicit WalkScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~WalkScope() { --mDepth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& mDepth;
};

} // namespace

// With a base-modal widget the walk starts below it, under the reduced flags, and changes over on
// reaching that widget, as the loop in DrawScreen does. Without one everything counts as above.
WidgetFlagsState WidgetManager::InitialWalkState() const
{
    WidgetFlagsState state;
    state.mAboveModalFlags = mDefaultFlags;
    state.mBelowModalFlags = mBelowModalFlagsMod.Apply(mDefaultFlags);
    state.mIsAboveModal = mBaseModalWidget == nullptr;
    return state;
}

bool WidgetManager::UpdateFrame()
{
    const WalkScope walk(mWalkDepth);
    ++mUpdateCount;
    // The walk never calls the manager's own Update.
    mLastWMUpdateCount = mUpdateCount;
    WidgetFlagsState state = InitialWalkState();
    UpdateTree(&state);
    return mDirty;
}

bool WidgetManager::UpdateFrameSmooth(float fraction)
{
    const WalkScope walk(mWalkDepth);
    WidgetFlagsState state = InitialWalkState();
    UpdateSmoothTree(&state, fraction);
    return mDirty;
}

void WidgetManager::MarkAllDirty()
{
    // Both bases declare this method and the one in WidgetRoot is pure, so the override passes the
    // call to the container's.
    WidgetContainer::MarkAllDirty();
}

void WidgetManager::DeleteWidget(Widget* widget)
{
    delete widget;
}

bool WidgetManager::DrawScreen()
{
    // Hidden widgets count here too, but the loop below skips them before clearing the flag, so a
    // hidden dirty widget stays dirty until it is drawn visible.
    const bool anyDirty = std::any_of(mWidgets.begin(), mWidgets.end(),
                                      [](const Widget* widget) { return widget->mDirty; });
    // Reset before the early return, so that GetDrawnArea answers false after a call that drew
    // nothing.
    mDrewWhole = false;
    mDrawnArea = Rect();
    // Without a destination nothing is drawn, and the flags and areas wait for one.
    if (mImage == nullptr || (!anyDirty && mDirtyAreas.empty()))
        return false;

    const WalkScope walk(mWalkDepth);
    // A memory destination needs no lock; only display surfaces will.
    Graphics g(mImage);
    // Manager coordinates onto the image: the design area starts at the destination
    // rectangle's corner.
    Graphics screen(g);
    // With the destination rectangle at x 80, a widget at x 80 lands in column 0 of the image.
    screen.Translate(static_cast<float>(-mMouseDestRect.mX),
                     static_cast<float>(-mMouseDestRect.mY));
    // The list is taken over before any widget draws, so an area marked by a widget while drawing
    // goes into the emptied list and waits for the next call. The explicit clear is needed because
    // a moved-from vector has no promised content.
    const std::vector<Rect> areas = std::move(mDirtyAreas);
    mDirtyAreas.clear();
    // The 3D device's frames are drawn by whole widgets: a widget under a marked area is.
    const bool wholeWidgetsOnly = Is3DDisplay();
    WidgetFlagsState state = InitialWalkState();
    bool drew = false;
    for (Widget* widget : mWidgets) {
        // Tested before visibility, so that a hidden base-modal widget still raises the state for
        // the widgets above it.
        if (widget == mBaseModalWidget)
            state.mIsAboveModal = true;
        if (!widget->mVisible)
            continue;
        const auto underArea = [widget](const Rect& area) {
            return Rect::Intersects(area, widget->GetRect());
        };
        if (widget->mDirty ||
            (wholeWidgetsOnly && std::any_of(areas.begin(), areas.end(), underArea))) {
            DrawTopLevel(widget, state, screen, nullptr);
            widget->mDirty = false;
            mDrewWhole = true;
            drew = true;
            continue;
        }
        // Everything over a marked area is drawn again within it, bottom to top, so that
        // what shows through the widgets above comes out as a whole drawing would leave it.
        for (const Rect& area : areas) {
            if (!underArea(area))
                continue;
            // DrawTree takes the state through a mutable pointer; a copy lets each area start from
            // the same state.
            WidgetFlagsState areaState = state;
            DrawTopLevel(widget, areaState, screen, &area);
            drew = true;
        }
    }
    // Converts to image coordinates: with the destination rectangle at 80, 0, an area at 100, 50
    // is reported at 20, 50. After a whole-widget drawing the area stays empty.
    if (!mDrewWhole) {
        for (const Rect& area : areas)
            mDrawnArea = Rect::Union(mDrawnArea,
                                     Rect(area.mX - mMouseDestRect.mX, area.mY - mMouseDestRect.mY,
                                          area.mWidth, area.mHeight));
    }
    return drew;
}

void WidgetManager::DrawTopLevel(Widget* widget, WidgetFlagsState& state, const Graphics& screen,
                                 const Rect* clip)
{
    const bool is3D = Is3DDisplay();
    // The clip and translation go onto a copy, so they don't carry over to the next widget. The
    // clip is set before the translation because it is in manager coordinates; afterwards it would
    // be shifted by the widget's position.
    Graphics widgetGraphics(screen);
    widgetGraphics.SetFastStretch(!is3D);
    widgetGraphics.SetLinearBlend(is3D);
    if (clip != nullptr)
        widgetGraphics.IntersectClip(clip->mX, clip->mY, clip->mWidth, clip->mHeight);
    widgetGraphics.Translate(static_cast<float>(widget->mX), static_cast<float>(widget->mY));
    widget->DrawTree(&state, &widgetGraphics);
}

namespace {

int64_t AreaOf(const Rect& r)
{
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
    return static_cast<int64_t>(r.mWidth) * r.mHeight;
}

} // namespace

void WidgetManager::MarkDirtyArea(const Rect& area)
{
    // At most this many areas are kept apart; more become the one that holds them all.
    constexpr size_t kMostAreas = 32;
    // Set before the area is tested, so even one wholly outside the manager leaves it dirty.
    mDirty = true;
    Rect merged = Rect::Intersection(area, GetOwnArea());
    if (merged.IsEmpty())
        return;
    // Two areas become one where drawing their union costs no more than drawing both; others
    // stay apart even when they overlap (what lies in both is drawn twice, the same way).
    for (auto it = mDirtyAreas.begin(); it != mDirtyAreas.end();) {
        const Rect joined = Rect::Union(merged, *it);
        // Two 10 x 10 areas side by side have a union of 200, equal to their sum, and are joined.
        // With a gap of 10 between them the union is 300 against 200, and they stay apart. Each
        // join removes an entry, so starting over comes to an end.
        if (AreaOf(joined) <= AreaOf(merged) + AreaOf(*it)) {
            merged = joined;
            mDirtyAreas.erase(it);
            // The grown area may now join one passed over.
            it = mDirtyAreas.begin();
        } else {
            ++it;
        }
    }
    // With 32 areas kept, a further one that joins none of them folds all 33 into one, so the list
    // never grows past 32.
    if (mDirtyAreas.size() >= kMostAreas) {
        for (const Rect& kept : mDirtyAreas)
            merged = Rect::Union(merged, kept);
        mDirtyAreas.clear();
    }
    mDirtyAreas.push_back(merged);
}

bool WidgetManager::GetDrawnArea(Rect& area) const
{
    if (mDrewWhole || mDrawnArea.IsEmpty())
        return false;
    area = mDrawnArea;
    return true;
}

bool WidgetManager::Is3DDisplay() const
{
    if (mApp == nullptr)
        return false;
    DisplayInterface* display = mApp->GetDisplayInterface();
    return display != nullptr && display->Is3D() && display->GetD3DInterface() != nullptr;
}

// --- Mouse ---

Widget* WidgetManager::GetWidgetAt(int x, int y, int* widgetX, int* widgetY)
{
    bool found = false;
    Widget* widget = FindWidgetAt(x, y, mDefaultFlags, &found, widgetX, widgetY);
    // A disabled widget still blocks the point: the result is null, not the widget beneath it.
    if (widget != nullptr && widget->mDisabled)
        return nullptr;
    return widget;
}

bool WidgetManager::MouseMoveOrDrag(int x, int y)
{
    if (mDownButtons != 0) {
        MouseDrag(x, y);
    } else {
        mMouseIn = true;
        MouseMove(x, y);
    }
    return true;
}

void WidgetManager::ClearOverWidget()
{
    // The field is cleared before the widget is told, so a leave handler that re-enters the
    // manager finds nothing hovered and the leave isn't sent twice.
    if (Widget* over = mOverWidget) {
        mOverWidget = nullptr;
        LeaveWidget(over);
    }
}

void WidgetManager::MouseMove(int x, int y)
{
    const int previousX = mLastMouseX;
    const int previousY = mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;

    int widgetX = 0;
    int widgetY = 0;
    Widget* widget = GetWidgetAt(x, y, &widgetX, &widgetY);
    // The same widget at an unchanged position gets no move event, which lets RefreshMouseOver
    // repeat the last position freely. On a change the old widget's leave comes before the new
    // one's enter.
    if (widget == mOverWidget) {
        if ((x == previousX && y == previousY) || widget == nullptr)
            return;
    } else {
        ClearOverWidget();
        mOverWidget = widget;
        if (widget == nullptr)
            return;
        EnterWidget(widget);
    }
    widget->MouseMove(widgetX, widgetY);
}

bool WidgetManager::MouseDown(int x, int y, int clickCode)
{
    // The move brings the hover and the last mouse position up to date before the press. Its
    // handlers may change the tree, so the widget is looked up again below.
    MouseMove(x, y);

    int widgetX = 0;
    int widgetY = 0;
    Widget* widget = GetWidgetAt(x, y, &widgetX, &widgetY);
    if (mPressedWidget != nullptr) {
        // Another button is still held: the press goes to the pressed widget, at the mouse
        // position in its own coordinates.
        widget = mPressedWidget;
        const Point position = widget->GetPositionInManager();
        widgetX = mLastMouseX - position.mX;
        widgetY = mLastMouseY - position.mY;
    }

    // Recorded even when nothing lies under the mouse: later movement then counts as a drag, which
    // reaches no widget, until the release. Left and right held together give 3.
    mDownButtons |= ButtonBit(clickCode);
    mPressedWidget = widget;
    if (widget == nullptr)
        return true;

    if (widget->WantsFocus()) {
        SetFocus(widget);
        // A focus handler may have taken the widget out of the tree or disabled it.
        if (mPressedWidget != widget)
            return true;
    }
    widget->mIsDown = true;
    widget->MouseDown(widgetX, widgetY, clickCode);
    return true;
}

bool WidgetManager::MouseUp(int x, int y, int clickCode)
{
    // The widget stays pressed until the last button is up, and the fields are updated before its
    // handler runs. A release with no matching press only clears the bit. The closing move hovers
    // whatever is now under the mouse.
    const uint32_t bit = ButtonBit(clickCode);
    Widget* widget = mPressedWidget;
    if (widget != nullptr && (mDownButtons & bit) != 0) {
        mDownButtons &= ~bit;
        if (mDownButtons == 0)
            mPressedWidget = nullptr;
        widget->mIsDown = false;
        // In the widget's own coordinates at any depth of the tree.
        const Point position = widget->GetPositionInManager();
        widget->MouseUp(x - position.mX, y - position.mY, clickCode);
    } else {
        mDownButtons &= ~bit;
    }
    MouseMove(x, y);
    return true;
}

void WidgetManager::MouseDrag(int x, int y)
{
    mMouseIn = true;
    mLastMouseX = x;
    mLastMouseY = y;

    // During a drag only the pressed widget can be hovered: it loses the hover when the mouse
    // leaves it and regains it on return, while other widgets see nothing.
    if (mOverWidget != nullptr && mOverWidget != mPressedWidget)
        ClearOverWidget();

    Widget* pressed = mPressedWidget;
    if (pressed == nullptr)
        return;
    const Point position = pressed->GetPositionInManager();
    pressed->MouseDrag(x - position.mX, y - position.mY);

    // Read again because the drag handler may have made the manager forget the widget.
    pressed = mPressedWidget;
    if (pressed != nullptr && GetWidgetAt(x, y, nullptr, nullptr) == pressed) {
        if (mOverWidget == nullptr) {
            mOverWidget = pressed;
            EnterWidget(pressed);
        }
    } else {
        ClearOverWidget();
    }
}

bool WidgetManager::MouseExit()
{
    ClearOverWidget();
    return true;
}

void WidgetManager::MouseWheel(int delta)
{
    // The wheel goes to the focus widget, wherever the mouse is.
    if (mFocusWidget != nullptr)
        mFocusWidget->MouseWheel(delta);
}

void WidgetManager::RefreshMouseOver()
{
    // Repeats the last position to find what is under the mouse after the tree has changed. While
    // a widget is pressed the hover can only be lost here; the next drag gives it back.
    if (mPressedWidget == nullptr) {
        if (mMouseIn)
            MouseMove(mLastMouseX, mLastMouseY);
    } else if (mOverWidget != nullptr &&
               GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mPressedWidget) {
        ClearOverWidget();
    }
}

void WidgetManager::EnterWidget(Widget* widget)
{
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mShowHandCursorOnHover)
        widget->ShowHandCursor(true);
}

void WidgetManager::LeaveWidget(Widget* widget)
{
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mShowHandCursorOnHover)
        widget->ShowHandCursor(false);
}

// Sends one release for each bit set, at the last mouse position: 5 gives a left and then a middle
// release.
void WidgetManager::ReleaseButtons(Widget* widget, uint32_t buttons)
{
    static const struct
    {
        uint32_t mBit;
        int mClickCode;
    } kButtons[] = {{1, CLICK_LEFT}, {2, CLICK_RIGHT}, {4, CLICK_MIDDLE}};
    for (const auto& button : kButtons) {
        if ((buttons & button.mBit) == 0)
            continue;
        widget->mIsDown = false;
        const Point position = widget->GetPositionInManager();
        widget->MouseUp(mLastMouseX - position.mX, mLastMouseY - position.mY, button.mClickCode);
    }
}

void WidgetManager::ClearPressedWidget()
{
    Widget* pressed = mPressedWidget;
    if (pressed == nullptr)
        return;
    const uint32_t buttons = mDownButtons;
    // Forgotten before the release handlers run, so that they can't release it a second time. The
    // buttons are zeroed last; when the user really lets go, MouseUp finds no pressed widget and
    // only updates the bits.
    mPressedWidget = nullptr;
    ReleaseButtons(pressed, buttons);
    mDownButtons = 0;
}

void WidgetManager::ReleasePressedWidget()
{
    if (mPressedWidget != nullptr && mDownButtons != 0)
        ClearPressedWidget();
}

// --- Keyboard ---

bool WidgetManager::IsKeyDown(int keyCode) const
{
    return keyCode >= 0 && keyCode < kKeyCodeCount && mKeyDown[keyCode];
}

void WidgetManager::SetKeyDown(int keyCode, bool down)
{
    if (keyCode >= 0 && keyCode < kKeyCodeCount)
        mKeyDown[keyCode] = down;
}

void WidgetManager::ClearKeysDown()
{
    std::fill(std::begin(mKeyDown), std::end(mKeyDown), false);
}

bool WidgetManager::KeyDown(int keyCode)
{
    SetKeyDown(keyCode, true);
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyDown(keyCode);
    return true;
}

bool WidgetManager::KeyUp(int keyCode)
{
    SetKeyDown(keyCode, false);
    // With Control held, the release and the character of Tab are kept from the widget, though
    // KeyDown does pass on the press.
    if (keyCode == VK_TAB && IsKeyDown(VK_CONTROL))
        return true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyUp(keyCode);
    return true;
}

bool WidgetManager::KeyChar(char c)
{
    if (c == '\t' && IsKeyDown(VK_CONTROL))
        return true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyChar(c);
    return true;
}

// --- Focus and modality ---

void WidgetManager::SetFocus(Widget* widget)
{
    if (widget == mFocusWidget)
        return;
    if (Widget* old = mFocusWidget) {
        mFocusWidget = nullptr;
        old->LostFocus();
    }
    // Checked only after the old widget's LostFocus, whose handler may have detached the new one.
    // A detached or null widget leaves no focus. While the application lacks the focus, the widget
    // is recorded without GotFocus.
    if (widget != nullptr && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        if (mAppHasFocus)
            widget->GotFocus();
    } else {
        mFocusWidget = nullptr;
    }
}

void WidgetManager::ForgetWidget(Widget* widget)
{
    if (widget == mOverWidget)
        ClearOverWidget();
    if (widget == mPressedWidget)
        ClearPressedWidget();
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
}

void WidgetManager::ForgetInModalStack(Widget* widget)
{
    // Only the saved links are cleared. The entry and its mModalWidget stay, since
    // RemoveModalFloor compares that address with its argument.
    for (ModalStackEntry& entry : mModalStack) {
        if (entry.mPrevBaseModalWidget == widget)
            entry.mPrevBaseModalWidget = nullptr;
        if (entry.mPrevFocusWidget == widget)
            entry.mPrevFocusWidget = nullptr;
    }
}

void WidgetManager::ForgetDestroyedWidget(Widget* widget)
{
    // Children go first, at every depth; one no longer linked to this manager is skipped with its
    // subtree.
    for (Widget* child : widget->mWidgets) {
        if (child->mWidgetManager == this)
            ForgetDestroyedWidget(child);
    }
    ForgetWidget(widget);
    ForgetInModalStack(widget);
}

void WidgetManager::SetModalFloor(Widget* modal, const WidgetFlagsMod& mod)
{
    // The new floor is in place before any handler below is called. What the mod doesn't remove is
    // left alone: one that blocks only the mouse keeps the focus where it is.
    mBaseModalWidget = modal;
    mBelowModalFlagsMod = mod;
    const bool blocksMouse = (mod.mRemoveFlags & WIDGETFLAGS_ALLOW_MOUSE) != 0;
    const bool blocksFocus = (mod.mRemoveFlags & WIDGETFLAGS_ALLOW_FOCUS) != 0;

    if (blocksMouse && mOverWidget != nullptr && IsBelow(mOverWidget, modal))
        ClearOverWidget();
    if (blocksMouse && mPressedWidget != nullptr && IsBelow(mPressedWidget, modal))
        ClearPressedWidget();
    if (blocksFocus && mFocusWidget != nullptr && IsBelow(mFocusWidget, modal)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->LostFocus();
    }
}

void WidgetManager::AddModalFloor(Widget* modal, const WidgetFlagsMod& mod)
{
    ModalStackEntry entry;
    entry.mModalWidget = modal;
    // Saved before SetModalFloor, which may take the focus away; RemoveModalFloor gives it back
    // from here.
    entry.mPrevBaseModalWidget = mBaseModalWidget;
    entry.mPrevFocusWidget = mFocusWidget;
    entry.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
    mModalStack.push_back(entry);
    SetModalFloor(modal, mod);
}

void WidgetManager::RemoveModalFloor(Widget* modal)
{
    // Only the topmost floor can be removed; a call for any other widget does nothing.
    if (mModalStack.empty() || mModalStack.back().mModalWidget != modal)
        return;

    // The entry stays on the stack while its floor is restored, so that a widget leaving the
    // tree meanwhile is cleared from it; it is found again by address afterwards.
    const auto findEntry = [this](const ModalStackEntry* entry) {
        return std::find_if(mModalStack.begin(), mModalStack.end(),
                            [entry](const ModalStackEntry& e) { return &e == entry; });
    };
    // Goes on past floors whose previous modal widget is gone. With A, B and C stacked and B
    // destroyed, removing C finds its link cleared, drops that entry, then takes B's entry,
    // restores A and stops, leaving A's entry.
    while (!mModalStack.empty()) {
        const ModalStackEntry* entry = &mModalStack.back();
        // Read now, because the handlers run by SetModalFloor may clear the link or change the
        // stack.
        const bool last = entry->mPrevBaseModalWidget != nullptr || mModalStack.size() == 1;

        SetModalFloor(entry->mPrevBaseModalWidget, entry->mPrevBelowModalFlagsMod);

        auto it = findEntry(entry);
        // The saved focus returns only if no handler has set another and its widget hasn't been
        // forgotten meanwhile. GotFocus may change the stack too, hence the second search.
        if (mFocusWidget == nullptr && it != mModalStack.end() && it->mPrevFocusWidget != nullptr) {
            mFocusWidget = it->mPrevFocusWidget;
            mFocusWidget->GotFocus();
            it = findEntry(entry);
        }
        if (it != mModalStack.end())
            mModalStack.erase(it);
        if (last)
            break;
    }
}

void WidgetManager::AppLostFocus()
{
    if (!mAppHasFocus)
        return;
    // The focus widget gets a KeyUp for each held key, so none seems stuck. Tab's code is lower
    // than Control's, so Control still reads as down when Tab is reached, and the release of
    // Ctrl+Tab is withheld as in KeyUp.
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (!mKeyDown[code])
            continue;
        mKeyDown[code] = false;
        if (code == VK_TAB && mKeyDown[VK_CONTROL])
            continue;
        if (mFocusWidget != nullptr)
            mFocusWidget->KeyUp(code);
    }
    // mFocusWidget is kept, so the manager still knows which widget holds the focus while the
    // application is without it.
    mAppHasFocus = false;
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
}

} // namespace Kite
