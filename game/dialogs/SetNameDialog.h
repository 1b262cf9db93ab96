#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The wedding-cake creator's naming of a cake ("SetNameDialog").
class SetNameDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1;

    explicit SetNameDialog(DialogOwner* owner) : DU3Dialog(kId, owner, false) {}
};

} // namespace Kite
