#include "game/shopfloor/EquipmentManager.h"

#include "game/app/SoundCommand.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/Fridge.h"

#include <memory>

namespace Kite {

Fridge* EquipmentManager::FirstFridge()
{
    for (Equipment* machine : machines)
        if (auto* fridge = dynamic_cast<Fridge*>(machine))
            return fridge;
    return nullptr;
}

void EquipmentManager::StoreFridgeCakes()
{
    Fridge* fridge = FirstFridge();
    if (!fridge)
        return;
    mKeptCakes.clear();
    for (int place = 0; place < fridge->GetPlaceCount(); ++place) {
        std::unique_ptr<Treat> taken(fridge->GetTreat(place));
        if (!taken)
            continue;
        // The place's pickup sound is for the heroine's hands; nobody carries these cakes.
        SoundCommand("STOP,SOUND_ZOZU_PICKUP");
        if (dynamic_cast<Zozu*>(taken.get()))
            mKeptCakes.push_back(
                {std::unique_ptr<Zozu>(static_cast<Zozu*>(taken.release())), place});
    }
}

void EquipmentManager::RefillFridge()
{
    Fridge* fridge = FirstFridge();
    if (!fridge)
        return;
    for (KeptCake& kept : mKeptCakes) {
        Zozu* cake = kept.cake.get();
        if (!fridge->SetTreat(cake, kept.place))
            continue;
        kept.cake.release();
        fridge->RecordZozu(cake, kept.place);
    }
    // What the fridge refused goes with the list.
    mKeptCakes.clear();
}

bool EquipmentManager::GetStoredFridgeCakes(std::vector<Zozu*>& cakes, std::vector<int>& places)
{
    if (!FirstFridge())
        return false;
    for (const KeptCake& kept : mKeptCakes) {
        cakes.push_back(kept.cake.get());
        places.push_back(kept.place);
    }
    return true;
}

void EquipmentManager::RestoreFridgeCakes(const std::vector<Zozu*>& cakes,
                                          const std::vector<int>& places)
{
    if (cakes.size() != places.size())
        return;
    Fridge* fridge = FirstFridge();
    if (!fridge)
        return;
    for (int place = 0; place < fridge->GetPlaceCount(); ++place) {
        fridge->SetTreat(nullptr, place);
        fridge->RecordZozu(nullptr, place);
    }
    for (size_t i = 0; i < cakes.size(); ++i) {
        // The place comes from a save file: a copy the fridge has no place for is not kept,
        // so no order can ask for a cake that is not there; nor is a second cake for a place
        // already filled, which would replace the first and leave the first one listed.
        if (!cakes[i] || fridge->GetPlaceContent(places[i]) != nullptr)
            continue;
        auto copy = std::make_unique<Zozu>(*cakes[i]);
        if (!fridge->SetTreat(copy.get(), places[i]))
            continue;
        fridge->RecordZozu(copy.release(), places[i]);
    }
}

void EquipmentManager::ClearStoredFridgeCakes()
{
    mKeptCakes.clear();
}

} // namespace Kite
