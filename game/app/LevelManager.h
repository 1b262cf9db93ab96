#pragma once

#include "game/app/ManagerSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class Level;
class SubLevel;

// 0 career, 1 mini-game, 2 tutorial, 3 stand-alone mini-game, 4 expansion pack.
using GameMode = int;
constexpr GameMode kGameModeCareer = 0;
constexpr GameMode kGameModeMiniGame = 1;
constexpr GameMode kGameModeTutorial = 2;
constexpr GameMode kGameModeStandaloneMiniGame = 3;
constexpr GameMode kGameModeExpPack = 4;

using LevelList = std::vector<std::shared_ptr<Level>>;

class LevelManager;
extern LevelManager* gLevelManager;

// The game's levels by mode, the level and sub-level being played, and the game mode.
class LevelManager : public ManagerSingleton<LevelManager, &gLevelManager>
{
public:
    // Stores the mode, then selects the level and sub-level in the mode's list.
    bool SetGameMode(int mode, int levelId, int subLevelNumber, int layer);
    bool SetCurrentLevel(LevelList& levels, int levelId, int subLevelNumber, int layer);
    int GetCurrentLevelId() const;
    const std::string& GetCurrentLevelName() const;

    void LoadExpansionPacks();
    bool LoadLevelsDefinition();
    std::vector<std::string> GetExpPackScreenNames() const;

    // The levels of each mode: the career, the mini-games (also stand-alone), the tutorials
    // and the expansion packs.
    LevelList mCareerLevels;
    LevelList mMiniGameLevels;
    LevelList mTutorialLevels;
    LevelList mPackLevels;
    Level* mCurrentLevel = nullptr;
    SubLevel* mCurrentSubLevel = nullptr;
    GameMode mGameMode = kGameModeCareer;
    // Limits the career's sub-levels; copied from the game configuration.
    bool mFocusTest = false;
};

} // namespace Kite
