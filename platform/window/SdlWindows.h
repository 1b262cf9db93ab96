#pragma once

#include "platform/window/WindowService.h"

#include <cstdint>

struct SDL_Window;

namespace Platform {

// The SDL window behind a handle of the system window service, for the display layer that
// presents into it; null for the invisible window and for handles that are no window.
SDL_Window* SdlWindowOf(WindowHandle window);
// The handle of the system window service's window with SDL window id `sdlWindowId`; 0 when
// none of its windows has it.
WindowHandle WindowOfSdlId(uint32_t sdlWindowId);
// The main window the system window service made last and has not destroyed; 0 when none.
WindowHandle CurrentMainWindow();

} // namespace Platform
