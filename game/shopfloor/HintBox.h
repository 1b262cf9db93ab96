#pragma once

// The size of the game screen's hint box: one text element of a fixed width whose height is
// worked out from the text's width in its font, the box around it with the element's offsets
// as margins. The screen sizes its boxes with it, and the shipped texts are measured against
// it.
#include "framework/graphics/Rect.h"

#include <string>

namespace Kite {

class Font;

// The hint's text element inside its box, for `text` in `font`.
Rect HintTextRect(const std::string& text, Font* font);

} // namespace Kite
