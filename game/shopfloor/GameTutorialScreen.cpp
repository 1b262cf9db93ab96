#include "game/shopfloor/GameTutorialScreen.h"

namespace Kite {

GameTutorialScreen::GameTutorialScreen() : GameScreen("GameTutorialScreen", Color(232, 243, 200)) {}

} // namespace Kite
