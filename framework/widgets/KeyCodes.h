#pragma once

namespace Kite {

// Virtual-key codes the widget tree itself looks at, numbered as the window delivers them.
constexpr int VK_TAB = 0x09;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;

// The key table of the widget manager records the codes 0 to kKeyCodeCount - 1.
constexpr int kKeyCodeCount = 255;

} // namespace Kite
