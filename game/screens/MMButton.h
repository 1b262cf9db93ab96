#pragma once

#include <string>

namespace Kite {

// One button of a main-menu layer as the layout file gives it; the player panel's button too.
struct MMButton
{
    // The action code of the action word, 22 (no action) until the whole file is read.
    int code = 22;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    std::string action;
    // A player slot: its label is a profile's name.
    bool flexy = false;
    std::string font;
    std::string mainImage;
    std::string overImage;
    std::string offImage;
    // Cels per second of a several-row picture (read for the player panel's button only).
    float frameRate = 12.0f;
};

} // namespace Kite
