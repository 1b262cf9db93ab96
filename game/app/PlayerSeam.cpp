#include "game/app/PlayerSeam.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

namespace Kite {

// The profile does not keep the current sub-level, the levels played to their end or the
// running game's progress yet: until it does, those calls do nothing.

bool PlayerSeam::HasCurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer() != nullptr;
}

std::vector<int> PlayerSeam::GetCompletedLevels()
{
    return PlayerManager::Instance()->GetCompletedLevels();
}

void PlayerSeam::SetCurrentCareerLevel(int levelId)
{
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->SetCurrentLevel(levelId);
}

void PlayerSeam::SetCurrentSubLevel(int subLevel)
{
    (void)subLevel;
}

void PlayerSeam::AddLevelPlayed(int levelId)
{
    (void)levelId;
}

void PlayerSeam::SetCurrentProgress(int levelId, int subLevel)
{
    (void)levelId;
    (void)subLevel;
}

} // namespace Kite
