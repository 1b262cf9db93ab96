#include "game/shopfloor/GameScreen.h"

#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/ImageObject.h"

namespace Kite {

GameScreen::GameScreen() = default;

// The hint box, like every dialog, belongs to the application's dialog list.
GameScreen::~GameScreen() = default;

} // namespace Kite
