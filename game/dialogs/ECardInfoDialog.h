#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// A notice of the e-card screen ("InfoOkBlueDialog"); the screen gives the id.
class ECardInfoDialog : public DU3Dialog
{
public:
    ECardInfoDialog(int id, DialogOwner* owner) : DU3Dialog(id, owner, true) {}
};

} // namespace Kite
