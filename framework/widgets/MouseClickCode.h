#pragma once

namespace Kite {

// The click codes of the widgets' MouseDown and MouseUp.
using MouseClickCode = int;

constexpr MouseClickCode CLICK_LEFT = 1;
constexpr MouseClickCode CLICK_LEFT_DOUBLE = 2;
constexpr MouseClickCode CLICK_RIGHT = -1;
constexpr MouseClickCode CLICK_RIGHT_DOUBLE = -2;
constexpr MouseClickCode CLICK_MIDDLE = 3;

// Button numbers of MouseButtonDown and MouseButtonUp.
constexpr int MOUSE_BUTTON_LEFT = 0;
constexpr int MOUSE_BUTTON_RIGHT = 1;
constexpr int MOUSE_BUTTON_MIDDLE = 2;

} // namespace Kite
