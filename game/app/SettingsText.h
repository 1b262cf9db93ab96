#pragma once

#include <string>

namespace Kite {

// A string value of the application's settings ("Key\Value" below the application's key);
// empty when there is no application, registry key or value, or the value is of another type.
// It is read from the settings store itself, not through the application's registry reads,
// which copy every value into a demo being recorded: these values are service credentials and
// addresses, and a demo file is shared.
std::string ReadSettingsText(const std::string& name);

} // namespace Kite
