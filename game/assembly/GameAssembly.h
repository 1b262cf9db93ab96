#pragma once

namespace Kite {

// Puts the game together, the one place that knows every room: makes the managers, fills the
// screen manager's factory with the game's screens and gives the map its location icons.
// Runs before the game application is made, in the program and in every test's game; a
// second call changes nothing.
void AssembleGame();

} // namespace Kite
