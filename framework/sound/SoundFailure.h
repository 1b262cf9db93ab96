#pragma once

#include <string>

namespace Kite {

// Shows an error box (logged at once in non-interactive runs; none when `text` is empty) and
// ends the process with exit code 1: the sound layers call it when a library or entry point they
// cannot run without is missing.
[[noreturn]] void ExitWithSoundError(const std::string& title, const std::string& text);

} // namespace Kite
