#pragma once

// A game test application with the screen manager driven update by update from the test's
// thread, fake screens made through the factory seam, and the sound commands recorded.
#include "tests/support/GameTestApplication.h"

#include "framework/app/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/Transitions.h"
#include "game/screenbase/Screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ScreenTests {

// What happened to the fake screens, in order, from any thread.
class EventLog
{
public:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mEvents.push_back(event);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mEvents;
    }
    // The events of one screen, in order: the events of two screens interleave as the main
    // thread and a worker happen to run.
    std::vector<std::string> EventsOf(const std::string& screenName)
    {
        std::lock_guard<std::mutex> lock(mLock);
        std::vector<std::string> own;
        for (const std::string& event : mEvents) {
            if (event.rfind(screenName + " ", 0) == 0)
                own.push_back(event);
        }
        return own;
    }
    // The position of the event, -1 when it did not happen.
    int IndexOf(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mLock);
        for (size_t i = 0; i < mEvents.size(); ++i) {
            if (mEvents[i] == event)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::mutex mLock;
    std::vector<std::string> mEvents;
};

// A gate a worker waits at until the test opens it.
class Latch
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mLock);
        mWaiting = true;
        mChanged.notify_all();
        mChanged.wait_for(lock, std::chrono::seconds(30), [this] { return mOpen; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mLock);
        mOpen = true;
        mChanged.notify_all();
    }
    bool IsWaiting()
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mWaiting;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mWaiting = false;
    bool mOpen = false;
};

// A screen that logs its loading, release and deletion under a name ("kind 3 #1").
class FakeScreen : public Kite::Screen
{
public:
    FakeScreen(std::string name, EventLog& log, Latch* latch)
        : mName(std::move(name)), mLog(log), mLatch(latch)
    {
    }
    ~FakeScreen() override { mLog.Add(mName + " deleted"); }

    void RecordImageLists() override { mLog.Add(mName + " records"); }
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        mLog.Add(mName + " loads \"" + screenName + "\" \"" + areaName + "\"");
        if (mLatch != nullptr)
            mLatch->Wait();
        mLog.Add(mName + " loaded");
    }
    void UnloadResources() override { mLog.Add(mName + " unloads"); }
    void OnDetailModeChanged(bool on) override
    {
        mLog.Add(mName + (on ? " effects on" : " effects off"));
    }

    const std::string mName;

private:
    EventLog& mLog;
    Latch* mLatch;
};

// Seeds the random numbers so that their next draw is below 33 of 100: with high detail the
// entry transition it chooses is the circle that opens outwards.
inline void SeedForTheOutwardCircle()
{
    uint32_t seed = 1;
    for (;; ++seed) {
        Kite::SRand(seed);
        if (Kite::Rand() % 100 < 33)
            break;
    }
    Kite::SRand(seed);
}

class ScreenSwitchTest : public ::testing::Test
{
protected:
    ScreenSwitchTest() : mApp(DULCETTA3_BUILT_DATA_ROOT) {}
    // A test with a data root of its own.
    explicit ScreenSwitchTest(const std::string& dataRoot) : mApp(dataRoot) {}

    void SetUp() override
    {
        mApp.Init();
        ASSERT_FALSE(mApp.mResourceError);
        // The screens are the subject: the title's splash would lie over them and take the
        // mouse.
        TestSupport::RemoveTitle(mApp);
        Kite::gScreenManager = mScreens;
        Kite::ScreenFlow::Instance()->Init();
        ASSERT_TRUE(mScreens->LoadScreensDefinition());
        mApp.GetWidgetManager()->AddWidget(mScreens);
        Kite::SetSoundCommandObserver([this](const std::string& command) {
            std::lock_guard<std::mutex> lock(mCommandLock);
            mCommands.push_back(command);
        });
        mScreens->SetScreenFactory([this](Kite::ScreenKind kind) { return MakeScreen(kind); });
        Kite::SRand(1);
    }

    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        mScreens->SetScreenFactory(nullptr);
        Kite::PlayerManager::Instance()->mCurrent = nullptr;
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    }

    // The screen the factory makes for a kind: a fake one unless the test says otherwise.
    virtual Kite::Screen* MakeScreen(Kite::ScreenKind kind)
    {
        if (mMakeScreen)
            if (Kite::Screen* screen = mMakeScreen(kind))
                return screen;
        const std::string name = "kind " + std::to_string(kind) + " #" + std::to_string(++mMade);
        auto* screen = new FakeScreen(name, mLog, mNextLatch);
        mNextLatch = nullptr;
        return screen;
    }

    // One update of the manager, then the deletions it deferred.
    void Step()
    {
        mScreens->Update();
        mApp.ProcessDeferredDeletes();
    }

    // Updates until no switch is under way (bounded; no speed target).
    void RunSwitch()
    {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            Step();
            if (mScreens->mBuildingKind == Kite::kScreenKindNone &&
                mScreens->mPendingKind == Kite::kScreenKindNone &&
                mScreens->GetNewScreen() == nullptr)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < bound);
        FAIL() << "the switch did not end";
    }

    // Requests a kind and runs the switch to its end.
    Kite::ManagedScreen* SwitchTo(int kind)
    {
        mScreens->RequestScreen(kind);
        RunSwitch();
        return mScreens->GetCurrentScreen();
    }

    const std::string& NameOf(Kite::ManagedScreen* screen)
    {
        static const std::string none = "none";
        auto* fake = dynamic_cast<FakeScreen*>(screen);
        return fake != nullptr ? fake->mName : none;
    }

    std::vector<std::string> TakeCommands()
    {
        std::lock_guard<std::mutex> lock(mCommandLock);
        std::vector<std::string> commands;
        commands.swap(mCommands);
        return commands;
    }

    int CountCommand(const std::vector<std::string>& commands, const std::string& command)
    {
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }

    // The type of the entry transition the live screen got; -1 without one.
    int EntryTransitionType()
    {
        Kite::ManagedScreen* screen = mScreens->GetCurrentScreen();
        return screen != nullptr && screen->mTransition != nullptr ? screen->mTransition->GetType()
                                                                   : -1;
    }

    // The fake screens log until the application's teardown deletes the last of them.
    EventLog mLog;
    TestSupport::GameTestApplication mApp;
    Kite::ScreenManager* mScreens = Kite::ScreenManager::Instance();
    // The latch the next fake screen's loading waits at.
    Latch* mNextLatch = nullptr;
    std::function<Kite::Screen*(Kite::ScreenKind)> mMakeScreen;
    int mMade = 0;
    std::mutex mCommandLock;
    std::vector<std::string> mCommands;
};

} // namespace ScreenTests
