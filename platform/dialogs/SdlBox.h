#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Shows an SDL message box with the given buttons and returns the id of the one chosen; the
// default when no box can be shown. `title` and `text` as the caller gave them are for the log.
int PresentSdlBox(const std::string& title, const std::string& text, const std::string& utf8Title,
                  const std::string& utf8Text, const std::vector<SDL_MessageBoxButtonData>& choices,
                  uint32_t flags, int defaultAnswer);

} // namespace Platform
