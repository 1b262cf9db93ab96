/*
 * Gives the slot dialogs one shared update that captions their buttons a single time.
 */
#include "game/dialogs/SlotButtonCaptions.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"

namespace Kite {

namespace {

// Slot buttons 0 to 7: the ninth slot of a list is never offered in a dialog.
constexpr int kCaptionedSlots = 8;

} // namespace

void CaptionSlotButtons(DU3Dialog& dialog, bool packSlots)
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr) {
        dialog.Close();
        return;
    }
    const int count = static_cast<int>(dialog.mButtons.size());
    // With 9 buttons this captions 0 to 7, with 5 only 0 to 3. The count is signed, so an empty
    // list gives -1 and no pass.
    for (int i = 0; i < count - 1 && i < kCaptionedSlots; ++i) {
        DU3Button* button = dialog.mButtons[static_cast<size_t>(i)].get();
        if (button != nullptr)
            player->GetSlotCaption(button->mLabel, static_cast<unsigned>(i), packSlots);
    }
}

void UpdateSlotDialog(DU3Dialog& dialog, bool& initialised, bool packSlots)
{
    // Qualified to bypass virtual dispatch, which would lead back here from a dialog whose own
    // Update calls this function.
    dialog.DU3Dialog::Update();
    if (initialised)
        return;
    initialised = true;
    CaptionSlotButtons(dialog, packSlots);
}

} // namespace Kite
