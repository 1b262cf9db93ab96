/*
 * Adds only its own type to the movie screen it derives from.
 */
#include "game/screens/ShopTutorialScreen.h"

namespace Kite {

ShopTutorialScreen::ShopTutorialScreen() = default;

ShopTutorialScreen::~ShopTutorialScreen() = default;

} // namespace Kite
