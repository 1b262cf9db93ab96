#pragma once

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/SaveSlotRecord.h"

namespace TestSupport {

// Gives the player a career in the middle of Sweetville's second day, saved automatically, as
// a returning player's Continue finds it.
inline void GiveCareerInProgress(Kite::Player& player)
{
    Kite::SaveSlotRecord& record = player.autoSave;
    record.gameMode = Kite::LevelManager::GetModeName(Kite::kGameModeCareer);
    record.currentLevel = 0;
    record.currentSubLevel = 1;
    record.levelName = "Sweetville";
    record.levelHistory = {0};
    record.flowFlags = {false, false, false, false, false, false, false, false};
    player.hasAutoSave = true;
    player.gameInProgress = true;
}

} // namespace TestSupport
