// The shipped career played as a player plays it: a name typed into the main menu's dialog
// for a new profile, Play, then the screens the career shows, each answered by mouse presses
// at the points where they draw their objects: the map's location icons, day icons and Play
// button, the lessons' hints, the equipment shop's buttons (the closet once per location),
// each day's customers, machines and cakes, and its closing dialogs; at the end a wedding cake
// built and saved in the creator, and named on the e-card screen. The map decides which day
// comes next. Then the game is played again from the main menu's offer, the finished game not
// saved: Lemon Lagoon first and Sweetville second, the money the career earned buying the
// machines' and the shoes' upgrades in their shops, until the map's menu button ends it. Each
// day's row is printed, then what ran; every normal day must be won, everything the career
// offers must have run, and the trophy room at the end shows every trophy won. The game runs in
// its own main loop, the presses and keys reaching it as the window's messages, with the demo
// recorder on through the career: the demo, replayed in processes of their own while the game
// is played again, must come to the same save.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/career/LessonPlayer.h"
#include "tests/game/career/MainLoopDemo.h"
#include "tests/game/career/MiniGamePlayer.h"
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"
#include "tests/support/PostedInput.h"

#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/CustomerManager.h"
#include "game/dialogs/PlayMiniGameDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/ecard/ECard.h"
#include "game/screenbase/Screen.h"
#include "game/screens/ClosetScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapScreen.h"
#include "game/screens/MapScreenElement.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/TrophyRoomScreen.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameTutorialScreen.h"
#include "game/toolkit/DU3Edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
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

void PrintRows(const std::vector<DayRow>& rows);

// The cakes of an order just served, counted into the day's row; a cake of three layers and a
// decorated one of two go into the record.
void CountServed(const std::vector<std::pair<int, bool>>& cakes, DayRow& row, RunRecord& record)
{
    for (const auto& [layers, decorated] : cakes) {
        ++row.cakes;
        row.layers += layers;
        row.mostLayers = std::max(row.mostLayers, layers);
        row.tallCakes += layers >= 2;
        row.threeLayerCakes += layers >= 3;
        if (layers >= 3)
            record.cakes.insert("a cake of three layers served");
        if (layers == 2 && decorated)
            record.cakes.insert("a decorated cake of two layers served");
    }
}

// Whole seconds of a span of real time, as the test prints them.
int WholeSeconds(std::chrono::steady_clock::duration span)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

// The most customers the player may anger on a normal day.
constexpr int kMostAngry = 3;

// Ten minutes of game time on one screen: no screen of the career holds a player that long.
constexpr int kStuckUpdates = 10 * 60 * kUpdatesPerSecond;

// A lost day as a developer reads it: the day, its goal and what the player made of it.
std::string LostDay(const DayRow& r)
{
    return r.day + " was lost: goal " + std::to_string(r.goal) + ", money earned " +
           std::to_string(r.earned) + ", lost " + std::to_string(r.lost) + " (" +
           std::to_string(r.served) + " served, " + std::to_string(r.angry) + " angry, " +
           std::to_string(r.seconds) + " s; the heroine's stacks refused " +
           std::to_string(r.refusedStacks) + " times, her serves " +
           std::to_string(r.refusedServes) + ")";
}

