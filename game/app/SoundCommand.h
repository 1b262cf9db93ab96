#pragma once

#include <string>

namespace Kite {

// Runs one sound command on the game's sound manager.
void SoundCommand(std::string command);

} // namespace Kite
