#pragma once

#include "game/screens/GalleryKey.h"

#include <memory>
#include <vector>

namespace Kite {

class Image;

// One location of the career in the gallery: a panel with a key per comic of the location.
// It shows once the player has unlocked one of its comics.
struct GalleryLocation
{
    Image* image = nullptr; // the image manager's
    int x = 0;
    int y = 0;
    std::vector<std::shared_ptr<GalleryKey>> keys;
    bool unlocked = false;
};

} // namespace Kite
