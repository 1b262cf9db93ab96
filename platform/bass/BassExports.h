#pragma once

#include "platform/modules/Modules.h"

namespace Platform {

// The entry points of the built-in "bass.dll".
const std::vector<ModuleExport>& BassExports();

} // namespace Platform
