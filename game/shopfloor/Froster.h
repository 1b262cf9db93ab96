#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

class Zozu;

// The machine that frosts the cake standing in its first place: started with a frosting id
// it frosts an unfrosted cake, started with -1 (its defrost button) it takes the top frosting
// off a frosted cake in one second. Its second status bar shows the frosting's colour.
class Froster : public Equipment
{
public:
    static constexpr int kDefrost = -1;
    static constexpr float kDefrostSeconds = 1.0f;

    Froster(int upgradeStep, int bindPoint);

    void AdvanceWork(float seconds) override;
    // While a tutorial step waits on the froster, only a frosted cake comes out.
    Treat* GetTreat(int place) override;
    bool StartWork(int value) override;
    void RequestWork(int value) override;
    // Takes the top element off when it is a frosting.
    virtual void RemoveFrosting(Zozu* cake);

private:
    Zozu* CakeInside() const;
    void FinishWork();
};

} // namespace Kite
