#pragma once

#include "game/shopfloor/GameScreen.h"

namespace Kite {

// The day on the shop floor that teaches the game.
class GameTutorialScreen : public GameScreen
{
public:
    GameTutorialScreen();
};

} // namespace Kite
