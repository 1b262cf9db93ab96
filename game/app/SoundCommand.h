#pragma once

#include <functional>
#include <string>

namespace Kite {

// Runs one sound command on the game's sound manager.
void SoundCommand(std::string command);

// Test hook: receives every command SoundCommand is given, before the sound manager runs it.
// An empty function removes the observer. Set it only while no other thread sends commands.
using SoundCommandObserver = std::function<void(const std::string& command)>;
void SetSoundCommandObserver(SoundCommandObserver observer);

} // namespace Kite
