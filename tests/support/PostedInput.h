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

// A typed character.
inline void PostChar(const Kite::KiteAppBase& app, char c)
{
    PostToMainWindow(app, Platform::WM_CHAR, static_cast<unsigned char>(c), 0);
}

} // namespace TestSupport
