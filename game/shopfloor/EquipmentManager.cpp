/*
 * Runs the day's machines as one group: finds them by kind, hands them the mouse and the
 * tutorial's closings, and deletes them through the draw list that holds them. The constructor
 * registers the manager as the customers' equipment services, and the destructor withdraws it.
 * Lookups and presses walk the machines in building order, so the one built first wins. The list
 * holds plain pointers, so a machine deleted by other means must leave it before the next call
 * here. The lists of allowed treats are kept apart from the machines: deleting machines does not
 * shorten them.
 */
#include "game/shopfloor/EquipmentManager.h"

#include "game/app/ScreenManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/screenbase/Screen.h"
#include "game/shopfloor/DrinkMachine.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/Scene.h"
#include "game/shopfloor/TV.h"

#include <algorithm>
#include <utility>

namespace Kite {

EquipmentManager* gEquipmentManager = nullptr;

namespace {

// Sorting comes before std::unique, which drops only neighbouring duplicates: {0, 1, 2, 3} merged
// with {5, 2} becomes {0, 1, 2, 2, 3, 5} and then {0, 1, 2, 3, 5}.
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
    // The pointers dangle after the loop, so the caller's own list is emptied through the
    // reference.
    machines.clear();
}

// Searches the whole list, so it needs no sorted input, and keeps the order of arrival: 7 and then
// 5 added to {0, 1} give {0, 1, 7, 5}. A later MergeSorted puts such a list in ascending order.
void AppendOnce(std::vector<int>& list, int id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

} // namespace

EquipmentManager::EquipmentManager()
{
    SetEquipmentServices(this);
}

// Nothing reaches the manager while its kept cakes go with their list; the machines are
// their screen's.
EquipmentManager::~EquipmentManager()
{
    // Withdraws only its own registration; another service registered in the meantime stays. The
    // kept cakes are members and are destroyed after this body.
    if (&GetEquipmentServices() == this)
        SetEquipmentServices(nullptr);
    gEquipmentManager = nullptr;
}

bool EquipmentManager::LoadTreatCatalogues()
{
    // The cake rules keep their defaults when their file does not read; that is no failure.
    CakesConfig::Load(gCakesConfig, "Resources/Cakes/CakesConfig.xml");
    // Each catalogue is read whatever became of the ones before it.
    bool loaded = gCakesInfo.Load(nullptr, kCakesInfoFile);
    // The Load call stands left of && so that an earlier failure cannot short-circuit it; `loaded`
    // on the left would skip the remaining files. The frostings are given the cakes' table, which
    // is why the cakes are read first.
    loaded = gFrostInfo.Load(&gCakesInfo, kFrostInfoFile) && loaded;
    loaded = gDecorInfo.Load(nullptr, kDecorInfoFile) && loaded;
    loaded = gDrinksInfo.Load(nullptr, kDrinksInfoFile) && loaded;
    loaded = gCookiesInfo.Load(nullptr, kCookiesInfoFile) && loaded;
    return loaded;
}

Equipment* EquipmentManager::GetEquipmentByType(int kind)
{
    for (Equipment* machine : machines)
        if (machine->GetType() == kind)
            return machine;
    return nullptr;
}

int EquipmentManager::GetCapacity()
{
    // A shop with both kinds answers with the places of the one built first; the two are not added
    // up.
    for (Equipment* machine : machines) {
        const int kind = machine->GetType();
        if (kind == kEquipmentFridge || kind == kEquipmentDisplayCase)
            return machine->GetPlaceCount();
    }
    return 0;
}

int EquipmentManager::GetDrinkMachineValue(int drink)
{
    // A dynamic_cast of null gives null, so one test covers a missing machine.
    auto* machine = dynamic_cast<DrinkMachine*>(GetEquipmentByType(kEquipmentDrinkMachine));
    return machine ? machine->GetAvailableDrink(drink) : -1;
}

bool EquipmentManager::GetPhoneValue(std::shared_ptr<Zozu> orderZozu)
{
    auto* phone = dynamic_cast<Phone*>(GetEquipmentByType(kEquipmentPhone));
    return phone && phone->StartRinging(std::move(orderZozu));
}

void EquipmentManager::RingPhone(const CustomerTemplate& customerTemplate)
{
    if (auto* phone = dynamic_cast<Phone*>(GetEquipmentByType(kEquipmentPhone)))
        phone->SetCaller(customerTemplate);
}

void EquipmentManager::SetTVChannel(int channel)
{
    if (auto* tv = dynamic_cast<TV*>(GetEquipmentByType(kEquipmentTV)))
        tv->SetForcedChannel(channel);
}

void EquipmentManager::ResetClickable()
{
    for (Equipment* machine : machines)
        machine->SetClickable(false);
}

void EquipmentManager::DeleteAllEquipment()
{
    // Without a screen of this type the cast gives null, and DeleteThrough then deletes each
    // machine directly.
    auto* screen = dynamic_cast<Screen*>(ScreenManager::Instance()->GetCurrentScreen());
    DeleteThrough(machines, screen ? &screen->mDrawList : nullptr);
}

void EquipmentManager::RemoveFromScene(Scene* scene)
{
    DeleteThrough(machines, scene ? &scene->mDrawList : nullptr);
}

void EquipmentManager::DeleteMachinesIn(Dulcetta3HelperLib::LayeredDrawList& list)
{
    std::vector<Equipment*> own;
    // The machines leave the day's list before the first one is deleted, so no destructor runs
    // while that list still names it.
    std::erase_if(machines, [&](Equipment* machine) {
        if (!list.Contains(machine))
            return false;
        own.push_back(machine);
        return true;
    });
    DeleteThrough(own, &list);
}

void EquipmentManager::MouseMove(int x, int y)
{
    for (Equipment* machine : machines)
        machine->OnMouseMove(x, y);
}

void EquipmentManager::MouseDown(int x, int y, int button)
{
    // Machines later in the list never see a press that an earlier one took, so building order
    // decides between overlapping machines.
    for (Equipment* machine : machines)
        if (machine->OnMouseDown(x, y, button))
            return;
}

void EquipmentManager::MouseUp(int x, int y, int button)
{
    for (Equipment* machine : machines)
        if (IsOverEquipment(machine, x, y))
            machine->OnMouseUp(x, y, button);
}

bool EquipmentManager::IsOverEquipment(Equipment* machine, int x, int y)
{
    if (machine->IsPointOverZozu(x, y))
        return true;
    const Point at = machine->TruncatedXY();
    // Both edges count: a machine at x 100 with width 50 takes 100 to 150. Two machines sharing an
    // edge therefore both get a release on it.
    return at.mX <= x && x <= at.mX + machine->GetWidth() && at.mY <= y &&
           y <= at.mY + machine->GetHeight();
}

void EquipmentManager::DisableAllButtons()
{
    for (Equipment* machine : machines)
        machine->DisableButtons();
}

void EquipmentManager::LockAllPlaces()
{
    for (Equipment* machine : machines)
        machine->LockPlaces();
}

void EquipmentManager::CloseAll()
{
    for (Equipment* machine : machines)
        machine->SetClosed(true);
}

void EquipmentManager::SendMessage(const std::shared_ptr<TMMessage>& message)
{
    MessageRouter::Instance()->Dispatch(message);
}

void EquipmentManager::ClearAllowedTreats()
{
    // The built-in cakes and frostings 0 to 3 go as well, so nothing is allowed until ids are
    // added again.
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
