#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The e-card screen's renaming of a saved cake ("RenameZozuDialog").
class RenameDialog : public DU3Dialog
{
public:
    static constexpr int kId = 2;

    explicit RenameDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}
};

} // namespace Kite
