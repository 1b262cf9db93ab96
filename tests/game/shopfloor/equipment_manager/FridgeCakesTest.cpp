// The fridge's cakes kept from one day to the next, in the manager and through the seam the
// player's save slot uses; the capacity and drink lookups.
#include "tests/game/shopfloor/equipment_manager/EquipmentManagerFixture.h"

#include "game/app/EquipmentSeam.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/shopfloor/Fridge.h"
#include "game/shopfloor/TreatPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace EquipmentManagerTest {
namespace {

// Puts cakes into a fridge, moves them out to the manager and back, and compares what stands in
// the places with what the fridge offers to orders. Layers reads the places and Listed the offers;
// the two are checked side by side because a cake could be in one and not the other. KeptPlaces
// reads what the manager holds between days, and needs a fridge among the machines to do so.
class FridgeCakes : public EquipmentManagerFixture
{
protected:
    // The sample fridge (three places), listed; null when it was not built.
    Kite::Fridge* NewFridge()
    {
        return dynamic_cast<Kite::Fridge*>(BuildSample(Kite::kEquipmentFridge));
    }

    // The layer id of the cake in each place; -1 for an empty place.
    static std::vector<int> Layers(Kite::Equipment& fridge)
    {
        std::vector<int> layers;
        for (int place = 0; place < fridge.GetPlaceCount(); ++place) {
            // The cast also gives null for an empty place, which becomes -1. The front id is the
            // layer, so Cake(2, 1) shows as 2 whatever its frosting.
            auto* cake = dynamic_cast<Kite::Zozu*>(fridge.GetPlaceContent(place));
            layers.push_back(cake ? cake->elementIds.front() : -1);
        }
        return layers;
    }
    // The places of the cakes the fridge offers to orders.
    static std::vector<int> Listed(Kite::Fridge& fridge)
    {
        std::vector<int> places;
        // The entries come in the order they were listed, not sorted by place: cakes restored to
        // places 2 and 0 read {2, 0}.
        for (const auto& entry : fridge.storedCakes.entries)
            places.push_back(entry->position);
        return places;
    }
    std::vector<int> KeptPlaces()
    {
        std::vector<Kite::Zozu*> cakes;
        std::vector<int> places;
        // The lookup fails when no fridge is listed, even if cakes are kept, so calling this
        // helper without one fails the test. It also appends, hence the fresh vectors.
        EXPECT_TRUE(mManager->GetStoredFridgeCakes(cakes, places));
        EXPECT_EQ(cakes.size(), places.size());
        return places;
    }
};

TEST_F(FridgeCakes, StoredCakesComeBackToTheirPlacesTheNextDay)
{
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    ASSERT_EQ(fridge->GetPlaceCount(), 3);
    ASSERT_TRUE(fridge->PutTreat(Cake(0), 0));
    ASSERT_TRUE(fridge->PutTreat(Cake(1), 2));
    // Drops the sounds recorded so far, so that the next check sees only those of the storing.
    TakeCommands();

    mManager->StoreFridgeCakes();
    // One play and stop pair for each of the two cakes taken out; the empty place 1 adds none.
    EXPECT_EQ(TakeCommands(),
              (std::vector<std::string>{"PLAY,SOUND_ZOZU_PICKUP,ITER", "STOP,SOUND_ZOZU_PICKUP",
                                        "PLAY,SOUND_ZOZU_PICKUP,ITER", "STOP,SOUND_ZOZU_PICKUP"}));
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(Listed(*fridge).empty());
    std::vector<Kite::Zozu*> cakes;
    // The 9 is there to show that the lookup keeps what the vector already holds.
    std::vector<int> places{9};
    ASSERT_TRUE(mManager->GetStoredFridgeCakes(cakes, places));
    EXPECT_EQ(places, (std::vector<int>{9, 0, 2})) << "appended to what the caller had";
    ASSERT_EQ(cakes.size(), 2u);
    EXPECT_EQ(cakes[1]->elementIds.front(), 1);

    // The next day's fridge.
    mManager->machines.clear();
    // Clearing the machines only unlists the old fridge; the test still owns it until teardown.
    // The new one is thus the only fridge the manager can find.
    fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    mManager->RefillFridge();
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{0, -1, 1}));
    // A refill hands over the very object that was kept, unlike a restore, which makes copies.
    EXPECT_EQ(fridge->GetPlaceContent(2), cakes[1]) << "the kept cake itself";
    EXPECT_EQ(Listed(*fridge), (std::vector<int>{0, 2})) << "orders may ask for them";
    EXPECT_TRUE(KeptPlaces().empty());
}

