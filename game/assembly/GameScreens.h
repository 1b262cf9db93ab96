#pragma once

namespace Kite {

class ScreenFactory;

// Fills the factory with the game's screen of each kind 0 to 15 and, for any other kind, a
// plain scene (which the switch deletes without showing it).
void AddGameScreens(ScreenFactory& factory);

} // namespace Kite
