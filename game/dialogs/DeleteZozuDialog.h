#pragma once

#include "game/dialogs/DU3Dialog.h"

#include <string>

namespace Kite {

// The e-card screen's question before a saved cake is deleted ("DeleteZozuDialog"); it carries
// the name of that cake, which the screen sets right after making it.
class DeleteZozuDialog : public DU3Dialog
{
public:
    static constexpr int kId = 3;

    explicit DeleteZozuDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}

    std::string mZozuName;
};

} // namespace Kite
