#pragma once

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

#include <string>

namespace TestSupport {

// Writes the save-slots file the game reads at its start, with one profile and the effects
// setting, through the player manager's own writer into the save folder of the environment
// (the test's private data folder); the manager is left without profiles, as before a start.
// False when the file could not be written.
inline bool WriteProfileSave(const std::string& name, bool effects)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player* player = players->AddPlayer(name);
    if (player == nullptr)
        return false;
    players->SetHighDetail(effects);
    const bool saved = players->Save();
    players->DeletePlayer(player);
    players->mCurrent = nullptr;
    return saved;
}

} // namespace TestSupport
