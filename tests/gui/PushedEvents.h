/*
 * Each call fills a zeroed SDL_Event, adds the window's id and pushes it. SDL copies the event
 * into its queue, so the local can go at once, and the program meets the events in call order when
 * it next reads the queue.
 */
#pragma once

#include <SDL.h>

#include <cstdint>

namespace GuiTests {

// Puts scripted input for one SDL window on SDL's event queue, as the system would deliver it.
class PushedEvents
{
public:
    explicit PushedEvents(uint32_t windowId) : mWindowId(windowId) {}

    void Button(Uint32 type, Uint8 button, int x, int y) const
    {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = mWindowId;
        event.button.button = button;
        // Derived from the type, so the two fields cannot disagree.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void Move(int x, int y) const
    {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = mWindowId;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    // A press brings no text with it: typing "c" takes Key down, Text("c"), Key up. The modifiers
    // travel in this event alone and leave SDL_GetModState unchanged.
    void Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = 0) const
    {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = mWindowId;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    void Text(const char* text) const
    {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = mWindowId;
        // Text too long for the event's fixed array is cut, still null-terminated.
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        SDL_PushEvent(&event);
    }
    void Wheel(int notches) const
    {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = mWindowId;
        // Negative scrolls towards the user.
        event.wheel.y = notches;
        SDL_PushEvent(&event);
    }
    void Close() const
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = mWindowId;
        // Only a request: the window stays open until the program acts on it.
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }

private:
    uint32_t mWindowId;
};

} // namespace GuiTests
