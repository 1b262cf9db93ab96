#include "game/screens/ShopTutorialScreen.h"

namespace Kite {

ShopTutorialScreen::ShopTutorialScreen() : TransitionScreen("ShopTutorialScreen", Color(30, 40, 60))
{
}

ShopTutorialScreen::~ShopTutorialScreen() = default;

} // namespace Kite
