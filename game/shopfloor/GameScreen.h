#pragma once

#include "game/shopfloor/Scene.h"

#include <string>

namespace Kite {

// A day on the shop floor.
class GameScreen : public Scene
{
public:
    GameScreen();

protected:
    GameScreen(std::string className, const Color& color);
};

} // namespace Kite
