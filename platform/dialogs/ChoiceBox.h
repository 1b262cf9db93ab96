#pragma once

#include <string>
#include <vector>

namespace Platform {

// Shows a modal box (Latin-1 texts) with buttons of the caller's labels and returns the index
// of the one chosen; `defaultIndex` is the button Return presses, the answer in
// non-interactive mode and when no box can be shown.
int ShowChoiceBox(const std::string& title, const std::string& text,
                  const std::vector<std::string>& labels, int defaultIndex);

} // namespace Platform
