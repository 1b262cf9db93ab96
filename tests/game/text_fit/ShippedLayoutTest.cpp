// The shop floors of the shipped career as the game screen builds them, checked for things
// that cover each other: every button of every machine a location's spots can hold (each kind a
// spot allows, at each upgrade step) stays clear of every other button, so that a press never
// starts the wrong machine; and the counters (the clock, the menu and special-upgrade buttons,
// the power-up bar and icons, the head-up texts) lie clear of the machines, of the heroine's
// walks, of the customers' places and of one another; and a customer's payment lies where the
// heroine serving her does not hide it. Every overlap is named.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/PowerUpPictureIds.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TextFit {
namespace {

struct Box
{
    std::string what;
    Kite::Rect rect;
};

bool Overlap(const Kite::Rect& a, const Kite::Rect& b)
{
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight &&
           b.mY < a.mY + a.mHeight;
}

std::string Describe(const Box& box)
{
    const Kite::Rect& r = box.rect;
    return box.what + " (" + std::to_string(r.mX) + ", " + std::to_string(r.mY) + ", " +
           std::to_string(r.mWidth) + " x " + std::to_string(r.mHeight) + ")";
}

Kite::Rect RectOf(Dulcetta3HelperLib::ImageObject& object)
{
    return Kite::Rect(static_cast<int>(object.mX), static_cast<int>(object.mY), object.GetWidth(),
                      object.GetHeight());
}

// Every pair of the two lists that overlaps (each pair once when both are the same list).
std::vector<std::string> Overlaps(const std::vector<Box>& a, const std::vector<Box>& b,
                                  bool sameList)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = sameList ? i + 1 : 0; j < b.size(); ++j) {
            if (Overlap(a[i].rect, b[j].rect))
                found.push_back(Describe(a[i]) + " covers " + Describe(b[j]));
        }
    }
    return found;
}

// One machine that a spot can hold: its own rectangle and its buttons'.
struct Build
{
    int spot = 0;
    Box body;
    std::vector<Box> buttons;
};

// The amounts the head-up texts show: three digits, as the career's goals and days' takings
// have (a loss with its sign).
const char* const kWidestAmount = "888";
const char* const kWidestLoss = "-888";

// The head-up texts as the game screen draws them, in the widest form they take.
std::vector<Box> HudTexts()
{
    std::vector<Box> boxes;
    Kite::Font* font = Kite::FONT_ECLATLCG18;
    if (font == nullptr)
        return boxes;
    Kite::TextManager* texts = Kite::TextManager::Instance();
    const auto add = [&](const std::string& what, const std::string& text, int x, int baseline) {
        // Drawn twice, the white copy one pixel right of and below the coloured one.
        boxes.push_back(
            {what, Kite::Rect(x, baseline - font->GetAscent(), font->StringWidth(text) + 1,
                              font->GetAscent() + font->GetDescent() + 1)});
    };
    add("\"Cash:\"", texts->GetText("ID_TEXT__GAME_CASH"), 298, 588);
    add("the day's cash", kWidestLoss, 400, 586);
    add("\"Goal:\"", texts->GetText("ID_TEXT__GAME_GOAL"), 470, 588);
    add("the goal", kWidestAmount, 576, 586);
    // The super goal's texts take the goal's place once it is reached: they are not checked
    // against the goal's.
    return boxes;
}

std::vector<Box> SuperGoalTexts()
{
    std::vector<Box> boxes;
    Kite::Font* font = Kite::FONT_ECLATLCG18;
    if (font == nullptr)
        return boxes;
    const std::string label = Kite::TextManager::Instance()->GetText("ID_TEXT__GAME_SUPER_GOAL");
    boxes.push_back(
        {"\"Super goal:\"", Kite::Rect(474, 588 - font->GetAscent(), font->StringWidth(label) + 1,
                                       font->GetAscent() + font->GetDescent() + 1)});
    boxes.push_back({"the super goal",
                     Kite::Rect(650, 586 - font->GetAscent(), font->StringWidth(kWidestAmount) + 1,
                                font->GetAscent() + font->GetDescent() + 1)});
    return boxes;
}

