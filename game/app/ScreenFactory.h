#pragma once

#include "game/app/ScreenKind.h"

#include <array>
#include <functional>

namespace Kite {

class ManagedScreen;

// The game's screens by kind: a table of makers, one for each kind 0 to 15 and one for any
// other kind, filled where the game is assembled. The screen manager builds every screen
// through it and so knows none of their classes.
class ScreenFactory
{
public:
    using Maker = std::function<ManagedScreen*()>;

    // The maker of a kind 0 to 15; any other kind sets the maker of every other kind. An empty
    // maker clears the entry.
    void SetMaker(ScreenKind kind, Maker maker);
    // A new screen of the kind's entry; null when the entry is empty.
    ManagedScreen* Make(ScreenKind kind) const;

private:
    static int EntryOf(ScreenKind kind);

    std::array<Maker, kScreenKindCount + 1> mMakers;
};

} // namespace Kite
