#include "game/app/PlayerManager.h"

#include "game/app/HSDB.h"

namespace Kite {

PlayerManager* gPlayerManager = nullptr;

PlayerManager::PlayerManager() : mHighScores(std::make_shared<HSDB>()) {}

const std::vector<int>& PlayerManager::GetCompletedLevels() const
{
    static const std::vector<int> none;
    return none;
}

bool PlayerManager::LoadSlotTextConfig()
{
    return false;
}

bool PlayerManager::Load()
{
    return false;
}

} // namespace Kite
