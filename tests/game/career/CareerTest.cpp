// The shipped career played as a player plays it: a new profile and the main menu, then every
// normal day of every location in the map's order, requested as the map requests a day, played
// on its shop floor by mouse presses at the points where the dialogs' buttons, the customers,
// the machines and their cakes are drawn. Each day's row is printed, then what ran; every day
// must be won, and everything the career offers must have run.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace CareerTests {
namespace {

// A class's name as the code writes it.
std::string NameOfType(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return readable;
}

class CareerTest : public ShippedGameTest
{
protected:
    // One update of the whole widget tree, the application's deferred deletions after it.
    void Tick() override
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        // A dialog opens and closes over drawn frames; the floor needs none.
        if (mDrawFrames > 0 || !TestSupport::ScreensSettled()) {
            --mDrawFrames;
            manager.MarkAllDirty();
            manager.DrawScreen();
        }
        mApp.ProcessDeferredDeletes();
        // A screen loads on the screen manager's worker: it is given time to.
        if (!TestSupport::ScreensSettled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Kite::ManagedScreen* current = mScreens->GetCurrentScreen())
            mRecord.screens.insert(NameOfType(typeid(*current)));
    }

    // Plays one shop day from its start dialog to its decision.
    DayRow PlayDay(Kite::GameScreen& shop, const std::string& name)
    {
        CareerPlayer player(*mApp.GetWidgetManager());
        DayRow row;
        row.day = name;
        int updates = 0;
        int lastAction = -kReactionUpdates;
        bool started = false;
        std::set<const Kite::Customer*> served;
        std::set<const Kite::Customer*> angry;
        bool rushing = false;
        bool resting = false;
        bool running = false;
        const int bound = 600 * kUpdatesPerSecond;
        for (; updates < bound; ++updates) {
            Tick();
            for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
                if (customer->IsOrderServed())
                    served.insert(customer);
                else if (customer->GetHearts() <= 0)
                    angry.insert(customer);
            }
            // A power-up counts once each time it starts.
            const bool rush = shop.mSugarRush.mState == Kite::SugarRash::STATE_RUSH;
            row.powerUps += (rush && !rushing) + (shop.mBreakTime.mActive && !resting) +
                            (shop.mLightningFeet.mActive && !running);
            rushing = rush;
            resting = shop.mBreakTime.mActive;
            running = shop.mLightningFeet.mActive;
            player.RecordFloor(shop, mRecord);
            if (shop.mSpecialUpState != Kite::GameScreen::kSpecialUpIdle)
                mRecord.upgrades.insert("special upgrade of level " +
                                        std::to_string(shop.mSpecialUpState));
            if (shop.mWinDialog || shop.mLoseDialog)
                break;
            if (updates - lastAction < kReactionUpdates)
                continue;
            bool acted = false;
            player.mWhat = "dialog";
            if (shop.mStartDialog) {
                acted = player.AnswerDialog(shop.mStartDialog);
                started = started || acted;
            } else if (shop.mInfoDialog) {
                acted = player.AnswerDialog(shop.mInfoDialog);
            } else if (shop.mDayBegun) {
                acted = player.PlayFloor(shop, mRecord);
            }
            if (acted)
                lastAction = updates;
            if (acted && player.mWhat != "dialog")
                mRecord.actions.insert(player.mWhat);
            if (acted && player.mWhat == "dialog")
                mDrawFrames = 30;
        }
        row.goal = shop.mLevelHud.mGoal;
        row.superGoal = shop.mLevelHud.mSuperGoal;
        row.earned = shop.mLevelHud.mMoneyEarned;
        row.lost = shop.mLevelHud.mMoneyLost;
        row.angry = static_cast<int>(angry.size());
        row.served = static_cast<int>(served.size());
        row.seconds = updates / kUpdatesPerSecond;
        row.won = shop.mWinDialog && shop.mLevelWon;
        return row;
    }

    RunRecord mRecord;
    int mDrawFrames = 0;
};

void PrintRecord(const RunRecord& record)
{
    for (const auto& [what, names] :
         {std::pair{"machines", &record.machines}, std::pair{"customers", &record.customers},
          std::pair{"behaviours", &record.behaviours}, std::pair{"actions", &record.actions},
          std::pair{"upgrades", &record.upgrades}, std::pair{"screens", &record.screens},
          std::pair{"trophies", &record.trophies}}) {
        std::printf("%s:", what);
        for (const std::string& name : *names)
            std::printf(" %s", name.c_str());
        std::printf("\n");
    }
}

void PrintRows(const std::vector<DayRow>& rows)
{
    std::printf("%-14s %6s %6s %6s %5s %7s %6s %8s %7s %4s\n", "day", "goal", "super", "earned",
                "lost", "served", "angry", "powerups", "seconds", "won");
    for (const DayRow& r : rows)
        std::printf("%-14s %6d %6d %6d %5d %7d %6d %8d %7d %4s\n", r.day.c_str(), r.goal,
                    r.superGoal, r.earned, r.lost, r.served, r.angry, r.powerUps, r.seconds,
                    r.won ? "yes" : "no");
}

// Each entry the shipped career offers and that must have run by its end.
void ExpectRan(const std::set<std::string>& ran, const char* what,
               std::initializer_list<const char*> expected)
{
    for (const char* entry : expected)
        EXPECT_EQ(ran.count(entry), 1u) << what << " never ran: " << entry;
}

