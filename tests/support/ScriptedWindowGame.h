#pragma once

// The game on the system's window, events and display, with its settings in memory and its
// clock faked: 2D drawing without the 3D test, so that pictures are the same on every machine.
// A script runs on the main thread after every update; a test that fails ends the game with
// `Fail`, which records why.
#include "tests/support/FakeClock.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/WindowDisplay.h"

#include "game/app/GameApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The fake clock, installed before the application is made and removed after it has gone.
struct FakeClockInstalled
{
    FakeClock mClock;
    ScopedClock mScoped{mClock};
};

class ScriptedWindowGame : public FakeClockInstalled,
                           public GameTestEnvironment,
                           public Kite::GameApp
{
public:
    ScriptedWindowGame() : GameTestEnvironment(DULCETTA3_BUILT_DATA_ROOT)
    {
        SetSettingsStore(&mSettings);
        mWindowed = true;
        mAutoDetect3D = false;
        WriteRegistryInt("Is3D", 0);
        // The updates keep to the frame time, a whole number of milliseconds: the fake clock
        // moves only when the main thread sleeps, and the window display's 60 Hz would leave
        // a fraction of a millisecond that never passes.
        mPaceByRefresh = false;
    }

    void UpdateTick() override
    {
        GameApp::UpdateTick();
        if (mScript && !IsShuttingDown())
            mScript();
    }

    // Starts the game and runs it to its end under a hang guard; each fault the script
    // recorded is a test failure.
    void RunToTheEnd()
    {
        {
            HangGuard guard("the game in its window");
            Init();
            if (mShutdown) {
                ADD_FAILURE() << "the game ended during its start";
                return;
            }
            Start();
        }
        for (const std::string& fault : mFaults)
            ADD_FAILURE() << fault;
    }

    void Fail(const std::string& fault)
    {
        mFaults.push_back(fault);
        // The live screen would ask first; this is the confirmation's yes.
        QuitNow();
    }

    std::function<void()> mScript;
    std::vector<std::string> mFaults;

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<WindowDisplay>();
    }

    MemorySettingsStore mSettings;
};

} // namespace TestSupport
