#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/ModalStackEntry.h"
#include "framework/widgets/WidgetContainer.h"
#include "framework/widgets/WidgetFlagsMod.h"
#include "framework/widgets/WidgetFlagsState.h"
#include "framework/widgets/WidgetRoot.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Kite {

class Graphics;
class Image;
class WidgetHost;
class Widget;

// The root of the widget tree and the widgets' link to the application: it runs the update
// walks, redraws the dirty top-level widgets into the destination image, and routes mouse and
// keyboard input. It tracks the hovered, pressed and focus widgets and the base-modal widget
// that shields everything below it from the mouse and the focus, with a stack of modal floors
// so that nested modal dialogs restore each other.
//
// Handlers may change the tree, the focus and the modal state while the manager dispatches to
// them; every operation reads the manager's fields again after each call into a widget.
class WidgetManager : public WidgetContainer, public WidgetRoot
{
public:
    explicit WidgetManager(WidgetHost* app);
    // Widgets still attached lose their links to the manager and their parents; no hook runs.
    ~WidgetManager() override;

    // --- Set-up ---
    // The manager's area becomes dest's size plus twice its offset (dest is centred in it).
    void SetMouseRects(const Rect& dest, const Rect& src) override;
    // Maps a window position onto the manager's area. A source side of 0 or less leaves that
    // coordinate unchanged.
    void RemapMouse(int& x, int& y) const;
    void SetDestinationImage(Image* image) override { mImage = image; }

    // --- Per frame ---
    // Returns the manager's own dirty flag.
    bool UpdateFrame() override;
    bool UpdateFrameSmooth(float fraction) override;
    // Redraws the dirty visible top-level widgets whole, and every visible top-level widget
    // over a marked area clipped to that area; true when something was drawn.
    bool DrawScreen() override;
    void MarkAllDirty() override;
    // Keeps the area, within the manager's own, joined with another where that is cheaper.
    void MarkDirtyArea(const Rect& area) override;
    bool GetDrawnArea(Rect& area) const override;
    Point GetLastMousePosition() const override { return Point(mLastMouseX, mLastMouseY); }
    // Deletes a widget whose deletion was deferred; one still in the tree takes itself out.
    void DeleteWidget(Widget* widget) override;

    // --- Mouse (manager coordinates) ---
    // A live mouse position: a drag while buttons are held, else a move.
    bool MouseMoveOrDrag(int x, int y);
    void MouseMove(int x, int y);
    bool MouseDown(int x, int y, int clickCode);
    bool MouseUp(int x, int y, int clickCode);
    void MouseDrag(int x, int y);
    bool MouseExit();
    void MouseWheel(int delta);
    void RefreshMouseOver();
    // The widget under the point that takes the mouse; a disabled one counts as none.
    Widget* GetWidgetAt(int x, int y, int* widgetX, int* widgetY);

    // --- Keyboard ---
    bool KeyDown(int keyCode);
    bool KeyUp(int keyCode);
    bool KeyChar(char c);

    // --- Focus and modality ---
    void SetFocus(Widget* widget) override;
    void ForgetWidget(Widget* widget) override;
    void AddModalFloor(Widget* modal, const WidgetFlagsMod& mod);
    void RemoveModalFloor(Widget* modal);
    void SetModalFloor(Widget* modal, const WidgetFlagsMod& mod);
    void AppLostFocus();
    void ReleasePressedWidget();
    void ReleaseButtons(Widget* widget, uint32_t buttons);
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    // Clears the widget from the previous base-modal and focus fields of the modal floors.
    void ForgetInModalStack(Widget* widget);
    // A widget destroyed while attached: the manager forgets it and its subtree.
    void ForgetDestroyedWidget(Widget* widget);

    // --- State the application reads and writes ---
    bool GetAppHasFocus() const { return mAppHasFocus; }
    void SetAppHasFocus(bool hasFocus) { mAppHasFocus = hasFocus; }
    Widget* GetFocusWidget() const { return mFocusWidget; }
    Widget* GetOverWidget() const { return mOverWidget; }
    bool GetMouseIn() const { return mMouseIn; }
    void SetMouseIn(bool mouseIn) { mMouseIn = mouseIn; }
    uint32_t GetDownButtons() const { return mDownButtons; }
    // Codes outside 0 to 254 are never recorded and read as up.
    bool IsKeyDown(int keyCode) const;
    void SetKeyDown(int keyCode, bool down);
    void ClearKeysDown();
    int GetUpdateCount() const { return mUpdateCount; }
    int GetLastInputUpdateCount() const { return mLastInputUpdateCount; }
    // Whether an update or draw walk is running (a nested walk would reuse its iterators).
    bool IsWalking() const { return mWalkDepth > 0; }
    void SetLastInputUpdateCount(int count) { mLastInputUpdateCount = count; }

    WidgetHost* mApp = nullptr;
    Image* mImage = nullptr; // where DrawScreen draws
    bool mAppHasFocus = true;
    Widget* mFocusWidget = nullptr;
    Widget* mPressedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    uint32_t mDownButtons = 0; // 1 left, 2 right, 4 middle
    WidgetFlagsMod mBelowModalFlagsMod;
    // What modal dialogs install: widgets below them get no mouse input and lose the focus.
    WidgetFlagsMod mDefaultBelowModalFlagsMod{0, WIDGETFLAGS_ALLOW_MOUSE | WIDGETFLAGS_ALLOW_FOCUS};
    std::list<ModalStackEntry> mModalStack;
    Rect mMouseDestRect;
    Rect mMouseSourceRect;
    bool mMouseIn = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    bool mKeyDown[kKeyCodeCount] = {};
    WidgetFlags mDefaultFlags = WIDGETFLAGS_DEFAULT;
    int mLastInputUpdateCount = 0;
    int mWalkDepth = 0;
    // The areas marked since the last drawing, in manager coordinates.
    std::vector<Rect> mDirtyAreas;
    // What the last drawing drew: whole widgets, or only the areas within mDrawnArea (in the
    // destination image's coordinates).
    bool mDrewWhole = false;
    Rect mDrawnArea;

private:
    // Draws one top-level widget on a copy of the manager's graphics, clipped to `clip` when
    // one is given (in manager coordinates).
    void DrawTopLevel(Widget* widget, WidgetFlagsState& state, const Graphics& screen,
                      const Rect* clip);
    // The state every walk starts from.
    WidgetFlagsState InitialWalkState() const;
    bool Is3DDisplay() const;
    // Unhovers the hovered widget, if any.
    void ClearOverWidget();
    // Releases the pressed widget's buttons and forgets it.
    void ClearPressedWidget();
};

} // namespace Kite
