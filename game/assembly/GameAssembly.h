#pragma once

namespace Kite {

// Puts the game together, the one place that knows every room: makes the managers and hands
// the shop's to the hub, gives the level manager the seams to the customer and equipment
// managers, fills the screen manager's factory with the game's screens and gives the map its
// location icons. The customers' own services are installed by the program's start.
// Runs before the game application is made, in the program and in every test's game; a
// second call changes nothing.
void AssembleGame();

} // namespace Kite
