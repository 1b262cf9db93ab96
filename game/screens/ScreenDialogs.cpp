// The shared dialogs of every screen: the quit confirmation, the focus-test farewell, the
// invitation to save, the save slots, the high-score tables, the sending of a high score and
// the notice that saving is complete.
#include "game/screens/Screen.h"

namespace Kite {

void Screen::CloseQuitDialogAtOnce() {}

} // namespace Kite