class CareerTest : public ShippedGameTest
{
protected:
    // The program's start with the demo recorder on, up to the main menu the title hands over
    // to: the game is run by its own main loop from here on.
    void SetUp() override
    {
        mDemo.mWantFrame = [this] {
            // A dialog opens and closes over drawn frames, and a screen enters over them; the
            // floor needs none.
            if (mDrawFrames <= 0 && TestSupport::ScreensSettled())
                return false;
            --mDrawFrames;
            return true;
        };
        mDemo.Start();
        ASSERT_TRUE(TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, 20000))
            << "the title did not lead to the main menu";
        ASSERT_FALSE(mApp.mResourceError);
    }

    // One update, as the application's main loop runs it: the presses and keys posted since
    // the last are applied first, then the frame, when one is wanted, then the update.
    void Tick() override
    {
        mDemo.Step();
        if (!mPicture.empty() && mDemo.DrewBeforeLastUpdate())
            WritePicture();
        // A screen loads on the screen manager's worker: it is given time to.
        if (!TestSupport::ScreensSettled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Kite::ManagedScreen* current = mScreens->GetCurrentScreen())
            RecordScreen(*current);
    }

    // The screen on display, and a trophy's popup over it once the popup has grown in: the
    // first one on each kind of screen is pictured.
    void RecordScreen(Kite::ManagedScreen& current)
    {
        const std::string name = NameOfType(typeid(current));
        mRecord.screens.insert(name);
        const auto* screen = dynamic_cast<Kite::Screen*>(&current);
        if (screen != nullptr && screen->mTrophyPopup != nullptr &&
            screen->mTrophyPopupState == Kite::Screen::TROPHY_SHOWING &&
            mRecord.screens.insert("trophy popup on " + name).second)
            TakePicture("trophy_on_" + name.substr(name.rfind(':') + 1));
    }

    // With DULCETTA3_CAREER_PICTURES naming a folder, the whole screen as the player sees it is
    // written there as "<name>.png", from the next frame drawn: a person looks at the career's
    // screens with them.
    void TakePicture(const std::string& name)
    {
        if (std::getenv("DULCETTA3_CAREER_PICTURES") == nullptr)
            return;
        mPicture = name;
        mDrawFrames = std::max(mDrawFrames, 1);
    }

    void WritePicture()
    {
        const std::string name = std::move(mPicture);
        mPicture.clear();
        auto* frame = dynamic_cast<Kite::MemoryImage*>(mApp.GetWidgetManager()->mImage);
        if (frame == nullptr)
            return;
        const size_t count = static_cast<size_t>(frame->mWidth) * frame->mHeight;
        auto bits = std::make_unique<uint32_t[]>(count);
        std::copy(frame->GetBits(), frame->GetBits() + count, bits.get());
        EXPECT_TRUE(ImageLib::WritePNGImage(
            std::string(std::getenv("DULCETTA3_CAREER_PICTURES")) + "/" + name + ".png",
            ImageLib::Image(frame->mWidth, frame->mHeight, std::move(bits))))
            << name;
    }

    // The demo of the career, ended here, replayed from the same start in a process of its own
    // while the test goes on: it must come to the same save byte for byte, update by update as
    // the recording did. Replayed with another seed in a second process at the same time, the
    // game draws other numbers, and the replay must name the update where that first shows.
    // Each replaying process reads only the files of its own demo (the reseeded demo's digests
    // are a copy), and the recorder no longer writes any.
    void StartTheDemoReplays()
    {
        mDemo.EndRecording();
        std::string bytes = ReadFile(mDemoFile);
        ASSERT_GT(bytes.size(), 12u);
        bytes[8] = static_cast<char>(bytes[8] ^ 0x5a);
        const std::string reseeded = mApp.mFolder.File("reseeded.dmo");
        WriteFile(reseeded, bytes.data(), bytes.size());
        const std::string digests = ReadFile(DigestsOf(mDemoFile));
        WriteFile(DigestsOf(reseeded), digests.data(), digests.size());
        mReplay = std::async(std::launch::async, TimedReplay, mDemoFile);
        mReseededReplay = std::async(std::launch::async, TimedReplay, reseeded);
    }

    // What a replay in a process of its own found, and the seconds it took.
    struct ChildReplay
    {
        std::string drift;
        int seconds = 0;
    };
    static ChildReplay TimedReplay(const std::string& demo)
    {
        const auto start = std::chrono::steady_clock::now();
        ChildReplay replay{MainLoopDemo::ReplayInChild(demo)};
        replay.seconds = WholeSeconds(std::chrono::steady_clock::now() - start);
        return replay;
    }

    // What the two replays came to, once both have ended.
    void ExpectTheDemoReplays()
    {
        ASSERT_TRUE(mReplay.valid() && mReseededReplay.valid()) << "the demo was not replayed";
        const ChildReplay replay = mReplay.get();
        const ChildReplay reseededReplay = mReseededReplay.get();
        const std::string& drift = replay.drift;
        const std::string& reseededDrift = reseededReplay.drift;
        std::printf("the demo's replays took %d and %d seconds\n", replay.seconds,
                    reseededReplay.seconds);
        const std::string save = ReadFile(SaveOf(mDemoFile, "record"));
        ASSERT_FALSE(save.empty()) << "the recorded run wrote no save";
        EXPECT_TRUE(drift.empty()) << drift;
        EXPECT_TRUE(ReadFile(SaveOf(mDemoFile, "replay")) == save) << "the replay's save differs";
        std::printf("the demo's replay: %s\n", drift.empty() ? "the same save" : drift.c_str());
        EXPECT_EQ(reseededDrift.rfind("the replay drifted at update ", 0), 0u)
            << "a demo replayed with another seed was not told apart: " << reseededDrift;
        std::printf("with another seed: %s\n", reseededDrift.c_str());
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
        // The layers of each cake a customer's order shows, and whether it is decorated, as
        // long as the order is not served.
        std::map<const Kite::Customer*, std::vector<std::pair<int, bool>>> ordered;
        bool rushing = false;
        bool resting = false;
        bool running = false;
        const int bound = 600 * kUpdatesPerSecond;
        for (; updates < bound; ++updates) {
            Tick();
            const std::string location = name.substr(0, name.find(' '));
            const auto& floor = Kite::CustomerManager::Instance()->mFloor;
            const auto atCounter = [](Kite::Customer* c) {
                return c->GetState() == Kite::IDLE || c->GetState() == Kite::MENU;
            };
            if (shop.mDayBegun && std::count_if(floor.begin(), floor.end(), atCounter) >= 2 &&
                mPictured.insert(location).second)
                TakePicture("day_" + location);
            // The special customers' acts, each pictured on the floor the first time it shows.
            for (const char* act : {"VIP", "grabber", "mutator"})
                if (mRecord.behaviours.count(act) != 0 && mPictured.insert(act).second)
                    TakePicture(std::string("act_") + act);
            // The tall cakes: an order of three layers in its bubble, the heroine carrying a
            // cake of two layers or more.
            for (Kite::Customer* customer : floor) {
                const std::vector<Kite::Zozu*> cakes = WantedCakes(*customer);
                if (std::any_of(cakes.begin(), cakes.end(),
                                [](Kite::Zozu* c) { return c->CountLayers() >= 3; }) &&
                    atCounter(customer) && mPictured.insert("three layers").second)
                    TakePicture("order_of_three_layers");
            }
            if (Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
                heroine != nullptr && heroine->GetHeldZozu() != nullptr &&
                heroine->GetHeldZozu()->CountLayers() >= 2) {
                mRecord.cakes.insert("a tall cake carried");
                // Pictured on her way with it.
                if (!Kite::HeroineManager::Instance()->actions.empty() &&
                    mPictured.insert("carrying").second)
                    TakePicture("carrying_a_tall_cake");
            }
            for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
                if (customer->IsOrderServed()) {
                    if (served.insert(customer).second)
                        CountServed(ordered[customer], row, mRecord);
                    continue;
                }
                if (customer->GetHearts() <= 0)
                    angry.insert(customer);
                std::vector<std::pair<int, bool>> cakes;
                for (const auto& item : customer->GetOrderItems()) {
                    if (const auto* cake = dynamic_cast<const Kite::Zozu*>(item.get()))
                        cakes.emplace_back(cake->CountLayers(),
                                           cake->GetTopElementKind() == Kite::kZozuDecoration);
                }
                if (cakes.size() >= ordered[customer].size())
                    ordered[customer] = cakes;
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
            // The club of the first location strikes on a drawn frame: the floor is drawn
            // while it swings.
            if (acted && player.mWhat == "special upgrade" &&
                Kite::LevelManager::Instance()->GetCurrentLevelId() == 0)
                mDrawFrames = 300;
        }
        row.goal = shop.mLevelHud.mGoal;
        row.superGoal = shop.mLevelHud.mSuperGoal;
        row.earned = shop.mLevelHud.mMoneyEarned;
        row.lost = shop.mLevelHud.mMoneyLost;
        row.angry = static_cast<int>(angry.size());
        row.served = static_cast<int>(served.size());
        row.seconds = updates / kUpdatesPerSecond;
        row.won = shop.mWinDialog && shop.mLevelWon;
        row.refusedStacks = player.refusedStacks;
        row.refusedServes = player.refusedServes;
        return row;
    }

    // The class of the screen on display, as a message names it.
    std::string ShownScreen() const
    {
        Kite::ManagedScreen* current = mScreens->GetCurrentScreen();
        return current != nullptr ? NameOfType(typeid(*current)) : std::string("no screen");
    }

    // What a player would see on a floor that does not go on: a lesson's open hints, the
    // machines and what each holds, the customers and their hearts.
    std::string WhatTheFloorShows() const
    {
        std::string text;
        if (auto* lesson = dynamic_cast<Kite::GameTutorialScreen*>(mScreens->GetCurrentScreen())) {
            text += "open hints:";
            for (const auto& [id, window] : lesson->mTutorialWindows)
                if (window)
                    text += " " + std::to_string(id);
            text += "; ";
        }
        if (dynamic_cast<Kite::GameScreen*>(mScreens->GetCurrentScreen()) == nullptr)
            return text + "not a shop floor";
        const char* separator = " ";
        text += "machines:";
        for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
            text += separator + Kite::Equipment::NameFromType(machine->GetType());
            if (machine->IsWorking())
                text += " working for " + std::to_string(static_cast<int>(machine->elapsed)) +
                        " s of its " + std::to_string(static_cast<int>(machine->workTime)) + " s";
            else
                text += " idle, " + std::to_string(machine->CountOccupiedPlaces()) + " held";
            separator = ", ";
        }
        separator = " ";
        text += "; customers:";
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
            text += separator + customer->GetName() + " (" + std::to_string(customer->GetHearts()) +
                    " hearts" + (customer->IsOrderServed() ? ", served)" : ")");
            separator = ", ";
        }
        return text;
    }

    // A name dialog answered as a player does: a press into its field, the name typed key by
    // key, a press on its OK button.
    void TypeName(Kite::DU3Dialog& dialog, const std::string& name)
    {
        ASSERT_GT(dialog.GetEditCount(), 0);
        Press(CentreOf(*dialog.GetEdit(0)));
        for (char c : name) {
            TickUntil([] { return false; }, 10);
            TestSupport::PostChar(mApp, c);
        }
        TickUntil([] { return false; }, kReactionUpdates);
        ASSERT_GT(dialog.GetButtonCount(), 0);
        Press(CentreOf(*dialog.GetButton(0)));
    }

    // The name dialog of a first start, answered as a player does.
    void MakeProfile(const std::string& name)
    {
        Kite::MainMenu* menu = Current<Kite::MainMenu>();
        ASSERT_NE(menu, nullptr);
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        const auto shown = [&] {
            return menu->mNewPlayerDialog && manager.HasWidget(menu->mNewPlayerDialog.Get());
        };
        ASSERT_TRUE(TickUntil(shown, 3000)) << "no name dialog for a new player";
        mDrawFrames = 60;
        TickUntil([] { return false; }, kReactionUpdates);
        Kite::DU3Dialog& dialog = *menu->mNewPlayerDialog.Get();
        ASSERT_NO_FATAL_FAILURE(TypeName(dialog, name));
        // The dialog zooms away over drawn frames.
        mDrawFrames = 60;
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        TickUntil(
            [&] { return players->GetCurrentPlayer() != nullptr && !manager.HasWidget(&dialog); },
            300);
    }

    // The day the level manager has chosen, as the table names it.
    static std::string DayName()
    {
        const Kite::LevelManager* levels = Kite::LevelManager::Instance();
        if (levels->mCurrentLevel == nullptr || levels->mCurrentSubLevel == nullptr)
            return "?";
        const Kite::SubLevel& day = *levels->mCurrentSubLevel;
        return levels->mCurrentLevel->name + " " + std::to_string(day.layer) + "." +
               std::to_string(day.number);
    }

    // The screens of the career from the main menu's Play until the main menu shows again:
    // the map's icons and buttons, the equipment shop's finish button, each day played on its
    // floor and its closing dialogs answered. One action per reaction time.
    std::vector<DayRow> FollowCareer()
    {
        std::vector<DayRow> rows;
        std::map<std::string, int> losses;
        int lastAction = 0;
        int shownSince = 0;
        Kite::ManagedScreen* shown = nullptr;
        const int bound = 3 * 3600 * kUpdatesPerSecond;
        for (int update = 0; update < bound; ++update) {
            Tick();
            Kite::ManagedScreen* screen =
                TestSupport::ScreensSettled() ? mScreens->GetCurrentScreen() : nullptr;
            if (screen == nullptr)
                continue;
            // A new screen is looked at for a reaction time before the first press.
            if (screen != shown) {
                shown = screen;
                lastAction = update;
                shownSince = update;
                mShopTurns = 0;
            }
            // No screen of the career keeps a player for long: one that does names what it
            // waits for.
            if (update - shownSince > kStuckUpdates) {
                ADD_FAILURE() << "the career stood at " << ShownScreen() << " for "
                              << kStuckUpdates / kUpdatesPerSecond / 60
                              << " minutes of game time: " << WhatTheFloorShows();
                break;
            }
            if (dynamic_cast<Kite::MainMenu*>(screen) != nullptr)
                break;
            if (update - lastAction < kReactionUpdates)
                continue;
            bool acted = false;
            if (MiniGamePlayer::IsMiniGame(*screen)) {
                const auto tick = [this] {
                    mDrawFrames = std::max(mDrawFrames, 1);
                    Tick();
                };
                if (!MiniGamePlayer(*mApp.GetWidgetManager(), tick).Play(*screen, mRecord))
                    break;
                acted = true;
            } else if (auto* lesson = dynamic_cast<Kite::GameTutorialScreen*>(screen)) {
                acted = PlayLessonStep(*lesson);
            } else if (auto* game = dynamic_cast<Kite::GameScreen*>(screen)) {
                const Kite::LevelManager* levels = Kite::LevelManager::Instance();
                const bool expert =
                    levels->mCurrentLevel != nullptr && levels->mCurrentSubLevel != nullptr &&
                    levels->mCurrentLevel->IsLastInLayer(levels->mCurrentSubLevel->layer,
                                                         levels->mCurrentSubLevel);
                rows.push_back(PlayDay(*game, DayName()));
                const DayRow& row = rows.back();
                rows.back().expert = expert;
                PrintRows({row});
                // A normal day must be won, and a lost one says so at once, with what the day
                // asked and what the player made of it. It is played again from the shop, as
                // the lost day's dialog offers; one that never comes right stops the career.
                EXPECT_TRUE(row.won || row.expert) << LostDay(row);
                // A person can play a normal day: the half-second player angers few customers.
                EXPECT_TRUE(row.expert || row.angry <= kMostAngry)
                    << row.day << " angered " << row.angry << " customers, more than " << kMostAngry
                    << " (" << row.served << " served)";
                if (!row.won && ++losses[row.day] >= 3) {
                    ADD_FAILURE() << row.day << " was lost three times: the career stops there";
                    break;
                }
                AnswerDayEnd(*game);
                acted = true;
            } else if (auto* map = dynamic_cast<Kite::MapScreen*>(screen)) {
                acted = PlayMap(*map);
            } else if (auto* shop = dynamic_cast<Kite::ShopScreen*>(screen)) {
                acted = PlayShop(*shop);
            } else if (auto* closet = dynamic_cast<Kite::ClosetScreen*>(screen)) {
                acted = PlayCloset(*closet);
            } else if (auto* card = dynamic_cast<Kite::ECard*>(screen)) {
                acted = PlayECard(*card);
            }
            if (acted)
                lastAction = update;
        }
        return rows;
    }

    // The equipment shop before a day: at each location's first visit the heroine is dressed
    // in the closet first; then its finish button opens the day.
    bool PlayShop(Kite::ShopScreen& shop)
    {
        if (shop.mFadeOut != nullptr)
            return false;
        const std::string location = Kite::LevelManager::Instance()->GetCurrentLevelName();
        // Pressed again after a reaction time while the closet does not come: a press during
        // the shop's entry is not taken.
        if (shop.mDressUpButton != nullptr && mDressedAt.count(location) == 0 &&
            ++mDressPresses[location] <= 10) {
            Press(CentreOf(*shop.mDressUpButton));
            return true;
        }
        // The trophy a purchase won is looked at while its popup shows.
        if (shop.mTrophyPopup != nullptr)
            return false;
        // A press the shop is still taking leaves it waiting, so every other turn waits for the
        // press before.
        if (const auto next = WantedPurchase(shop);
            (next || shop.mConfirmBuyDialog) && mShopTurns < kPurchaseTurns * kPurchases) {
            mDrawFrames = 2 * kReactionUpdates;
            if (++mShopTurns % 2 == 1)
                CareerPlayer(*mApp.GetWidgetManager()).BuyUpgrade(shop, next.value_or(nullptr));
            return true;
        }
        if (location == "LemonLagoon" && shop.GetShoeLevel() > 0)
            mRecord.actions.insert("buy shoes");
        if (shop.mFinishButton == nullptr)
            return false;
        Press(CentreOf(*shop.mFinishButton));
        return true;
    }

    // What the player buys in the equipment shop shown, when the money reaches it: the machine
    // to upgrade, the heroine's shoes for null. The walks along Lemon Lagoon's two lines are
    // long: before its first day in the career the player buys the first pair of shoes. When
    // the game is played again, the money the career earned buys the best machines and shoes,
    // one step after another.
    std::optional<Kite::EqSample*> WantedPurchase(Kite::ShopScreen& shop) const
    {
        if (mReplaying)
            return CareerPlayer::NextUpgrade(shop);
        if (Kite::LevelManager::Instance()->GetCurrentLevelName() == "LemonLagoon" &&
            shop.GetShoeLevel() == 0)
            return nullptr;
        return std::nullopt;
    }

    // The e-card screen the creator's SAVE leads to: its first-time explanation is read and
    // closed, the new cake named in the dialog that asks for a name, then the page with the
    // saved cakes is looked at and its back button goes on to the game's finale.
    bool PlayECard(Kite::ECard& card)
    {
        if (card.mFadeOut != nullptr)
            return false;
        mDrawFrames = 2 * kReactionUpdates;
        if (CareerPlayer(*mApp.GetWidgetManager()).AnswerDialog(card.mFirstTimeDialog))
            return true;
        if (Kite::DU3Dialog* naming = card.mNewZozuNameDialog.Get()) {
            if (!naming->mZoomingIn)
                TypeName(*naming, "Our cake");
            return true;
        }
        Kite::DU3Button* back = nullptr;
        for (const auto& button : card.mButtons) {
            if (button->mId >= 0 && button->mId < Kite::ECard::kSlotCount)
                mRecord.screens.insert("e-card slot " + button->mLabel);
            if (button->mId == Kite::ECard::kBackButton && card.HasWidget(button.get()))
                back = button.get();
        }
        if (back == nullptr)
            return false;
        TakePicture("ecard");
        Press(CentreOf(*back));
        return true;
    }

    // The closet: its outfits are noted, and its return button goes back.
    bool PlayCloset(Kite::ClosetScreen& closet)
    {
        if (closet.mFadeOut != nullptr || closet.mReturnButton == nullptr)
            return false;
        mDressedAt.insert(Kite::LevelManager::Instance()->GetCurrentLevelName());
        for (const auto& drawer : closet.mDrawerOutfits)
            mOutfits.insert(drawer.begin(), drawer.end());
        Press(CentreOf(*closet.mReturnButton));
        return true;
    }

    // One step of a lesson the flow shows, the hints followed.
    bool PlayLessonStep(Kite::GameTutorialScreen& lesson)
    {
        if (mLesson == nullptr || mLessonScreen != &lesson) {
            mLessonScreen = &lesson;
            mLessonHands = std::make_unique<CareerPlayer>(*mApp.GetWidgetManager());
            mLesson = std::make_unique<LessonPlayer>(*mLessonHands);
        }
        if (lesson.mFadeOut != nullptr)
            return false;
        if (lesson.mStartDialog)
            return mLessonHands->AnswerDialog(lesson.mStartDialog);
        return mLesson->Act(lesson, mRecord);
    }

    // The day's closing dialogs: the first button of the won or lost day's dialog, then the
    // save slots' button that goes on; pressed again after each reaction time until the
    // floor leaves.
    void AnswerDayEnd(Kite::GameScreen& shop)
    {
        CareerPlayer player(*mApp.GetWidgetManager());
        for (int look = 0; look < 200 && mScreens->GetCurrentScreen() == &shop; ++look) {
            TickUntil([&] { return mScreens->GetCurrentScreen() != &shop; }, kReactionUpdates);
            if (mScreens->GetCurrentScreen() != &shop || shop.mFadeOut != nullptr)
                continue;
            mDrawFrames = 30;
            if (Kite::DU3Dialog* slots =
                    shop.mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG].Get()) {
                for (int b = 0; b < slots->GetButtonCount(); ++b) {
                    if (slots->GetButton(b)->mId == Kite::PlayerSaveSlotsDialog::kGoOnButton)
                        player.Click(CentreOf(*slots->GetButton(b)));
                }
            } else if (shop.mWinDialog) {
                player.AnswerDialog(shop.mWinDialog);
            } else if (shop.mLoseDialog) {
                player.AnswerDialog(shop.mLoseDialog);
            }
        }
    }

    // The map as a player reads it: on the plain map the location in progress, else the
    // first open one, is pressed where its icon floats; zoomed in from there, the spinning
    // day; on the progress view after a day, Play; an invitation is accepted.
    bool PlayMap(Kite::MapScreen& map)
    {
        if (map.mFadeOut != nullptr)
            return false;
        constexpr int kAccept = 0;
        constexpr int kDecline = 1;
        CareerPlayer hands(*mApp.GetWidgetManager());
        // The mini-games were won in the career: played again, the game's invitations are
        // declined, and its day comes.
        if (map.IsInvitationOpen() && mReplaying)
            return hands.AnswerDialog(map.mInvitationDialog, kDecline);
        if (map.IsInvitationOpen()) {
            Kite::PlayMiniGameDialog* invitation = map.GetInvitationDialog();
            int game = 0;
            int subLevel = 0;
            invitation->GetMiniGame(game, subLevel);
            mRecord.miniGames.insert("invited to " + std::to_string(game));
            // Accepted: the mini-game comes, then the map again.
            return hands.AnswerDialog(map.mInvitationDialog, kAccept);
        }
        if (!map.mLevelOpen) {
            const Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
            if (player != nullptr && player->flowFlags[Kite::kFlowFlagFunnyReplaingGame])
                mRecord.screens.insert("map of the game played again");
            // The last picture of the plain map shows the career's end.
            if (!mReplaying)
                TakePicture("map");
            mPickedOnMap = PressLocation(map);
            // No location left to play: the career goes back to the main menu.
            return mPickedOnMap || PressMapButton(map, Kite::MapScreen::kMenuButton);
        }
        auto* focus = dynamic_cast<Kite::MapScreenElement*>(map.mZoomFocus);
        if (focus == nullptr || focus->GetMode() != Kite::MapScreenElement::kZoomedIn)
            return false;
        if (mPickedOnMap && PressDay(*focus))
            return true;
        return PressMapButton(map, Kite::MapScreen::kPlayButton);
    }

    bool PressMapButton(Kite::MapScreen& map, int id)
    {
        for (const auto& button : map.mButtons) {
            if (button->mId == id && map.HasWidget(button.get())) {
                Press(CentreOf(*button));
                return true;
            }
        }
        return false;
    }

    // The finished career comes back to a menu that shows the high scores, then offers to play
    // the game again: the table is closed, the offer taken and the finished game not saved, and
    // the game starts again on the map.
    void AnswerEndOfGame()
    {
        constexpr int kHighScoresClose = 11;
        constexpr int kReplayYes = 0;
        constexpr int kDontSave = 1;
        for (int look = 0; look < 40; ++look) {
            TickUntil([] { return false; }, kReactionUpdates);
            Kite::MainMenu* menu = Current<Kite::MainMenu>();
            if (menu == nullptr)
                return;
            mDrawFrames = kReactionUpdates;
            CareerPlayer hands(*mApp.GetWidgetManager());
            if (Kite::DU3Dialog* table =
                    menu->mSharedDialogs[Kite::Screen::HIGH_SCORES_DIALOG].Get()) {
                mRecord.screens.insert("high scores after the career");
                for (int b = 0; b < table->GetButtonCount(); ++b) {
                    if (table->GetButton(b)->mId == kHighScoresClose)
                        hands.Click(CentreOf(*table->GetButton(b)));
                }
            } else if (menu->mReplayDialog) {
                mRecord.screens.insert("replay offered after the career");
                hands.AnswerDialog(menu->mReplayDialog, kReplayYes);
            } else if (Kite::DU3Dialog* save =
                           menu->mSharedDialogs[Kite::Screen::SAVE_AND_EXIT_DIALOG].Get()) {
                mRecord.screens.insert("save question before the game is played again");
                for (int b = 0; b < save->GetButtonCount(); ++b) {
                    if (save->GetButton(b)->mId == kDontSave)
                        hands.Click(CentreOf(*save->GetButton(b)));
                }
            } else if (look > 2) {
                return;
            }
        }
    }

    // The trophy room as the main menu's extras open it: the trophies on its shelves and in
    // its album.
    void VisitTrophyRoom()
    {
        ASSERT_NO_FATAL_FAILURE(PressMenuButton("Extras"));
        ASSERT_NO_FATAL_FAILURE(PressMenuButton("Trophy room"));
        Kite::TrophyRoomScreen* room = nullptr;
        ASSERT_TRUE(
            TickUntil([&] { return (room = Current<Kite::TrophyRoomScreen>()) != nullptr; }, 3000))
            << "the trophy room did not come";
        // The room enters over drawn frames and announces the trophies won since the last
        // visit; its first visit explains it, which the player reads and closes. It is pictured
        // once all of that is over.
        mDrawFrames = std::max(mDrawFrames, 300);
        TickUntil([&] { return mDrawFrames <= 0 && room->mNotices.empty(); }, 1000);
        for (int look = 0; look < 20 && room->mFirstTimeDialog; ++look) {
            mDrawFrames = kReactionUpdates;
            CareerPlayer(*mApp.GetWidgetManager()).AnswerDialog(room->mFirstTimeDialog);
            TickUntil([&] { return !room->mFirstTimeDialog; }, kReactionUpdates);
        }
        EXPECT_FALSE(room->mFirstTimeDialog) << "the trophy room's explanation did not close";
        mDrawFrames = std::max(mDrawFrames, 100);
        TickUntil([&] { return mDrawFrames <= 0; }, 200);
        TakePicture("trophy_room");
        for (const auto& [number, trophy] : room->mShelfTrophies)
            mShelf.insert(number);
        for (const auto& [number, trophy] : room->mAlbumTrophies)
            mAlbum.insert(number);
        ASSERT_NE(room->mBackButton, nullptr);
        for (int press = 0; press < 40 && Current<Kite::MainMenu>() == nullptr; ++press) {
            if (Current<Kite::TrophyRoomScreen>() == room && room->mFadeOut == nullptr)
                Press(CentreOf(*room->mBackButton));
            TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, kReactionUpdates);
        }
        ASSERT_TRUE(TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, 3000))
            << "the trophy room's back button did not lead to the main menu";
    }

    bool PressLocation(Kite::MapScreen& map)
    {
        Kite::MapLevelIcon* pick = nullptr;
        for (int wanted : {Kite::kMapElementCurrent, Kite::kMapElementOpen}) {
            for (const auto& icon : map.mLevelIcons) {
                if (pick == nullptr && !mReplaying && icon->GetStatus() == wanted)
                    pick = icon.get();
            }
        }
        // Played again, the game visits its own locations in its own order, each until it is
        // done; after the last the map's menu button ends it.
        while (mReplaying && pick == nullptr && !mReplayLocations.empty()) {
            for (const auto& icon : map.mLevelIcons) {
                const int status = icon->GetStatus();
                if (icon->GetId() == mReplayLocations.front() &&
                    (status == Kite::kMapElementCurrent || status == Kite::kMapElementOpen))
                    pick = icon.get();
            }
            if (pick == nullptr)
                mReplayLocations.erase(mReplayLocations.begin());
        }
        if (pick == nullptr)
            return false;
        int x = 0;
        int y = 0;
        pick->GetPosition(&x, &y);
        // A point of the icon that no icon drawn over it covers.
        const auto at = FindHit(x + 20, y + 20, [&](int px, int py) {
            for (auto it = map.mLevelIcons.rbegin(); it != map.mLevelIcons.rend(); ++it) {
                if ((*it)->HitTest(px, py))
                    return it->get() == pick;
            }
            return false;
        });
        if (!at)
            return false;
        Press(*at);
        return true;
    }

    // The spinning day of the zoomed location, once it has faded in.
    bool PressDay(Kite::MapScreenElement& location)
    {
        for (const auto& day : location.mSubLevelIcons) {
            if (day->GetState() != Kite::MapScreenSubLevel::kPlayable || day->mAlpha < 255)
                continue;
            mPickedOnMap = false;
            Press(Kite::Point(day->mCentreX, day->mCentreY));
            return true;
        }
        return false;
    }

    // The demo lies in the application's own folder, which lasts as long as the application.
    const std::string mDemoFile = mApp.mFolder.File("career.dmo");
    MainLoopDemo mDemo{mApp, mDemoFile};
    // The name of the picture the next drawn frame is written as; empty for none.
    std::string mPicture;
    RunRecord mRecord;
    // The locations whose floor was pictured, and the special customers' acts.
    std::set<std::string> mPictured;
    std::set<int> mShelf;
    std::set<int> mAlbum;
    // The locations whose shop sent the heroine to the closet, and the outfits it showed.
    std::set<std::string> mDressedAt;
    std::map<std::string, int> mDressPresses;
    // The turns the shop on display spent buying; at most so many turns for each of so many
    // purchases.
    static constexpr int kPurchaseTurns = 20;
    static constexpr int kPurchases = 8;
    int mShopTurns = 0;
    std::set<std::string> mOutfits;
    // The location was pressed on the plain map: its day is picked from its icons.
    bool mPickedOnMap = false;
    // The game is played again after the career: the locations it visits, first to last.
    bool mReplaying = false;
    std::vector<int> mReplayLocations;
    // The demo's replays, running while the game is played again.
    std::future<ChildReplay> mReplay;
    std::future<ChildReplay> mReseededReplay;
    const Kite::GameTutorialScreen* mLessonScreen = nullptr;
    std::unique_ptr<CareerPlayer> mLessonHands;
    std::unique_ptr<LessonPlayer> mLesson;
};

