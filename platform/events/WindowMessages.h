#pragma once

#include "platform/window/WindowService.h"

#include <cstdint>
#include <string>

namespace Platform {

// Message numbers of the window procedure, with the values the framework's callers expect.
enum WindowMessage : uint32_t
{
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUERYENDSESSION = 0x0011,
    WM_QUIT = 0x0012,
    WM_QUERYOPEN = 0x0013,
    WM_ERASEBKGND = 0x0014,
    WM_SYSCOLORCHANGE = 0x0015,
    WM_ENDSESSION = 0x0016,
    WM_SHOWWINDOW = 0x0018,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_DISPLAYCHANGE = 0x007E,
    WM_NCACTIVATE = 0x0086,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_DEADCHAR = 0x0103,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_SYSDEADCHAR = 0x0107,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
    // Messages registered by name get numbers from here up.
    kFirstRegisteredMessage = 0xC000,
};

// Virtual key codes of key messages. Letters and digits are their upper-case ASCII codes
// ('A' 0x41 … 'Z' 0x5A, '0' 0x30 … '9' 0x39).
enum VirtualKey : int
{
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_CANCEL = 0x03,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SELECT = 0x29,
    VK_PRINT = 0x2A,
    VK_EXECUTE = 0x2B,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_SLEEP = 0x5F,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD1 = 0x61,
    VK_NUMPAD2 = 0x62,
    VK_NUMPAD3 = 0x63,
    VK_NUMPAD4 = 0x64,
    VK_NUMPAD5 = 0x65,
    VK_NUMPAD6 = 0x66,
    VK_NUMPAD7 = 0x67,
    VK_NUMPAD8 = 0x68,
    VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_F13 = 0x7C,
    VK_F14 = 0x7D,
    VK_F15 = 0x7E,
    VK_F16 = 0x7F,
    VK_F17 = 0x80,
    VK_F18 = 0x81,
    VK_F19 = 0x82,
    VK_F20 = 0x83,
    VK_F21 = 0x84,
    VK_F22 = 0x85,
    VK_F23 = 0x86,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA,      // ";:" on a US keyboard
    VK_OEM_PLUS = 0xBB,   // "=+"
    VK_OEM_COMMA = 0xBC,  // ",<"
    VK_OEM_MINUS = 0xBD,  // "-_"
    VK_OEM_PERIOD = 0xBE, // ".>"
    VK_OEM_2 = 0xBF,      // "/?"
    VK_OEM_3 = 0xC0,      // "`~"
    VK_OEM_4 = 0xDB,      // "[{"
    VK_OEM_5 = 0xDC,      // "\|"
    VK_OEM_6 = 0xDD,      // "]}"
    VK_OEM_7 = 0xDE,      // "'\""
    VK_OEM_102 = 0xE2,    // the extra key beside the left Shift of European keyboards
};

// wParam of WM_SIZE.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;

// wParam of WM_SYSCOMMAND (the low four bits are the system's own and are masked off).
constexpr uintptr_t SC_SIZE = 0xF000;
constexpr uintptr_t SC_MOVE = 0xF010;
constexpr uintptr_t SC_MINIMIZE = 0xF020;
constexpr uintptr_t SC_MAXIMIZE = 0xF030;
constexpr uintptr_t SC_NEXTWINDOW = 0xF040;
constexpr uintptr_t SC_PREVWINDOW = 0xF050;
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t SC_KEYMENU = 0xF100;
constexpr uintptr_t SC_RESTORE = 0xF120;
constexpr uintptr_t SC_SCREENSAVE = 0xF140;
constexpr uintptr_t SC_MONITORPOWER = 0xF170;

// wParam of WM_ACTIVATE.
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr uintptr_t WA_CLICKACTIVE = 2;

// Buttons and keys held, in wParam's low word of the mouse messages.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;

// One notch of the mouse wheel in WM_MOUSEWHEEL's delta.
constexpr int WHEEL_DELTA = 120;

// Key-message lParam bits: repeat count in bits 0-15, scan code in 16-23, then these.
constexpr intptr_t kKeyExtended = intptr_t(1) << 24;
constexpr intptr_t kKeyAltDown = intptr_t(1) << 29;  // the context code: Alt was held
constexpr intptr_t kKeyWasDown = intptr_t(1) << 30;  // a repeat, or any key-up
constexpr intptr_t kKeyReleased = intptr_t(1) << 31; // key-up messages

// Show commands, as the window placement reports them.
enum ShowCommand : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};

// Packing and unpacking message parameters. Coordinates travel as signed 16-bit words.
inline intptr_t MakeLParam(int low, int high)
{
    return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
inline uintptr_t MakeWParam(int low, int high)
{
    return static_cast<uintptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                                  (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
inline int SignedLowWord(uintptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}
inline int SignedHighWord(uintptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>((value >> 16) & 0xFFFF));
}

// One message for the window procedure: the window, the message number and its two
// parameters.
struct MessageRecord
{
    WindowHandle mWindow = 0;
    uint32_t mMessage = 0;
    uintptr_t mWParam = 0;
    intptr_t mLParam = 0;

    bool operator==(const MessageRecord&) const = default;
};

// A message number of its own for `name`: the same name always gives the same number within
// the process; 0 only when the registered range is used up.
uint32_t RegisterWindowMessage(const std::string& name);

} // namespace Platform
