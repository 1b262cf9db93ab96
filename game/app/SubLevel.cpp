/*
 * Keeps one day's arrival schedule and its lists of allowed treats. The adders filter what they
 * are given, so a reader can pass on its results unchecked, and lookups by index answer null
 * instead of failing.
 */
#include "game/app/SubLevel.h"

#include "game/app/CustomerAppear.h"

#include <algorithm>

namespace Kite {

namespace {

void AddUniqueId(std::vector<int>& ids, int id)
{
    // Keeps the order of first appearance: adding 3, 5, 3 and -1 leaves 3, 5.
    if (id >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

SubLevel::SubLevel(int backeryGoal, int backerySuperGoal, int time, int maxCustomers, int maxLayers)
    : exchangeCustomers(true), backeryGoal(backeryGoal), backerySuperGoal(backerySuperGoal),
      time(time), maxCustomers(maxCustomers), maxLayers(maxLayers)
{
}

SubLevel::SubLevel() : exchangeCustomers(false) {}

SubLevel::~SubLevel() = default;

void SubLevel::AddArrival(std::unique_ptr<CustomerAppear> arrival)
{
    // ReadArrival gives null for elements that are no arrival; dropping it keeps the indices
    // without gaps.
    if (arrival)
        arrivals.push_back(std::move(arrival));
}

int SubLevel::GetArrivalCount() const
{
    return static_cast<int>(arrivals.size());
}

CustomerAppear* SubLevel::GetArrival(int index) const
{
    if (index < 0 || index >= GetArrivalCount())
        return nullptr;
    return arrivals[static_cast<size_t>(index)].get();
}

void SubLevel::AddAllowedZozu(int id)
{
    AddUniqueId(allowedCakes, id);
}

void SubLevel::AddAllowedFrosting(int id)
{
    AddUniqueId(allowedFrostings, id);
}

} // namespace Kite
