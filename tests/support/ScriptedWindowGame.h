#pragma once

// The game on the system's window, events and display, with its settings in memory and its
// clock faked: 2D drawing without the 3D test, so that pictures are the same on every machine.
// A script runs on the main thread after every update; a test that fails ends the game with
// `Fail`, which records why. The script can ask for pictures read back from the X server, move
// and click a real pointer and send focus changes as the window system would. Time is the
// test's: the game moves on by updates of its own clock, which stands still while the pointer's
// events are on their way, so each picture is that of a known update, on any machine and under
// any load. Its save lies in a data folder of its own, where a test may write one before the
// start.
#include "tests/support/FakeClock.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowDisplay.h"
#include "tests/support/XScreenshot.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "platform/window/SdlWindows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The X window id of the game's window, as xdotool takes it; empty when it is no X window.
inline std::string XWindowOf(Platform::WindowHandle mainWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = Platform::SdlWindowOf(mainWindow);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::string();
    return std::to_string(info.info.x11.window);
}

// The files that stand while this process's pointer commands run: each command makes its own
// before it starts and removes it when xdotool has ended.
inline std::vector<std::string>& PointerBusyFiles()
{
    static std::vector<std::string> files;
    return files;
}

// Whether a pointer command this process started is still sending its events. A script waits
// for the end before it sends the next one: two xdotool processes at once interleave their
// moves and presses (a click landing in the middle of a drag).
inline bool PointerCommandRunning()
{
    std::vector<std::string>& files = PointerBusyFiles();
    std::erase_if(files, [](const std::string& f) { return !std::filesystem::exists(f); });
    return !files.empty();
}

