#pragma once

#include "framework/graphics/d3d/GUID.h"

#include <string>

namespace Kite {

// Asks the Direct3D 8 runtime for the identity of the default graphics adapter: its device
// identifier, driver name and description. The runtime is released whatever the outcome.
// False when the runtime is missing (always, on this platform) or the query fails; the 3D test
// then uses the display's own device identifier.
bool ProbeDirect3D8(GUID& deviceId, std::string& driver, std::string& description);

// The query itself: loads the runtime, creates its object and reads adapter 0.
bool QueryDirect3D8Adapter(GUID& deviceId, std::string& driver, std::string& description);

} // namespace Kite
