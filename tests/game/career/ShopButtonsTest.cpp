// What the shop's best oven, froster and decorator make, on every location's floor as the
// program builds it from the built data: each button shows its treat's picture, lies on the
// screen clear of the clock, every other machine and its buttons, and its treat is one the day's
// orders may ask for.
#include "tests/game/career/ShippedGameTest.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/SubLevel.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/WorkSpot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace CareerTests {
namespace {

// The order carries meaning: a kind's place in this list picks its set in `made`, so the checks at
// the end read 0 as the oven, 1 as the froster and 2 as the decorator.
constexpr int kMakers[] = {Kite::kEquipmentOven, Kite::kEquipmentFroster,
                           Kite::kEquipmentDecorator};

struct Box
{
    int x, y, width, height;
    // Edges that merely touch do not count as overlapping: a box at x 0 with width 10 and one at x
    // 10 are clear, since 10 < 0 + 10 is false.
    bool Overlaps(const Box& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

template <class Object> Box BoxOf(Object& object)
{
    return {static_cast<int>(object.mX), static_cast<int>(object.mY), object.GetWidth(),
            object.GetHeight()};
}

class ShopButtonsTest : public ShippedGameTest
{
protected:
    void Tick() override { TickDrawingEvery(50); }

    // Going through the main menu first keeps the second wait from being met by the day that was
    // already open. Null comes back when no shop shows within 3000 updates, so callers check it.
    Kite::GameScreen* OpenDay(int level)
    {
        mScreens->RequestScreen(Kite::kScreenMainMenu);
        // Current also gives null while a screen is still loading, so the settled check is what
        // makes this wait last until the shop has really gone.
        TickUntil(
            [&] { return Current<Kite::GameScreen>() == nullptr && TestSupport::ScreensSettled(); },
            3000);
        mScreens->mRequestedLevelId = level;
        mScreens->mRequestedSubLevel = 0;
        mScreens->RequestScreen(Kite::kScreenGame);
        Kite::GameScreen* day = nullptr;
        TickUntil([&] { return (day = Current<Kite::GameScreen>()) != nullptr; }, 3000);
        return day;
    }

    // The location's machines with an oven, a froster and a decorator on the spots that take
    // them, each at its template's last step.
    static std::vector<Kite::EquipmentPlacement> BestMakers(const Kite::GameScreen& day)
    {
        std::vector<Kite::EquipmentPlacement> placements = day.mEquipmentPlacements;
        for (const int kind : kMakers) {
            const std::string name = Kite::Equipment::NameFromType(kind);
            auto placed = std::find_if(placements.begin(), placements.end(),
                                       [&](const auto& p) { return p.type == name; });
            // A kind the location lacks goes to the first work spot that allows it, with the
            // spot's index as its bind point.
            if (placed == placements.end()) {
                for (size_t spot = 0; spot < day.mWorkSpots.size(); ++spot) {
                    const auto& kinds = day.mWorkSpots[spot].allowedKinds;
                    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                        continue;
                    Kite::EquipmentPlacement added;
                    added.type = name;
                    added.bindPoint = static_cast<int>(spot);
                    placements.push_back(added);
                    // push_back may move the vector's storage, which would leave the old iterator
                    // dangling, so it is taken again from the end.
                    placed = placements.end() - 1;
                    break;
                }
            }
            // No spot takes this kind: it is left out here, and the count of makers in the test
            // then falls short of 3.
            if (placed == placements.end())
                continue;
            const auto eqTemplate = Kite::EquipmentManager::Instance()->FindTemplate(*placed);
            // The step is read from the last upgrade entry, not from the number of entries; a
            // template without upgrades stays at step 0.
            placed->upgradeStep =
                eqTemplate->upgrades.empty() ? 0 : eqTemplate->upgrades.back()->step;
        }
        return placements;
    }
};

TEST_F(ShopButtonsTest, TheBestMachinesButtonsArePressableOnEveryFloorAndTheirTreatsOrdered)
{
    MakeNewPlayer("Tester");
    Kite::Player* player = Kite::PlayerManager::Instance()->mCurrent;
    // The index of a name is the level id that is opened; the name itself only labels failures.
    const std::vector<std::string> locations = {"Sweetville", "CocoaCoast",  "HoneyHarbour",
                                                "MintMeadow", "LemonLagoon", "SugarSummit"};
    std::set<int> made[3];
    for (int level = 0; level < static_cast<int>(locations.size()); ++level) {
        SCOPED_TRACE(locations[static_cast<size_t>(level)]);
        // The location's own machines first, then the best of them.
        player->equipment.clear();
        player->lastShopScreenLocation.clear();
        Kite::GameScreen* day = OpenDay(level);
        ASSERT_NE(day, nullptr);
        // This has to happen between the two openings: the placements are read from the day that
        // is open now, and the next opening is the one whose buttons are checked.
        player->equipment = BestMakers(*day);
        day = OpenDay(level);
        ASSERT_NE(day, nullptr);

        Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
        const Kite::SubLevel* subLevel = Kite::LevelManager::Instance()->mCurrentSubLevel;
        ASSERT_NE(subLevel, nullptr);
        int makers = 0;
        for (Kite::Equipment* machine : equipment->machines) {
            const int kind = machine->GetType();
            // Machines of other kinds are not checked themselves, but they still count as
            // obstacles in the inner loop below.
            const auto maker = std::find(std::begin(kMakers), std::end(kMakers), kind);
            if (maker == std::end(kMakers))
                continue;
            ++makers;
            for (const auto& button : machine->buttons) {
                const int treat = button->GetValue();
                SCOPED_TRACE("machine " + std::to_string(kind) + " button " +
                             std::to_string(treat));
                made[maker - std::begin(kMakers)].insert(treat);
                EXPECT_NE(button->GetFrameImage(0, 0), nullptr) << "a button without a picture";
                const Box box = BoxOf(*button);
                // The far edges may lie exactly on the limit: a button at x 740 with width 60
                // reaches 800 and passes, one of width 61 fails.
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= 800 &&
                            box.y + box.height <= 560)
                    << "off the floor at " << box.x << "," << box.y;
                // The day's clock stands in the floor's top left corner.
                for (const auto& [id, object] : day->mNamedObjects)
                    if (id.find("CLOCK") != std::string::npos && object)
                        EXPECT_FALSE(box.Overlaps(BoxOf(*object))) << "under " << id;
                // A button may lie over its own machine, which is skipped here; the machine's
                // buttons are not compared with each other either.
                for (Kite::Equipment* other : equipment->machines) {
                    if (other == machine)
                        continue;
                    EXPECT_FALSE(box.Overlaps(BoxOf(*other)))
                        << "over machine " << other->GetType();
                    for (const auto& theirs : other->buttons)
                        EXPECT_FALSE(box.Overlaps(BoxOf(*theirs)))
                            << "over a button of machine " << other->GetType();
                }
                // What the machines make, the orders may ask for, unless the day names its own.
                const std::vector<int>* allowed =
                    kind == Kite::kEquipmentOven      ? &equipment->GetAllowedCakes()
                    : kind == Kite::kEquipmentFroster ? &equipment->GetAllowedFrostings()
                                                      : &equipment->GetAllowedDecorations();
                // A day's own list of cakes or frostings turns the check below off for that kind.
                // Decorations have no such exception, so theirs are always checked.
                const bool named = kind == Kite::kEquipmentOven
                                       ? !subLevel->GetAllowedCakes().empty()
                                       : kind == Kite::kEquipmentFroster &&
                                             !subLevel->GetAllowedFrostings().empty();
                // Negative values, such as the froster's -1, are not looked up among the orders.
                if (!named && treat >= 0)
                    EXPECT_NE(std::find(allowed->begin(), allowed->end(), treat), allowed->end())
                        << "made but never ordered";
            }
        }
        EXPECT_EQ(makers, 3) << "the floor has no place for one of the three";
    }
    // Between them the best machines make every shop cake, frosting and decoration.
    EXPECT_EQ(made[0], (std::set<int>{0, 1, 2, 4, 5}));
    // -1 may be among the froster's button values without being a frosting; erasing it does
    // nothing when it is absent.
    made[1].erase(-1);
    EXPECT_EQ(made[1], (std::set<int>{0, 1, 2, 3, 4}));
    // The sets must match exactly, so an extra value fails as well as a missing one.
    EXPECT_EQ(made[2], (std::set<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace CareerTests
