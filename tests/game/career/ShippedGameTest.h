#pragma once

// The game as the program assembles it, headless over the built data root: the customer seams
// installed, the loading thread's work done, the title gone. A derived test says how one
// update runs (how often it draws); waiting for a condition and reading the current screen
// are shared.
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/HSDB.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
    void DrawnTick()
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        manager.MarkAllDirty();
        manager.DrawScreen();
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

    TestSupport::HeadlessScreens mGame;
    TestSupport::GameTestApplication& mApp = mGame.app;
    Kite::ScreenManager* mScreens = mGame.screens;
};

} // namespace CareerTests
