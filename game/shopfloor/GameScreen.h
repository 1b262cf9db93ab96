#pragma once

#include "game/shopfloor/Scene.h"

namespace Kite {

// A day on the shop floor. For now it loads and draws as every scene does.
class GameScreen : public Scene
{
public:
    GameScreen();
};

} // namespace Kite
