/*
 * Passes each request on to the player manager, fetched anew at every call, so no state is kept
 * here and a change of current player takes effect at once.
 */
#include "game/app/PlayerSeam.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

namespace Kite {

bool PlayerSeam::HasCurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer() != nullptr;
}

std::vector<int> PlayerSeam::GetCompletedLevels()
{
    // The list is returned as a copy, so later changes to the player's history do not reach the
    // caller.
    return PlayerManager::Instance()->GetCompletedLevels();
}

void PlayerSeam::SetCurrentCareerLevel(int levelId)
{
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->SetCurrentLevel(levelId);
}

void PlayerSeam::SetCurrentSubLevel(int subLevel)
{
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->currentSubLevel = subLevel;
}

void PlayerSeam::AddLevelPlayed(int levelId)
{
    PlayerManager::Instance()->NotifyCurrentPlayer(levelId);
}

void PlayerSeam::SetCurrentProgress(int levelId, int subLevel)
{
    PlayerManager::Instance()->SetCurrentProgress(levelId, subLevel);
}

} // namespace Kite
