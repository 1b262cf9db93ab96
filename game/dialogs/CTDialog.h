#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The level screen's notice ("CTDialog0").
class CTDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1;

    explicit CTDialog(DialogOwner* owner) : DU3Dialog(kId, owner, true) {}
};

} // namespace Kite
