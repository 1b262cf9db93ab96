#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The shop's question before equipment is bought with game money ("Shure").
class ConfirmBuyDialog : public DU3Dialog
{
public:
    static constexpr int kId = 500;

    explicit ConfirmBuyDialog(DialogOwner* owner) : DU3Dialog(kId, owner, false) {}
};

} // namespace Kite
