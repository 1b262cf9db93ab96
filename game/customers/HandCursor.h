#pragma once

namespace Kite {

// Every hover of the shop floor shows the hand cursor, which stays until something sets
// another.
void ShowHandCursor();

} // namespace Kite
