#include "game/app/SoundCommand.h"

#include "game/app/GameSoundManager.h"

namespace Kite {

void SoundCommand(std::string command)
{
    GameSoundManager::Instance()->ExecuteCommand(command);
}

} // namespace Kite
