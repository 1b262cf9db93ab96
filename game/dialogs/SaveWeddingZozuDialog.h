#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The wedding-cake creator's save slots: button i shows the name of the current player's
// saved wedding cake i; buttons without a cake keep their template label.
class SaveWeddingZozuDialog : public DU3Dialog
{
public:
    static constexpr int kId = 0;

    explicit SaveWeddingZozuDialog(DialogOwner* owner);
    ~SaveWeddingZozuDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
};

} // namespace Kite