TEST_F(FridgeCakes, WithoutAFridgeTheKeptCakesStay)
{
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    ASSERT_TRUE(fridge->PutTreat(Cake(2), 1));
    mManager->StoreFridgeCakes();

    mManager->machines.clear();
    // Another storage machine is listed, so the manager has machines but no fridge. A display case
    // must not stand in for one.
    ASSERT_NE(BuildSample(Kite::kEquipmentDisplayCase), nullptr);
    std::vector<Kite::Zozu*> cakes;
    std::vector<int> places;
    EXPECT_FALSE(mManager->GetStoredFridgeCakes(cakes, places));
    EXPECT_TRUE(places.empty());
    // Neither call may touch the kept cakes when there is no fridge. Had storing emptied the list
    // first, place 1 would be gone when a fridge returns below.
    mManager->StoreFridgeCakes();
    mManager->RefillFridge();

    fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    EXPECT_EQ(KeptPlaces(), (std::vector<int>{1}));
    // Storing again before a refill starts from the fridge as it is: empty.
    mManager->StoreFridgeCakes();
    // Storing replaces the kept cakes instead of adding to them. The new fridge was never
    // refilled, so the cake kept for place 1 is dropped.
    EXPECT_TRUE(KeptPlaces().empty());
}

TEST_F(FridgeCakes, ARestoreEmptiesTheFridgeAndPutsCopiesAtTheirPlaces)
{
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    ASSERT_TRUE(fridge->PutTreat(Cake(0), 1));
    // Restoring copies the cakes, so the test must own these originals and free them itself.
    std::unique_ptr<Kite::Zozu> first(Cake(1));
    std::unique_ptr<Kite::Zozu> second(Cake(2, 1));
    const std::vector<Kite::Zozu*> cakes{first.get(), second.get()};

    // Two cakes against three places: the whole call is refused before anything changes, and the
    // cake already at place 1 stays.
    mManager->RestoreFridgeCakes(cakes, {0, 1, 2});
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{-1, 0, -1})) << "lists of unequal lengths";

    mManager->RestoreFridgeCakes(cakes, {2, 0});
    // The pairs go by index: layer 1 to place 2 and layer 2 to place 0. The old cake at place 1 is
    // gone, which gives {2, -1, 1}.
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{2, -1, 1}));
    EXPECT_NE(fridge->GetPlaceContent(2), first.get()) << "a copy; the caller keeps its cake";
    EXPECT_EQ(Listed(*fridge), (std::vector<int>{2, 0}));
}

TEST_F(FridgeCakes, ACakeForAPlaceTheFridgeLacksIsNeitherKeptNorListed)
{
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    std::unique_ptr<Kite::Zozu> cake(Cake(1));
    // From a damaged save: places beyond the fridge's three. Under the address sanitizer a
    // copy that nothing owns fails the test as a leak.
    mManager->RestoreFridgeCakes({cake.get(), cake.get(), cake.get()}, {7, 1, -1});
    // The good place 1 stands between the two bad ones, 7 and -1, so this also shows that a bad
    // entry does not stop the ones after it.
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(Listed(*fridge), (std::vector<int>{1}));

    // The same on a refill of kept cakes.
    mManager->StoreFridgeCakes();
    mManager->machines.clear();
    auto small = Model(Kite::kEquipmentFridge, {0});
    // One place means only index 0 exists, while the kept cake belongs to place 1. It is not moved
    // to the free place 0.
    small->upgrades.front()->treatPlaces.push_back(std::make_shared<Kite::EqTreatPlace>());
    auto* smallFridge = dynamic_cast<Kite::Fridge*>(Build(*small));
    ASSERT_NE(smallFridge, nullptr);
    mManager->RefillFridge();
    EXPECT_EQ(Layers(*smallFridge), (std::vector<int>{-1}));
    EXPECT_TRUE(Listed(*smallFridge).empty());
}

