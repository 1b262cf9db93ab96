#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The invitation to save before leaving. Button 0 saves: the current scene opens the save
// slots, for quitting afterwards or, after a finished day, for going on. Button 1 does not
// save: the program ends, unless a day has ended (the owner goes on). Either way the dialog
// closes first and reports last; with ownerHandles it only reports.
class SaveAndExitDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1002;

    SaveAndExitDialog(DialogOwner* owner, bool afterSubLevel, bool subLevelWon, bool ownerHandles);
    ~SaveAndExitDialog() override;

    void OnButtonReleased(int id) override;
    virtual bool IsAfterSubLevel();
    virtual bool IsSubLevelWon();

    bool mAfterSubLevel = false;
    bool mSubLevelWon = false;
    bool mOwnerHandles = false;
};

} // namespace Kite
