#pragma once

#include "game/customers/CakeStore.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/StoredCakeList.h"

namespace Kite {

class Zozu;
class ZozuDescriptor;

// A machine that never works and only holds cakes (the display case and the fridge). It
// keeps the list of the finished cakes standing in it, which follows the cakes as they are
// put in, taken out, and changed where they stand. Orders and the heroine reach the cakes as
// a CakeStore.
class CakeStorage : public Equipment, public CakeStore
{
public:
    CakeStorage(int kind, int upgradeStep, int bindPoint);
    ~CakeStorage() override;

    Treat* GetTreat(int place) override;
    // A cake put onto one standing in the place changes that cake: its place is described anew.
    bool PutTreat(Treat* item, int place) override;
    // Storage never works.
    bool StartWork(int value) override;
    // Hands a finished cake's description to an order; the cake stays where it stands.
    bool TakeRandomZozu(std::shared_ptr<ZozuDescriptor>& taken) override;
    // Describes the place anew after its cake changed without leaving it (a layer stacked on).
    void RefreshPlace(int place) override;

    StoredCakeList storedCakes;

protected:
    // What a cake coming to stand here undergoes first.
    virtual void PrepareCake(Zozu& cake);
};

} // namespace Kite
