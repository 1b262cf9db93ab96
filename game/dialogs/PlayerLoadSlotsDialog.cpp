/*
 * Fixes the choice of save list at construction and leaves layout and captions to the helpers
 * shared with other dialogs.
 */
#include "game/dialogs/PlayerLoadSlotsDialog.h"

#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/SlotButtonCaptions.h"

namespace Kite {

PlayerLoadSlotsDialog::PlayerLoadSlotsDialog(DialogOwner* owner, bool packSlots)
    : DU3Dialog(kId, owner, true), mPackSlots(packSlots)
{
}

PlayerLoadSlotsDialog::~PlayerLoadSlotsDialog() = default;

void PlayerLoadSlotsDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    BuildMenuDialog(*this, dialogTemplate);
}

void PlayerLoadSlotsDialog::Update()
{
    // mInitialised goes by reference: the helper sets it, so later updates skip the captions.
    UpdateSlotDialog(*this, mInitialised, mPackSlots);
}

bool PlayerLoadSlotsDialog::IsPackSlots()
{
    return mPackSlots;
}

} // namespace Kite
