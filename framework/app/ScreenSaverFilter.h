#pragma once

#include "platform/window/WindowService.h"

#include <cstdint>

namespace Kite {

// The window procedure's first stop while the application runs as a screen saver: it swallows
// the system commands that would switch away and the first few mouse moves (a mouse is never
// quite still), and closes the saver on a key, a click, further mouse moves or a loss of
// activation. True when it handled the message; the window procedure then returns *result.
// There is no screen-saver password library on this system, so closing needs no password.
bool ScreenSaverFilter(uint32_t message, uintptr_t wParam, intptr_t lParam,
                       Platform::WindowHandle window, intptr_t* result);

// Starts the process-wide state of the filter afresh (for tests).
void ResetScreenSaverFilter();

} // namespace Kite
