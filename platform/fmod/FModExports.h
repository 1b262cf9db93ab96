#pragma once

#include "platform/modules/Modules.h"

namespace Platform {

// The entry points of the built-in "fmod.dll", under their decorated export names.
const std::vector<ModuleExport>& FModExports();

} // namespace Platform
