/*
 * Sorts window messages into those swallowed, those passed on and those that end the screen saver.
 * One static FilterState remembers the last mouse position, the number of moves and whether
 * closing has begun. System commands and mouse moves are handled first, then IsClosingEvent picks
 * the closing messages and IsWakeUpEcho exempts some of them shortly after a monitor power
 * request. Closing is done by posting WM_CLOSE, not by destroying the window here.
 */
#include "framework/app/ScreenSaverFilter.h"

#include "framework/app/KiteAppBase.h"
#include "platform/clock/Clock.h"
#include "platform/events/EventPump.h"
#include "platform/mouse/MousePosition.h"

namespace Kite {
namespace {

using namespace Platform;

// Mouse moves to new positions swallowed before one closes the saver.
constexpr int kIgnoredMouseMoves = 4;

struct FilterState
{
    bool mInitialized = false;
    int mMouseMoves = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    bool mClosing = false;
};

FilterState& State()
{
    static FilterState state;
    return state;
}

bool IsClosingEvent(uint32_t message, uintptr_t wParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_CLOSE:
    case WM_MOUSEMOVE:
        return true;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        return wParam == 0;
    default:
        return false;
    }
}

// Waking the monitor produces these; they do not close the saver.
bool IsWakeUpEcho(uint32_t message)
{
    return message == WM_ACTIVATEAPP || message == WM_ACTIVATE || message == WM_NCACTIVATE ||
           message == WM_CLOSE || message == WM_MOUSEMOVE;
}

} // namespace

bool ScreenSaverFilter(uint32_t message, uintptr_t wParam, intptr_t lParam, WindowHandle window,
                       intptr_t* result)
{
    FilterState& state = State();
    if (state.mClosing)
        return false;

    const auto handled = [result] {
        *result = 0;
        return true;
    };

    if (message == WM_CREATE) {
        // Only the first window created sets the reference position; later WM_CREATE messages
        // leave it alone.
        if (!state.mInitialized) {
            state.mInitialized = true;
            GetMousePosition(state.mLastMouseX, state.mLastMouseY);
        }
        return false;
    }
    if (message == WM_SYSCOMMAND) {
        // Windows uses the low four bits of the command itself, so they are masked off before
        // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
        const uintptr_t command = wParam & 0xFFF0;
        if (command == SC_CLOSE || command == SC_NEXTWINDOW || command == SC_PREVWINDOW ||
            command == SC_SCREENSAVE)
            return handled();
        return false;
    }
    if (message == WM_MOUSEMOVE) {
        const int x = SignedLowWord(static_cast<uintptr_t>(lParam));
        const int y = SignedHighWord(static_cast<uintptr_t>(lParam));
        // A move message that repeats the last position is not counted. The first three new
        // positions are swallowed; the fourth brings the count to 4 and goes on to the closing
        // test.
        if (x != state.mLastMouseX || y != state.mLastMouseY) {
            ++state.mMouseMoves;
            state.mLastMouseX = x;
            state.mLastMouseY = y;
        }
        if (state.mMouseMoves < kIgnoredMouseMoves)
            return handled();
    }
    if (!IsClosingEvent(message, wParam))
        return false;

    const KiteAppBase* app = gApplication;
    if (app != nullptr && window != app->mMainWindow)
        return false;
    // Without an application the largest value stands in, so the one-second exemption below does
    // not apply.
    const uint32_t sincePowerRequest =
        app != nullptr ? TickDifference(GetClock().TickMs(), app->mLastMonitorPowerTick)
                       : 0xFFFFFFFFu;
    if (sincePowerRequest < 1000 && IsWakeUpEcho(message))
        return false;

    // Set before posting, so the posted WM_CLOSE passes straight through the test at the top to
    // the window procedure.
    state.mClosing = true;
    GetEventPump().PostMessage({window, WM_CLOSE, 0, 0});
    return false;
}

void ResetScreenSaverFilter()
{
    State() = FilterState();
}

} // namespace Kite
