/*
 * Counts a panel's fade time up in fixed steps until it is finished, and turns that time into an
 * opacity.
 */
#include "game/screens/PanelAppear.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr float kUpdateSeconds = 0.01f;

} // namespace

void PanelAppear::Advance()
{
    if (state == kFinished)
        return;
    if (elapsed < duration)
        elapsed += kUpdateSeconds;
    if (elapsed >= duration)
        state = kFinished;
}

int PanelAppear::Alpha() const
{
    // A duration of zero counts as fully shown, which avoids the division.
    const float shown = duration > 0.0f ? elapsed / duration : 1.0f;
    const float alpha = state == kLeaving ? (1.0f - shown) * 255.0f : shown * 255.0f;
    return std::clamp(static_cast<int>(alpha), 0, 255);
}

} // namespace Kite
