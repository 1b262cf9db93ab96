#pragma once

#include <string>

namespace Kite {

class Font;

// The text itself when it fits `width` in `font` (or the font is null); otherwise the longest
// prefix that leaves room for "...", followed by "...".
std::string TruncateTextToWidth(const std::string& text, Font* font, int width);

} // namespace Kite
