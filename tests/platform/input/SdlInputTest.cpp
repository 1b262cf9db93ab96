/*
 * Feeds hand-made SDL events through the translator and the pump and compares the window messages
 * that come out, record by record. One route calls the translator alone; the other goes through
 * the pump and default handling, where a handled message can post a further one. The pump tests
 * also cover timers on a fake clock and notifications from a second running copy. Tests that use
 * default handling install their pump as the process-wide one first and take it away before it
 * goes out of scope.
 */
#include "platform/events/EventPump.h"
#include "platform/events/SdlEventPump.h"
#include "platform/events/SdlEventTranslator.h"
#include "platform/instance/SingleInstance.h"
#include "platform/mouse/MousePosition.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {

// Readable failures: the message in hex and its parameters.
void PrintTo(const MessageRecord& record, std::ostream* out)
{
    *out << "{window " << record.mWindow << ", message 0x" << std::hex << record.mMessage
         << ", wParam 0x" << record.mWParam << ", lParam 0x" << record.mLParam << std::dec << "}";
}

} // namespace Platform

namespace {

using namespace Platform;

// SDL's window id and the program's handle differ, so a record that carried the untranslated id
// would fail the comparisons.
constexpr uint32_t kSdlWindowId = 7;
constexpr WindowHandle kWindow = 42;

// The modifiers are what the caller passes; nothing here remembers earlier keys. A script must
// therefore state them for each event, as with KMOD_LCTRL on the C of Ctrl+C.
SDL_Event Key(bool down, SDL_Keycode sym, SDL_Scancode code, uint16_t mod, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = kSdlWindowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = kSdlWindowId;
    // The event starts zeroed and the copy stops one byte short of the array, so the text stays
    // NUL-terminated. Longer text would be cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// The click count is part of the event, as SDL supplies it, so a test makes a double click by
// passing 2 and needs no timing.
SDL_Event Button(bool down, uint8_t button, uint8_t clicks, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = kSdlWindowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Wheel(int y, bool flipped = false)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = kSdlWindowId;
    event.wheel.y = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// The two data values matter for some events only: a move carries its x and y there, while focus
// changes leave them 0.
SDL_Event WindowEvent(uint8_t which, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = kSdlWindowId;
    event.window.event = which;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// A key message's lParam: repeat count 1, the scan code, the flag bits.
intptr_t KeyBits(SDL_Scancode code, intptr_t flags = 0)
{
    // SDL_SCANCODE_C is 6, so a first press of C without flags gives 1 | (6 << 16) = 0x60001.
    return 1 | (intptr_t(code) << 16) | flags;
}
// A release carries both bits: the key was down before the message, and it is now let go.
constexpr intptr_t kUp = kKeyWasDown | kKeyReleased;

// Fills in kWindow. Records meant for window 0 have to be written out in full instead.
MessageRecord Msg(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return MessageRecord{kWindow, message, wParam, lParam};
}

// Stands for the program's lookup from SDL window ids to handles; an unknown id gives 0.
WindowHandle TestWindows(uint32_t sdlWindowId)
{
    return sdlWindowId == kSdlWindowId ? kWindow : 0;
}

// One translator serves the whole list, so held buttons, the Alt state and the mouse position
// carry over from event to event. Each call starts afresh. No pump or default handling takes part,
// so an Alt+F4 would make no close request here.
std::vector<MessageRecord> TranslateAll(const std::vector<SDL_Event>& events)
{
    SdlEventTranslator translator(TestWindows);
    std::vector<MessageRecord> out;
    for (const SDL_Event& event : events)
        translator.Translate(event, out);
    return out;
}

// The records the window procedure receives for SDL's events, read one event at a time from
// the pump as the main loop does, with every record passed on to default handling as the
// window procedure passes key messages (so an Alt+F4 makes its close request in between).
std::vector<MessageRecord> PumpAll(const std::vector<SDL_Event>& events)
{
    SdlEventPump pump(TestWindows);
    // Default handling takes no pump argument, so the message it posts reaches this pump only
    // because it is installed here.
    SetEventPump(&pump);
    std::vector<MessageRecord> out;
    for (const SDL_Event& event : events) {
        pump.Feed(event);
        MessageRecord record;
        // The queue is emptied before the next event is fed. That puts the WM_CLOSE from Alt+F4
        // between F4's key down and its key up; feeding everything first would put it after them.
        while (pump.PeekMessage(record)) {
            out.push_back(record);
            DefaultWindowProc(record.mWindow, record.mMessage, record.mWParam, record.mLParam);
        }
    }
    // The pump is a local object, so the global pointer must be cleared before it is destroyed.
    SetEventPump(nullptr);
    return out;
}

TEST(SdlTranslator, TheScriptedEventsGiveExactlyWindowsMessages)
{
    const auto L = SDL_SCANCODE_LCTRL;
    const auto A = SDL_SCANCODE_LALT;
    const std::vector<SDL_Event> script = {
        // Ctrl+C: the key down, its control character, the key up.
        Key(true, SDLK_LCTRL, L, KMOD_LCTRL),
        Key(true, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL),
        Key(false, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL),
        Key(false, SDLK_LCTRL, L, KMOD_NONE),
        // Backspace, with a repeat.
        Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0),
        Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true),
        Key(false, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0),
        // "é" on a French keyboard: the key's code is no letter, so its position names it.
        Key(true, 0xE9, SDL_SCANCODE_2, 0),
        Text("\xC3\xA9"),
        Key(false, 0xE9, SDL_SCANCODE_2, 0),
        // "€" has no Latin-1 form.
        Text("\xE2\x82\xAC"),
        // A left and a middle double click; the middle one at a negative x.
        Button(true, SDL_BUTTON_LEFT, 1, 10, 20),
        Button(false, SDL_BUTTON_LEFT, 1, 10, 20),
        Button(true, SDL_BUTTON_LEFT, 2, 10, 20),
        Button(false, SDL_BUTTON_LEFT, 2, 10, 20),
        Button(true, SDL_BUTTON_MIDDLE, 1, -5, 30),
        Button(false, SDL_BUTTON_MIDDLE, 1, -5, 30),
        Button(true, SDL_BUTTON_MIDDLE, 2, -5, 30),
        Button(false, SDL_BUTTON_MIDDLE, 2, -5, 30),
        // One wheel notch towards the user.
        Wheel(-1),
        // Alt+X: system keys, and no character.
        Key(true, SDLK_LALT, A, KMOD_LALT),
        Key(true, SDLK_x, SDL_SCANCODE_X, KMOD_LALT),
        Text("x"),
        Key(false, SDLK_x, SDL_SCANCODE_X, KMOD_LALT),
        Key(false, SDLK_LALT, A, 0),
        // Alt+F4: default handling asks the window to close.
        Key(true, SDLK_LALT, A, KMOD_LALT),
        Key(true, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
        Key(false, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
        Key(false, SDLK_LALT, A, 0),
        // F10 is a system key without Alt.
        Key(true, SDLK_F10, SDL_SCANCODE_F10, 0),
        Key(false, SDLK_F10, SDL_SCANCODE_F10, 0),
    };
    const intptr_t alt = kKeyAltDown;
    // A control character repeats its key's lParam, including the was-down bit of a repeated
    // Backspace. A character from text has lParam 1, as the text event names no key. The wheel
    // message takes the last button position, (-5, 30), since the wheel event here sets none. When
    // Alt itself is released, its message lacks the Alt bit because Alt is no longer held, while X
    // and F4, released before it, still carry it.
    const std::vector<MessageRecord> expected = {
        Msg(WM_KEYDOWN, VK_CONTROL, KeyBits(L)),
        Msg(WM_KEYDOWN, 'C', KeyBits(SDL_SCANCODE_C)),
        Msg(WM_CHAR, 3, KeyBits(SDL_SCANCODE_C)),
        Msg(WM_KEYUP, 'C', KeyBits(SDL_SCANCODE_C, kUp)),
        Msg(WM_KEYUP, VK_CONTROL, KeyBits(L, kUp)),
        Msg(WM_KEYDOWN, VK_BACK, KeyBits(SDL_SCANCODE_BACKSPACE)),
        Msg(WM_CHAR, 8, KeyBits(SDL_SCANCODE_BACKSPACE)),
        Msg(WM_KEYDOWN, VK_BACK, KeyBits(SDL_SCANCODE_BACKSPACE, kKeyWasDown)),
        Msg(WM_CHAR, 8, KeyBits(SDL_SCANCODE_BACKSPACE, kKeyWasDown)),
        Msg(WM_KEYUP, VK_BACK, KeyBits(SDL_SCANCODE_BACKSPACE, kUp)),
        Msg(WM_KEYDOWN, '2', KeyBits(SDL_SCANCODE_2)),
        Msg(WM_CHAR, 0xE9, 1),
        Msg(WM_KEYUP, '2', KeyBits(SDL_SCANCODE_2, kUp)),
        Msg(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 20)),
        Msg(WM_LBUTTONUP, 0, MakeLParam(10, 20)),
        Msg(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(10, 20)),
        Msg(WM_LBUTTONUP, 0, MakeLParam(10, 20)),
        Msg(WM_MBUTTONDOWN, MK_MBUTTON, MakeLParam(-5, 30)),
        Msg(WM_MBUTTONUP, 0, MakeLParam(-5, 30)),
        Msg(WM_MBUTTONDBLCLK, MK_MBUTTON, MakeLParam(-5, 30)),
        Msg(WM_MBUTTONUP, 0, MakeLParam(-5, 30)),
        Msg(WM_MOUSEWHEEL, MakeWParam(0, -120), MakeLParam(-5, 30)),
        Msg(WM_SYSKEYDOWN, VK_MENU, KeyBits(A, alt)),
        Msg(WM_SYSKEYDOWN, 'X', KeyBits(SDL_SCANCODE_X, alt)),
        Msg(WM_SYSKEYUP, 'X', KeyBits(SDL_SCANCODE_X, alt | kUp)),
        Msg(WM_SYSKEYUP, VK_MENU, KeyBits(A, kUp)),
        Msg(WM_SYSKEYDOWN, VK_MENU, KeyBits(A, alt)),
        Msg(WM_SYSKEYDOWN, VK_F4, KeyBits(SDL_SCANCODE_F4, alt)),
        Msg(WM_CLOSE, 0, 0),
        Msg(WM_SYSKEYUP, VK_F4, KeyBits(SDL_SCANCODE_F4, alt | kUp)),
        Msg(WM_SYSKEYUP, VK_MENU, KeyBits(A, kUp)),
        Msg(WM_SYSKEYDOWN, VK_F10, KeyBits(SDL_SCANCODE_F10)),
        Msg(WM_SYSKEYUP, VK_F10, KeyBits(SDL_SCANCODE_F10, kUp)),
    };
    EXPECT_THAT(PumpAll(script), testing::ElementsAreArray(expected));

    int x = 0;
    int y = 0;
    // The last position in the script is the middle button's. The negative x comes back as it was,
    // and the wheel and key events after it have not reset it.
    GetMousePosition(x, y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 30);
}

TEST(SdlTranslator, ControlCharactersFollowTheirKeyAndNeverComeFromText)
{
    struct Case
    {
        SDL_Keycode sym;
        SDL_Scancode code;
        uint16_t mod;
        // With Ctrl a letter gives its place in the alphabet, whatever the Shift state: A is 1 and
        // V is 22.
        int character; // 0: none
    } cases[] = {
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 27},
        {SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL, 1},
        {SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL | KMOD_LSHIFT, 22},
        {SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL, 24},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, 26},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_RALT, 0}, // Ctrl with Alt
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 0},    // a system character
        {SDLK_a, SDL_SCANCODE_A, 0, 0},                      // letters come as text
        {SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, 0},
    };
    // Each key goes through a fresh translator with its modifiers already set, so no earlier Ctrl
    // or Alt press is needed to get the character.
    for (const Case& c : cases) {
        const auto out = TranslateAll({Key(true, c.sym, c.code, c.mod)});
        ASSERT_FALSE(out.empty());
        if (c.character == 0) {
            // The single record is the key message itself; what must be missing is a character
            // after it.
            EXPECT_EQ(out.size(), 1u) << c.sym;
            continue;
        }
        // The key message comes first and its character second, as the window procedure expects of
        // Windows.
        ASSERT_EQ(out.size(), 2u) << c.sym;
        EXPECT_EQ(out[1].mMessage, WM_CHAR);
        EXPECT_EQ(out[1].mWParam, uintptr_t(c.character)) << c.sym;
    }
    // Text carries no control characters, which would double the synthesised ones.
    EXPECT_TRUE(TranslateAll({Text("\r\t\x1b\x7f")}).empty());
}

