#pragma once

#include "tests/support/GameTestApplication.h"

#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"
#include "game/shopfloor/GameScreen.h"

namespace TestSupport {

// Takes a game's script from the main menu to a shop day of the sample career, the first one
// unless told otherwise: once the menu is up it requests the game screen of level 0, day
// `subLevel`, and once that screen has been shown for `settleFrames` frames (its entry
// transition over) it answers it; null before.
class FirstShopDay
{
public:
    explicit FirstShopDay(int settleFrames = 120, int subLevel = 0)
        : mSettleFrames(settleFrames), mSubLevel(subLevel)
    {
    }

    Kite::GameScreen* Step()
    {
        if (!ScreensSettled())
            return nullptr;
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        Kite::ManagedScreen* current = screens->GetCurrentScreen();
        if (!mRequested && dynamic_cast<Kite::MainMenu*>(current) != nullptr) {
            mRequested = true;
            screens->mRequestedLevelId = 0;
            screens->mRequestedSubLevel = mSubLevel;
            screens->RequestScreen(Kite::kScreenGame);
            return nullptr;
        }
        auto* shop = dynamic_cast<Kite::GameScreen*>(current);
        if (shop == nullptr || ++mShown < mSettleFrames)
            return nullptr;
        return shop;
    }

private:
    int mSettleFrames;
    int mSubLevel;
    bool mRequested = false;
    int mShown = 0;
};

} // namespace TestSupport
