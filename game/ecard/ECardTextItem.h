#pragma once

#include <string>

namespace Kite {

class Font;

// One text placed on a card. With a box (width and height both non-zero) the text is wrapped
// inside it; without one it is a single line whose baseline lies at (x, y).
struct ECardTextItem
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    // Not owned: one of the game's bound font resources, or null.
    Font* font = nullptr;
    // Taken as written; the drawing context's colour handling applies.
    int red = 0;
    int green = 0;
    int blue = 0;
    bool centered = false;

    bool HasBox() const { return width != 0 && height != 0; }
};

} // namespace Kite