TEST_F(FridgeCakes, APlaceTheSaveListsTwiceKeepsItsFirstCakeAndListsOnlyIt)
{
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    std::unique_ptr<Kite::Zozu> first(Cake(1));
    std::unique_ptr<Kite::Zozu> second(Cake(2, 1));
    mManager->RestoreFridgeCakes({first.get(), second.get()}, {1, 1});
    // The second cake finds place 1 taken and is refused. Listing it all the same would give {1,
    // 1} below and offer orders a cake that stands nowhere.
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{-1, 1, -1}));
    ASSERT_EQ(Listed(*fridge), (std::vector<int>{1}));
    // The position alone cannot tell the two cakes apart, so the layer id shows that the entry
    // describes the first.
    EXPECT_EQ(fridge->storedCakes.entries.front()->elementIds.front(), 1);
}

TEST_F(FridgeCakes, TheSeamSavesTheKeptCakesAsDescriptionsAndPutsThemBack)
{
    Kite::EquipmentSeam& seam = Kite::LevelManager::Instance()->Equipment();
    // The kind asked for is the fridge's, yet the answer is no: it depends on the machines listed,
    // not on the number alone.
    EXPECT_FALSE(seam.IsFridge(Kite::kEquipmentFridge)) << "no machines";
    ASSERT_NE(BuildSample(Kite::kEquipmentDisplayCase), nullptr);
    EXPECT_FALSE(seam.IsFridge(Kite::kEquipmentDisplayCase)) << "a display case is no fridge";
    Kite::Fridge* fridge = NewFridge();
    ASSERT_NE(fridge, nullptr);
    EXPECT_TRUE(seam.IsFridge(Kite::kEquipmentFridge));

    ASSERT_TRUE(fridge->PutTreat(Cake(2), 0));
    ASSERT_TRUE(fridge->PutTreat(Cake(1, 2), 2));
    seam.StoreFridgeCakes();
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{-1, -1, -1}));

    Kite::Player player;
    // This reads the cakes the manager keeps, so it must follow the storing; the fridge itself is
    // empty by now.
    Kite::PlayerManager::Instance()->StoreSceneCakes(&player);
    ASSERT_EQ(player.cakes.size(), 2u);
    EXPECT_EQ(player.cakes[0].position, 0);
    // The layer comes first, then the frosting: Cake(2) has the default frosting 0 and reads
    // "2,0", and Cake(1, 2) reads "1,2".
    EXPECT_EQ(Kite::ZozuDescriptor::FormatIdList(player.cakes[0].elementIds), "2,0");
    EXPECT_EQ(player.cakes[1].position, 2);
    EXPECT_EQ(Kite::ZozuDescriptor::FormatIdList(player.cakes[1].elementIds), "1,2");

    // A saved game loaded: the kept cakes go and the saved ones stand in the fridge again.
    player.RestoreFridgeCakes();
    // With none kept, a later refill has nothing to put on top of the restored cakes.
    EXPECT_TRUE(KeptPlaces().empty());
    EXPECT_EQ(Layers(*fridge), (std::vector<int>{2, -1, 1}));
    EXPECT_EQ(Listed(*fridge), (std::vector<int>{0, 2}));
}

TEST_F(FridgeCakes, CapacityAndDrinksAreTheFirstMachinesOrNone)
{
    // With no machines the capacity is 0, but the drink is -1, since 0 is a real drink.
    EXPECT_EQ(mManager->GetCapacity(), 0);
    EXPECT_EQ(mManager->GetDrinkMachineValue(1), -1);

    // The oven is listed ahead of the others and must not decide the capacity. The display case
    // then gives 2, where the fridge after it would give 3.
    ASSERT_NE(BuildSample(Kite::kEquipmentOven), nullptr);
    auto two = Model(Kite::kEquipmentDisplayCase, {0});
    for (int n = 0; n < 2; ++n)
        two->upgrades.front()->treatPlaces.push_back(std::make_shared<Kite::EqTreatPlace>());
    ASSERT_NE(Build(*two), nullptr);
    ASSERT_NE(NewFridge(), nullptr);
    EXPECT_EQ(mManager->GetCapacity(), 2) << "the display case comes first";

    // The sample drink machine pours the drinks 0, 1 and 2.
    ASSERT_NE(BuildSample(Kite::kEquipmentDrinkMachine), nullptr);
    // A drink beyond the last one falls back to the last, so 5 pours 2. A wanted -1 gives -1, the
    // same answer as with no drink machine.
    const std::pair<int, int> drinks[] = {{1, 1}, {2, 2}, {5, 2}, {0, 0}, {-1, -1}};
    for (auto [wanted, poured] : drinks)
        EXPECT_EQ(mManager->GetDrinkMachineValue(wanted), poured) << wanted;
}

} // namespace
} // namespace EquipmentManagerTest
