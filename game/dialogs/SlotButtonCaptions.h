#pragma once

namespace Kite {

class DU3Dialog;

// The captions of a slot dialog, filled once at its first update: without a current player
// the dialog closes itself; otherwise every button but the last, at most eight, is labelled
// with the current player's caption of the slot at its position, from the expansion-pack list
// when `packSlots` is set. The last button keeps its template label.
void CaptionSlotButtons(DU3Dialog& dialog, bool packSlots);
// The update of a slot dialog: the base update, then the captions once (`initialised`
// becomes true).
void UpdateSlotDialog(DU3Dialog& dialog, bool& initialised, bool packSlots);

} // namespace Kite
