#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The main menu's question before a player is deleted or the game replayed ("DeletePlayerDialog",
// "ReplayGameDialog"); the menu gives the id.
class DeletePlayerDialog : public DU3Dialog
{
public:
    DeletePlayerDialog(int id, DialogOwner* owner) : DU3Dialog(id, owner, true) {}
};

} // namespace Kite
