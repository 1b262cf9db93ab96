/*
 * Setting and making use the same index mapping, so a kind such as -1 or 99 reaches the shared
 * last entry, 16, instead of leaving the array.
 */
#include "game/app/ScreenFactory.h"

#include <utility>

namespace Kite {

int ScreenFactory::EntryOf(ScreenKind kind)
{
    return kind >= 0 && kind < kScreenKindCount ? kind : kScreenKindCount;
}

void ScreenFactory::SetMaker(ScreenKind kind, Maker maker)
{
    mMakers[EntryOf(kind)] = std::move(maker);
}

ManagedScreen* ScreenFactory::Make(ScreenKind kind) const
{
    const Maker& maker = mMakers[EntryOf(kind)];
    return maker ? maker() : nullptr;
}

} // namespace Kite
