/*
 * Computes the frame's corner from the work area alone. preferredX by itself chooses between
 * centring and clamping, so preferredY is ignored when preferredX is -1.
 */
#include "framework/app/WindowPlacement.h"

#include <algorithm>

namespace Kite {

Point PlaceMainWindowFrame(const Rect& workArea, int frameWidth, int frameHeight, int preferredX,
                           int preferredY)
{
    const int right = workArea.mX + workArea.mWidth;
    const int bottom = workArea.mY + workArea.mHeight;
    if (preferredX == -1) {
        const int x = workArea.mX + (workArea.mWidth - frameWidth) / 2;
        const int y = workArea.mY +
                      static_cast<int>(0.382 * static_cast<double>(workArea.mHeight - frameHeight));
        return Point(x, y);
    }
    int x = std::max(preferredX, workArea.mX + 4);
    int y = std::max(preferredY, workArea.mY + 4);
    // Applied after the left clamp, so the right edge wins: a 900-wide frame in an 800-wide area
    // at 0 gets x = 796 - 900 = -104.
    if (x + frameWidth >= right - 4)
        x = right - 4 - frameWidth;
    if (y + frameHeight >= bottom - 4)
        y = bottom - 4 - frameHeight;
    return Point(x, y);
}

} // namespace Kite
