#pragma once

#include "game/app/ManagerSingleton.h"

#include <memory>
#include <vector>

namespace Kite {

class HSDB;
class Player;

class PlayerManager;
extern PlayerManager* gPlayerManager;

// The player profiles, the current player, the save-slots file and the high-score database.
class PlayerManager : public ManagerSingleton<PlayerManager, &gPlayerManager>
{
public:
    PlayerManager();

    Player* GetCurrentPlayer() const { return mCurrent; }
    // The current player's level history; an empty list without a current player.
    const std::vector<int>& GetCompletedLevels() const;
    bool LoadSlotTextConfig();
    bool Load();
    HSDB* GetHSDB() const { return mHighScores.get(); }

    Player* mCurrent = nullptr;
    // Saves as plain text into the data root; copied from the game configuration.
    bool mPlainSave = false;

private:
    std::shared_ptr<HSDB> mHighScores;
};

} // namespace Kite
