#pragma once

// Input as the window sends it: messages posted to the application's main window, which the
// main loop pumps and applies between two updates, and which the demo recorder writes.
#include "framework/app/KiteAppBase.h"
#include "platform/events/EventPump.h"
#include "platform/events/WindowMessages.h"

#include <cstdint>

namespace TestSupport {

inline void PostToMainWindow(const Kite::KiteAppBase& app, uint32_t message, uintptr_t wParam,
                             intptr_t lParam)
{
    Platform::GetEventPump().PostMessage({app.mMainWindow, message, wParam, lParam});
}

// A move to the point, a left press and its release there.
inline void PostLeftClick(const Kite::KiteAppBase& app, int x, int y)
{
    const intptr_t where = Platform::MakeLParam(x, y);
    PostToMainWindow(app, Platform::WM_MOUSEMOVE, 0, where);
    PostToMainWindow(app, Platform::WM_LBUTTONDOWN, Platform::MK_LBUTTON, where);
    PostToMainWindow(app, Platform::WM_LBUTTONUP, 0, where);
}

// A move to the point: a drag while a button is held.
inline void PostMove(const Kite::KiteAppBase& app, int x, int y)
{
    PostToMainWindow(app, Platform::WM_MOUSEMOVE, 0, Platform::MakeLParam(x, y));
}

// A left (or right) button pressed or released at the point.
inline void PostButton(const Kite::KiteAppBase& app, int x, int y, bool right, bool down)
{
    const uint32_t message = right ? (down ? Platform::WM_RBUTTONDOWN : Platform::WM_RBUTTONUP)
                                   : (down ? Platform::WM_LBUTTONDOWN : Platform::WM_LBUTTONUP);
    const uintptr_t held = down ? (right ? Platform::MK_RBUTTON : Platform::MK_LBUTTON) : 0;
    PostToMainWindow(app, message, held, Platform::MakeLParam(x, y));
}

// A typed character.
inline void PostChar(const Kite::KiteAppBase& app, char c)
{
    PostToMainWindow(app, Platform::WM_CHAR, static_cast<unsigned char>(c), 0);
}

} // namespace TestSupport
