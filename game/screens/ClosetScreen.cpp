#include "game/screens/ClosetScreen.h"

namespace Kite {

ClosetScreen::ClosetScreen() = default;

} // namespace Kite
