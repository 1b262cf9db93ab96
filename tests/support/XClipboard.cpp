/*
 * Pastes in the way X clients do: a window that is never mapped asks the selection's owner to
 * convert the text, and a SelectionNotify event names the property that holds the answer.
 * ReadXClipboard alternates `pump` with a look at its own queue, so an owner on the same thread
 * gets its turn to reply.
 */
#include "tests/support/XClipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

namespace TestSupport {
namespace {

// The text stored in `property` of `window`, deleted afterwards.
std::string TakeProperty(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length counts 32-bit units, so 1 << 20 reads at most 4 MiB. True deletes the property
    // once it has been read to its end.
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Only for format 8 is `count` a number of bytes; other formats give empty text.
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

} // namespace

std::optional<std::string> ReadXClipboard(const std::function<void()>& pump, int timeoutMs)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return std::nullopt;
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "DULCETTA3_PASTE", False);
    std::optional<std::string> result;
    if (XGetSelectionOwner(display, clipboard) == 0) {
        result = std::string();
    } else {
        const Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
        // Sends the buffered request now, so that the first `pump` may already find it.
        XFlush(display);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!result && std::chrono::steady_clock::now() < limit) {
            pump();
            XEvent event;
            if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
                // A refusal names no property.
                result = event.xselection.property == 0
                             ? std::string()
                             : TakeProperty(display, window, event.xselection.property);
            }
        }
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
    // Still without a value when the loop ran out of time.
    return result;
}

} // namespace TestSupport
