#include "game/shopfloor/GameTutorialScreen.h"

namespace Kite {

GameTutorialScreen::GameTutorialScreen() = default;

} // namespace Kite
