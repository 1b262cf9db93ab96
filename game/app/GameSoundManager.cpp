#include "game/app/GameSoundManager.h"

namespace Kite {

GameSoundManager* gGameSoundManager = nullptr;

void GameSoundManager::ExecuteCommand(const std::string& command)
{
    // No alias is declared yet, so every command names an unknown alias.
    (void)command;
}

bool GameSoundManager::LoadMusicXml(const std::string& file)
{
    (void)file;
    return false;
}

void GameSoundManager::ReleaseAll() {}

} // namespace Kite
