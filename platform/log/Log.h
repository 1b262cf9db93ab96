#pragma once

#include <functional>
#include <string>

namespace Platform {

// The program's debug output channel. Text goes to stderr when DULCETTA3_LOG=1; a test may
// install a sink to capture it instead.
void DebugOutput(const std::string& text);

using LogSink = std::function<void(const std::string&)>;
// Installs a sink that receives every text; an empty sink restores the default behaviour.
void SetLogSink(LogSink sink);

} // namespace Platform