// The power-up bar and icons among the scene's named objects.
std::vector<Box> PowerUpCounters(Kite::Scene& scene)
{
    std::vector<Box> boxes;
    for (const char* id : {Kite::kSugarBarPictureId, Kite::kBreakTimePictureIds.icon,
                           Kite::kLightningFeetPictureIds.icon}) {
        const auto found = scene.mNamedObjects.find(id);
        if (found != scene.mNamedObjects.end())
            boxes.push_back({id, RectOf(*found->second)});
    }
    return boxes;
}

// The heroine's picture on the floor: one step of her walk, a strip of eight.
Kite::Point HeroineSize()
{
    constexpr int kWalkSteps = 8;
    Kite::Image* walk =
        Kite::ImageManager::Instance()->LoadImage("Images/Tamsel/Sweetville/walk_e", "", false);
    return walk != nullptr ? Kite::Point(walk->GetWidth() / kWalkSteps, walk->GetHeight())
                           : Kite::Point(0, 0);
}

class ShippedLayoutTest : public GameScreenDayTests::GameScreenDayTest
{
protected:
    // The shop floor of every career location, its first day, built through the screen
    // manager as the program builds it.
    void CheckEveryLocation(const std::function<void(Kite::GameScreen&)>& check)
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        ASSERT_TRUE(levels->LoadLevelsDefinition());
        const Kite::LevelList career = levels->mCareerLevels;
        ASSERT_FALSE(career.empty());
        for (const std::shared_ptr<Kite::Level>& level : career) {
            SCOPED_TRACE(level->name);
            mLevel = level;
            levels->mCareerLevels = {level};
            ASSERT_NE(OpenDay(0), nullptr) << level->name;
            check(*mScreen);
            LeaveDay();
        }
    }

    // Each machine every spot can hold, built by the equipment manager from the shipped
    // templates and stood on the spot as the day places it.
    static std::vector<Build> EveryMachine(Kite::GameScreen& screen)
    {
        std::vector<Build> builds;
        Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
        for (size_t s = 0; s < screen.mWorkSpots.size(); ++s) {
            const Kite::WorkSpot& spot = screen.mWorkSpots[s];
            for (const int kind : spot.allowedKinds) {
                if (kind >= Kite::kEquipmentNull)
                    continue;
                for (const auto& eqTemplate : equipment->templates) {
                    if (eqTemplate->kind != kind)
                        continue;
                    for (const auto& upgrade : eqTemplate->upgrades) {
                        std::unique_ptr<Kite::Equipment> machine = equipment->CreateEquipment(
                            kind, eqTemplate->id, upgrade->step, static_cast<int>(s));
                        if (!machine)
                            continue;
                        machine->SetX(spot.x - machine->GetWidth() / 2);
                        machine->SetY(spot.y - machine->GetHeight() / 2);
                        machine->Update(Kite::Rect(0, 0, 800, 600));
                        const std::string name = Kite::Equipment::NameFromType(kind) + " step " +
                                                 std::to_string(upgrade->step) + " on spot " +
                                                 std::to_string(s);
                        Build build;
                        build.spot = static_cast<int>(s);
                        build.body = {name, RectOf(*machine)};
                        for (const auto& button : machine->buttons) {
                            build.buttons.push_back(
                                {name + "'s button " + std::to_string(button->GetValue()),
                                 RectOf(*button)});
                        }
                        builds.push_back(std::move(build));
                    }
                }
            }
        }
        return builds;
    }

    // The rectangles the heroine covers on each of her walks between two path nodes.
    static std::vector<Box> Walks(Kite::GameScreen& screen)
    {
        std::vector<Box> boxes;
        const Kite::Point size = HeroineSize();
        const int w = size.mX;
        const int h = size.mY;
        for (size_t a = 0; a < screen.mPathAdjacency.size(); ++a) {
            for (const int b : screen.mPathAdjacency[a]) {
                if (b <= static_cast<int>(a) || b >= static_cast<int>(screen.mPathNodes.size()))
                    continue;
                const Kite::Point& p = screen.mPathNodes[a];
                const Kite::Point& q = screen.mPathNodes[static_cast<size_t>(b)];
                const int left = std::min(p.mX, q.mX) - w / 2;
                const int top = std::min(p.mY, q.mY) - h / 2;
                boxes.push_back(
                    {"the heroine's walk from node " + std::to_string(a) + " to " +
                         std::to_string(b),
                     Kite::Rect(left, top, std::abs(p.mX - q.mX) + w, std::abs(p.mY - q.mY) + h)});
            }
        }
        return boxes;
    }

    // Where the customers stand: a customer's picture, its feet on the spot.
    static std::vector<Box> CustomerPlaces(Kite::GameScreen& screen)
    {
        std::vector<Box> boxes;
        Kite::Image* picture =
            Kite::ImageManager::Instance()->LoadImage("Images/Customers/Lily/idle", "", false);
        if (picture == nullptr)
            return boxes;
        const int w = picture->GetCelWidth();
        const int h = picture->GetCelHeight();
        for (size_t s = 0; s < screen.mWorkSpots.size(); ++s) {
            const Kite::WorkSpot& spot = screen.mWorkSpots[s];
            for (const int kind : spot.allowedKinds) {
                if (kind == Kite::Scene::SPOT_CUSTOMER || kind == Kite::Scene::SPOT_DOUBLE_CUSTOMER)
                    boxes.push_back({"a customer on spot " + std::to_string(s),
                                     Kite::Rect(spot.x - w / 2, spot.y - h, w, h)});
            }
        }
        return boxes;
    }

    // The counters the floor shows over the day.
    static std::vector<Box> Counters(Kite::GameScreen& screen)
    {
        std::vector<Box> boxes = PowerUpCounters(screen);
        if (screen.mClock != nullptr) {
            // At home, and 4 pixels lower where it drops to when it starts.
            const Kite::CustomClock& clock = *screen.mClock;
            boxes.push_back(
                {"the clock", Kite::Rect(clock.mHomeX, clock.mHomeY, screen.mClock->GetWidth(),
                                         screen.mClock->GetHeight() + 4)});
        }
        if (screen.mMenuButton != nullptr) {
            const Kite::DU3Button& menu = *screen.mMenuButton;
            boxes.push_back(
                {"the menu button", Kite::Rect(menu.mX, menu.mY, menu.mWidth, menu.mHeight)});
        }
        const auto special = screen.mNamedObjects.find("ID_IMAGE_SPECIAL_UP_HL2");
        if (special != screen.mNamedObjects.end())
            boxes.push_back({"the special upgrade's button", RectOf(*special->second)});
        return boxes;
    }
};

