#pragma once

#include <string>

namespace Kite {

// Where a screen's back button stands and the picture files it shows: `image` normally,
// `overImage` under the mouse and while pressed.
struct BackButtonTemplate
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string overImage;
    std::string image;
};

} // namespace Kite
