// The counts of a batch of the boxing game.
#include "game/minigames/VuzevOdadoBatchPlan.h"

#include "framework/app/Random.h"

#include <algorithm>

namespace Kite {

namespace {

// Sets of one kind a batch releases at most.
constexpr int kMostSetsOfAKind = 2;

int MatchingSets(const BatchPlanInput& input)
{
    if (input.mOpenHoles <= 0)
        return 0;
    const int k = std::max(std::min(input.mOpenHoles, input.mSetsPerBatch - 1), 1);
    int matching = Rand() % k + 1;
    // Help a player who is short of the super goal: every open hole's model comes.
    const int help = input.mSuperGoal - 5 * (input.mSetsPerBatch + 2) - 5 * input.mNeeded;
    if (help > 0 && input.mNetMoney >= help)
        matching = input.mOpenHoles;
    return std::min(matching, kMostSetsOfAKind);
}

int SpecialSets(const BatchPlanInput& input, int matching)
{
    const int left = std::max(input.mSpecialsLeft, 0);
    if (left == 0)
        return 0;
    int specials = matching >= input.mNeeded ? left : Rand() % (left + 1);
    specials = std::min(specials, kMostSetsOfAKind);
    if (specials >= 2 && (matching == 2 || input.mSetsPerBatch - specials - matching == 0))
        specials = 1;
    return specials;
}

} // namespace

BatchCounts PlanBatchCounts(const BatchPlanInput& input)
{
    BatchCounts counts;
    counts.mMatching = MatchingSets(input);
    counts.mSpecials = SpecialSets(input, counts.mMatching);
    // A small batch cannot hold every kind it asked for: fewer specials first, then fewer
    // matching sets.
    const int sets = std::max(input.mSetsPerBatch, 0);
    while (counts.mSpecials + counts.mMatching > sets) {
        if (counts.mSpecials > 0)
            --counts.mSpecials;
        else
            --counts.mMatching;
    }
    counts.mSpecialsLeft = std::max(input.mSpecialsLeft, 0) - counts.mSpecials;
    counts.mRandom =
        std::min(sets - counts.mSpecials - counts.mMatching, std::max(input.mCombinations, 0));
    return counts;
}

} // namespace Kite
