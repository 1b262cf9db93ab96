#pragma once

namespace Kite {

class GameScreen;

// The current screen when it is a shop day's game screen, else null: the machines show their
// losses on it and book them into its counters.
GameScreen* CurrentGameScreen();

} // namespace Kite
