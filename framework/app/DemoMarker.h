#pragma once

#include <string>

namespace Kite {

// A named point of a demo, by the update number it marks. Markers come only from a demo file
// and are written back unchanged.
struct DemoMarker
{
    std::string mName;
    int mUpdate = 0;
};

} // namespace Kite
