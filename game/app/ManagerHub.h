#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class GameSoundManager;
class ImageManager;
class LevelManager;
class PlayerManager;
class ScreenFlow;
class ScreenManager;
class ShopManagers;
class TextManager;
class ManagerHub;
extern ManagerHub* gManagerHub;

// Holds the game's managers: those of this room, which it makes in one fixed order, and the
// shop's, which the game's assembly makes and hands over. Loads the data the title needs,
// then runs the main data loading one counted step per call on the loading thread.
class ManagerHub : public ManagerSingleton<ManagerHub, &gManagerHub>
{
public:
    static constexpr int kLoadStepCount = 7;

    ManagerHub();

    // Main thread, before the loading thread starts.
    void InitGameData();
    // Runs the next loading step; false when none is left.
    bool LoadNextStep();
    // Cuts the managers' links to the application before it goes.
    void Teardown();
    // Prepares the flow for a new career.
    void StartNewGame();

    int GetLoadStep() const { return mLoadStep; }

    // The shop's managers (not owned); null puts back the default, which does nothing.
    void SetShopManagers(ShopManagers* shop);
    ShopManagers& Shop() const { return *mShop; }

    TextManager* mTextManager = nullptr;
    LevelManager* mLevelManager = nullptr;
    GameSoundManager* mSoundManager = nullptr;
    PlayerManager* mPlayerManager = nullptr;
    ScreenManager* mScreenManager = nullptr;
    ScreenFlow* mScreenFlow = nullptr;
    ImageManager* mImageManager = nullptr;

private:
    int mLoadStep = 0;
    ShopManagers* mShop = nullptr;
};

} // namespace Kite
