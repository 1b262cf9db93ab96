// What the heroine does at a machine once she has walked there: put down, pick up, stack,
// hand over, swap, start.
#include "game/app/SoundCommand.h"
#include "game/customers/CakeStore.h"
#include "game/customers/CustomerDayScreen.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/FloorMachine.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/SugarRushAction.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"

#include <memory>

namespace Kite {

namespace {

// The value StartWork is given for a click on a machine that holds nothing, empty-handed.
constexpr int kStartEmpty = -100;

bool IsKind(Treat* item, TreatKind kind)
{
    return item != nullptr && item->GetTreatType() == kind;
}

// The sugar-rush action a started machine counts for; -1 for the kinds that count nothing.
int SugarRushAction(int machineType)
{
    switch (machineType) {
    case kEquipmentOven:
        return ACTION_OVENS_STARTED;
    case kEquipmentFroster:
        return ACTION_FROST_STARTED;
    case kEquipmentDecorator:
        return ACTION_DECOR_STARTED;
    default:
        return -1;
    }
}

// A machine's work started: an oven, froster or decorator with something in its first place
// counts for the game screen's sugar rush.
void CountStart(FloorMachine& machine)
{
    const int action = SugarRushAction(machine.GetType());
    CustomerDayScreen* day = CurrentDayScreen();
    if (action >= 0 && day != nullptr && machine.GetPlaceContent(0) != nullptr)
        day->OnSugarRushAction(static_cast<unsigned>(action));
}

void StartAndCount(FloorMachine& machine, int value)
{
    if (machine.StartWork(value))
        CountStart(machine);
}

// Puts what she holds into the place; on success her hands are empty. The machine owns the
// item from then on (the trash has already deleted it), except the phone, which keeps no item:
// the delivered cake is deleted here.
bool PutHeld(PersonTamsel& heroine, FloorMachine& machine, int place)
{
    Treat* held = heroine.heldTreat.get();
    if (held == nullptr || !machine.PutTreat(held, place))
        return false;
    std::unique_ptr<Treat> given = heroine.TakeHeldTreat();
    if (machine.GetType() == kEquipmentPhone)
        given.reset();
    else
        (void)given.release();
    return true;
}

// An item taken out of a place goes back where it was, unchecked: a working oven gives its
// cake out but takes nothing in. A storage's list describes it again.
void PutBack(FloorMachine& machine, Treat* item, int place)
{
    machine.SetTreat(item, place);
    if (auto* storage = dynamic_cast<CakeStore*>(&machine))
        storage->RefreshPlace(place);
}

// Hands an item taken out of a place to her; should her hands refuse it, it goes back.
bool GiveToHeroine(PersonTamsel& heroine, FloorMachine& machine, Treat* item, int place)
{
    if (heroine.PickUpTreat(item))
        return true;
    PutBack(machine, item, place);
    return false;
}

// A click: stack onto the cake in the place, pick up what stands there, or put down.
void Click(PersonTamsel& heroine, FloorMachine& machine, int place)
{
    Treat* content = machine.GetPlaceContent(place);
    Treat* held = heroine.heldTreat.get();
    if (content != nullptr && held != nullptr) {
        if (machine.GetType() == kEquipmentOven || !IsKind(content, kTreatCake))
            return;
        auto* target = dynamic_cast<Zozu*>(content);
        Zozu* carried = heroine.GetHeldZozu();
        if (target != nullptr && carried != nullptr && carried->StackOnto(*target, true)) {
            heroine.DeleteHeldTreat();
            SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
            // The cake changed where it stands: a storage describes it anew.
            if (auto* storage = dynamic_cast<CakeStore*>(&machine))
                storage->RefreshPlace(place);
        }
        machine.CompleteTutorialStep();
    } else if (content != nullptr) {
        if (Treat* taken = machine.GetTreat(place))
            GiveToHeroine(heroine, machine, taken, place);
    } else if (held != nullptr) {
        PutHeld(heroine, machine, place);
    }
}

// Into the trash (the day loses what the item was worth) or to the phone.
void HandOver(PersonTamsel& heroine, FloorMachine& machine, int place)
{
    Treat* held = heroine.heldTreat.get();
    if (held == nullptr)
        return;
    if (machine.GetType() == kEquipmentTrash && held->GetPrice() > 0)
        if (CustomerDayScreen* day = CurrentDayScreen())
            day->SubtractMoney(static_cast<uint16_t>(held->GetPrice()));
    PutHeld(heroine, machine, place);
}

// The machine's start, what she holds put in first where the machine takes it from her.
void Start(PersonTamsel& heroine, FloorMachine& machine, int value)
{
    const int type = machine.GetType();
    if (heroine.heldTreat && type != kEquipmentOven) {
        const bool keepsHeld =
            type == kEquipmentDrinkMachine || (type == kEquipmentFroster && value == -1);
        if (!keepsHeld)
            PutHeld(heroine, machine, value);
    }
    StartAndCount(machine, value);
}

// The right click: a cake for a cake (a drink for a drink at the drink machine), else a pick
// up, a put down or a start; the swap-and-start of a froster's or decorator's button starts
// the machine afterwards.
void Swap(PersonTamsel& heroine, FloorMachine& machine, int action, int index)
{
    const int type = machine.GetType();
    const bool placeIndexed = type == kEquipmentFridge || type == kEquipmentDisplayCase ||
                              type == kEquipmentOven || type == kEquipmentDrinkMachine;
    const int place = placeIndexed ? index : 0;
    const bool starts = action == kMessageActionSwapAndStart;
    Treat* content = machine.GetPlaceContent(place);
    Treat* held = heroine.heldTreat.get();
    const bool cakes = IsKind(content, kTreatCake) && IsKind(held, kTreatCake);
    const bool drinks = type == kEquipmentDrinkMachine && action == kMessageActionSwap &&
                        IsKind(content, kTreatDrink) && IsKind(held, kTreatDrink);

    if (cakes || drinks) {
        if (Treat* taken = machine.GetTreat(place)) {
            if (PutHeld(heroine, machine, place))
                GiveToHeroine(heroine, machine, taken, place);
            else
                PutBack(machine, taken, place);
        }
        SoundCommand("PLAY,SOUND_SWAP_RIGHT_CLICK,ITER");
        if (starts && type != kEquipmentOven)
            StartAndCount(machine, index);
    } else if (content != nullptr) {
        if (held != nullptr || (machine.IsWorking() && type != kEquipmentOven))
            return;
        if (Treat* taken = machine.GetTreat(place))
            if (GiveToHeroine(heroine, machine, taken, place))
                SoundCommand("STOP,SOUND_ZOZU_PICKUP");
    } else if (held != nullptr) {
        (void)machine.GetTreat(place);
        if (PutHeld(heroine, machine, place)) {
            SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
            if (starts)
                StartAndCount(machine, index);
        }
    } else {
        machine.StartWork(kStartEmpty);
    }
}

} // namespace

void HeroineManager::PerformMachineAction(const TMMessage& message)
{
    FloorMachine* machine = message.equipment;
    if (machine == nullptr)
        return;
    machine->CancelClick();
    switch (message.action) {
    case kMessageActionClick:
        Click(*heroine, *machine, message.index);
        break;
    case kMessageActionHandOver:
        HandOver(*heroine, *machine, message.index);
        break;
    case kMessageActionStartWork:
        Start(*heroine, *machine, message.index);
        break;
    case kMessageActionSwap:
    case kMessageActionSwapAndStart:
        Swap(*heroine, *machine, message.action, message.index);
        break;
    default:
        break;
    }
}

} // namespace Kite
