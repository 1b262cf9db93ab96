/*
 * Turns SDL events, one at a time, into window message records appended to the caller's list; an
 * event may give none, one or two, and text one per character. Translate picks the case by event
 * type and leaves keys, text, buttons and window changes to helpers. State carries over between
 * events: modifiers from the last key event shape mouse flags and suppress text, held buttons
 * appear in mouse messages, and the last pointer position serves the wheel. Events must therefore
 * be fed in the order SDL delivered them.
 */
#include "platform/events/SdlEventTranslator.h"

#include "platform/mouse/MousePosition.h"
#include "platform/text/Latin1.h"
#include "platform/window/PictureArea.h"

#include <algorithm>
#include <utility>

namespace Platform {
namespace {

// Virtual key codes by SDL scan code, for every key whose code does not come from the layout.
int VirtualKeyOfScancode(SDL_Scancode code, bool numLock)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return 'A' + (code - SDL_SCANCODE_A);
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 cannot join this range and has its own
    // case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return '1' + (code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return VK_F1 + (code - SDL_SCANCODE_F1);
    // A separate range, since SDL's codes for F13 to F24 do not follow directly on F12.
    if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24)
        return VK_F13 + (code - SDL_SCANCODE_F13);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        // Without Num Lock the keypad's digits are its navigation keys.
        static const int kNavigation[9] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT, VK_CLEAR,
                                           VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
        // Keypad 7 has index 6, which gives VK_NUMPAD7 with Num Lock and VK_HOME without it.
        const int index = code - SDL_SCANCODE_KP_1;
        return numLock ? VK_NUMPAD1 + index : kNavigation[index];
    }
    switch (code) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_RETURN2:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH:
        return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_KP_0:
        // SDL places keypad 0 after keypad 9, outside the range handled above.
        return numLock ? VK_NUMPAD0 : VK_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_COMMA:
        return VK_SEPARATOR;
    case SDL_SCANCODE_APPLICATION:
        return VK_APPS;
    case SDL_SCANCODE_MENU:
        return VK_APPS;
    case SDL_SCANCODE_HELP:
        return VK_HELP;
    case SDL_SCANCODE_SELECT:
        return VK_SELECT;
    case SDL_SCANCODE_EXECUTE:
        return VK_EXECUTE;
    case SDL_SCANCODE_CLEAR:
        return VK_CLEAR;
    case SDL_SCANCODE_SLEEP:
        return VK_SLEEP;
    // Left and right share one virtual key; only the scan code in lParam still tells them apart.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_LGUI:
        return VK_LWIN;
    case SDL_SCANCODE_RGUI:
        return VK_RWIN;
    default:
        // Zero means no virtual key, and TranslateKey then queues no message.
        return 0;
    }
}

} // namespace

SdlEventTranslator::SdlEventTranslator(WindowLookup lookup) : mLookup(std::move(lookup)) {}

int SdlEventTranslator::VirtualKey(const SDL_Keysym& key)
{
    // Letters and digits follow the layout, as Windows' virtual keys do.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    // Keypad digits have key symbols outside this range, so they reach the scan code table, where
    // Num Lock is taken into account.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return '0' + (key.sym - SDLK_0);
    return VirtualKeyOfScancode(key.scancode, (key.mod & KMOD_NUM) != 0);
}

// A flipped event carries the reversed sign, so it is negated to bring both kinds to one
// direction.
int SdlEventTranslator::WheelDelta(int y, bool flipped)
{
    // With the usual WHEEL_DELTA of 120, y = 2 gives 240. A jump of 300 would give 36000, which as
    // a signed 16-bit word reads -29536 and would scroll backwards, hence the clamp.
    const long delta = static_cast<long>(flipped ? -y : y) * WHEEL_DELTA;
    // The delta travels in a signed 16-bit word.
    return static_cast<int>(std::clamp(delta, -32768L, 32767L));
}

WindowHandle SdlEventTranslator::WindowFor(uint32_t sdlWindowId) const
{
    // An empty lookup is allowed; messages then carry window 0.
    return mLookup ? mLookup(sdlWindowId) : 0;
}

