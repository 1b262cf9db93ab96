#include "game/screens/ClosetScreen.h"

namespace Kite {

ClosetScreen::ClosetScreen() : Scene("ClosetScreen", Color(226, 214, 246)) {}

} // namespace Kite
