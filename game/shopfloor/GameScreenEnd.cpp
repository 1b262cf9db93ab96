#include "game/shopfloor/GameScreen.h"

namespace Kite {

void GameScreen::ShowWinDialog()
{
    Scene::ShowWinDialog();
}

void GameScreen::DecideWonDay() {}

} // namespace Kite
