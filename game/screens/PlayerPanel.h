#pragma once

#include "game/screens/MMButton.h"

#include <string>

namespace Kite {

// The main menu's greeting of the current player: a picture, the greeting put before the
// name, and a button (usually to the player-selection layer).
struct PlayerPanel
{
    std::string image;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    MMButton button;
};

} // namespace Kite