TEST(SdlTranslator, TextGivesOneCharacterPerLatinCodePoint)
{
    // C3 BF decodes to (3 << 6) | 0x3F = 0xFF, the last value that fits. E2 82 AC is 0x20AC, which
    // is too large. The C3 before "(" lacks its second byte, so it alone is dropped and the
    // bracket survives. C1 A9 would decode to 0x69, a letter that has a one-byte form, so both
    // bytes are dropped.
    const auto out = TranslateAll({Text("a\xC3\xBF\xE2\x82\xAC\xC3(\xC1\xA9Z")});
    std::vector<uintptr_t> characters;
    for (const MessageRecord& record : out) {
        EXPECT_EQ(record.mMessage, WM_CHAR);
        characters.push_back(record.mWParam);
    }
    // U+00FF passes; the euro, the truncated sequence and the overlong form do not.
    EXPECT_EQ(characters, (std::vector<uintptr_t>{'a', 0xFF, '(', 'Z'}));

    // The left Alt swallows text; AltGr (the right Alt) types it.
    EXPECT_EQ(TranslateAll({Key(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), Text("q")}).size(),
              1u);
    // The first record is the key message of the right Alt, the second the character. In the left
    // Alt case above only the key message remains.
    const auto altGr =
        TranslateAll({Key(true, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT), Text("@")});
    ASSERT_EQ(altGr.size(), 2u);
    EXPECT_EQ(altGr[1], Msg(WM_CHAR, '@', 1));
}

