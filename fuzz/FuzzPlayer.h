#pragma once

// The current player of a fuzz target's runs: one profile added to the player manager and made
// current; a failure stops the run.
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

namespace FuzzSupport {

inline Kite::Player* AddCurrentPlayer(const char* name)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player* made = players->AddPlayer(name);
    if (made == nullptr)
        __builtin_trap();
    players->mCurrent = made;
    return made;
}

} // namespace FuzzSupport
