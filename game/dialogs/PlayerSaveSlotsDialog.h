#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// Saves the running game into one of the current player's slots. Its buttons 0 to 7 are the
// slots (captioned at the first update), 9 goes on without saving and, with quitAfterSave,
// ends the program. A free slot saves at once; an occupied one is reported to the owner,
// which asks the player and then calls SaveIntoSelectedSlot. With quitAfterSave a finished
// save asks the screen for the save-complete notice; otherwise the slot number is reported
// to the owner as the button id.
class PlayerSaveSlotsDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1003;
    static constexpr int kGoOnButton = 9;

    // Whether the captions are the expansion-pack saves' is fixed here, from the game mode.
    PlayerSaveSlotsDialog(DialogOwner* owner, bool quitAfterSave, bool fromSubLevelEnd,
                          bool subLevelWon);
    ~PlayerSaveSlotsDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    // The base update; at the first one, the slot captions.
    void Update() override;
    void OnButtonReleased(int id) override;

    // With quitAfterSave: asks the owner (or the current screen) for the save-complete
    // notice, or ends the program without either; true. False without quitAfterSave.
    virtual bool FinishQuit();
    virtual bool IsQuitAfterSave();
    virtual bool IsFromSubLevelEnd();
    virtual bool IsSubLevelWon();
    // Writes the running game into the player's selected slot and the save file. True when
    // both were written. When either fails the player is told, nothing is reported as
    // saved, no notice follows and the dialog closes; the profile keeps what was gathered,
    // so the next save that succeeds writes it.
    virtual bool SaveIntoSelectedSlot();

    bool mInitialised = false;
    bool mQuitAfterSave = false;
    bool mFromSubLevelEnd = false;
    bool mPackSlots = false;
    bool mSubLevelWon = false;

private:
    // Tells the player the save failed and closes the dialog.
    void ReportSaveFailure();
};

} // namespace Kite
