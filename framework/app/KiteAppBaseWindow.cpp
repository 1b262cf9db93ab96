// The main window and the display: making the window for the current mode, initialising the
// display and reacting to its refusals, switching modes and 3D, presenting with recovery of a
// lost display, and the mouse cursor.
#include "framework/app/KiteAppBase.h"

#include "framework/app/HandCursors.h"
#include "framework/app/WindowPlacement.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"
#include "platform/cursors/CursorService.h"
#include "platform/events/EventPump.h"
#include "platform/log/Log.h"

namespace Kite {
namespace {

using Platform::GetWindowService;

// The window timer that paces the timer messages of the window procedure.
constexpr uintptr_t kFrameTimerId = 100;

Platform::CursorHandle MakeCursor(const MonochromeCursor& cursor)
{
    return Platform::GetCursorService().CreateMonochromeCursor(
        cursor.mAnd, cursor.mXor, MonochromeCursor::kSize, MonochromeCursor::kSize,
        cursor.mHotSpotX, cursor.mHotSpotY);
}

} // namespace

// CursorOfKind hands out the two hand cursors for kinds 1 and 2 without checking them, so this
// must run before UpdateCursor meets either kind.
void KiteAppBase::CreateWindowsAndCursors()
{
    mInvisibleWindow = GetWindowService().CreateInvisibleWindow();
    mHandCursor = MakeCursor(PointingHandCursor());
    mDraggingCursor = MakeCursor(DraggingHandCursor());
}

// The result is a copy, so later changes to the members do not reach settings already handed out.
// The designated initialisers must keep the order in which DisplaySettings declares its fields, or
// the code does not compile.
DisplaySettings KiteAppBase::GetDisplaySettings() const
{
    return DisplaySettings{.mWidth = mWidth,
                           .mHeight = mHeight,
                           .mFullScreenDepth = mFullScreenDepth,
                           .mForceAspect = mForceAspect,
                           .mForcedAspectNumerator = mForcedAspectNumerator,
                           .mForcedAspectDenominator = mForcedAspectDenominator,
                           .mWidescreen = mWidescreen,
                           .mAutoDetect3D = mAutoDetect3D,
                           .mRun3DTest = mRun3DTest,
                           .mMinVideoMemoryMB = mMinVideoMemoryMB,
                           .mRecVideoMemoryMB = mRecVideoMemoryMB,
                           .mFlipAllowed = mFlipAllowed,
                           .mPopupShowing = mPopupShowing};
}

// Replaces the main window and carries the display over to it. The call can nest:
// ReactToDisplayResult may switch modes, and that switch runs this method again from the start
// before the outer call goes on.
void KiteAppBase::CreateMainWindow()
{
    Platform::WindowService& windows = GetWindowService();
    if (mMainWindow != 0) {
        const Platform::WindowHandle old = mMainWindow;
        // Messages still on their way for the old window are no longer the application's.
        mMainWindow = 0;
        windows.DestroyWindow(old);
        // The widgets' destination belonged to the display of the old window. It stays null until
        // ShowScreen sets the new screen image.
        mWidgetManager->SetDestinationImage(nullptr);
    }

    Platform::MainWindowSpec spec;
    spec.mTitle = mWindowTitle;
    spec.mClientWidth = mWidth;
    spec.mClientHeight = mHeight;
    // A demo plays in a framed window even when full screen is chosen: with mWindowed false and
    // mPlayingDemo true, mFullScreen is false and mPhysicallyWindowed true. Code that depends on
    // the real window must therefore test mPhysicallyWindowed, not mWindowed.
    spec.mFullScreen = !mWindowed && !mPlayingDemo;
    mPhysicallyWindowed = !spec.mFullScreen;
    // A framed window is made at (64, 64) and then placed: the desktop's work area and the
    // frame's borders are known for certain only once a window exists.
    spec.mX = 64;
    spec.mY = 64;
    mMainWindow = windows.CreateMainWindow(spec);
    if (mMainWindow == 0)
        Platform::DebugOutput("The main window could not be made: " + windows.LastError() + "\n");
    else if (mPhysicallyWindowed)
        PlaceMainWindow();

    // The display interface is kept across window changes, so the stored Is3D value is applied
    // only when the interface is made and does not undo a later choice of SwitchScreenMode.
    if (!mDisplayInterface) {
        mDisplayInterface = CreateDisplayInterface();
        if (!mDisplayInterface) {
            Popup(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
                  "no display");
            ExitNow(1);
        }
        int is3D = 0;
        // A stored choice replaces automatic detection but still asks for the 3D test. With
        // mAutoDetect3D on and a stored 0, detection goes off, mRun3DTest goes on and the display
        // starts in 2D. With detection already off, only a nonzero value requests the test.
        if (ReadRegistryInt("Is3D", is3D)) {
            if (mAutoDetect3D) {
                mAutoDetect3D = false;
                mRun3DTest = true;
            }
            if (is3D != 0)
                mRun3DTest = true;
            mDisplayInterface->Set3D(is3D != 0);
        }
    }

    const int result = InitDisplayInterface();
    // A fresh verdict of the 3D test decides from now on, not the stored choice.
    if (mDisplayInterface->Has3DTester() && mDisplayInterface->Is3DVerdictNew())
        EraseRegistryValue("Is3D");
    // False comes back only from the branch that hands over to a full-screen switch. The focus,
    // screen and timer steps below are then left to the set-up done there.
    if (!ReactToDisplayResult(result))
        return;

    const bool wasActive = mActive;
    mSizeMinimized = false;
    // A full-screen window is shown and brought to the front as it is made; the window system
    // reports that activation only with its next events.
    mActive = windows.IsActive(mMainWindow) || !mPhysicallyWindowed;
    // Coming back from the minimised state undoes the mute and always refreshes the focus state,
    // even when mActive ends up as it was. Otherwise only a real change of mActive does so.
    if (mMinimized) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mMinimized = false;
        UpdateFocusState();
    } else if (mActive != wasActive) {
        UpdateFocusState();
    }
    ShowScreen();
    // The timer is tied to a window handle, so it has to be set again for every window made here.
    Platform::GetEventPump().SetTimer(mMainWindow, kFrameTimerId,
                                      static_cast<uint32_t>(mFrameTime));
}

