#pragma once

#include <functional>
#include <optional>
#include <string>

namespace TestSupport {

// Asks the X server for the CLIPBOARD selection as UTF-8 text, from a connection of its own,
// as another program would paste it. The owner may be this process: `pump` runs its event
// loop while the answer is awaited. Empty text when nobody owns the selection; nothing when
// the server cannot be reached or no answer came within `timeoutMs`.
std::optional<std::string> ReadXClipboard(const std::function<void()>& pump, int timeoutMs);

} // namespace TestSupport
