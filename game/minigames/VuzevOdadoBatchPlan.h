#pragma once

namespace Kite {

// What decides the size of one batch of the boxing game.
struct BatchPlanInput
{
    int mSetsPerBatch = 6;
    // Holes that still want cakes, and how many they want in all.
    int mOpenHoles = 0;
    int mNeeded = 0;
    int mSpecialsLeft = 0;
    int mSuperGoal = 0;
    int mNetMoney = 0;
    // The day's ordinary combinations of cake and frosting.
    int mCombinations = 1;
};

// The sets of three equal pieces one batch releases: sets of wanted models, of special cakes
// and of other combinations, and the special sets the later batches may still release.
struct BatchCounts
{
    int mMatching = 0;
    int mSpecials = 0;
    // What is left of the sets per batch, at most one set per combination.
    int mRandom = 0;
    int mSpecialsLeft = 0;
};

// Chooses the counts with the game's random generator. The matching and special sets never
// exceed the sets per batch together, so the random sets are never negative.
BatchCounts PlanBatchCounts(const BatchPlanInput& input);

} // namespace Kite
