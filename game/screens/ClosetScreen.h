#pragma once

#include "game/shopfloor/Scene.h"

namespace Kite {

// The heroine's dress closet.
class ClosetScreen : public Scene
{
public:
    ClosetScreen();

    // Opened from the shop rather than from the map.
    bool mFromShop = false;
};

} // namespace Kite
