#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class CustomerManager;
class EquipmentManager;
class GameSoundManager;
class HeroineManager;
class ImageManager;
class LevelManager;
class MessageRouter;
class PlayerManager;
class ScreenFlow;
class ScreenManager;
class TextManager;
class TutorialManager;
class ManagerHub;
extern ManagerHub* gManagerHub;

// Creates the game's managers in one fixed order, loads the data the title needs, then runs
// the main data loading one counted step per call on the loading thread.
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

    TextManager* mTextManager = nullptr;
    HeroineManager* mHeroineManager = nullptr;
    MessageRouter* mMessageRouter = nullptr;
    LevelManager* mLevelManager = nullptr;
    GameSoundManager* mSoundManager = nullptr;
    PlayerManager* mPlayerManager = nullptr;
    ScreenManager* mScreenManager = nullptr;
    TutorialManager* mTutorialManager = nullptr;
    CustomerManager* mCustomerManager = nullptr;
    EquipmentManager* mEquipmentManager = nullptr;
    ScreenFlow* mScreenFlow = nullptr;
    ImageManager* mImageManager = nullptr;

private:
    int mLoadStep = 0;
};

} // namespace Kite
