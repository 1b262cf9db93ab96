#include "game/app/LevelManager.h"

namespace Kite {

LevelManager* gLevelManager = nullptr;

bool LevelManager::SetGameMode(int mode, int levelId, int subLevelNumber, int layer)
{
    mGameMode = mode;
    (void)levelId;
    (void)subLevelNumber;
    (void)layer;
    // No level is defined yet, so none can be selected.
    return false;
}

bool LevelManager::SetCurrentLevel(LevelList& levels, int levelId, int subLevelNumber, int layer)
{
    (void)levels;
    (void)levelId;
    (void)subLevelNumber;
    (void)layer;
    return false;
}

int LevelManager::GetCurrentLevelId() const
{
    return -1;
}

const std::string& LevelManager::GetCurrentLevelName() const
{
    static const std::string none;
    return none;
}

void LevelManager::LoadExpansionPacks() {}

bool LevelManager::LoadLevelsDefinition()
{
    return false;
}

std::vector<std::string> LevelManager::GetExpPackScreenNames() const
{
    return {};
}

} // namespace Kite
