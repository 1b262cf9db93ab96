#include "game/minigames/SORTool.h"

#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"

#include <algorithm>

namespace Kite {

namespace {

// Money of the goal per customer of the round.
constexpr int kMoneyPerCustomer = 5;
// The most customers a round is given: a money goal far above what the round can take would
// otherwise ask for more than memory holds.
constexpr int kMostCustomers = 1000;
constexpr int kFewestLayers = 2;

} // namespace

void SORTool::BuildRoundSchedule(int maxLayers, int moneyTarget, int seconds,
                                 const std::vector<int>& difficultyIds,
                                 const std::vector<int>& customerIds)
{
    ClearArrivals();
    SetMaxLayers(maxLayers);
    SetMoneyTarget(moneyTarget);
    SetLevelTime(seconds);
    SetDifficultyIds(difficultyIds);
    SetCustomerIds(customerIds);
    ResolveCustomerTypes();
    GenerateArrivals();
    SubmitArrivals();
    SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
    if (day != nullptr && (mMaxLayers == 2 || mMaxLayers == 3))
        day->maxLayers = mMaxLayers;
}

void SORTool::GenerateArrivals()
{
    ClearArrivals();
    if (mMaxLayers < kFewestLayers || mDifficultyIds.empty() || mCustomerIds.empty())
        return;
    const int count = std::min(mMoneyTarget / kMoneyPerCustomer, kMostCustomers);
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        ArrivalEntry entry;
        entry.layers = kFewestLayers + DrawBelow(mMaxLayers - 1);
        mArrivals.push_back(entry);
    }
    SpreadArrivalsOverDay();
    DealDifficultiesAndTypes(DifficultyPool(count));
}

} // namespace Kite
