#include "game/shopfloor/GameScreen.h"

#include <utility>

namespace Kite {

GameScreen::GameScreen() : GameScreen("GameScreen", Color(243, 227, 200)) {}

GameScreen::GameScreen(std::string className, const Color& color)
    : Scene(std::move(className), color)
{
}

} // namespace Kite
