/*
 * Narrows the screen manager's current screen to a game screen by a checked cast, so callers must
 * be ready for null.
 */
#include "game/shopfloor/CurrentGameScreen.h"

#include "game/app/ScreenManager.h"
#include "game/shopfloor/GameScreen.h"

namespace Kite {

GameScreen* CurrentGameScreen()
{
    return dynamic_cast<GameScreen*>(ScreenManager::Instance()->GetCurrentScreen());
}

} // namespace Kite
