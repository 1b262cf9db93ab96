#include "game/shopfloor/GameScreen.h"

namespace Kite {

GameScreen::GameScreen() = default;

} // namespace Kite
