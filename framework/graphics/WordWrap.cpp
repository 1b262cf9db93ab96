/*
 * Breaks text greedily in one scan: widths add up until the limit is passed, the line is closed at
 * the last remembered space or newline, or inside the word if there is none, and the scan restarts
 * at the next line's start. Lines are offsets into the text.
 */
#include "framework/graphics/WordWrap.h"

#include "framework/graphics/Font.h"

#include <algorithm>

namespace Kite {

std::vector<WrappedLine> WrapText(const std::string& text, Font* font, int width, bool colorCodes)
{
    std::vector<WrappedLine> lines;
    const int size = static_cast<int>(text.size());
    const auto addLine = [&](int start, int count, bool atBreak) {
        lines.push_back({start, std::max(0, std::min(count, size - start)), atBreak});
    };
    int start = 0;
    int lineBreak = -1;
    int lineWidth = 0;
    char previous = 0;
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '^' && colorCodes && i + 1 < size && text[i + 1] != '^') {
            // With the loop's own increment this passes the eight characters of "^RRGGBB^".
            i += 7; // the escape is not measured
            continue;
        }
        if (c == '^' && colorCodes && i + 1 < size) {
            ++i; // two carets measure as one
        } else if (c == ' ') {
            lineBreak = i;
        } else if (c == '\n') {
            lineBreak = i;
            // Forces the overflow branch below, so a newline closes its line by the same path.
            lineWidth = width + 1;
        }
        if (c != '\n') {
            lineWidth += font->KernedCharWidth(c, previous);
            previous = c;
        }
        if (lineWidth <= width)
            continue;

        if (lineBreak >= 0) {
            addLine(start, lineBreak - start, true);
            start = lineBreak + 1;
            if (c != '\n')
                while (start < size && text[start] == ' ')
                    ++start;
        } else {
            // A word wider than the line breaks inside itself; a single character too wide is
            // still placed.
            const int lineEnd = i == start ? i + 1 : i;
            addLine(start, lineEnd - start, false);
            start = lineEnd;
        }
        // The loop's increment returns to `start`; characters after the break are measured again
        // for the new line.
        i = start - 1;
        lineBreak = -1;
        lineWidth = 0;
        previous = 0;
    }
    if (start < size)
        addLine(start, size - start, false);
    else if (size > 0 && text[size - 1] == '\n')
        addLine(size, 0, false);
    return lines;
}

} // namespace Kite
