// The window procedure and the input queue: messages are answered at once or queued, and the
// main loop applies the queued ones between updates, which makes input reach the game at the
// same point of the loop every time.
#include "framework/app/KiteAppBase.h"

#include "framework/app/ScreenSaverFilter.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/Widget.h"
#include "platform/clock/Clock.h"
#include "platform/events/EventPump.h"
#include "platform/log/Log.h"
#include "platform/mouse/MousePosition.h"

#include <cctype>

namespace Kite {
namespace {

using namespace Platform;

uint32_t Tick()
{
    return GetClock().TickMs();
}

bool IsMouseMessage(uint32_t message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
}

// The tries at giving the desktop its display mode back after losing the focus in full screen.
constexpr int kDesktopModeTries = 50;

} // namespace

intptr_t KiteAppBase::WindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam)
{
    if (mIsScreenSaver) {
        intptr_t result = 0;
        if (ScreenSaverFilter(message, wParam, lParam, window, &result))
            return result;
    }

    // The system's monitor power-off request is remembered even for a window that is not ours.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MONITORPOWER)
        mLastMonitorPowerTick = Tick();

    // Only the main and the invisible window belong to the application; anything else (a
    // window already replaced by a mode switch) gets the default handling.
    if (window != mMainWindow && window != mInvisibleWindow) {
        if (message == WM_DESTROY)
            DebugOutput(FormatString("DESTROYED HWND: %d\r\n", static_cast<int>(window)));
        return message == WM_ERASEBKGND ? 1 : DefaultWindowProc(window, message, wParam, lParam);
    }

    switch (message) {
    case WM_DESTROY:
        DebugOutput(FormatString("DESTROYED HWND: %d\r\n", static_cast<int>(window)));
        return DefaultHandling(window, message, wParam, lParam);
    case WM_MOVE:
    case WM_CLOSE:
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        return QueueMessage(window, message, wParam, lParam);
    case WM_SIZE: {
        const intptr_t result = QueueMessage(window, message, wParam, lParam);
        mSizeMinimized = wParam == SIZE_MINIMIZED;
        return result;
    }
    case WM_ENABLE:
        mWindowDisabled = wParam == 0;
        return DefaultHandling(window, message, wParam, lParam);
    case WM_PAINT:
        if (!mInitialized || mCrashed)
            return DefaultHandling(window, message, wParam, lParam);
        if (mInMainLoop)
            Redraw(nullptr);
        return 0;
    case WM_QUERYOPEN:
        if (!CanRestoreWindow())
            return 0;
        return DefaultHandling(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_ENDSESSION:
        // The session is ending (a logout, a termination signal): nobody is there to confirm
        // the quit, so the framework's own shutdown runs, not a game's confirming one.
        KiteAppBase::Shutdown();
        return DefaultHandling(window, message, wParam, lParam);
    case WM_ACTIVATEAPP:
        if (!mPlayingDemo && window == mMainWindow)
            mActive = wParam != 0;
        return QueueMessage(window, message, wParam, lParam);
    case WM_SETCURSOR:
        if (!mCrashed)
            UpdateCursor();
        return 1;
    case WM_NCLBUTTONDOWN: {
        // A title-bar drag has just blocked the loop.
        const intptr_t result = DefaultHandling(window, message, wParam, lParam);
        ResetFrameTimer();
        return result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_TIMER:
    case WM_MOUSEWHEEL:
        return QueueMessage(window, message, wParam, lParam);
    case WM_SYSCHAR:
        if (IsAltShortcutKey(static_cast<int>(wParam)))
            return 0;
        return DefaultHandling(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MONITORPOWER) {
            if (mAllowMonitorPowerSave && LoadingCompleted())
                return DefaultHandling(window, message, wParam, lParam);
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_SCREENSAVE) {
            if (LoadingCompleted() && mPhysicallyWindowed)
                return DefaultHandling(window, message, wParam, lParam);
            return 0;
        }
        return DefaultHandling(window, message, wParam, lParam);
    default:
        if (IsMouseMessage(message))
            return QueueMessage(window, message, wParam, lParam);
        // WM_MBUTTONDBLCLK is not queued: that second press is lost.
        return DefaultHandling(window, message, wParam, lParam);
    }
}

intptr_t KiteAppBase::DefaultHandling(WindowHandle window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam)
{
    // A second copy's notification: the first copy comes back to the front.
    if (mNotifyMessage != 0 && message == mNotifyMessage && window == mMainWindow) {
        HandleInstanceNotify(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

intptr_t KiteAppBase::QueueMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam)
{
    // A system dialog is over the full-screen display: input is not the game's.
    if (mPopupShowing)
        return DefaultHandling(window, message, wParam, lParam);

    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool keyUp = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (keyDown || keyUp) {
        const int key = static_cast<int>(wParam);
        if (key == VK_CONTROL)
            mCtrlDown = keyDown;
        else if (key == VK_MENU)
            mAltDown = keyDown;
        else if (key == VK_SHIFT)
            mShiftDown = keyDown;
        if (keyDown && HandleDebugKeyWithModifiers(key, mCtrlDown, mAltDown))
            return 0;
    }

    // While a demo plays, typed characters steer the playback and live key-downs reach the
    // developer keys; both are still queued, where playback ignores them.
    if (mPlayingDemo) {
        if (message == WM_CHAR)
            HandleDemoControlChar(static_cast<int>(wParam));
        else if (message == WM_KEYDOWN)
            HandleDebugKey(static_cast<int>(wParam));
    }

    bool append = true;
    if (!mQueuedMessages.empty()) {
        const uint32_t last = mQueuedMessages.back().mMessage;
        const bool displayChange = message == WM_SYSCOLORCHANGE || message == WM_DISPLAYCHANGE;
        if (last == WM_CLOSE) {
            // Once a close is queued nothing more is: the close leads to the shutdown.
            append = false;
        } else if (message == WM_TIMER && last == WM_TIMER) {
            return DefaultHandling(window, message, wParam, lParam);
        } else if (displayChange) {
            for (const MessageRecord& queued : mQueuedMessages) {
                if (queued.mMessage == WM_SYSCOLORCHANGE || queued.mMessage == WM_DISPLAYCHANGE)
                    return DefaultHandling(window, message, wParam, lParam);
            }
        }
    }
    if (append)
        mQueuedMessages.push_back({window, message, wParam, lParam});

    if (message == WM_SYSKEYDOWN) {
        // Alt+F4 still reaches the default handling, which closes the window.
        if (static_cast<int>(wParam) == VK_F4)
            return DefaultHandling(window, message, wParam, lParam);
        return 0;
    }
    if (message == WM_CLOSE) {
        // The window is not destroyed here; the queued close leads to the shutdown.
        OnCloseRequest();
        return 0;
    }
    return DefaultHandling(window, message, wParam, lParam);
}

bool KiteAppBase::ProcessQueuedInput()
{
    if (mQueuedMessages.empty())
        return false;
    const MessageRecord message = mQueuedMessages.front();
    mQueuedMessages.pop_front();

    if (mRecordingDemo && !mShutdown)
        RecordQueuedMessage(message);

    const bool fromOurWindow =
        message.mWindow == mMainWindow || message.mWindow == mInvisibleWindow;
    // While a demo plays the live input changes nothing; only a close still acts.
    if (mPlayingDemo) {
        if (message.mMessage == WM_CLOSE && fromOurWindow) {
            mClosedByUser = true;
            Shutdown();
        }
        return !mQueuedMessages.empty();
    }

    WidgetManager* widgets = mWidgetManager.get();
    switch (message.mMessage) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        mLastInputTime = mLastTimerTick;
        widgets->KeyDown(static_cast<int>(message.mWParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mLastInputTime = mLastTimerTick;
        widgets->KeyUp(static_cast<int>(message.mWParam));
        break;
    case WM_CHAR:
        mLastInputTime = mLastTimerTick;
        widgets->KeyChar(static_cast<char>(message.mWParam & 0xFF));
        break;
    case WM_MOUSEWHEEL:
        widgets->MouseWheel(static_cast<int8_t>(SignedHighWord(message.mWParam) / WHEEL_DELTA));
        break;
    case WM_TIMER:
        if (!mCrashed && mInMainLoop)
            ProcessTimer();
        break;
    case WM_MOVE:
        if (message.mWindow == mMainWindow && mWindowed) {
            WindowPlacement placement;
            if (GetWindowService().GetPlacement(mMainWindow, placement) &&
                (placement.mShowCommand == SW_SHOWNORMAL || placement.mShowCommand == SW_SHOW)) {
                mPreferredX = placement.mX;
                mPreferredY = placement.mY;
            }
        }
        break;
    case WM_SIZE:
        ProcessSize(message);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        widgets->SystemColorsChangedTree();
        widgets->MarkAllDirty();
        break;
    case WM_ACTIVATEAPP:
        if (message.mWindow == mMainWindow && !mCrashed && !mShutdown) {
            UpdateFocusState();
            if (mActive && !mWindowed)
                widgets->MarkAllDirty();
            if (mOpeningURL && !mActive)
                OnURLOpenSucceeded(mOpeningURLText);
        }
        break;
    case WM_CLOSE:
        if (fromOurWindow) {
            mClosedByUser = true;
            Shutdown();
        }
        break;
    default:
        if (IsMouseMessage(message.mMessage) && !mCrashed)
            ProcessMouse(message);
        break;
    }
    return !mQueuedMessages.empty();
}

void KiteAppBase::ProcessMouse(const MessageRecord& message)
{
    WidgetManager* widgets = mWidgetManager.get();
    int x = SignedLowWord(static_cast<uintptr_t>(message.mLParam));
    int y = SignedHighWord(static_cast<uintptr_t>(message.mLParam));
    widgets->RemapMouse(x, y);
    mLastInputTime = mLastTimerTick;
    MoveOrDragMouse(widgets, x, y);
    if (!mMouseInWindow) {
        if (mRecordingDemo)
            RecordMouseInChange(true);
        mMouseInWindow = true;
        UpdateCursor();
    }

    WindowService& windows = GetWindowService();
    // The capture ends only when no other button than the released one is held.
    const auto release = [&](uint32_t button, int clickCode) {
        if ((widgets->GetDownButtons() & ~button) == 0)
            windows.ReleaseCapture();
        widgets->MouseUp(x, y, clickCode);
    };
    const auto press = [&](int clickCode) {
        windows.SetCapture(message.mWindow);
        widgets->MouseDown(x, y, clickCode);
    };
    switch (message.mMessage) {
    case WM_LBUTTONDOWN:
        press(1);
        break;
    case WM_LBUTTONDBLCLK:
        press(2);
        break;
    case WM_RBUTTONDOWN:
        press(-1);
        break;
    case WM_RBUTTONDBLCLK:
        press(-2);
        break;
    case WM_MBUTTONDOWN:
        press(3);
        break;
    case WM_LBUTTONUP:
        release(1, 1);
        break;
    case WM_RBUTTONUP:
        release(2, -1);
        break;
    case WM_MBUTTONUP:
        release(4, 3);
        break;
    default:
        break;
    }
}

void KiteAppBase::MoveOrDragMouse(WidgetManager* widgets, int x, int y)
{
    const Point last = widgets->GetLastMousePosition();
    if (widgets->GetDownButtons() != 0 && last.mX == x && last.mY == y)
        return;
    widgets->MouseMoveOrDrag(x, y);
}

void KiteAppBase::ProcessTimer()
{
    const uint32_t now = Tick();
    if (TickDifference(now, mLastTimerTick) > 500)
        mInputResumeTick = now;
    mLastTimerTick = now;

    // Whether a pending link opened is judged only once the timer has run steadily for a
    // while (not right after the loop was blocked).
    if (mOpeningURL && TickDifference(now, mInputResumeTick) > 5000) {
        const uint32_t sinceOpen = TickDifference(now, mOpenURLTime);
        if (sinceOpen > 8000 && !mActive)
            OnURLOpenSucceeded(mOpeningURLText);
        else if (sinceOpen > 12000 && mActive)
            OnOpenURLFailed(mOpeningURLText);
    }

    const bool mouseIn = IsMouseOverScreen();
    if (mouseIn == mMouseInWindow)
        return;
    if (mRecordingDemo)
        RecordMouseInChange(mouseIn);
    WidgetManager* widgets = mWidgetManager.get();
    if (!mouseIn) {
        widgets->SetLastInputUpdateCount(widgets->GetUpdateCount());
        widgets->SetMouseIn(false);
        if (widgets->GetOverWidget() != nullptr)
            widgets->MouseExit();
    }
    mMouseInWindow = mouseIn;
    UpdateCursor();
}

bool KiteAppBase::IsMouseOverScreen()
{
    if (!GetWindowService().HasMouseFocus(mMainWindow))
        return false;
    // The pump keeps the position in client coordinates; the picture covers the
    // presentation rectangle, or the display's draw size without one.
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    int right = 0;
    int bottom = 0;
    if (mDisplayInterface) {
        const Rect shown = mDisplayInterface->GetPresentationRect();
        right = shown.mWidth > 0 ? shown.mX + shown.mWidth : mDisplayInterface->GetDrawWidth();
        bottom = shown.mHeight > 0 ? shown.mY + shown.mHeight : mDisplayInterface->GetDrawHeight();
    }
    return x >= 0 && x < right && y >= 0 && y < bottom;
}

void KiteAppBase::ProcessSize(const MessageRecord& message)
{
    const bool minimized = message.mWParam == SIZE_MINIMIZED;
    if (message.mWindow == mMainWindow && !mShutdown && minimized != mMinimized) {
        mMinimized = minimized;
        if (minimized) {
            if (mMuteOnLostFocus)
                Mute(true);
        } else {
            if (mMuteOnLostFocus)
                Unmute(true);
            mWidgetManager->MarkAllDirty();
        }
    }
    UpdateFocusState();
    // A maximised window goes full screen.
    if (message.mWParam == SIZE_MAXIMIZED)
        SwitchScreenMode(false);
}

void KiteAppBase::UpdateFocusState()
{
    const bool focus = mActive && !mMinimized;
    if (focus == mHasFocus)
        return;
    mHasFocus = focus;
    WidgetManager* widgets = mWidgetManager.get();
    if (focus) {
        DebugOutput("***Got Focus***\n");
        if (mMuteOnLostFocus)
            Unmute(true);
        if (!widgets->GetAppHasFocus()) {
            widgets->SetAppHasFocus(true);
            if (Widget* focusWidget = widgets->GetFocusWidget())
                focusWidget->GotFocus();
        }
        OnGotFocus();
        widgets->UpdateFrame();
        return;
    }

    DebugOutput("***Lost Focus***\n");
    if (mMuteOnLostFocus)
        Mute(true);
    widgets->AppLostFocus();
    OnLostFocus();
    GetWindowService().ReleaseCapture();
    widgets->ReleasePressedWidget();
    if (!mWindowed) {
        GetWindowService().Minimize(mMainWindow);
        RestoreDesktopMode();
    }
    widgets->UpdateFrame();
}

void KiteAppBase::RestoreDesktopMode()
{
    // Bounded: a display that never gives the mode back must not hang the program.
    for (int attempt = 0; attempt < kDesktopModeTries; ++attempt) {
        GetClock().SleepMs(100);
        if (TryRestoreDesktopMode())
            return;
    }
    DebugOutput("The desktop's display mode could not be restored\n");
}

bool KiteAppBase::TryRestoreDesktopMode()
{
    // The full-screen window covers the desktop at its own mode: there is nothing to undo.
    return true;
}

void KiteAppBase::ClearKeysDown()
{
    mWidgetManager->ClearKeysDown();
    mCtrlDown = false;
    mAltDown = false;
    mShiftDown = false;
}

bool KiteAppBase::IsAltShortcutKey(int key)
{
    const int lower = std::tolower(key & 0xFF);
    return lower == '\r' || lower == 'r';
}

bool KiteAppBase::LoadingCompleted() const
{
    return mLoadingThreadCompleted.load(std::memory_order_acquire);
}

void KiteAppBase::PumpMessages()
{
    MessageRecord message;
    while (!mShutdown && GetEventPump().PeekMessage(message))
        WindowProc(message.mWindow, message.mMessage, message.mWParam, message.mLParam);
    int32_t wParam = 0;
    int32_t lParam = 0;
    while (!mShutdown && mMutex.PollNotify(wParam, lParam))
        WindowProc(mMainWindow, mNotifyMessage, static_cast<uint32_t>(wParam), lParam);
    PollURLLauncher();
    // SDL has one switch for the screen saver and the monitor's power saving: held off
    // whenever either would be refused.
    const bool refuseSaver = !(LoadingCompleted() && mPhysicallyWindowed);
    const bool refusePowerSave = !(mAllowMonitorPowerSave && LoadingCompleted());
    const int inhibited = refuseSaver || refusePowerSave ? 1 : 0;
    if (inhibited != mScreenSaverInhibited) {
        mScreenSaverInhibited = inhibited;
        GetWindowService().SetScreenSaverInhibited(inhibited != 0);
    }
}

} // namespace Kite