void KiteAppBase::PlaceMainWindow()
{
    Platform::WindowService& windows = GetWindowService();
    // The placement works with the outer size, borders included, which is derived from the client
    // size the application draws in.
    const Platform::WindowRect frame = windows.FrameForClient({0, 0, mWidth, mHeight});
    Platform::WindowRect work;
    // Without a known work area the window stays where it was created.
    if (!windows.GetWorkArea(work, mMainWindow))
        return;
    const Point corner =
        PlaceMainWindowFrame(Rect(work.mX, work.mY, work.mWidth, work.mHeight), frame.mWidth,
                             frame.mHeight, mPreferredX, mPreferredY);
    windows.Move(mMainWindow, corner.mX, corner.mY);
}

// Returns true when the caller may finish the set-up. Two flags stop the modes from bouncing: a
// window refused for its colour depth sets mForceFullScreen, and if full screen is then refused
// too, FailColorDepth ends the program. In the other direction mColorDepthProblem records the
// refused full screen, and a colour depth failure in the window ends it likewise.
bool KiteAppBase::ReactToDisplayResult(int result)
{
    if (result == DisplayInterface::RESULT_OK)
        return true;
    if (mPhysicallyWindowed && result == DisplayInterface::RESULT_INVALID_COLORDEPTH) {
        if (mColorDepthProblem)
            FailColorDepth();
        // The desktop's depth is unusable in a window: full screen from now on.
        mForceFullScreen = true;
        SwitchScreenMode(false);
        return false;
    }
    if (!mPhysicallyWindowed && (result == DisplayInterface::RESULT_EXCLUSIVE_FAIL ||
                                 result == DisplayInterface::RESULT_DISPCHANGE_FAIL)) {
        // Full screen was refused after a window already proved impossible: neither works.
        if (mForceFullScreen)
            FailColorDepth();
        // The flag must be set before the switch, because the switch comes back into this method
        // through CreateMainWindow and has to find it there.
        mColorDepthProblem = true;
        SwitchScreenMode(true);
        // The window made by the switch is the one the rest of the set-up is for.
        return true;
    }
    // Any failure not handled above is answered with 2D while the display is in 3D, not just
    // RESULT_3D_FAIL.
    if (result == DisplayInterface::RESULT_3D_FAIL || mDisplayInterface->Is3D()) {
        SetHardwareAcceleration(false, true);
        // The 2D display works (a failure there ends the program); the set-up goes on.
        return true;
    }
    FailDisplay(result);
}

