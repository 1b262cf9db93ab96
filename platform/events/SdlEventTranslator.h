#pragma once

#include "platform/events/WindowMessages.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Turns SDL's events into the window procedure's message records, as Windows would have sent
// them:
// - key down / up (repeats too): WM_KEYDOWN / WM_KEYUP with a virtual key code (letters and
//   digits from the layout's key code, everything else from the key's position), or
//   WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held without Ctrl, for the Alt keys themselves
//   and for F10; after a key down the characters Windows' translation adds: 8 Backspace,
//   9 Tab, 13 Enter (keypad too), 27 Escape, and 1-26 for Ctrl+A…Z without Alt;
// - text input: one WM_CHAR per code point up to U+00FF, none while the left Alt is held;
// - mouse motion and buttons: WM_MOUSEMOVE and the button messages with the client position
//   in lParam, WM_xBUTTONDBLCLK in place of the down for an even click count; every one also
//   stores the mouse position for the cursor thread;
// - wheel: WM_MOUSEWHEEL with 120 per notch in wParam's high word;
// - window events: WM_ACTIVATEAPP, WM_SIZE, WM_MOVE, WM_CLOSE, WM_PAINT; SDL_QUIT becomes
//   WM_CLOSE to the main window and a display event WM_DISPLAYCHANGE.
// Events it has no message for give none. The order of SDL's events is kept.
class SdlEventTranslator
{
public:
    // The window a message goes to for an SDL window id (0 for events without a window).
    using WindowLookup = std::function<WindowHandle(uint32_t sdlWindowId)>;

    explicit SdlEventTranslator(WindowLookup lookup);

    void Translate(const SDL_Event& event, std::vector<MessageRecord>& out);

    // The virtual key code of an SDL key; 0 when it has none.
    static int VirtualKey(const SDL_Keysym& key);
    // WM_MOUSEWHEEL's signed delta for a wheel event's y (120 a notch, negated when SDL
    // reports the direction flipped).
    static int WheelDelta(int y, bool flipped);

private:
    void TranslateKey(const SDL_KeyboardEvent& key, std::vector<MessageRecord>& out);
    void TranslateText(const SDL_TextInputEvent& text, std::vector<MessageRecord>& out);
    void TranslateButton(const SDL_MouseButtonEvent& button, std::vector<MessageRecord>& out);
    void TranslateWindow(const SDL_WindowEvent& window, std::vector<MessageRecord>& out);
    uintptr_t MouseKeyFlags() const;
    WindowHandle WindowFor(uint32_t sdlWindowId) const;

    WindowLookup mLookup;
    uint16_t mModifiers = 0;   // SDL's modifier bits as of the last key event
    uint32_t mButtonsHeld = 0; // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    int mMouseX = 0;
    int mMouseY = 0;
};

} // namespace Platform
