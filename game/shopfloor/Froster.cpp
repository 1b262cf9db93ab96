/*
 * Runs timed work on the item in the first place: StartWork checks the item and stores the chosen
 * work, AdvanceWork ends it once enough time has passed, and FinishWork changes the cake.
 * workValue carries the choice from start to finish: kDefrost removes the top frosting, and
 * another accepted value is the id of the frosting to add. GetTreat hands items out and can hold
 * them back while a tutorial step is waiting.
 */
#include "game/shopfloor/Froster.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/TMMessage.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TreatPlace.h"

namespace Kite {

namespace {

// The bar picture of the frosting's colour; null for an id outside the catalogue.
Image* FrostingTimerImage(int frosting)
{
    const TreatInfo* entry = gFrostInfo.GetEntry(frosting);
    if (!entry)
        return nullptr;
    return ImageManager::Instance()->GetImage("FROSTER_TIMER_" + entry->type);
}

// The -1 covers an empty place as well as an item that is no Zozu.
int TopKind(const Treat* item)
{
    const auto* cake = dynamic_cast<const Zozu*>(item);
    return cake ? cake->GetTopElementKind() : -1;
}

} // namespace

Froster::Froster(int upgradeStep, int bindPoint)
    : Equipment(kEquipmentFroster, upgradeStep, bindPoint)
{
}

Zozu* Froster::CakeInside() const
{
    return places.empty() ? nullptr : dynamic_cast<Zozu*>(places.front()->item.get());
}

bool Froster::StartWork(int value)
{
    Equipment::StartWork(value);
    if (working)
        return false;
    if (places.empty() || !places.front()->item) {
        ResetButtonStates();
        return false;
    }
    if (value < kDefrost)
        return false;
    // Defrosting needs a frosting on top, and frosting needs a layer on top: started with 3, a
    // cake that already ends in frosting is refused.
    const int wanted = value == kDefrost ? kZozuFrosting : kZozuLayer;
    if (TopKind(places.front()->item.get()) != wanted) {
        ResetButtonStates();
        return false;
    }
    if (value == kDefrost)
        SoundCommand("PLAY,SOUND_DEFROST,ITER");
    workValue = value;
    working = true;
    SoundCommand("PLAY,SOUND_FROSTER,ITER");
    if (statusbars.size() >= 2)
        statusbars[1]->SetImage(value == kDefrost ? nullptr : FrostingTimerImage(value));
    return true;
}

void Froster::RequestWork(int value)
{
    PostRequest(kMessageActionStartWork, value);
}

void Froster::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    const bool defrostDone = workValue == kDefrost && elapsed >= kDefrostSeconds;
    // The earliest end counts: with a workTime of 5 a defrost ends at 1 second and a frosting at
    // 5, while sugarRush ends either one at the next call.
    if (elapsed >= workTime || EquipmentManager::Instance()->sugarRush || defrostDone)
        FinishWork();
}

void Froster::FinishWork()
{
    elapsed = 0;
    working = false;
    if (places.empty() || !places.front()->item)
        return;
    Zozu* cake = CakeInside();
    if (workValue != kDefrost) {
        if (cake)
            cake->AddFrosting(workValue);
    } else {
        SoundCommand("STOP,SOUND_DEFROST");
        RemoveFrosting(cake);
        if (workTime != 0)
            for (const auto& statusbar : statusbars)
                statusbar->SetPercent(0);
    }
    SoundCommand("STOP,SOUND_FROSTER");
}

void Froster::RemoveFrosting(Zozu* cake)
{
    if (cake && cake->GetTopElementKind() == kZozuFrosting)
        cake->RemoveTopElement();
}

Treat* Froster::GetTreat(int place)
{
    CancelClick();
    if (closed)
        return nullptr;
    if (place < 0 || place >= GetPlaceCount())
        return nullptr;
    TreatPlace& held = *places[static_cast<size_t>(place)];
    // A refused item leaves the step waiting; a frosted cake completes it before being handed out.
    if (tutorialStep) {
        if (TopKind(held.item.get()) != kZozuFrosting)
            return nullptr;
        CompleteTutorialStep();
    }
    return held.Take();
}

} // namespace Kite
