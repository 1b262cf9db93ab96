/*
 * Keeps a record of the cakes in step with what stands on the equipment's places: a put records, a
 * take forgets, and a stacking refreshes.
 */
#include "game/shopfloor/CakeStorage.h"

#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/TreatPlace.h"

namespace Kite {

CakeStorage::CakeStorage(int kind, int upgradeStep, int bindPoint)
    : Equipment(kind, upgradeStep, bindPoint)
{
}

CakeStorage::~CakeStorage()
{
    storedCakes.Clear();
}

Treat* CakeStorage::GetTreat(int place)
{
    Treat* item = Equipment::GetTreat(place);
    // The cast gives null for an empty place or another treat, which leaves the record untouched.
    if (const auto* cake = dynamic_cast<const Zozu*>(item))
        storedCakes.Forget(*cake, place);
    return item;
}

bool CakeStorage::PutTreat(Treat* item, int place)
{
    // Settled before the occupancy check, so that check, put and record share one index; with
    // three places, 3 becomes 0.
    if (place < 0 || place >= GetPlaceCount())
        place = 0;
    // A cake put onto a held one is stacked and deleted by the place.
    const bool stacking = GetPlaceContent(place) != nullptr;
    if (!Equipment::PutTreat(item, place))
        return false;
    if (stacking) {
        // Works from the cake still standing, since item may be gone.
        RefreshPlace(place);
        return true;
    }
    auto* cake = dynamic_cast<Zozu*>(item);
    if (cake && item->GetTreatType() == kTreatCake) {
        // Comes before recording, so the record sees the prepared cake.
        PrepareCake(*cake);
        storedCakes.Record(*cake, place);
    }
    return true;
}

bool CakeStorage::StartWork(int)
{
    return false;
}

bool CakeStorage::TakeRandomZozu(std::shared_ptr<ZozuDescriptor>& taken)
{
    return storedCakes.TakeRandom(taken);
}

void CakeStorage::RefreshPlace(int place)
{
    Treat* standing = GetPlaceContent(place);
    if (auto* cake = dynamic_cast<Zozu*>(standing))
        PrepareCake(*cake);
    storedCakes.Refresh(standing, place);
}

// Runs again after a stacking, so work done here must bear repeating.
void CakeStorage::PrepareCake(Zozu&) {}

} // namespace Kite
