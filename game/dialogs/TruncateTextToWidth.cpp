/*
 * Shortens a text to a pixel width by adding characters until the next one would leave no room for
 * the dots.
 */
#include "game/dialogs/TruncateTextToWidth.h"

#include "framework/graphics/Font.h"

namespace Kite {

std::string TruncateTextToWidth(const std::string& text, Font* font, int width)
{
    if (font == nullptr || font->StringWidth(text) <= width)
        return text;
    const std::string ellipsis = "...";
    const int available = width - font->StringWidth(ellipsis);
    std::string result;
    for (const char c : text) {
        // With 88 pixels available, a prefix of 80 and a next character of 8 stops here. A width
        // smaller than the dots yields the dots alone.
        if (font->CharWidth(c) + font->StringWidth(result) >= available)
            break;
        result += c;
    }
    return result + ellipsis;
}

} // namespace Kite
