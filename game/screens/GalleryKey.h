#pragma once

#include <string>

namespace Kite {
class Image;
} // namespace Kite

// One comic of the gallery: its picture on its location's panel, and its name, which the
// player's unlocked comics are matched against and the movie screen plays.
struct GalleryKey
{
    Kite::Image* image = nullptr; // the image manager's, as image_hl
    Kite::Image* image_hl = nullptr;
    std::string id;
    // Relative to the location's panel.
    int x = 0;
    int y = 0;
    bool unlocked = false;
    bool highlighted = false;
};
