#pragma once

#include "framework/widgets/WidgetFlags.h"
#include "framework/widgets/WidgetFlagsMod.h"

namespace Kite {

// What the update and draw walks pass down: the flags used at and above the base-modal widget,
// those used below it, and whether the walk has reached the base-modal widget yet. Each
// container changes both flag sets with its modifier on entry and restores them on exit; the
// above-modal mark, once set, stays set for the rest of the walk.
class WidgetFlagsState
{
public:
    WidgetFlags mAboveModalFlags = WIDGETFLAGS_DEFAULT;
    WidgetFlags mBelowModalFlags = WIDGETFLAGS_DEFAULT;
    bool mIsAboveModal = true;

    // The flag set in force at the current point of the walk.
    WidgetFlags InForce() const { return mIsAboveModal ? mAboveModalFlags : mBelowModalFlags; }

    void ApplyMod(const WidgetFlagsMod& mod)
    {
        mAboveModalFlags = mod.Apply(mAboveModalFlags);
        mBelowModalFlags = mod.Apply(mBelowModalFlags);
    }
};

} // namespace Kite
