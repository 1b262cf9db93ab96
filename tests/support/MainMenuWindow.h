#pragma once

// The main menu as window tests click through it: whether it stands still, and where the
// buttons of its current layer are.
#include "game/dialogs/DU3Button.h"
#include "game/screens/MainMenu.h"

namespace TestSupport {

// No switch, wipe, panel move or fade under way: a click now reaches the buttons.
inline bool MainMenuIsStill(const Kite::MainMenu& menu)
{
    return !menu.mDelayedSwitch && !menu.mSwitchPending && !menu.mButtonsBusy &&
           menu.mEnteringPanel == nullptr && menu.mLeavingPanel == nullptr &&
           menu.mTransition == nullptr;
}

// The centre of the current layer's button of that action code; false when it has none.
inline bool MainMenuButtonCentre(const Kite::MainMenu& menu, int code, int& x, int& y)
{
    for (const auto& button : menu.mLayerButtons) {
        if (button->mId == code) {
            x = button->mX + button->mWidth / 2;
            y = button->mY + button->mHeight / 2;
            return true;
        }
    }
    return false;
}

} // namespace TestSupport
