#pragma once

#include "platform/modules/Modules.h"

namespace Platform {

// The entry points of the built-in "dsound.dll".
const std::vector<ModuleExport>& DirectSoundExports();

} // namespace Platform
