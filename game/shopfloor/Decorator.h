#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

class Zozu;

// The machine that puts a decoration on the frosted cake standing in its first place; it
// takes cakes only and decorates cakes of at most two layers.
class Decorator : public Equipment
{
public:
    Decorator(int upgradeStep, int bindPoint);

    void AdvanceWork(float seconds) override;
    // While a button's request is pending over a cake already inside, only a cake with a
    // frosting on top may be put onto it.
    bool PutTreat(Treat* item, int place) override;
    bool StartWork(int value) override;
    void RequestWork(int value) override;

private:
    Zozu* CakeInside() const;
};

} // namespace Kite
