#pragma once

#include <string>
#include <vector>

namespace Kite {

class Font;

// One line of a word-wrapped text: the characters [mStart, mStart + mLength) of it.
struct WrappedLine
{
    int mStart = 0;
    int mLength = 0;
    // The line ended at a space or a newline (not inside a word, nor at the text's end).
    bool mAtBreak = false;
};

// Breaks `text` into lines of at most `width` pixels: characters measure with the font's kerned
// widths, a line breaks after its last space, a newline forces a break, a word without a space
// breaks before the character that overflows (after at least one character), and the spaces
// after a break are skipped. With `colorCodes` a "^RRGGBB^" escape has no width and "^^" measures
// as one caret. A text that ends in a newline gets a last, empty line after it. Every line takes
// one line spacing, empty ones included.
std::vector<WrappedLine> WrapText(const std::string& text, Font* font, int width, bool colorCodes);

} // namespace Kite