TEST(SdlTranslator, VirtualKeysFollowTheLayoutForLettersAndThePositionForTheRest)
{
    struct Case
    {
        SDL_Keycode sym;
        SDL_Scancode code;
        uint16_t mod;
        // The expected virtual key; 0 means the key has none.
        int vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_Q, 0, 'A'}, // AZERTY: the key in Q's place types 'a'
        {SDLK_q, SDL_SCANCODE_A, 0, 'Q'},
        {0x0444, SDL_SCANCODE_A, 0, 'A'}, // a Cyrillic layout: the position decides
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1'},
        {SDLK_0, SDL_SCANCODE_0, 0, '0'},
        {SDLK_F1, SDL_SCANCODE_F1, 0, VK_F1},
        {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, 0, VK_END},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, VK_INSERT},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD7},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, VK_HOME},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, VK_ADD},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0, VK_OEM_MINUS},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, VK_SHIFT},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_MENU},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    // VirtualKey is called on the key description alone, without a translator object. The keypad
    // rows show why the modifiers are part of it: keypad 7 is VK_NUMPAD7 with Num Lock on and
    // VK_HOME with it off, while keypad plus gives VK_ADD with it off too.
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.scancode = c.code;
        key.mod = c.mod;
        // The scancode's name goes into the failure text, because several rows share a key code or
        // a virtual key.
        EXPECT_EQ(SdlEventTranslator::VirtualKey(key), c.vk) << SDL_GetScancodeName(c.code);
    }
    // A key without a virtual key gives no message at all.
    EXPECT_TRUE(TranslateAll({Key(true, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0)}).empty());
}