TEST_F(CareerTest, ANewPlayerPlaysEveryNormalDayOfTheCareer)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->mCurrent = players->AddPlayer("Tester");
    mScreens->RequestScreen(Kite::kScreenMainMenu);
    ASSERT_TRUE(TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, 3000))
        << "the main menu did not come";
    std::vector<DayRow> rows;
    for (const auto& level : Kite::LevelManager::Instance()->mCareerLevels) {
        const int days = level->GetSubLevelCount(0);
        for (int day = 0; day < days; ++day) {
            mScreens->mRequestedLevelId = level->GetId();
            mScreens->mRequestedSubLevel = day;
            // The equipment shop comes before each day, as the map's flow shows it; its finish
            // button opens the day.
            mScreens->RequestScreen(Kite::kScreenShop);
            Kite::ShopScreen* equipmentShop = nullptr;
            ASSERT_TRUE(TickUntil(
                [&] { return (equipmentShop = Current<Kite::ShopScreen>()) != nullptr; }, 3000))
                << "the shop before " << level->name << " " << day << " did not come";
            ASSERT_NE(equipmentShop->mFinishButton, nullptr);
            // The walks along Lemon Lagoon's two lines are long: before its first day the
            // player buys the first pair of shoes with the money the career earned. A press
            // the shop is still taking leaves it waiting, so each waits for the one before.
            if (level->name == "LemonLagoon" && day == 0) {
                CareerPlayer buyer(*mApp.GetWidgetManager());
                for (int step = 0; step < 40 && equipmentShop->GetShoeLevel() == 0; ++step) {
                    if (Current<Kite::ShopScreen>() == equipmentShop &&
                        equipmentShop->mFadeOut == nullptr)
                        buyer.BuyShoes(*equipmentShop);
                    mDrawFrames = 30;
                    TickUntil([] { return false; }, 2 * kReactionUpdates);
                }
                EXPECT_GT(equipmentShop->GetShoeLevel(), 0) << "the shoes were not bought";
                if (equipmentShop->GetShoeLevel() > 0)
                    mRecord.actions.insert("buy shoes");
            }
            // Pressed again after a reaction time while the shop still shows and is not leaving:
            // a press during its entry is not taken.
            Kite::GameScreen* shop = nullptr;
            const auto opened = [&] { return (shop = Current<Kite::GameScreen>()) != nullptr; };
            for (int press = 0; press < 40 && !opened(); ++press) {
                if (Current<Kite::ShopScreen>() == equipmentShop &&
                    equipmentShop->mFadeOut == nullptr)
                    CareerPlayer(*mApp.GetWidgetManager())
                        .Click(CentreOf(*equipmentShop->mFinishButton));
                TickUntil(opened, kReactionUpdates);
            }
            ASSERT_TRUE(TickUntil(opened, 3000))
                << "the finish button of the shop did not open " << level->name << " " << day;
            rows.push_back(PlayDay(*shop, level->name + " " + std::to_string(day)));
            const DayRow& r = rows.back();
            EXPECT_TRUE(shop->mWinDialog || shop->mLoseDialog) << r.day << " was never decided";
            EXPECT_GT(r.served, 0) << r.day << ": the player served nobody";
            EXPECT_TRUE(r.won) << r.day << " was lost: goal " << r.goal << ", money earned "
                               << r.earned << ", lost " << r.lost << " (" << r.served << " served, "
                               << r.angry << " angry)";
            // A won day goes on through its dialog's first button, as a player goes on: the
            // day's results are kept there, the fridge's cakes among them.
            const auto left = [&] { return Current<Kite::GameScreen>() != shop; };
            for (int press = 0; press < 40 && r.won && !left(); ++press) {
                CareerPlayer(*mApp.GetWidgetManager()).AnswerDialog(shop->mWinDialog);
                mDrawFrames = 30;
                TickUntil(left, kReactionUpdates);
            }
            EXPECT_TRUE(!r.won || TickUntil(left, 3000)) << r.day << ": the won day did not go on";
        }
    }
    for (int id : players->mCurrent->GetTrophies())
        mRecord.trophies.insert(std::to_string(id));
    PrintRows(rows);
    PrintRecord(mRecord);
    ExpectRan(mRecord.machines, "machine",
              {"EQUIPMENT_OVEN", "EQUIPMENT_FROSTER", "EQUIPMENT_DECORATOR",
               "EQUIPMENT_DISPLAYCASE", "EQUIPMENT_PHONE", "EQUIPMENT_TRASH",
               "EQUIPMENT_DRINKMACHINE"});
    ExpectRan(mRecord.customers, "customer", {"Lily", "Bruno", "Greta", "Otto"});
    ExpectRan(mRecord.customers, "customer", {"Vera", "Gus", "Rex", "Mia"});
    ExpectRan(mRecord.behaviours, "special behaviour", {"sugar-rush starter", "couple"});
    ExpectRan(mRecord.upgrades, "special upgrade",
              {"special upgrade of level 0", "special upgrade of level 1",
               "special upgrade of level 2", "special upgrade of level 3"});
    ExpectRan(mRecord.actions, "player's action",
              {"bake", "take", "put", "frost", "decorate", "serve", "menu", "money", "pour",
               "take drink", "serve drink"});
    ExpectRan(
        mRecord.machines, "machine",
        {"EQUIPMENT_MICROVAWE", "EQUIPMENT_REFREDGERATOR", "EQUIPMENT_TV", "EQUIPMENT_SHOES"});
    ExpectRan(mRecord.behaviours, "special behaviour",
              {"TV watcher", "fridge kept cakes overnight", "double queue", "display-case watcher",
               "VIP", "eater", "twins", "customer exchange"});
    ExpectRan(mRecord.upgrades, "special upgrade", {"special upgrade of level 4"});
    ExpectRan(mRecord.actions, "player's action",
              {"take cookie", "serve cookie", "tv", "answer phone", "serve phone", "buy shoes"});
}

} // namespace
} // namespace CareerTests