uintptr_t SdlEventTranslator::MouseKeyFlags() const
{
    // Combines the buttons tracked by TranslateButton with the modifiers saved by TranslateKey,
    // since the mouse events read here bring no modifiers along.
    uintptr_t flags = mButtonsHeld;
    if (mModifiers & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mModifiers & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<MessageRecord>& out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text, out);
        break;
    case SDL_MOUSEMOTION:
        mMouseX = event.motion.x;
        mMouseY = event.motion.y;
        WindowToPicture(event.motion.windowID, mMouseX, mMouseY);
        // Happens during translation, so the shared position can be ahead of a WM_MOUSEMOVE still
        // waiting in the queue.
        SetMousePosition(mMouseX, mMouseY);
        out.push_back({WindowFor(event.motion.windowID), WM_MOUSEMOVE, MouseKeyFlags(),
                       MakeLParam(mMouseX, mMouseY)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, out);
        break;
    case SDL_MOUSEWHEEL: {
        const int delta =
            WheelDelta(event.wheel.y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        // A purely horizontal scroll has y = 0 and gives no message. The position sent is the one
        // kept from the last motion or button event.
        if (delta != 0)
            out.push_back({WindowFor(event.wheel.windowID), WM_MOUSEWHEEL,
                           MakeWParam(static_cast<int>(MouseKeyFlags()), delta),
                           MakeLParam(mMouseX, mMouseY)});
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindow(event.window, out);
        break;
    case SDL_QUIT:
        // Id 0 asks the lookup for the window that takes events without one of their own. Quitting
        // arrives as a close request, so the window procedure decides what follows.
        out.push_back({WindowFor(0), WM_CLOSE, 0, 0});
        break;
    case SDL_DISPLAYEVENT:
        // wParam is the colour depth in bits per pixel; lParam, where Windows puts the new screen
        // size, is left 0.
        out.push_back({WindowFor(0), WM_DISPLAYCHANGE, 32, 0});
        break;
    default:
        break;
    }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::vector<MessageRecord>& out)
{
    // Saved before the early return, so that even a key without a virtual key code refreshes the
    // modifiers.
    mModifiers = key.keysym.mod;
    const int vk = VirtualKey(key.keysym);
    if (vk == 0)
        return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (mModifiers & KMOD_ALT) != 0;
    const bool ctrl = (mModifiers & KMOD_CTRL) != 0;
    // Alt+F4 becomes WM_SYSKEYDOWN, the form DefaultWindowProc looks for, while Ctrl+Alt+Q stays
    // an ordinary key. VK_MENU is tested by itself because Alt may already be gone from the
    // modifiers when its own release arrives.
    const bool system = vk == VK_F10 || vk == VK_MENU || (alt && !ctrl);

    // Repeat count 1 in the low word and the low eight bits of SDL's scan code in bits 16 to 23.
    // SDL numbers the A key 4, so its plain first press gives 0x00040001.
    intptr_t lParam = 1 | (static_cast<intptr_t>(key.keysym.scancode & 0xFF) << 16);
    if (alt)
        lParam |= kKeyAltDown;
    // A release or an auto-repeat implies the key was already down; a first press leaves the bit
    // clear.
    if (!down || key.repeat)
        lParam |= kKeyWasDown;
    if (!down)
        lParam |= kKeyReleased;

    const WindowHandle window = WindowFor(key.windowID);
    const uint32_t message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.push_back({window, message, static_cast<uintptr_t>(vk), lParam});
    if (!down)
        return;

    // The characters Windows' translation adds for keys that type no text. With the left Alt
    // held it would make system characters, which the window procedure does not queue.
    if (mModifiers & KMOD_LALT)
        return;
    int character = 0;
    switch (vk) {
    case VK_BACK:
        character = 8;
        break;
    case VK_TAB:
        character = 9;
        break;
    case VK_RETURN:
        character = 13;
        break;
    case VK_ESCAPE:
        character = 27;
        break;
    default:
        // Ctrl with a letter gives its control code: Ctrl+C is 'C' - 'A' + 1 = 3. With Alt also
        // held nothing is made, since such combinations may type text of their own.
        if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
            character = vk - 'A' + 1;
        break;
    }
    // Queued right after its key message and with the same lParam, so a held Backspace gives one
    // WM_CHAR per repeat.
    if (character != 0)
        out.push_back({window, WM_CHAR, static_cast<uintptr_t>(character), lParam});
}

void SdlEventTranslator::TranslateText(const SDL_TextInputEvent& text,
                                       std::vector<MessageRecord>& out)
{
    // Windows sends WM_SYSCHAR for what is typed with the left Alt held; AltGr (the right
    // Alt) types ordinary text.
    if (mModifiers & KMOD_LALT)
        return;
    const WindowHandle window = WindowFor(text.windowID);
    const size_t length = SDL_strlen(text.text);
    size_t i = 0;
    // Nothing else here advances i, so the loop ends only if DecodeUtf8 moves it forward even when
    // it returns false.
    while (i < length) {
        uint32_t code = 0;
        if (!DecodeUtf8(text.text, length, i, code))
            continue;
        // Control characters come from the key downs; a character beyond Latin-1 has no
        // narrow form.
        if (code < 0x20 || code == 0x7F || code > 0xFF)
            continue;
        // The two UTF-8 bytes C3 A9 arrive as one WM_CHAR of 0xE9, while the euro sign, U+20AC,
        // was skipped above. The lParam of 1 is a repeat count without a scan code.
        out.push_back({window, WM_CHAR, code, 1});
    }
}

void SdlEventTranslator::TranslateButton(const SDL_MouseButtonEvent& button,
                                         std::vector<MessageRecord>& out)
{
    mMouseX = button.x;
    mMouseY = button.y;
    WindowToPicture(button.windowID, mMouseX, mMouseY);
    SetMousePosition(mMouseX, mMouseY);

    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // An even click count is a double click; a third click is a plain press again.
    const bool doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    uint32_t message = 0;
    uint32_t flag = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        flag = MK_LBUTTON;
        message = down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        flag = MK_RBUTTON;
        message = down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        flag = MK_MBUTTON;
        message = down ? (doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
        break;
    default:
        // Other buttons give no message, though the pointer position above has already been
        // updated.
        return;
    }
    // Updated before MouseKeyFlags is read, so a press includes its own button and a release does
    // not: letting go of the left button while the right is held reports only MK_RBUTTON.
    if (down)
        mButtonsHeld |= flag;
    else
        mButtonsHeld &= ~flag;
    out.push_back(
        {WindowFor(button.windowID), message, MouseKeyFlags(), MakeLParam(mMouseX, mMouseY)});
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window,
                                         std::vector<MessageRecord>& out)
{
    const WindowHandle handle = WindowFor(window.windowID);
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back({handle, WM_ACTIVATEAPP, 1, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.push_back({handle, WM_ACTIVATEAPP, 0, 0});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        out.push_back({handle, WM_SIZE, SIZE_MINIMIZED, 0});
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
        // These events bring no size, so it is asked of SDL; if video is not running or the window
        // is gone, 0 by 0 is sent.
        int width = 0;
        int height = 0;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            if (SDL_Window* sdlWindow = SDL_GetWindowFromID(window.windowID))
                SDL_GetWindowSize(sdlWindow, &width, &height);
        const uintptr_t kind =
            window.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        out.push_back({handle, WM_SIZE, kind, MakeLParam(width, height)});
        break;
    }
    case SDL_WINDOWEVENT_MOVED:
        // For a move, data1 and data2 hold the new x and y.
        out.push_back({handle, WM_MOVE, 0, MakeLParam(window.data1, window.data2)});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({handle, WM_CLOSE, 0, 0});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back({handle, WM_PAINT, 0, 0});
        break;
    // SDL's own resize events end here, so WM_SIZE comes only from minimizing, maximizing and
    // restoring.
    default:
        break;
    }
}

} // namespace Platform
