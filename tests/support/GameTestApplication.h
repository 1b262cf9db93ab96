#pragma once

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ManagerHub.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/assembly/GameAssembly.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/FreshManagers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestSupport {

// What a game test application stands on, made before the application and gone after it:
// the assembled game, the null audio device, the data root named by DULCETTA3_DATA, the game
// configuration record, and the scripted surface layer under the real display.
class GameTestEnvironment
{
public:
    explicit GameTestEnvironment(const std::string& dataRoot)
        : mDataRoot("DULCETTA3_DATA", dataRoot)
    {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)) != nullptr)
            mWorkingDirectory = folder;
        Kite::gGameConfig = &mConfig;
        // The game is put together as the program's start does, before its application.
        Kite::AssembleGame();
        // A whole number of milliseconds per frame: with the fake clock, which moves only when
        // the main thread sleeps, a fraction of a millisecond left to wait would never pass.
        mLayer.mRefreshRate = 100;
    }
    // The application's start changed into the data root; the test's folder comes back.
    ~GameTestEnvironment()
    {
        Kite::gGameConfig = nullptr;
        if (!mWorkingDirectory.empty() && chdir(mWorkingDirectory.c_str()) != 0)
            mWorkingDirectory.clear();
    }
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    ScopedNullAudio mNullAudio;
    ScopedEnv mDataRoot;
    std::string mWorkingDirectory;
    Kite::GameConfig mConfig;
    FakeSurfaceLayer mLayer;
};

// The game's application, headless: the platform fakes (clock, events, window, cursors,
// private XDG folders, settings in memory), the real display over the scripted surface layer
// and the null presenter, the real sound manager and music interface on the null audio
// device, and the data root given. A test can hold a step of the staged loader, make the
// particle loading fail, and run code on the main thread at every update.
class GameTestApplication : public TestPlatform, public GameTestEnvironment, public Kite::GameApp
{
public:
    explicit GameTestApplication(const std::string& dataRoot) : GameTestEnvironment(dataRoot)
    {
        mWindowed = true;
        SetSettingsStore(&mSettings);
    }

    // Holds `step` of the staged loader when it starts, until ReleaseStep or a shutdown.
    void HoldStep(int step)
    {
        std::lock_guard<std::mutex> lock(mStepLock);
        mHeldStep = step;
    }
    void ReleaseStep()
    {
        {
            std::lock_guard<std::mutex> lock(mStepLock);
            mHeldStep = -1;
        }
        mStepChanged.notify_all();
    }
    // Whether the loader waits in the held step.
    bool IsHolding()
    {
        std::lock_guard<std::mutex> lock(mStepLock);
        return mHolding;
    }
    // The loader steps that ran to their end, in order.
    std::vector<int> StepsRun()
    {
        std::lock_guard<std::mutex> lock(mStepLock);
        return mStepsRun;
    }

    // The effect loads after which the particle library refuses every file; -1 never.
    int mParticleFailAfter = -1;
    int mParticleLoads = 0;
    // Runs on the main thread before every update.
    std::function<void()> mOnUpdate;
    // The title's frames are drawn only when a test asks for them: its splashes and intro
    // take over a thousand updates, and the pictures are the window tests' business.
    bool mDrawTitleFrames = false;
    // Whether the frame after an update is drawn; unset, every frame after the title is.
    std::function<bool()> mDrawFrame;

    bool LoadNextStep() override
    {
        const int step = mHub->GetLoadStep();
        {
            std::unique_lock<std::mutex> lock(mStepLock);
            const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (mHeldStep == step && !IsShuttingDown() &&
                   std::chrono::steady_clock::now() < bound) {
                mHolding = true;
                mStepChanged.wait_for(lock, std::chrono::milliseconds(5));
            }
            mHolding = false;
        }
        const bool more = GameApp::LoadNextStep();
        if (more) {
            std::lock_guard<std::mutex> lock(mStepLock);
            mStepsRun.push_back(step);
        }
        return more;
    }

    // The window's quit request. A live screen answers it with the quit confirmation; the
    // test then answers yes, as the confirmation's first button does.
    void CloseAndConfirm()
    {
        Shutdown();
        if (!IsShuttingDown())
            QuitNow();
    }

    void UpdateTick() override
    {
        if (mOnUpdate)
            mOnUpdate();
        GameApp::UpdateTick();
    }

    bool DrawDirty() override
    {
        if ((!mDrawTitleFrames && mTitleScreen != nullptr) || (mDrawFrame && !mDrawFrame())) {
            // What a skipped frame leaves behind, so that the loop goes on to the next update.
            mHasPendingDraw = false;
            mLastDrawSkipped = true;
            return false;
        }
        return GameApp::DrawDirty();
    }

protected:
    bool LoadParticleEffect(const std::string& file) override
    {
        if (mParticleFailAfter >= 0 && mParticleLoads >= mParticleFailAfter)
            return false;
        ++mParticleLoads;
        return GameApp::LoadParticleEffect(file);
    }

private:
    std::mutex mStepLock;
    std::condition_variable mStepChanged;
    int mHeldStep = -1;
    bool mHolding = false;
    std::vector<int> mStepsRun;
};

// For tests whose subject comes after the title: takes the title away, with its splashes,
// as the main menu does at the end of the start-up.
inline void RemoveTitle(Kite::GameApp& app)
{
    Kite::TitleScreen* title = app.mTitleScreen;
    if (title == nullptr)
        return;
    app.mTitleScreen = nullptr;
    app.GetWidgetManager()->RemoveWidget(title);
    delete title;
}

// The same, called on the main thread after each update: once loading is done, the title goes
// and the window is handed to the screen manager, as the end of the title's fade does.
inline void SkipTitleOnceLoaded(Kite::GameApp& app)
{
    if (!app.mLoaded || app.mResourceError)
        return;
    RemoveTitle(app);
    Kite::WidgetManager* manager = app.GetWidgetManager();
    if (!manager->HasWidget(Kite::ScreenManager::Instance()))
        manager->AddWidget(Kite::ScreenManager::Instance());
}

// Whether the screen manager has finished every switch: nothing built, pending or waiting to
// become current, and no loading picture shown.
inline bool ScreensSettled()
{
    const Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    return screens->mBuildingKind == Kite::kScreenKindNone &&
           screens->mPendingKind == Kite::kScreenKindNone && screens->GetNewScreen() == nullptr &&
           Kite::gLoadingAnimation == nullptr;
}

// A new profile of that name made current, and the first lesson requested as the flow
// requests it for a new player: on Sweetville's first day.
inline void RequestFirstLesson(const std::string& name)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->mCurrent = players->AddPlayer(name);
    Kite::ScreenFlow::Instance()->NeedGameTutorial = true;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    screens->mRequestedLevelId = 0;
    screens->mRequestedSubLevel = 0;
    screens->mRequestedLayer = 0;
    screens->RequestScreen(Kite::kScreenGameTutorial);
}

} // namespace TestSupport
