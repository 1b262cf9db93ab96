#pragma once

namespace Kite {

// The state a location icon of the map works out for itself.
enum MapElementState
{
    // May be played, not visited yet.
    kMapElementOpen = 0,
    kMapElementLocked = 1,
    // The location in progress.
    kMapElementCurrent = 2,
    kMapElementDone = 3,
};

} // namespace Kite
