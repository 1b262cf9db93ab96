#pragma once

namespace Kite {

// What the map shows first when it is attached.
enum MapMode
{
    // The plain map with the menu and Continue buttons.
    kMapModeOverview = 0,
    // Zoomed into the current location from the start (after a day; always in a pack).
    kMapModeProgress = 1,
    // The map buttons at once; after a pause they go and the view zooms into the current
    // location.
    kMapModeResumeLevel = 2,
    // The map buttons at once; after a pause the icons zoom out around the finished location.
    kMapModeLevelCompleted = 3,
};

} // namespace Kite
