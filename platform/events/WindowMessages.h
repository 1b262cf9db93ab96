#pragma once

#include "platform/window/WindowService.h"

#include <cstdint>
#include <string>

namespace Platform {

// Message numbers of the window procedure, with the values the framework's callers expect.
enum WindowMessage : uint32_t
{
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_CLOSE = 0x0010,
    WM_TIMER = 0x0113,
    // Messages registered by name get numbers from here up.
    kFirstRegisteredMessage = 0xC000,
};

// One message for the window procedure: the window, the message number and its two
// parameters.
struct MessageRecord
{
    WindowHandle mWindow = 0;
    uint32_t mMessage = 0;
    uintptr_t mWParam = 0;
    intptr_t mLParam = 0;
};

// A message number of its own for `name`: the same name always gives the same number within
// the process; 0 only when the registered range is used up.
uint32_t RegisterWindowMessage(const std::string& name);

} // namespace Platform