TEST(SdlTranslator, WheelNotchesAreWorth120InTheDirectionTheUserTurned)
{
    struct Case
    {
        int y;
        bool flipped;
        // The delta must fit a signed 16-bit word. 400 notches would be 48000, so the result stops
        // at 32767; -3 flipped becomes 3 * 120 = 360.
        int delta;
    } cases[] = {
        {1, false, 120}, {-1, false, -120}, {1, true, -120},     {2, false, 240},
        {-3, true, 360}, {0, false, 0},     {400, false, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlEventTranslator::WheelDelta(c.y, c.flipped), c.delta) << c.y;

    // The right press comes first to give the translator a held button and a position. The wheel
    // message must then report both, as (3, 4) with MK_RBUTTON, although the wheel event carries
    // neither.
    const auto out = TranslateAll({Button(true, SDL_BUTTON_RIGHT, 1, 3, 4), Wheel(1, true),
                                   Wheel(0)}); // a horizontal scroll gives nothing
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], Msg(WM_MOUSEWHEEL, MakeWParam(MK_RBUTTON, -120), MakeLParam(3, 4)));
}

TEST(SdlTranslator, ClickCountsButtonsHeldAndModifiersInTheMouseMessages)
{
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = kSdlWindowId;
    move.motion.x = 799;
    move.motion.y = -2;
    // Even click counts make double clicks and odd ones plain presses, for each button by its own
    // count: right 2 and left 4 are double, left 3 is not.
    const auto out = TranslateAll({
        Key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT),
        Button(true, SDL_BUTTON_RIGHT, 2, 1, 1), // right double click
        Button(true, SDL_BUTTON_LEFT, 3, 1, 1),  // a third click is a plain press
        move, Button(false, SDL_BUTTON_RIGHT, 3, 1, 1),
        Button(true, SDL_BUTTON_LEFT, 4, 1, 1), // and the fourth a double click again
        Button(true, SDL_BUTTON_X1, 1, 1, 1),   // no message for the side buttons
    });
    // A press lists its own button among those held, and a release does not: after the right
    // button goes up, MK_LBUTTON and MK_SHIFT remain. Shift comes from the key press at the start
    // of the list, as the mouse events hold no modifiers.
    const std::vector<MessageRecord> expected = {
        Msg(WM_KEYDOWN, VK_SHIFT, KeyBits(SDL_SCANCODE_LSHIFT)),
        Msg(WM_RBUTTONDBLCLK, MK_RBUTTON | MK_SHIFT, MakeLParam(1, 1)),
        Msg(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, MakeLParam(1, 1)),
        Msg(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, MakeLParam(799, -2)),
        Msg(WM_RBUTTONUP, MK_LBUTTON | MK_SHIFT, MakeLParam(1, 1)),
        Msg(WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MakeLParam(1, 1)),
    };
    EXPECT_EQ(out, expected);
    // The point (799, -2) is packed as 0xFFFE031F. Both halves must be read as signed words, or
    // the y above the window would come out as 65534.
    EXPECT_EQ(SignedLowWord(uintptr_t(out[3].mLParam)), 799);
    EXPECT_EQ(SignedHighWord(uintptr_t(out[3].mLParam)), -2);
}

