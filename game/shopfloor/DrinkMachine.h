#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

// The machine that pours one drink of the chosen kind into its first place, and tells the
// orders which drink it can serve.
class DrinkMachine : public Equipment
{
public:
    DrinkMachine(int upgradeStep, int bindPoint);

    void AdvanceWork(float seconds) override;
    bool StartWork(int value) override;
    void RequestWork(int value) override;
    // The wanted drink when a button pours it, else the best lower one a button pours; -1
    // when there is none.
    virtual int GetAvailableDrink(int wanted);

private:
    void FinishPouring();
};

} // namespace Kite
