// The shipped career's locations as a player goes from one to the next: each location's shop
// floor has its own machines, carrying the upgrades of the same machines bought before, also
// after the main menu's shop or a mini-game came in between; and each location whose day the
// player started is a visited area, whose outfit the closet offers.
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/PlacementFields.h"

#include "game/app/EquipmentPlacement.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/screens/ClosetScreen.h"
#include "game/screens/ShopScreen.h"
#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace CareerTests {
namespace {

using TestSupport::PlacementFields;
using Placements = std::vector<Kite::EquipmentPlacement>;
using Spot = std::tuple<std::string, int, int>;

// Where each machine stands: kind, template and work spot, whatever its step.
std::vector<Spot> Layout(const Placements& placements)
{
    std::vector<Spot> spots;
    for (const Kite::EquipmentPlacement& placement : placements)
        spots.emplace_back(placement.type, placement.descriptor, placement.bindPoint);
    return spots;
}

constexpr int kSweetville = 0;
constexpr int kCocoaCoast = 1;
constexpr int kServingGame = 0;

class LocationMachinesTest : public ShippedGameTest
{
protected:
    void Tick() override { DrawnTick(); }

    Kite::Player& Player() { return *Kite::PlayerManager::Instance()->GetCurrentPlayer(); }

    // Asks for the screen of that kind at day 0 of the level, in that mode and from that level
    // list (none: the screen manager picks the day), and waits until it is the current one.
    template <class ScreenType>
    ScreenType* Open(Kite::ScreenKind kind, Kite::GameMode mode, int level,
                     Kite::LevelList* list = nullptr)
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mGameMode = mode;
        if (list != nullptr)
            EXPECT_TRUE(levels->SetCurrentLevel(*list, level, 0, 0));
        mScreens->mRequestedLevelId = level;
        mScreens->mRequestedSubLevel = 0;
        mScreens->mRequestedLayer = 0;
        mScreens->RequestScreen(kind);
        TickUntil([] { return false; }, 5);
        ScreenType* screen = nullptr;
        EXPECT_TRUE(TickUntil([&] { return (screen = Current<ScreenType>()) != nullptr; }, 3000));
        return screen;
    }

    // The first day of a location, as the map starts it.
    Kite::GameScreen* StartDay(int location)
    {
        Player().SetCurrentLevel(location);
        return Open<Kite::GameScreen>(Kite::kScreenGame, Kite::kGameModeCareer, location);
    }

    // The equipment shop at a location, as the main menu's shop button opens it.
    Kite::ShopScreen* OpenShop(int location)
    {
        Player().SetCurrentLevel(location);
        return Open<Kite::ShopScreen>(Kite::kScreenShop, Kite::kGameModeCareer, location,
                                      &Kite::LevelManager::Instance()->mCareerLevels);
    }

    // The serving game as the map starts it between two locations.
    void PlayServingGameFromTheMap()
    {
        Kite::RoruzEVeda* game =
            Open<Kite::RoruzEVeda>(Kite::kScreenRoruzEVeda, Kite::kGameModeMiniGame, kServingGame,
                                   &Kite::LevelManager::Instance()->mMiniGameLevels);
        ASSERT_NE(game, nullptr);
        // The round's result goes into the profile as when it is left.
        game->StoreGameState();
    }

    // What a new player finds at a location's shop floor: its own machines.
    Placements MachinesOfANewPlayerAt(int location)
    {
        MakeNewPlayer("Newcomer");
        Kite::GameScreen* day = StartDay(location);
        EXPECT_NE(day, nullptr);
        const Placements machines = Player().equipment;
        Kite::PlayerManager::Instance()->DeletePlayer(&Player());
        return machines;
    }

    // What a new player finds in a location's equipment shop: its machines and those for sale.
    Placements ShopOfANewPlayerAt(int location)
    {
        MakeNewPlayer("Newcomer");
        Kite::ShopScreen* shop = OpenShop(location);
        EXPECT_NE(shop, nullptr);
        const Placements machines = shop != nullptr ? shop->mEquipmentPlacements : Placements();
        Kite::PlayerManager::Instance()->DeletePlayer(&Player());
        return machines;
    }
};

TEST_F(LocationMachinesTest, TheMainMenusShopAtAnotherLocationShowsThatLocationsMachines)
{
    const Placements cocoaCoast = ShopOfANewPlayerAt(kCocoaCoast);
    const Placements sweetville = MachinesOfANewPlayerAt(kSweetville);
    ASSERT_FALSE(cocoaCoast.empty());
    ASSERT_NE(Layout(cocoaCoast), Layout(sweetville));

    // The first day started, then the shop of another location before any day was stored.
    MakeNewPlayer("Mia");
    ASSERT_NE(StartDay(kSweetville), nullptr);
    EXPECT_EQ(PlacementFields(Player().equipment), PlacementFields(sweetville));
    Kite::ShopScreen* shop = OpenShop(kCocoaCoast);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Layout(shop->mEquipmentPlacements), Layout(cocoaCoast));
    EXPECT_EQ(Layout(Player().equipment), Layout(cocoaCoast));
}

TEST_F(LocationMachinesTest, AMiniGameBetweenTwoLocationsKeepsTheUpgradesBought)
{
    const Placements cocoaCoast = MachinesOfANewPlayerAt(kCocoaCoast);
    MakeNewPlayer("Mia");
    ASSERT_NE(StartDay(kSweetville), nullptr);
    // A machine that Cocoa Coast has too, upgraded at Sweetville.
    Placements& owned = Player().equipment;
    const auto shared = std::find_if(owned.begin(), owned.end(), [&](const auto& machine) {
        return std::find(cocoaCoast.begin(), cocoaCoast.end(), machine) != cocoaCoast.end();
    });
    ASSERT_NE(shared, owned.end()) << "Sweetville and Cocoa Coast share no machine";
    const Kite::EquipmentPlacement upgraded = *shared;
    shared->upgradeStep = 1;
    const Placements bought = owned;

    ASSERT_NO_FATAL_FAILURE(PlayServingGameFromTheMap());
    EXPECT_EQ(PlacementFields(Player().equipment), PlacementFields(bought))
        << "the mini-game changed the machines";
    Kite::GameScreen* day = StartDay(kCocoaCoast);
    ASSERT_NE(day, nullptr);
    const Placements& machines = Player().equipment;
    ASSERT_EQ(machines.size(), cocoaCoast.size());
    for (size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE(machines[i].type);
        EXPECT_EQ(machines[i].bindPoint, cocoaCoast[i].bindPoint);
        EXPECT_EQ(machines[i].upgradeStep, machines[i] == upgraded ? 1 : cocoaCoast[i].upgradeStep);
    }
}

TEST_F(LocationMachinesTest, EveryLocationWhoseDayStartedIsAVisitedAreaInTheCloset)
{
    MakeNewPlayer("Mia");
    ASSERT_NE(StartDay(kSweetville), nullptr);
    ASSERT_NE(StartDay(kCocoaCoast), nullptr);
    EXPECT_EQ(Player().GetVisitedAreas(), (std::vector<int>{kSweetville, kCocoaCoast}));

    // The closet, as the main menu opens it.
    Kite::ClosetScreen* closet =
        Open<Kite::ClosetScreen>(Kite::kScreenCloset, Kite::kGameModeCareer, 0);
    ASSERT_NE(closet, nullptr);
    const std::vector<std::string>& areas = closet->mDrawerOutfits[1];
    for (const char* location : {"Sweetville", "CocoaCoast"})
        EXPECT_NE(std::find(areas.begin(), areas.end(), location), areas.end()) << location;
}

} // namespace
} // namespace CareerTests