TEST(SdlTranslator, WindowEventsBecomeWindowStateMessages)
{
    // Neither the quit nor the display event names a window, so their records are expected with
    // window 0.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event display{};
    display.type = SDL_DISPLAYEVENT;
    const auto out = TranslateAll({
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
        WindowEvent(SDL_WINDOWEVENT_RESTORED),
        WindowEvent(SDL_WINDOWEVENT_MAXIMIZED),
        WindowEvent(SDL_WINDOWEVENT_MOVED, 30, -8),
        WindowEvent(SDL_WINDOWEVENT_EXPOSED),
        WindowEvent(SDL_WINDOWEVENT_ENTER), // no message: the timer tests where the mouse is
        WindowEvent(SDL_WINDOWEVENT_CLOSE),
        quit,
        display,
    });
    // The focus messages tell gain from loss by wParam, 1 or 0. The size messages carry the kind
    // of change only, with no width or height in lParam, so a receiver cannot take a size from
    // them.
    const std::vector<MessageRecord> expected = {
        Msg(WM_ACTIVATEAPP, 1, 0),
        Msg(WM_ACTIVATEAPP, 0, 0),
        Msg(WM_SIZE, SIZE_MINIMIZED, 0),
        Msg(WM_SIZE, SIZE_RESTORED, 0),
        Msg(WM_SIZE, SIZE_MAXIMIZED, 0),
        Msg(WM_MOVE, 0, MakeLParam(30, -8)),
        Msg(WM_PAINT, 0, 0),
        Msg(WM_CLOSE, 0, 0),
        {0, WM_CLOSE, 0, 0}, // the quit request goes to the main window
        {0, WM_DISPLAYCHANGE, 32, 0},
    };
    EXPECT_EQ(out, expected);
}

