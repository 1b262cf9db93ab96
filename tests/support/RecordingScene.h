#pragma once

#include "game/shopfloor/Scene.h"

#include <string>
#include <vector>

namespace TestSupport {

// A shop-floor scene that records the dialog operations the game dialogs call on the current
// screen, by name and arguments, in the order of the calls ("CloseQuitDialog",
// "ShowSaveAndExitDialog 0 0 0"), and the buttons its dialogs report ("OnDialogButton 1000 0").
// Tests that need more of the save chain extend it.
class RecordingScene : public Kite::Scene
{
public:
    void CloseQuitDialog() override { mCalls.push_back("CloseQuitDialog"); }
    void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles) override
    {
        mCalls.push_back("ShowSaveAndExitDialog " + Flag(afterSubLevel) + " " + Flag(subLevelWon) +
                         " " + Flag(ownerHandles));
    }
    void OnDialogButton(int dialogId, int buttonId) override
    {
        mCalls.push_back("OnDialogButton " + std::to_string(dialogId) + " " +
                         std::to_string(buttonId));
    }

    std::vector<std::string> mCalls;

protected:
    static std::string Flag(bool value) { return value ? "1" : "0"; }
};

} // namespace TestSupport
