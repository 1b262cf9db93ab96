#pragma once

#include <string>

namespace Kite {

// One list of a main-menu layer. The menu uses the id, the rectangle, the font and the three
// scroll-bar pictures; the other fields are kept as the file gives them.
struct MMList
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string font;
    std::string background;
    int bx = 0;
    int by = 0;
    int bwidth = 0;
    int bheight = 0;
    int scrollbarWidth = 0;
    std::string buttonUp;
    std::string buttonDown;
    std::string thumb;
    std::string rect;
    int textRed = 0;
    int textGreen = 0;
    int textBlue = 0;
    int hiliteRed = 0;
    int hiliteGreen = 0;
    int hiliteBlue = 0;
};

} // namespace Kite