// Moves the real pointer to (x, y) of the game's window with xdotool, then runs `then` (an
// xdotool action such as " click 1"), in the background while the game runs on; false when the
// window is no X window or xdotool did not start.
inline bool RunPointerCommand(Platform::WindowHandle mainWindow, int x, int y,
                              const std::string& then)
{
    const std::string window = XWindowOf(mainWindow);
    if (window.empty())
        return false;
    static int sent = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string busy = (folder / ("dulcetta3-pointer-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(++sent) + ".busy"))
                                 .string();
    const std::string command = ": > '" + busy + "'; (xdotool mousemove --window " + window + " " +
                                std::to_string(x) + " " + std::to_string(y) + then + "; rm -f '" +
                                busy + "') >/dev/null 2>&1 &";
    if (std::system(command.c_str()) != 0)
        return false;
    PointerBusyFiles().push_back(busy);
    return true;
}

// Sends the game's window a focus event through SDL's queue, as the window system would: under
// Xvfb no window manager gives the window the focus.
inline void PushWindowFocus(Platform::WindowHandle mainWindow, bool gained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(Platform::SdlWindowOf(mainWindow));
    SDL_PushEvent(&event);
}

// A data folder of the test's own (XDG_DATA_HOME), where the game keeps its save, made before
// the application and removed after it.
struct PrivateDataFolder
{
    TempFolder mDataFolder;
    ScopedEnv mDataHome{"XDG_DATA_HOME", mDataFolder.File("data")};
};

// The hang bound of a window game: its clock stands still while each pointer command travels,
// which on a loaded machine takes a second or more a command, on top of the updates' own work.
inline constexpr int kWindowGameHangBoundMs = 5 * 60 * 1000;

// The fake clock, installed before the application is made and removed after it has gone.
struct FakeClockInstalled
{
    FakeClock mClock;
    ScopedClock mScoped{mClock};
};

class ScriptedWindowGame : public FakeClockInstalled,
                           public PrivateDataFolder,
                           public GameTestEnvironment,
                           public Kite::GameApp
{
public:
    ScriptedWindowGame() : ScriptedWindowGame(DULCETTA3_BUILT_DATA_ROOT) {}
    // The game on a data root of the test's own.
    explicit ScriptedWindowGame(const std::string& dataRoot) : GameTestEnvironment(dataRoot)
    {
        SetSettingsStore(&mSettings);
        mWindowed = true;
        mAutoDetect3D = false;
        WriteRegistryInt("Is3D", 0);
        // The updates keep to the frame time, a whole number of milliseconds: the fake clock
        // moves only when the main thread sleeps, and the window display's 60 Hz would leave
        // a fraction of a millisecond that never passes.
        mPaceByRefresh = false;
        mClock.HoldWhile([this] { return PointerOnItsWay(); });
    }

    ~ScriptedWindowGame() override { mClock.HoldWhile(nullptr); }

    void UpdateTick() override
    {
        GameApp::UpdateTick();
        ++mUpdatesSincePointer;
        if (mScript && !IsShuttingDown())
            mScript();
        SendDuePointerCommand();
    }

    // Starts the game and runs it to its end under a hang guard of `boundMs` (a bound for a
    // hang, not a speed target); each fault the script recorded is a test failure.
    void RunToTheEnd(int boundMs = kWindowGameHangBoundMs)
    {
        {
            HangGuard guard("the game in its window", boundMs);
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

    bool DrawDirty() override
    {
        if (!GameApp::DrawDirty())
            return false;
        if (!mWanted.empty()) {
            if (mUpdateCount != mWantedAt)
                mFaults.push_back(mWanted + ": an update ran before the drawing");
            auto shot = std::make_unique<Kite::MemoryImage>();
            if (CaptureWindowFromXServer(mMainWindow, *shot))
                mShots[mWanted] = std::move(shot);
            else
                mFaults.push_back(mWanted + ": no picture from the X server");
            mWanted.clear();
        }
        return true;
    }

    // Asks for a picture, kept in mShots under `name`, of what this update leaves on the
    // screen: it is read back from the X server after the next drawing, which must come before
    // another update.
    void Capture(const std::string& name)
    {
        mWanted = name;
        mWantedAt = mUpdateCount;
        mWidgetManager->MarkAllDirty();
    }

    // A real click at (x, y) of the window, sent by xdotool.
    void ClickAt(int x, int y) { PointerCommand(x, y, " click 1"); }

    // A real press at (x0, y0), the pointer carried to (x1, y1) in a few steps, held there a
    // moment with a last small move, and the release; the game updates between the moves as
    // it does under a player's hand, the pauses counted in its updates.
    void DragFromTo(int x0, int y0, int x1, int y1)
    {
        constexpr int kSteps = 6;
        PointerCommand(x0, y0, "");
        PointerCommand(x0, y0, " mousedown 1", UpdatesOf(100));
        for (int i = 1; i <= kSteps; ++i)
            PointerCommand(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps, "",
                           UpdatesOf(200));
        PointerCommand(x1 + 1, y1, "", UpdatesOf(1000));
        PointerCommand(x1 + 1, y1, " mouseup 1", UpdatesOf(1000));
    }

    // Moves the real pointer to (x, y) of the window, as a player's mouse does.
    void MoveTo(int x, int y) { PointerCommand(x, y, ""); }

    // Moves the real pointer to (x, y) of the window, then runs `then`, an xdotool action such
    // as " click 3" or " type 'text'", once `afterUpdates` updates have passed since the
    // pointer command before it arrived. The game's clock stands still from the command's start
    // until its events are in the game's queue.
    void PointerCommand(int x, int y, const std::string& then, int afterUpdates = 0)
    {
        mPointerQueue.push_back({x, y, then, afterUpdates});
        SendDuePointerCommand();
    }

    // Whether a pointer command waits for its turn or its events are still on their way.
    bool PointerBusy() const { return !mPointerQueue.empty() || mPointerSettle > 0; }

    // Sends the window a focus event through SDL's queue, as the window system would.
    void PushFocus(bool gained) { PushWindowFocus(mMainWindow, gained); }

    // Writes the save the game reads at its start into the game's private data folder; call
    // it before RunToTheEnd.
    void WriteProfileSave(const std::string& name, bool effects)
    {
        if (!TestSupport::WriteProfileSave(name, effects))
            mFaults.push_back("the save of " + name + " was not written");
    }

    std::function<void()> mScript;
    std::vector<std::string> mFaults;
    std::map<std::string, std::unique_ptr<Kite::MemoryImage>> mShots;

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<WindowDisplay>();
    }

    MemorySettingsStore mSettings;

private:
    struct QueuedPointerCommand
    {
        int x = 0;
        int y = 0;
        std::string then;
        int afterUpdates = 0;
    };

    // Sleeps of the main loop, each followed by a pump of the window's events, that the clock
    // still stands still once the X server has delivered a command's events to the game.
    static constexpr int kPointerSettleSleeps = 3;

    // The updates of `ms` milliseconds of the game's time.
    int UpdatesOf(int ms) const { return ms / mFrameTime; }

    // Sends the next queued pointer command when its pause has passed and the one before has
    // arrived.
    void SendDuePointerCommand()
    {
        if (mPointerQueue.empty() || mPointerSettle > 0 ||
            mUpdatesSincePointer < mPointerQueue.front().afterUpdates)
            return;
        const QueuedPointerCommand command = mPointerQueue.front();
        mPointerQueue.erase(mPointerQueue.begin());
        if (!RunPointerCommand(mMainWindow, command.x, command.y, command.then)) {
            mPointerQueue.clear();
            Fail("no X window for the pointer, or xdotool did not start");
            return;
        }
        mPointerSettle = kPointerSettleSleeps;
        mUpdatesSincePointer = 0;
    }

    // The clock's hold: true from a command's start until its events have reached the game.
    // xdotool has ended once the X server has taken its events (it closes its connection with a
    // round trip); one round trip of the game's own connection then brings every event the
    // server made before into the game's queue, and the pumps of the next few sleeps hand them
    // on to the game.
    bool PointerOnItsWay()
    {
        if (mPointerSettle == 0)
            return false;
        if (PointerCommandRunning())
            return true;
        if (mPointerSettle == kPointerSettleSleeps)
            SyncWithXServer(mMainWindow);
        --mPointerSettle;
        return true;
    }

    std::string mWanted;
    int mWantedAt = 0;
    std::vector<QueuedPointerCommand> mPointerQueue;
    int mPointerSettle = 0;
    int mUpdatesSincePointer = 0;
};

// The usual script of a test that photographs one screen: takes the title away once the game
// has loaded, fails when the picture `shot` has not been taken within 30000 updates, ends the
// game once it has, and answers true once `screen` has been the current screen, with every
// screen change settled, for 60 frames (its entry transition has ended by then).
inline bool ShownLongEnough(ScriptedWindowGame& app, const Kite::ManagedScreen* screen,
                            const std::string& shot, int& shownFrames)
{
    SkipTitleOnceLoaded(app);
    if (app.mUpdateCount > 30000) {
        app.Fail("the screen for \"" + shot + "\" was never shown");
        return false;
    }
    if (app.mShots.count(shot) != 0) {
        app.QuitNow();
        return false;
    }
    if (!ScreensSettled() || screen == nullptr ||
        Kite::ScreenManager::Instance()->GetCurrentScreen() != screen)
        return false;
    return ++shownFrames >= 60;
}

} // namespace TestSupport
