/*
 * Pours one drink into the first place after a timed piece of work. StartWork accepts a drink
 * number only while the machine is idle and that place is empty, AdvanceWork waits for the work
 * time, and FinishPouring makes the drink from the number kept in workValue. GetAvailableDrink is
 * separate from this and looks only at the buttons.
 */
#include "game/shopfloor/DrinkMachine.h"

#include "game/app/SoundCommand.h"
#include "game/customers/Drink.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TreatPlace.h"

#include <memory>

namespace Kite {

DrinkMachine::DrinkMachine(int upgradeStep, int bindPoint)
    : Equipment(kEquipmentDrinkMachine, upgradeStep, bindPoint)
{
}

bool DrinkMachine::StartWork(int value)
{
    Equipment::StartWork(value);
    if (places.empty()) {
        ResetButtonStates();
        return false;
    }
    if (working)
        return false;
    if (places.front()->item) {
        ResetButtonStates();
        return false;
    }
    if (value < 0)
        return false;
    workValue = value;
    working = true;
    SoundCommand("PLAY,SOUND_DRINKMACHINE,ITER");
    return true;
}

void DrinkMachine::RequestWork(int value)
{
    PostRequest(kMessageActionStartWork, value);
}

void DrinkMachine::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    // A sugar rush finishes the drink at the first call.
    if (elapsed >= workTime || EquipmentManager::Instance()->sugarRush)
        FinishPouring();
}

void DrinkMachine::FinishPouring()
{
    elapsed = 0;
    working = false;
    if (!places.empty()) {
        TreatPlace& place = *places.front();
        auto drink = std::make_unique<Drink>(workValue);
        place.Position(*drink);
        // A place that accepts the drink takes it over, hence the release. If it refuses, the
        // unique_ptr still owns the drink and deletes it.
        if (place.PutSilently(drink.get()))
            drink.release();
    }
    SoundCommand("STOP,SOUND_DRINKMACHINE");
}

int DrinkMachine::GetAvailableDrink(int wanted)
{
    int best = -1;
    bool found = false;
    for (const auto& button : buttons) {
        const int value = button->GetValue();
        if (value == wanted)
            return wanted;
        // With buttons for 0, 1 and 3, a wanted 2 gives 1. The found flag lets the first lower
        // value in whatever it is; the buttons may come in any order.
        if (value < wanted && (!found || value > best)) {
            best = value;
            found = true;
        }
    }
    return found ? best : -1;
}

} // namespace Kite
