#pragma once

#include "framework/graphics/Color.h"

#include <string>

namespace Kite {

class Font;

// A static text of a dialog: one line whose baseline is y plus the font's height, or, with a
// width and a height, word-wrapped into that rectangle.
struct UText
{
    std::string mText;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    Color mColor{0, 0, 0, 255};
    Font* mFont = nullptr; // not owned; null: the game's default font
    bool mShadow = false;
    Color mShadowColor{0, 0, 0, 255};
    bool mCenter = false;
};

} // namespace Kite
