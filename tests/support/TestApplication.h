#pragma once

#include "framework/app/KiteAppBase.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/FakePlatformServices.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeWidgetRoot.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// The fakes a headless application runs on, installed for the lifetime of the object: a fake
// clock (starting well past 0), event pump, window service, screen saver, cursors, clipboard
// and link launcher, settings kept in memory, and private data and runtime folders. Made before the
// application and destroyed after it.
class TestPlatform
{
public:
    explicit TestPlatform(uint32_t startMs = 100000)
        : mClock(startMs), mScopedClock(mClock), mDataHome("XDG_DATA_HOME", mFolder.File("data")),
          mRuntimeDir("XDG_RUNTIME_DIR", mFolder.Path())
    {
        Platform::SetEventPump(&mPump);
        Platform::SetWindowService(&mWindows);
        Platform::SetScreenSaver(&mScreenSaver);
        Platform::SetCursorService(&mCursors);
        Platform::SetClipboard(&mClipboard);
        Platform::SetLinkLauncher(&mLauncher);
    }
    ~TestPlatform()
    {
        Platform::SetEventPump(nullptr);
        Platform::SetWindowService(nullptr);
        Platform::SetScreenSaver(nullptr);
        Platform::SetCursorService(nullptr);
        Platform::SetClipboard(nullptr);
        Platform::SetLinkLauncher(nullptr);
    }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    FakeClock mClock;
    ScopedClock mScopedClock;
    TempFolder mFolder;
    ScopedEnv mDataHome;
    ScopedEnv mRuntimeDir;
    FakeEventPump mPump;
    FakeWindowService mWindows;
    FakeScreenSaver mScreenSaver;
    FakeCursorService mCursors;
    FakeClipboard mClipboard;
    FakeLinkLauncher mLauncher;
    MemorySettingsStore mSettings;
};

// A headless application: fake display, widget root, sound manager and music, settings in
// memory, no change of the working directory, and a record of the hooks in the order they
// ran (the loading thread's too).
class TestApplication : public TestPlatform, public Kite::KiteAppBase
{
public:
    TestApplication()
    {
        mWidgetManager = std::make_unique<FakeWidgetRoot>();
        mSoundManager = std::make_unique<FakeSoundManager>();
        SetSettingsStore(&mSettings);
    }

    FakeWidgetRoot& Widgets() { return static_cast<FakeWidgetRoot&>(*mWidgetManager); }
    FakeDisplay& Display() { return static_cast<FakeDisplay&>(*mDisplayInterface); }
    FakeSoundManager& Sound() { return static_cast<FakeSoundManager&>(*mSoundManager); }
    FakeMusicInterface& Music() { return static_cast<FakeMusicInterface&>(*mMusicInterface); }

    std::vector<std::string> Hooks()
    {
        std::lock_guard<std::mutex> lock(mHookLock);
        return mHooks;
    }

    // Script.
    bool mDirectXPresent = true;
    // Adjusts the fake display when the first CreateMainWindow makes it.
    std::function<void(FakeDisplay&)> mSetUpDisplay;
    // The loading thread's work.
    std::function<void()> mLoading;

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        auto display = std::make_unique<FakeDisplay>();
        if (mSetUpDisplay)
            mSetUpDisplay(*display);
        return display;
    }
    bool ProbeDirectX() override { return mDirectXPresent; }
    bool HandleWorkingDirectory(const std::string&) override { return true; }
    Kite::MusicInterface* CreateMusicInterface(Platform::WindowHandle) override
    {
        return new FakeMusicInterface();
    }

    void BeforeInit() override { Note("BeforeInit"); }
    void InitAfterPak() override { Note("InitAfterPak"); }
    void BeforeCreateWindow() override { Note("BeforeCreateWindow"); }
    void PostInit() override { Note("PostInit"); }
    void OnLoadingDone() override { Note("OnLoadingDone"); }
    void PreShutdown() override { Note("PreShutdown"); }
    void AfterMainLoop() override { Note("AfterMainLoop"); }
    void RunLoading() override
    {
        Note("RunLoading");
        if (mLoading)
            mLoading();
    }

    void Note(const std::string& hook)
    {
        std::lock_guard<std::mutex> lock(mHookLock);
        mHooks.push_back(hook);
    }

private:
    std::mutex mHookLock;
    std::vector<std::string> mHooks;
};

} // namespace TestSupport