void PrintRecord(const RunRecord& record)
{
    for (const auto& [what, names] :
         {std::pair{"machines", &record.machines}, std::pair{"customers", &record.customers},
          std::pair{"behaviours", &record.behaviours}, std::pair{"actions", &record.actions},
          std::pair{"upgrades", &record.upgrades}, std::pair{"screens", &record.screens},
          std::pair{"trophies", &record.trophies}, std::pair{"mini-games", &record.miniGames},
          std::pair{"power-ups", &record.powerUps}, std::pair{"cakes", &record.cakes}}) {
        std::printf("%s:", what);
        for (const std::string& name : *names)
            std::printf(" %s", name.c_str());
        std::printf("\n");
    }
}

void PrintRows(const std::vector<DayRow>& rows)
{
    // "layers" is the most layers of one cake served and the layers of all the cakes served.
    std::printf("%-16s %6s %6s %6s %5s %7s %6s %8s %7s %7s %4s\n", "day", "goal", "super", "earned",
                "lost", "served", "angry", "powerups", "seconds", "layers", "won");
    for (const DayRow& r : rows) {
        const std::string layers = std::to_string(r.mostLayers) + "/" + std::to_string(r.layers);
        std::printf("%-16s %6d %6d %6d %5d %7d %6d %8d %7d %7s %4s\n", r.day.c_str(), r.goal,
                    r.superGoal, r.earned, r.lost, r.served, r.angry, r.powerUps, r.seconds,
                    layers.c_str(), r.won ? "yes" : "no");
    }
}