TEST_F(ShippedLayoutTest, EveryMachineButtonLiesOnTheFloorClearOfEveryOther)
{
    int checked = 0;
    CheckEveryLocation([&](Kite::GameScreen& screen) {
        const std::vector<Build> builds = EveryMachine(screen);
        EXPECT_GT(builds.size(), 4u);

        std::vector<std::string> found;
        const Kite::Rect field(0, 0, 800, 560);
        for (size_t i = 0; i < builds.size(); ++i) {
            checked += static_cast<int>(builds[i].buttons.size());
            // A press reaches the floor's machines only inside the play field.
            for (const Box& button : builds[i].buttons) {
                const Kite::Rect& r = button.rect;
                if (r.mX < field.mX || r.mY < field.mY || r.mX + r.mWidth > field.mWidth ||
                    r.mY + r.mHeight > field.mHeight)
                    found.push_back(Describe(button) + " reaches out of the play field");
            }
            // A machine's own buttons, then those of every machine another spot can hold.
            for (const std::string& o : Overlaps(builds[i].buttons, builds[i].buttons, true))
                found.push_back(o);
            for (size_t j = i + 1; j < builds.size(); ++j) {
                if (builds[j].spot == builds[i].spot)
                    continue;
                for (const std::string& o : Overlaps(builds[i].buttons, builds[j].buttons, false))
                    found.push_back(o);
            }
        }
        for (const std::string& o : found)
            ADD_FAILURE() << screen.mSceneFolder << ": " << o;
    });
    EXPECT_GT(checked, 50);
}