void KiteAppBase::FailColorDepth()
{
    Popup(GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit."));
    ExitNow(1);
}

void KiteAppBase::FailDisplay(int result)
{
    Popup(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
          DisplayInterface::ResultToString(result) + " " + mDisplayInterface->GetLastError());
    ExitNow(1);
}

// Completes a successful InitDisplayInterface, which freed the images' display-format data. The
// images are rebuilt first, then the widgets get the current screen image, and everything is
// marked dirty because nothing has been drawn to it yet.
void KiteAppBase::ShowScreen()
{
    RebuildAllImages();
    mWidgetManager->SetDestinationImage(mDisplayInterface->GetScreenImage());
    mWidgetManager->MarkAllDirty();
}

// Shared by window creation, 3D changes and recovery. It only reports a refusal; the caller
// chooses the fallback and must call ShowScreen after a success.
int KiteAppBase::InitDisplayInterface()
{
    BeforeDisplayInit();
    // Data converted for the previous display format must go before Init, which may settle on a
    // different one.
    FreeAllDisplayFormatData();
    const int result = mDisplayInterface->Init(mMainWindow, mPhysicallyWindowed);
    mRefreshRate = mDisplayInterface->GetRefreshRate();
    // The mode is recorded even when Init failed, so the recording does not depend on the result.
    if (mRecordingDemo)
        RecordDisplayMode();
    if (result == DisplayInterface::RESULT_OK) {
        const int drawWidth = mDisplayInterface->GetDrawWidth();
        const int drawHeight = mDisplayInterface->GetDrawHeight();
        // The drawing area is centred in the application's area. For 800 by 600 with a drawing
        // size of 800 by 450 this gives x = 0 and y = (600 - 450) / 2 = 75.
        mScreenRect =
            Rect((mWidth - drawWidth) / 2, (mHeight - drawHeight) / 2, drawWidth, drawHeight);
        mWidgetManager->SetMouseRects(mScreenRect, mDisplayInterface->GetPresentationRect());
        AfterDisplayInit();
    }
    return result;
}

// Without force, an unchanged window mode touches only the 3D setting and keeps the window.
// Otherwise the window is made anew, and the 3D choice and mWindowed must both be set before
// CreateMainWindow, which reads them.
void KiteAppBase::SwitchScreenMode(bool windowed, bool is3D, bool force)
{
    // Once full screen is forced, a request for a window becomes a request for full screen, and so
    // may end as a mere 3D change below.
    if (mForceFullScreen)
        windowed = false;
    if (mWindowed == windowed && !force) {
        SetHardwareAcceleration(is3D, true);
        return;
    }
    if (mDisplayInterface && mDisplayInterface->Is3D() != is3D) {
        m3DChanged = true;
        mDisplayInterface->Set3D(is3D);
    }
    mWindowed = windowed;
    CreateMainWindow();

    // mMainWindow is read only after CreateMainWindow, since a refusal handled inside that call
    // may have replaced the window once more.
    Platform::WindowService& windows = GetWindowService();
    // While a link opens the browser keeps the front.
    if (mOpeningURL) {
        windows.ShowNoActivate(mMainWindow);
    } else {
        windows.Show(mMainWindow);
        windows.Focus(mMainWindow);
    }
    // The sound manager was given the previous window's handle, which is no longer valid after the
    // switch.
    if (mSoundManager)
        mSoundManager->SetCooperativeWindow(reinterpret_cast<void*>(mMainWindow), mWindowed);
}

// Keeps the current 3D setting; without a display it counts as 2D.
void KiteAppBase::SwitchScreenMode(bool windowed)
{
    SwitchScreenMode(windowed, mDisplayInterface && mDisplayInterface->Is3D(), false);
}

// Passing force makes a new window although the mode stays the same.
void KiteAppBase::SwitchScreenModeRefresh()
{
    SwitchScreenMode(mWindowed, mDisplayInterface && mDisplayInterface->Is3D(), true);
}

// With reinit false only the setting changes, and the caller has to initialise the display later.
// With reinit true, a failed 3D start calls this method once more for 2D; that second pass either
// shows the screen or ends in FailDisplay, so the recursion stops there.
void KiteAppBase::SetHardwareAcceleration(bool is3D, bool reinit)
{
    if (!mDisplayInterface || mDisplayInterface->Is3D() == is3D)
        return;
    m3DChanged = true;
    mDisplayInterface->Set3D(is3D);
    if (!reinit)
        return;
    const int result = InitDisplayInterface();
    if (result != DisplayInterface::RESULT_OK) {
        // 3D falls back to 2D; 2D failing ends the program.
        if (is3D) {
            SetHardwareAcceleration(false, reinit);
            return;
        }
        FailDisplay(result);
    }
    ShowScreen();
}

void KiteAppBase::SetDrawInVideoMemory(bool inVideoMemory)
{
    if (inVideoMemory == mDrawInVideoMemory)
        return;
    // The choice is remembered even while there is no display.
    mDrawInVideoMemory = inVideoMemory;
    if (!mDisplayInterface)
        return;
    mDisplayInterface->SetDrawSurfaceInVideoMemory(inVideoMemory);
    // The screen image is fetched again because moving the drawing surface may have replaced it.
    mWidgetManager->SetDestinationImage(mDisplayInterface->GetScreenImage());
    mWidgetManager->MarkAllDirty();
}

// Presents the screen and, after a failure, decides whether recovery may be tried now. When it may
// not, mDisplayLost stays set and a later failed call decides again.
void KiteAppBase::Redraw(const Rect* area)
{
    if (mDrawing || mShutdown || mIdlePaused || !mDisplayInterface)
        return;
    if (mDisplayInterface->Redraw(area)) {
        // Clearing the tick means that an inactive window need not wait out the pause left by an
        // earlier loss.
        if (mDisplayLost) {
            mDisplayLost = false;
            mLastRecoveryTick = 0;
        }
        return;
    }
    // A failed presentation ends whatever the 3D layer's last scene reported.
    gD3DRenderTargetFailed = false;
    mDisplayLost = true;

    Platform::WindowPlacement placement;
    const bool placed = GetWindowService().GetPlacement(mMainWindow, placement);
    if (mMinimized || (placed && placement.mShowCommand == Platform::SW_SHOWMINIMIZED))
        return;
    const uint32_t now = Platform::GetClock().TickMs();
    // An active application tries at every failure. An inactive one tries only in a window and
    // only after more than 1000 ms: with the last attempt at 4200, a failure at 5000 is passed
    // over and one at 5201 is acted on.
    if (!mActive &&
        (Platform::TickDifference(now, mLastRecoveryTick) <= 1000 || !mPhysicallyWindowed))
        return;
    RecoverDisplay(now);
}

// Detaches the widgets from the lost screen image, then either changes mode or initialises the
// display again in the same window. ShowScreen attaches them again on the paths that succeed.
void KiteAppBase::RecoverDisplay(uint32_t now)
{
    mLastRecoveryTick = now;
    mWidgetManager->SetDestinationImage(nullptr);
    if (mWindowed) {
        int fullWidth = 0;
        int fullHeight = 0;
        GetWindowService().FullScreenClientSize(fullWidth, fullHeight);
        // Equality counts too: an 800 by 600 window no longer fits when the full-screen size is
        // 800 by 600, and one dimension is enough.
        if (mWidth >= fullWidth || mHeight >= fullHeight) {
            // The desktop became too small for the window.
            if (mColorDepthProblem) {
                Popup(GetString("PLEASE_SET_COLOR_DEPTH",
                                "Please set your desktop color depth to 16 bit."));
                Shutdown();
            } else {
                mForceFullScreen = true;
                SwitchScreenMode(false);
            }
            return;
        }
    }
    const int result = InitDisplayInterface();
    // While the application is inactive it does not take over the screen; the switch waits for a
    // recovery made when it is active.
    if (mWindowed && result == DisplayInterface::RESULT_INVALID_COLORDEPTH) {
        if (mActive) {
            SwitchScreenMode(false);
            mForceFullScreen = true;
        }
    } else if (result == DisplayInterface::RESULT_3D_FAIL) {
        SetHardwareAcceleration(false, true);
    } else if (result == DisplayInterface::RESULT_OK) {
        ShowScreen();
    }
}

// Two cursors are kept in step: the system's and an image drawn by the display. Showing one means
// clearing the other, except in a demo, where the image follows the recording and the system
// cursor stays visible.
void KiteAppBase::UpdateCursor()
{
    if (!mDisplayInterface)
        return;
    Platform::CursorService& cursors = Platform::GetCursorService();
    const auto setCursorImage = [this](Image* image) {
        if (mDisplayInterface->SetCursorImage(image))
            mForceRedraw = true;
    };

    if (mCrashed || !mMouseInWindow) {
        cursors.SetCursor(cursors.GetSystemCursor(Platform::SystemCursor::Arrow));
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        // Testing first avoids a needless change, which could force a redraw.
        if (mDisplayInterface->GetCursorImage() != nullptr)
            setCursorImage(nullptr);
        return;
    }

    const int kind = mCursorKind;
    // Kinds outside 0 to 12 have no slot in the table and fall through to a system cursor.
    Image* image = kind >= 0 && kind < 13 ? mCustomCursors[kind] : nullptr;
    // Kind 12 uses its image even when custom cursors are switched off.
    if (image != nullptr && (mPlayingDemo || mCustomCursorsEnabled || kind == 12)) {
        setCursorImage(image);
        if (!mPlayingDemo) {
            cursors.SetCursor(0);
        } else {
            // The player's own mouse has no say in a demo.
            const bool over = GetWindowService().HasMouseFocus(mMainWindow);
            cursors.SetCursor(cursors.GetSystemCursor(over ? Platform::SystemCursor::No
                                                           : Platform::SystemCursor::Arrow));
        }
        return;
    }
    cursors.SetCursor(CursorOfKind(kind));
    setCursorImage(nullptr);
}

// Kinds 11 and 12 give 0, the same handle UpdateCursor sets to hide the system cursor. Kind 0 and
// unknown kinds give the arrow.
Platform::CursorHandle KiteAppBase::CursorOfKind(int kind)
{
    using Platform::SystemCursor;
    Platform::CursorService& cursors = Platform::GetCursorService();
    switch (kind) {
    case 1:
        return mHandCursor;
    case 2:
        return mDraggingCursor;
    case 3:
        return cursors.GetSystemCursor(SystemCursor::IBeam);
    case 4:
        return cursors.GetSystemCursor(SystemCursor::No);
    case 5:
        return cursors.GetSystemCursor(SystemCursor::SizeAll);
    case 6:
        return cursors.GetSystemCursor(SystemCursor::SizeNESW);
    case 7:
        return cursors.GetSystemCursor(SystemCursor::SizeNS);
    case 8:
        return cursors.GetSystemCursor(SystemCursor::SizeNWSE);
    case 9:
        return cursors.GetSystemCursor(SystemCursor::SizeWE);
    case 10:
        return cursors.GetSystemCursor(SystemCursor::Wait);
    case 11:
    case 12:
        return 0;
    default:
        return cursors.GetSystemCursor(SystemCursor::Arrow);
    }
}

} // namespace Kite
