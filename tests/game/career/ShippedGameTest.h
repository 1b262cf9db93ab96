#pragma once

// The game as the program assembles it, headless over the built data root: the customer seams
// installed, the loading thread's work done, the title gone. A derived test says how one
// update runs (how often it draws); waiting for a condition and reading the current screen
// are shared, and so are the presses of the main menu's buttons.
#include "tests/game/career/CareerPlayer.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/HSDB.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace CareerTests {

class ShippedGameTest : public ::testing::Test
{
protected:
    ShippedGameTest() : mGame(DULCETTA3_BUILT_DATA_ROOT) {}

    void SetUp() override
    {
        // What the program's start installs: the customer tool and the customers reach the
        // game's managers.
        Kite::InstallCustomerToolSeam();
        Kite::InstallCustomerFloorSeam();
        mGame.Start();
        if (HasFatalFailure())
            return;
        // An earlier test of this process left its profiles and scores in the player manager:
        // the program starts without them.
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        while (!players->GetPlayers().empty())
            players->DeletePlayer(players->GetPlayers().front().get());
        players->GetHSDB()->ClearLocalTables();
        // What the loading thread does at the start: the levels, players and shop data.
        mApp.RunLoading();
        ASSERT_FALSE(mApp.mResourceError);
        TestSupport::RemoveTitle(mApp);
        mApp.mActive = true;
    }

    void TearDown() override { Kite::SetCustomerFloorServices(nullptr); }

    // One update of the whole widget tree, as the derived test draws it.
    virtual void Tick() = 0;

    // An update that draws, the loading ones included, with time for a loading screen.
    void DrawnTick() { TickDrawingEvery(1); }

    // An update that draws when it is the `every`-th since the last drawn one, and while a
    // screen loads, with time for the loading screen.
    void TickDrawingEvery(int every)
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        if (++mTicks % every == 0 || !TestSupport::ScreensSettled()) {
            manager.MarkAllDirty();
            manager.DrawScreen();
        }
        mApp.ProcessDeferredDeletes();
        if (!TestSupport::ScreensSettled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // A new profile of that name, made the current player.
    static void MakeNewPlayer(const char* name)
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->mCurrent = players->AddPlayer(name);
    }

    // Updates until the condition holds, at most `updates` of them.
    bool TickUntil(const std::function<bool()>& condition, int updates)
    {
        for (int i = 0; i < updates; ++i) {
            if (condition())
                return true;
            Tick();
        }
        return condition();
    }

    template <class ScreenType> ScreenType* Current()
    {
        return TestSupport::ScreensSettled()
                   ? dynamic_cast<ScreenType*>(mScreens->GetCurrentScreen())
                   : nullptr;
    }

    // A press where the point is, as a player's mouse sends it.
    void Press(Kite::Point at) { CareerPlayer(*mApp.GetWidgetManager()).Click(at); }

    // The button of the main menu's shown layer that reads `label`, pressed where it is drawn
    // after each reaction time until the menu leaves or shows the layer the button opens.
    void PressMenuButton(const std::string& label)
    {
        for (int press = 0; press < 40; ++press) {
            Kite::MainMenu* menu = Current<Kite::MainMenu>();
            if (menu == nullptr)
                return;
            bool shown = false;
            for (const auto& button : menu->mLayerButtons) {
                if (button->mLabel != label || !menu->HasWidget(button.get()))
                    continue;
                shown = true;
                if (menu->mFadeOut == nullptr && !menu->mButtonsBusy && !menu->mDelayedSwitch)
                    Press(CentreOf(*button));
            }
            // Gone from the layer: it took (or the layer never showed it).
            if (!shown)
                return;
            mDrawFrames = kReactionUpdates;
            TickUntil([&] { return Current<Kite::MainMenu>() == nullptr; }, kReactionUpdates);
        }
        FAIL() << "the main menu's button \"" << label << "\" never took";
    }

    TestSupport::HeadlessScreens mGame;
    TestSupport::GameTestApplication& mApp = mGame.app;
    Kite::ScreenManager* mScreens = mGame.screens;
    // The updates from now on that are to draw, where a test's updates draw only on demand: a
    // dialog or a menu layer opens and closes over drawn frames.
    int mDrawFrames = 0;

private:
    int mTicks = 0;
};

} // namespace CareerTests