TEST_F(ShippedLayoutTest, NoCounterLiesUnderAMachineAWalkACustomerOrAnotherCounter)
{
    CheckEveryLocation([&](Kite::GameScreen& screen) {
        std::vector<Box> counters = Counters(screen);
        EXPECT_GE(counters.size(), 5u);
        std::vector<Box> texts = HudTexts();
        ASSERT_EQ(texts.size(), 4u);
        std::vector<Box> covering;
        for (const Build& build : EveryMachine(screen))
            covering.push_back(build.body);
        for (const Box& walk : Walks(screen))
            covering.push_back(walk);
        for (const Box& place : CustomerPlaces(screen))
            covering.push_back(place);
        EXPECT_FALSE(Walks(screen).empty());
        EXPECT_FALSE(CustomerPlaces(screen).empty());

        std::vector<Box> shown = counters;
        shown.insert(shown.end(), texts.begin(), texts.end());
        std::vector<std::string> found = Overlaps(shown, covering, false);
        for (const std::string& o : Overlaps(shown, shown, true))
            found.push_back(o);
        // Once the goal is reached the super goal's texts stand in the goal's place.
        std::vector<Box> superShown = counters;
        for (const Box& text : texts)
            if (text.what == "\"Cash:\"" || text.what == "the day's cash")
                superShown.push_back(text);
        const std::vector<Box> super = SuperGoalTexts();
        for (const std::string& o : Overlaps(super, covering, false))
            found.push_back(o);
        for (const std::string& o : Overlaps(super, superShown, false))
            found.push_back(o);
        for (const std::string& o : Overlaps(super, super, true))
            found.push_back(o);
        for (const std::string& o : found)
            ADD_FAILURE() << screen.mSceneFolder << ": " << o;
    });
}

// A customer's payment lies on the counter until it is collected: the heroine, standing where
// she served (at a node the payment's place names), must not hide it. Every floor the shipped
// data lays out, the lessons' among them, with the biggest payment's picture.
TEST_F(ShippedLayoutTest, NoPaymentLiesUnderTheHeroineWhereSheServesIt)
{
    Kite::Image* money =
        Kite::ImageManager::Instance()->LoadImage("Images/Customers/Bubbles/money_big", "", false);
    ASSERT_NE(money, nullptr);
    const int w = HeroineSize().mX;
    const int h = HeroineSize().mY;
    ASSERT_GT(w, 0);
    struct Floor
    {
        const char* folder;
        int lesson; // -1 the days' floor, else the lesson's variant
    };
    const Floor floors[] = {{"Sweetville", -1}, {"CocoaCoast", -1},  {"HoneyHarbour", -1},
                            {"MintMeadow", -1}, {"LemonLagoon", -1}, {"SugarSummit", -1},
                            {"Sweetville", 0},  {"Sweetville", 1}};
    for (const Floor& floor : floors) {
        Kite::Scene scene;
        scene.mTutorial = floor.lesson >= 0;
        scene.mTutorialLayoutVariant = std::max(floor.lesson, 0);
        Dulcetta3HelperLib::LayeredDrawList drawList;
        const std::string name =
            std::string(floor.folder) +
            (floor.lesson < 0 ? "" : " lesson " + std::to_string(floor.lesson));
        ASSERT_TRUE(scene.LoadLayout(&drawList, std::string("Resources/Screens/") + floor.folder))
            << name;
        int payments = 0;
        for (size_t s = 0; s < scene.mWorkSpots.size(); ++s) {
            const Kite::WorkSpot& spot = scene.mWorkSpots[s];
            if (std::find(spot.allowedKinds.begin(), spot.allowedKinds.end(),
                          Kite::Scene::SPOT_MONEY) == spot.allowedKinds.end())
                continue;
            ++payments;
            const Box coin{"the payment on spot " + std::to_string(s),
                           Kite::Rect(spot.x - money->mWidth / 2, spot.y - money->mHeight,
                                      money->mWidth, money->mHeight)};
            for (const int node : spot.nearest) {
                ASSERT_LT(static_cast<size_t>(node), scene.mPathNodes.size()) << name;
                const Kite::Point& at = scene.mPathNodes[static_cast<size_t>(node)];
                const Box standing{"the heroine on node " + std::to_string(node),
                                   Kite::Rect(at.mX - w / 2, at.mY - h / 2, w, h)};
                if (Overlap(coin.rect, standing.rect))
                    ADD_FAILURE() << name << ": " << Describe(standing) << " covers "
                                  << Describe(coin);
            }
        }
        EXPECT_GE(payments, 2) << name;
    }
}

} // namespace
} // namespace TextFit
