/*
 * Checks the four lists of allowed treats that the equipment manager keeps. Lists added as a whole
 * are merged, sorted and freed of repeats, while treats added one at a time by a machine keep
 * their order of arrival. The manager is a single shared instance, so what one test adds is still
 * there for the next unless the fixture's TearDown restores the starting lists. The last test goes
 * through the level manager's seam, which has to reach that same instance.
 */
#include "game/app/EquipmentSeam.h"
#include "game/app/LevelManager.h"
#include "game/assembly/GameAssembly.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kite::EquipmentManager;
using List = std::vector<int>;

// Every test leaves the lists as the manager starts them.
class AllowedTreats : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Clearing has to come first: the adds merge into what is there, so ids left by a test
        // would otherwise survive.
        mManager->ClearAllowedTreats();
        mManager->AddAllowedCakes({0, 1, 2, 3});
        mManager->AddAllowedFrostings({0, 1, 2, 3});
    }

    EquipmentManager* mManager = EquipmentManager::Instance();
};

TEST_F(AllowedTreats, TheListsStartWithFourCakesAndFourFrostings)
{
    EXPECT_EQ(mManager->GetAllowedCakes(), (List{0, 1, 2, 3}));
    EXPECT_EQ(mManager->GetAllowedFrostings(), (List{0, 1, 2, 3}));
    EXPECT_TRUE(mManager->GetAllowedDecorations().empty());
    EXPECT_TRUE(mManager->GetAllowedDrinks().empty());

    // Ids already listed change nothing, so 3 and 1 are not added again.
    mManager->AddAllowedCakes({3, 1, 3});
    EXPECT_EQ(mManager->GetAllowedCakes(), (List{0, 1, 2, 3}));
}

TEST_F(AllowedTreats, ASubLevelsListsAreMergedSortedAndOnce)
{
    mManager->ClearAllowedTreats();
    // The first call leaves -2, 1, 5; the second slots 3 in between and drops its repeated 1.
    // Negative ids are kept on this path.
    mManager->AddAllowedCakes({5, -2, 5, 1});
    mManager->AddAllowedCakes({3, 1});
    EXPECT_EQ(mManager->GetAllowedCakes(), (List{-2, 1, 3, 5}));
    mManager->AddAllowedFrostings({2, 0, 2});
    EXPECT_EQ(mManager->GetAllowedFrostings(), (List{0, 2}));
}

TEST_F(AllowedTreats, AMachinesTreatsAreAppendedOnce)
{
    mManager->ClearAllowedTreats();
    // An oven's cake: no negative id, no sorting.
    for (const int id : {4, -1, 2, 4})
        mManager->AddAllowedZozu(id);
    // -1 is refused and the second 4 is a repeat, which leaves 4 before 2 in order of arrival.
    EXPECT_EQ(mManager->GetAllowedCakes(), (List{4, 2}));
    // The other machines' treats: a negative id too (the level-1 froster's defrosting).
    for (const int id : {2, -1, 0, -1})
        mManager->AddAllowedFrosting(id);
    EXPECT_EQ(mManager->GetAllowedFrostings(), (List{2, -1, 0}));
    for (const int id : {7, 7, -3})
        mManager->AddAllowedDecoration(id);
    EXPECT_EQ(mManager->GetAllowedDecorations(), (List{7, -3}));
    for (const int id : {1, 0, 1})
        mManager->AddAllowedDrink(id);
    EXPECT_EQ(mManager->GetAllowedDrinks(), (List{1, 0}));

    mManager->ClearAllowedTreats();
    EXPECT_TRUE(mManager->GetAllowedCakes().empty());
    EXPECT_TRUE(mManager->GetAllowedFrostings().empty());
    EXPECT_TRUE(mManager->GetAllowedDecorations().empty());
    EXPECT_TRUE(mManager->GetAllowedDrinks().empty());
}

TEST_F(AllowedTreats, TheLevelManagersSeamReachesTheManager)
{
    // The level manager's seam to the machines is the one the game's assembly gives it.
    Kite::AssembleGame();
    Kite::EquipmentSeam& seam = Kite::LevelManager::Instance()->Equipment();
    seam.ClearAllowedTreats();
    EXPECT_TRUE(mManager->GetAllowedFrostings().empty());
    seam.AddAllowedCakes({2});
    seam.AddAllowedFrostings({3, 1});
    EXPECT_EQ(mManager->GetAllowedCakes(), (List{2}));
    EXPECT_EQ(seam.GetAllowedCakes(), (List{2}));
    EXPECT_EQ(seam.GetAllowedFrostings(), (List{1, 3}));
}

} // namespace