TEST(DefaultWindowProc, OnlyAltF4MakesAClose)
{
    SdlEventPump pump;
    SetEventPump(&pump);
    // Each of the first three calls misses one condition: the key is not F4, Alt is not held, or
    // the message is not a system key. The screen saver command must also be answered with 0 and
    // post nothing.
    EXPECT_EQ(DefaultWindowProc(kWindow, WM_SYSKEYDOWN, 'X', kKeyAltDown), 0);
    EXPECT_EQ(DefaultWindowProc(kWindow, WM_SYSKEYDOWN, VK_F4, 0), 0); // F4 without Alt
    EXPECT_EQ(DefaultWindowProc(kWindow, WM_KEYDOWN, VK_F4, kKeyAltDown), 0);
    EXPECT_EQ(DefaultWindowProc(kWindow, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    MessageRecord record;
    // The queue must still be empty here; otherwise the close read further down could come from
    // one of the calls above.
    EXPECT_FALSE(pump.PeekMessage(record));
    // The repeat count is set beside the Alt bit, as in a real key message, so the Alt bit has to
    // be tested on its own and not by comparing the whole lParam.
    DefaultWindowProc(kWindow, WM_SYSKEYDOWN, VK_F4, kKeyAltDown | 1);
    ASSERT_TRUE(pump.PeekMessage(record));
    EXPECT_EQ(record, Msg(WM_CLOSE, 0, 0));
    SetEventPump(nullptr);
}

// Gives each timer test a pump of its own and a clock that moves only when the test advances it,
// so due times are exact and nothing sleeps. The clock is declared before the object that is built
// from it and refers to it, and is therefore destroyed after it.
class SdlPumpTimers : public testing::Test
{
protected:
    TestSupport::FakeClock mClock{5000};
    TestSupport::ScopedClock mScoped{mClock};
    SdlEventPump mPump;

    std::vector<MessageRecord> Drain()
    {
        std::vector<MessageRecord> out;
        MessageRecord record;
        // The limit ends the loop if a timer were due at each read; such a fault shows as a wrong
        // count and not as a hang.
        while (mPump.PeekMessage(record) && out.size() < 10)
            out.push_back(record);
        return out;
    }
};

TEST_F(SdlPumpTimers, ATimerMessageIsMadeOnDemandAndNeverTwoWait)
{
    // The clock starts at 5000, so the timer is due at 5010: nothing at 5009, one message at 5010.
    mPump.SetTimer(kWindow, 100, 10);
    EXPECT_TRUE(Drain().empty());
    mClock.Advance(9);
    EXPECT_TRUE(Drain().empty());
    mClock.Advance(1);
    EXPECT_EQ(Drain(), std::vector<MessageRecord>{Msg(WM_TIMER, 100, 0)});
    // Long after: still one, not one per interval missed.
    mClock.Advance(1000);
    EXPECT_EQ(Drain(), std::vector<MessageRecord>{Msg(WM_TIMER, 100, 0)});

    // Posted messages come first; the timer waits until nothing else does.
    mClock.Advance(10);
    mPump.PostMessage(Msg(WM_CLOSE, 0, 0));
    mPump.Feed(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    // All three are waiting by now. The timer fell due before the other two were queued, yet it
    // must come last.
    const auto out = Drain();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].mMessage, WM_CLOSE);
    EXPECT_EQ(out[1].mMessage, WM_PAINT);
    EXPECT_EQ(out[2], Msg(WM_TIMER, 100, 0));

    // A new interval restarts the timer; a killed one is silent.
    mPump.SetTimer(kWindow, 100, 50);
    // 49 ms is well past the former interval of 10, so silence here shows that the new interval
    // replaced the old one and did not add a second timer.
    mClock.Advance(49);
    EXPECT_TRUE(Drain().empty());
    mClock.Advance(1);
    EXPECT_EQ(Drain().size(), 1u);
    mPump.KillTimer(kWindow, 100);
    mClock.Advance(500);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlPumpTimers, AZeroIntervalIsTenMillisecondsSoALoopFindsTheQueueEmpty)
{
    // If zero meant due at once, each read would find another timer message and a loop that
    // empties the queue would not end.
    mPump.SetTimer(kWindow, 100, 0);
    EXPECT_TRUE(Drain().empty());
    mClock.Advance(10);
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(SdlPumpTimers, TwoTimersTakeTurns)
{
    mPump.SetTimer(kWindow, 100, 10);
    mPump.SetTimer(kWindow, 7, 10);
    mClock.Advance(10);
    // Both timers are due at the same moment. Each must get its message in one drain; which comes
    // first is left open.
    const auto out = Drain();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].mWParam, out[1].mWParam);
}

TEST(SdlPumpNotify, NotificationsOfASecondCopyArriveAsTheNotifyMessage)
{
    TestSupport::TempFolder folder;
    // Set before the first Acquire, so that the instance files land in the temporary folder and a
    // copy running on the same machine does not interfere.
    TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path());
    SingleInstance first;
    ASSERT_EQ(first.Acquire("PumpMutex"), SingleInstance::Result::Acquired);
    SingleInstance second;
    ASSERT_EQ(second.Acquire("PumpMutex"), SingleInstance::Result::AlreadyRunning);
    // Sent before the pump exists: the notification has to wait with the first instance until a
    // pump reads it.
    ASSERT_TRUE(second.Notify(0, -3));

    SdlEventPump pump;
    MessageRecord record;
    pump.SetNotifySource(&first, kWindow, 0xC123);
    ASSERT_TRUE(pump.PeekMessage(record));
    // The two numbers of the notification become wParam and lParam, and -3 keeps its sign.
    EXPECT_EQ(record, Msg(0xC123, 0, -3));
    EXPECT_FALSE(pump.PeekMessage(record));
    // Without a source the pump no longer reads the first instance, so the notification sent next
    // must not turn up as a message.
    pump.SetNotifySource(nullptr, 0, 0);
    ASSERT_TRUE(second.Notify(1, 2));
    EXPECT_FALSE(pump.PeekMessage(record));
}

} // namespace
