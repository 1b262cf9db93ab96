/*
 * Puts a decoration on the cake in the machine after a timed piece of work. RequestWork only posts
 * a request; StartWork checks the cake and keeps the decoration's number in workValue, and
 * AdvanceWork applies it when the time is up. The cake is looked up anew at each of these points,
 * never remembered.
 */
#include "game/shopfloor/Decorator.h"

#include "game/app/SoundCommand.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TreatPlace.h"

namespace Kite {

namespace {

constexpr int kMostLayers = 3;

} // namespace

Decorator::Decorator(int upgradeStep, int bindPoint)
    : Equipment(kEquipmentDecorator, upgradeStep, bindPoint)
{
}

// Null when there are no places, when the first is empty, or when something other than a cake
// stands in it.
Zozu* Decorator::CakeInside() const
{
    return places.empty() ? nullptr : dynamic_cast<Zozu*>(places.front()->item.get());
}

bool Decorator::StartWork(int value)
{
    Equipment::StartWork(value);
    const Zozu* cake = CakeInside();
    // A frosted cake of two layers passes; one of three is refused.
    if (!cake || cake->GetTopElementKind() != kZozuFrosting || cake->CountLayers() >= kMostLayers) {
        ResetButtonStates();
        return false;
    }
    if (working)
        return false;
    workValue = value;
    working = true;
    SoundCommand("PLAY,SOUND_DECORATOR,ITER");
    return true;
}

void Decorator::RequestWork(int value)
{
    PostRequest(kMessageActionStartWork, value);
}

void Decorator::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    // During a sugar rush the work ends at the first call, whatever time has elapsed.
    if (elapsed < workTime && !EquipmentManager::Instance()->sugarRush)
        return;
    elapsed = 0;
    working = false;
    // If the cake is gone by now, the work still ends, without a decoration.
    if (Zozu* cake = CakeInside())
        cake->AddDecoration(workValue, true);
    SoundCommand("STOP,SOUND_DECORATOR");
}

bool Decorator::PutTreat(Treat* item, int place)
{
    auto* cake = dynamic_cast<Zozu*>(item);
    if (!cake)
        return false;
    if (IsDone() && CakeInside() && cake->GetTopElementKind() != kZozuFrosting)
        return false;
    return Equipment::PutTreat(item, place);
}

} // namespace Kite
