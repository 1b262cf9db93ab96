#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The saved games of the current player, for loading: the slot buttons carry the captions
// of the career saves or, with packSlots, of the expansion-pack saves. The owner reads
// IsPackSlots when it closes the dialog.
class PlayerLoadSlotsDialog : public DU3Dialog
{
public:
    static constexpr int kId = 0;

    PlayerLoadSlotsDialog(DialogOwner* owner, bool packSlots);
    ~PlayerLoadSlotsDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    // The base update; at the first one, the slot captions.
    void Update() override;
    virtual bool IsPackSlots();

    bool mInitialised = false;
    bool mPackSlots = false;
};

} // namespace Kite
