/*
 * Passes each sound command to the observer, if one is set, and then to the sound manager.
 */
#include "game/app/SoundCommand.h"

#include "game/app/GameSoundManager.h"

#include <utility>

namespace Kite {

namespace {

SoundCommandObserver& Observer()
{
    // Built on first use, so it is ready even during static initialisation.
    static SoundCommandObserver observer;
    return observer;
}

} // namespace

void SetSoundCommandObserver(SoundCommandObserver observer)
{
    Observer() = std::move(observer);
}

void SoundCommand(std::string command)
{
    if (Observer())
        Observer()(command);
    GameSoundManager::Instance()->ExecuteCommand(command);
}

} // namespace Kite
