#pragma once

namespace Kite {

class DU3Dialog;

// The screen that a game dialog belongs to, as its dialogs see it: it hears every button
// release of its dialogs, renders their opening snapshots, and opens and closes the dialogs of
// the quit and save chain when one of them hands over to the next. The screen base implements
// it; a dialog never knows its owner's class.
class DialogOwner
{
public:
    virtual ~DialogOwner() = default;

    // A button of one of the owner's dialogs was released.
    virtual void OnDialogButton(int dialogId, int buttonId) = 0;
    // Queues the dialog for a snapshot at the owner's next draw.
    virtual void QueueImageRender(DU3Dialog* dialog) = 0;

    // --- The quit and save chain ---
    virtual void CloseQuitDialog() = 0;
    virtual void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles) = 0;
    // Whether the closed save-and-exit dialog was opened after a sub-level.
    virtual bool CloseSaveAndExitDialog() = 0;
    virtual void ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                           bool subLevelWon) = 0;
    virtual void ClosePlayerSaveSlotsDialog() = 0;
    virtual void ShowSaveCompleteDialog() = 0;
    // Whether the owner keeps a day's state that a save stores first (the scenes): only such
    // an owner goes on from the invitation to save to the save slots.
    virtual bool KeepsGameState() const { return false; }
    // Writes the owner's day into the current player's profile, in memory only.
    virtual void StoreGameState() {}
};

// The current screen as the owner of dialogs; null without one.
DialogOwner* CurrentDialogOwner();
// The same when it keeps a day's state (a scene); else null.
DialogOwner* CurrentDayScene();

} // namespace Kite
