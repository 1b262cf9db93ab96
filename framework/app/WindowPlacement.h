#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"

namespace Kite {

// Where the framed main window goes (the top-left corner of its frame) in the work area.
// Without a preferred position (-1) it is centred horizontally with 38.2 % of the free height
// above it; a preferred position is pulled in to 4 pixels inside the work area, and a frame too
// large for it ends 4 pixels from its right and bottom edges.
Point PlaceMainWindowFrame(const Rect& workArea, int frameWidth, int frameHeight, int preferredX,
                           int preferredY);

} // namespace Kite
