#include "game/app/PlayerManager.h"

#include "game/app/HSDB.h"
#include "game/app/Player.h"

namespace Kite {

PlayerManager* gPlayerManager = nullptr;

PlayerManager::PlayerManager() : mHighScores(std::make_shared<HSDB>()) {}

const std::vector<int>& PlayerManager::GetCompletedLevels() const
{
    static const std::vector<int> none;
    return mCurrent != nullptr ? mCurrent->GetLevelHistory() : none;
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
