#pragma once

#include "platform/events/WindowMessages.h"

namespace Kite {

// Virtual-key codes the widget tree itself looks at, numbered as the window delivers them.
using Platform::VK_CONTROL;
using Platform::VK_SHIFT;
using Platform::VK_TAB;

// The key table of the widget manager records the codes 0 to kKeyCodeCount - 1.
constexpr int kKeyCodeCount = 255;

} // namespace Kite
