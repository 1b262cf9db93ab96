#pragma once

#include "game/app/ManagerSingleton.h"

#include <string>

namespace Kite {

class GameSoundManager;
extern GameSoundManager* gGameSoundManager;

// Turns the game's sound command strings ("PLAY,SOUND_MONEY", "FADEOUTALL,STOPSONG") into
// sound effects and songs of the aliases declared in the music files.
class GameSoundManager : public ManagerSingleton<GameSoundManager, &gGameSoundManager>
{
public:
    // Parses and runs one command; unknown words and aliases are ignored.
    void ExecuteCommand(const std::string& command);
    // Adds the aliases of a music file; false when the file fails or an element has no alias.
    bool LoadMusicXml(const std::string& file);
    // Unloads every song and sound and forgets every alias.
    void ReleaseAll();
};

} // namespace Kite
