/*
 * Describes a change to a flag set that widgets carry and the tree walks apply on their way down;
 * a default-constructed one changes nothing.
 */
#pragma once

#include "framework/widgets/WidgetFlags.h"

namespace Kite {

// A change of a flag set: bits added, then bits removed.
class WidgetFlagsMod
{
public:
    WidgetFlags mAddFlags = 0;
    WidgetFlags mRemoveFlags = 0;

    constexpr WidgetFlagsMod() = default;
    constexpr WidgetFlagsMod(WidgetFlags addFlags, WidgetFlags removeFlags)
        : mAddFlags(addFlags), mRemoveFlags(removeFlags)
    {
    }

    constexpr WidgetFlags Apply(WidgetFlags flags) const
    {
        // Removal wins for a bit in both sets: 0x05 with 0x02 added and 0x03 removed gives 0x04.
        return (flags | mAddFlags) & ~mRemoveFlags;
    }

    constexpr bool operator==(const WidgetFlagsMod& other) const
    {
        return mAddFlags == other.mAddFlags && mRemoveFlags == other.mRemoveFlags;
    }
    constexpr bool operator!=(const WidgetFlagsMod& other) const { return !(*this == other); }
};

} // namespace Kite
