#include "game/shopfloor/EquipmentManager.h"

#include "game/app/ScreenManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/TreatCatalogues.h"
#include "game/screens/Screen.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/Scene.h"

#include <algorithm>

namespace Kite {

EquipmentManager* gEquipmentManager = nullptr;

namespace {

void MergeSorted(std::vector<int>& list, const std::vector<int>& ids)
{
    list.insert(list.end(), ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Deletes the machines through the draw list, which deletes those it holds; the others are
// deleted directly.
void DeleteThrough(std::vector<Equipment*>& machines, Dulcetta3HelperLib::LayeredDrawList* list)
{
    for (Equipment* machine : machines)
        if (!list || !list->RemoveAndDelete(machine))
            delete machine;
    machines.clear();
}

void AppendOnce(std::vector<int>& list, int id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

} // namespace

bool EquipmentManager::LoadTreatCatalogues()
{
    // The cake rules keep their defaults when their file does not read; that is no failure.
    CakesConfig::Load(gCakesConfig, "Resources/Cakes/CakesConfig.xml");
    // Each catalogue is read whatever became of the ones before it.
    bool loaded = gCakesInfo.Load(nullptr, kCakesInfoFile);
    loaded = gFrostInfo.Load(&gCakesInfo, kFrostInfoFile) && loaded;
    loaded = gDecorInfo.Load(nullptr, kDecorInfoFile) && loaded;
    loaded = gDrinksInfo.Load(nullptr, kDrinksInfoFile) && loaded;
    loaded = gCookiesInfo.Load(nullptr, kCookiesInfoFile) && loaded;
    return loaded;
}

void EquipmentManager::ClearStoredFridgeCakes() {}

Equipment* EquipmentManager::GetEquipmentByType(int kind)
{
    for (Equipment* machine : machines)
        if (machine->GetType() == kind)
            return machine;
    return nullptr;
}

void EquipmentManager::ResetClickable()
{
    for (Equipment* machine : machines)
        machine->SetClickable(false);
}

void EquipmentManager::DeleteAllEquipment()
{
    Screen* screen = ScreenManager::Instance()->GetCurrentScreen();
    DeleteThrough(machines, screen ? &screen->mDrawList : nullptr);
}

void EquipmentManager::RemoveFromScene(Scene* scene)
{
    DeleteThrough(machines, scene ? &scene->mDrawList : nullptr);
}

void EquipmentManager::SendMessage(const std::shared_ptr<TMMessage>& message)
{
    MessageRouter::Instance()->Dispatch(message);
}

void EquipmentManager::ClearAllowedTreats()
{
    mAllowedCakes.clear();
    mAllowedFrostings.clear();
    mAllowedDecorations.clear();
    mAllowedDrinks.clear();
}

void EquipmentManager::AddAllowedCakes(const std::vector<int>& ids)
{
    MergeSorted(mAllowedCakes, ids);
}

void EquipmentManager::AddAllowedFrostings(const std::vector<int>& ids)
{
    MergeSorted(mAllowedFrostings, ids);
}

void EquipmentManager::AddAllowedZozu(int id)
{
    if (id >= 0)
        AppendOnce(mAllowedCakes, id);
}

void EquipmentManager::AddAllowedFrosting(int id)
{
    AppendOnce(mAllowedFrostings, id);
}

void EquipmentManager::AddAllowedDecoration(int id)
{
    AppendOnce(mAllowedDecorations, id);
}

void EquipmentManager::AddAllowedDrink(int id)
{
    AppendOnce(mAllowedDrinks, id);
}

} // namespace Kite