// The location of a day's row, as its name begins.
std::string LocationOf(const DayRow& row)
{
    return row.day.substr(0, row.day.find(' '));
}

// The cakes served at a location: in all, of two layers or more, of three.
struct ServedCakes
{
    int cakes = 0;
    int tall = 0;
    int three = 0;
};

ServedCakes CakesServedAt(const std::vector<DayRow>& rows, const std::string& location)
{
    ServedCakes served;
    for (const DayRow& r : rows) {
        if (!location.empty() && LocationOf(r) != location)
            continue;
        served.cakes += r.cakes;
        served.tall += r.tallCakes;
        served.three += r.threeLayerCakes;
    }
    return served;
}

// The career asks for taller cakes once the player has come past the first location: over the
// whole of it a third of the cakes served have two layers or more.
void ExpectTallerCakes(const std::vector<DayRow>& rows)
{
    const ServedCakes all = CakesServedAt(rows, "");
    std::printf("cakes served: %d, of two layers or more %d, of three %d\n", all.cakes, all.tall,
                all.three);
    EXPECT_GE(3 * all.tall, all.cakes)
        << "fewer than a third of the career's cakes had two layers or more: " << all.tall << " of "
        << all.cakes;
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
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, 3000))
        << "the main menu did not come";
    ASSERT_NO_FATAL_FAILURE(MakeProfile("Tester"));
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    ASSERT_NE(players->GetCurrentPlayer(), nullptr) << "the name dialog made no profile";
    EXPECT_EQ(players->GetCurrentPlayer()->name, "Tester");
    ASSERT_NO_FATAL_FAILURE(PressMenuButton("Play"));
    const std::vector<DayRow> rows = FollowCareer();
    ASSERT_NE(Current<Kite::MainMenu>(), nullptr)
        << "the career did not come back to the menu: it stands at " << ShownScreen();
    ASSERT_NO_FATAL_FAILURE(StartTheDemoReplays());
    const Clock::time_point recorded = Clock::now();
    const RunRecord career = mRecord;
    // Played again: Lemon Lagoon is the first location completed (the one shop where a fridge
    // stands from the start, so that its upgrade is on sale), Sweetville the second, then the
    // map's menu button goes back to the main menu.
    AnswerEndOfGame();
    mReplaying = true;
    mReplayLocations = {4, 0};
    ASSERT_TRUE(TickUntil([&] { return Current<Kite::MapScreen>() != nullptr; }, 3000))
        << "the game played again did not start on the map";
    const std::vector<DayRow> replayRows = FollowCareer();
    ASSERT_NE(Current<Kite::MainMenu>(), nullptr)
        << "the game played again did not come back to the menu: it stands at " << ShownScreen();
    ASSERT_NO_FATAL_FAILURE(VisitTrophyRoom());
    const Clock::time_point playedAgain = Clock::now();
    PrintRows(rows);
    std::printf("played again:\n");
    PrintRows(replayRows);
    for (int id : players->GetCurrentPlayer()->GetTrophies()) {
        mRecord.trophies.insert(std::to_string(id));
        std::printf("trophy %d: %s on the shelf, %s in the album\n", id,
                    mShelf.count(id) ? "shown" : "not shown",
                    mAlbum.count(id) ? "shown" : "not shown");
        EXPECT_EQ(mShelf.count(id), 1u) << "the trophy room's shelves lack trophy " << id;
        EXPECT_EQ(mAlbum.count(id), 1u) << "the trophy room's album lacks trophy " << id;
        char description[40];
        std::snprintf(description, sizeof description, "ID_TEXT_TROPHY_%02d_DESCRIPTION", id);
        EXPECT_NE(Kite::TextManager::Instance()->GetText(description), description)
            << "trophy " << id << " has no description";
    }
    PrintRecord(mRecord);
    // The closet dressed the heroine at every location in that location's outfit.
    for (const std::string& outfit : mOutfits)
        std::printf("closet outfit: %s\n", outfit.c_str());
    for (const auto& level : Kite::LevelManager::Instance()->mCareerLevels) {
        EXPECT_EQ(mDressedAt.count(level->name), 1u) << "no closet at " << level->name;
        EXPECT_EQ(mOutfits.count(level->name), 1u) << "no outfit of " << level->name;
    }
    ASSERT_FALSE(rows.empty()) << "no day was played";
    EXPECT_TRUE(!replayRows.empty() && replayRows.front().day.rfind("LemonLagoon", 0) == 0 &&
                replayRows.back().day.rfind("Sweetville", 0) == 0)
        << "the game played again did not go from Lemon Lagoon to Sweetville";
    std::vector<DayRow> every = rows;
    every.insert(every.end(), replayRows.begin(), replayRows.end());
    for (const DayRow& r : every)
        EXPECT_GT(r.served, 0) << r.day << ": the player served nobody";
    ExpectTallerCakes(rows);
    ExpectRan(
        career.cakes, "tall cake",
        {"a decorated cake of two layers served", "a tall cake stored", "a tall cake carried"});
    // What the career offers ran in the career itself.
    ExpectRan(career.machines, "machine",
              {"EQUIPMENT_OVEN", "EQUIPMENT_FROSTER", "EQUIPMENT_DECORATOR",
               "EQUIPMENT_DISPLAYCASE", "EQUIPMENT_PHONE", "EQUIPMENT_TRASH",
               "EQUIPMENT_DRINKMACHINE", "EQUIPMENT_MICROVAWE", "EQUIPMENT_REFREDGERATOR",
               "EQUIPMENT_TV", "EQUIPMENT_SHOES", "decoration of EQUIPMENT_MICROVAWE",
               "work animation of EQUIPMENT_MICROVAWE"});
    ExpectRan(career.customers, "customer",
              {"Lily", "Bruno", "Greta", "Otto", "Vera", "Gus", "Rex", "Mia", "Mira", "Ivo", "Pip",
               "Executioner"});
    ExpectRan(career.behaviours, "special behaviour",
              {"sugar-rush starter", "couple", "TV watcher", "fridge kept cakes overnight",
               "double queue", "display-case watcher", "eater", "twins", "customer exchange",
               "idiot", "dupe", "Executioner", "VIP", "grabber", "mutator"});
    ExpectRan(career.upgrades, "special upgrade",
              {"special upgrade of level 0", "special upgrade of level 1",
               "special upgrade of level 2", "special upgrade of level 3",
               "special upgrade of level 4", "special upgrade of level 5", "Zozu-o-matic",
               "Zozu-o-matic served"});
    ExpectRan(career.miniGames, "mini-game invitation", {"invited to 0"});
    ExpectRan(career.miniGames, "mini-game",
              {"invited to 1", "invited to 2", "won RoruzEVeda", "won CopyZozu", "won VuzevOdado",
               "played WeddingZozu"});
    ExpectRan(career.powerUps, "power-up",
              {"sugar rush", "break time held the customers' patience",
               "lightning feet quickened the heroine"});
    ExpectRan(career.actions, "player's action",
              {"bake",
               "take",
               "put",
               "frost",
               "decorate",
               "serve",
               "menu",
               "money",
               "pour",
               "take drink",
               "serve drink",
               "take cookie",
               "serve cookie",
               "tv",
               "answer phone",
               "serve phone",
               "buy shoes",
               "Zozu-o-matic",
               "stack from the hands",
               "stack onto a machine's place"});
    ExpectRan(mRecord.screens, "screen",
              {"Kite::MainMenu", "Kite::MapScreen", "Kite::GameTutorialScreen", "Kite::ShopScreen",
               "Kite::ClosetScreen", "Kite::GameScreen", "Kite::TrophyRoomScreen",
               "Kite::WeddingZozu", "trophy popup on Kite::WeddingZozu", "Kite::ECard",
               "e-card slot Our cake", "high scores after the career",
               "replay offered after the career", "save question before the game is played again",
               "map of the game played again", "trophy popup on Kite::ShopScreen"});
    // The career's areas (Sweetville the first), the story, its high score, the sugar rush and
    // the third break time and lightning feet (charged by the serving game); the wedding cake
    // saved; played again, Lemon Lagoon the first area, Sweetville after another, and the last
    // step of the oven, the froster, the decorator, the fridge and the shoes.
    std::printf("break times used: %d, lightning feet used: %d\n",
                players->GetCurrentPlayer()->usingST, players->GetCurrentPlayer()->usingLF);
    ExpectRan(mRecord.trophies, "trophy",
              {"1", "2", "3", "5", "7", "9", "10", "11", "12", "14", "15", "16", "17", "18", "19",
               "20", "21", "22", "26"});
    ExpectTheDemoReplays();
    const Clock::time_point end = Clock::now();
    std::printf("seconds: the recording %d, played again %d, the demo's replays waited for %d "
                "more, in all %d\n",
                WholeSeconds(recorded - start), WholeSeconds(playedAgain - recorded),
                WholeSeconds(end - playedAgain), WholeSeconds(end - start));
}

} // namespace
} // namespace CareerTests
