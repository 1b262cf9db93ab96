#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

// The machine that bakes cake layers: started with a cake base id, it puts a new one-layer
// cake into its first place when the work time has run, and opens its door on it. A cake
// still inside when a bake starts burns before the bake ends: it is destroyed and its price
// is lost. An oven without a door or a fire has no burn timeline: a cake left inside then
// gets the new layer on top when the cake rules allow it.
class Oven : public Equipment
{
public:
    Oven(int upgradeStep, int bindPoint);

    void AdvanceWork(float seconds) override;
    // A working oven closes its door as the cake is taken out.
    Treat* GetTreat(int place) override;
    bool PutTreat(Treat* item, int place) override;
    bool StartWork(int value) override;
    void RequestWork(int value) override;
    void OnFireFinished() override;

private:
    // The cake inside burns once the fire and the door, played back to back, would end
    // exactly at the work time.
    void CheckBurn();
    void Burn();
    void FinishBake();
};

} // namespace Kite
