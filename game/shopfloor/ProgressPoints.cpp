/*
 * Turns a charge count into the number of canvas parts to compose: three charges give four parts,
 * the icon and three marks.
 */
#include "game/shopfloor/ProgressPoints.h"

#include <algorithm>

namespace Kite {

void ProgressPoints::Step(const Rect& viewport)
{
    Update(viewport);
}

void ProgressPoints::Reset()
{
    mPartsShown = 0;
}

void ProgressPoints::SetPoints(int n, bool composeNow)
{
    mLevel = std::clamp(n, 0, kMaxLevel);
    mPartsShown = mLevel + 1;
    if (composeNow)
        Compose(mPartsShown);
    mHighlightMode = mLevel > 0 ? HIGHLIGHT_NONE : HIGHLIGHT_GRAY;
}

} // namespace Kite
