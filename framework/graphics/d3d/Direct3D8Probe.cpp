#include "framework/graphics/d3d/Direct3D8Probe.h"

namespace Kite {

bool QueryDirect3D8Adapter(GUID&, std::string&, std::string&)
{
    // There is no Direct3D 8 runtime on this platform: loading it fails, so nothing is loaded
    // or created and the outputs stay as they are.
    return false;
}

bool ProbeDirect3D8(GUID& deviceId, std::string& driver, std::string& description)
{
    // The query leaves no runtime or object behind, so there is nothing to release after it.
    return QueryDirect3D8Adapter(deviceId, driver, description);
}

} // namespace Kite
