#pragma once

// The game run as the program runs it: Init, the loading thread, then the main loop's own
// steps, with the demo recorder or the demo player on. Recording, the test's presses and keys
// reach the game as the window's messages, which the recorder writes with everything else it
// records; playing back, only the demo sends input. Drawing changes the game (a dialog zooms
// from a picture its first drawn frame asks for), and when the loop draws between two updates
// is a matter of time, which a screen's worker moves on: a frame is drawn only right before an
// update, when the test wants one, and a replay draws before the same updates. Before each
// update a digest of the game is kept; a replay compares each with the recording's and stops
// at the first that differs.
#include "tests/game/career/GameDigest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/PostedInput.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/PlayerManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace CareerTests {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const void* bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// The files of a run beside its demo: the recording's digests, each run's save, the replay's
// drift (empty when it had none).
inline std::string DigestsOf(const std::string& demo)
{
    return demo + ".digests";
}
inline std::string SaveOf(const std::string& demo, const std::string& role)
{
    return demo + "." + role + ".save";
}
inline std::string DriftOf(const std::string& demo)
{
    return demo + ".drift";
}

// The first update at which a replay differed from its recording, and how.
struct Drift
{
    int update = 0;
    std::string what;
};

// The fields in which two digests differ, by name.
inline std::string DifferencesOf(const GameDigest& a, const GameDigest& b)
{
    std::string names;
    const auto note = [&](bool differs, const char* name) {
        if (differs)
            names += (names.empty() ? "" : ", ") + std::string(name);
    };
    note(a.screen != b.screen, "screen");
    note(a.level != b.level || a.day != b.day, "day");
    note(a.mouseX != b.mouseX || a.mouseY != b.mouseY, "mouse");
    note(a.money != b.money, "money");
    note(a.trophies != b.trophies, "trophies");
    note(a.earned != b.earned, "earned");
    note(a.floor != b.floor, "customers");
    note(a.machines != b.machines, "machines");
    note(a.heroine != b.heroine, "heroine");
    note(a.drawn != b.drawn, "frame drawn");
    return names;
}

class MainLoopDemo
{
public:
    // Records into `demoFile` when `recorded` is null; else plays it back, comparing each
    // update's digest with `recorded`'s.
    MainLoopDemo(TestSupport::GameTestApplication& app, const std::string& demoFile,
                 const std::vector<GameDigest>* recorded = nullptr)
        : mApp(app), mDemoFile(demoFile), mRecorded(recorded)
    {
    }
    ~MainLoopDemo()
    {
        mApp.mInMainLoop = false;
        mApp.mOnUpdate = nullptr;
        mApp.mDrawFrame = nullptr;
    }
    MainLoopDemo(const MainLoopDemo&) = delete;
    MainLoopDemo& operator=(const MainLoopDemo&) = delete;

    // Recording: whether a frame is drawn before the next update.
    std::function<bool()> mWantFrame;

    // What the program's start does, up to its main loop: the customer seams, Init (which,
    // playing back, reads the demo and its seed), the window's activation, the loading thread.
    void Start()
    {
        Kite::InstallCustomerToolSeam();
        Kite::InstallCustomerFloorSeam();
        mApp.mDemoFileName = mDemoFile;
        (Recording() ? mApp.mRecordingDemo : mApp.mPlayingDemo) = true;
        mApp.mOnUpdate = [this] { BeforeUpdate(); };
        mApp.mDrawFrame = [this] { return mDrawing; };
        mApp.Init();
        if (Recording())
            TestSupport::PostToMainWindow(mApp, Platform::WM_ACTIVATEAPP, 1, 0);
        mApp.StartLoadingThread();
        mApp.mInMainLoop = true;
    }

    // The main loop's steps until one update has run; what was posted before is pumped and
    // applied first, as the loop does before it updates.
    void Step()
    {
        const int before = mApp.mUpdateCount;
        for (int step = 0; step < kStepBound && mApp.mUpdateCount == before && !mApp.mShutdown;
             ++step)
            mApp.RunLoopStep(nullptr);
    }

    // Whether a frame was drawn before the update just run.
    bool DrewBeforeLastUpdate() const { return mDrewBeforeLastUpdate; }

    // Ends the recording: one more update first, so that input posted by the last action is
    // applied by an update the demo holds (a replay applies a record only before an update);
    // then a last record, applied before any further update, marks its end so that a replay
    // runs up to it. Then the demo, the digests (the last one the game's at the end) and the
    // save are written beside each other. The recorder is switched off after that: the game
    // may go on as it does without a demo, frames drawn when wanted, and nothing it does later
    // writes the demo again (the application writes it when it ends, or crashes, while it
    // records) or keeps digests.
    void EndRecording()
    {
        Step();
        TestSupport::PostToMainWindow(mApp, Platform::WM_ACTIVATEAPP, 1, 0);
        PumpBeforeNextUpdate();
        mDigests.push_back(Digest(false));
        mApp.WriteDemoFile();
        WriteFile(DigestsOf(mDemoFile), mDigests.data(), mDigests.size() * sizeof(GameDigest));
        const std::string save = ReadFile(Kite::PlayerManager::Instance()->GetSavePath());
        WriteFile(SaveOf(mDemoFile, "record"), save.data(), save.size());
        mApp.mRecordingDemo = false;
        mEnded = true;
        mDigests.clear();
    }

    // Plays the demo back to its end, or to the first update whose digest differs from the
    // recording's; the drift, none when the replay followed the recording to the end. The
    // replay's save is written beside the demo.
    std::optional<Drift> Replay()
    {
        Start();
        const int length = mApp.mDemoLength;
        auto lastUpdate = std::chrono::steady_clock::now();
        while (!mDrift && !mApp.mShutdown && mApp.mUpdateCount < length) {
            const int before = mApp.mUpdateCount;
            mApp.RunLoopStep(nullptr);
            const auto now = std::chrono::steady_clock::now();
            if (mApp.mUpdateCount != before)
                lastUpdate = now;
            else if (now - lastUpdate > std::chrono::seconds(60))
                break;
        }
        if (!mDrift && mApp.mUpdateCount < length)
            mDrift = Drift{mApp.mUpdateCount, "the replay stopped there; the recording ran " +
                                                  std::to_string(length) + " updates"};
        if (!mDrift) {
            PumpBeforeNextUpdate();
            // Past the demo's end the pointer is the real mouse's again, where the recording's
            // was the last press's: the rest of the game must be as it was recorded.
            GameDigest end = Digest(false);
            const auto at = static_cast<size_t>(mApp.mUpdateCount);
            if (at < mRecorded->size()) {
                end.mouseX = (*mRecorded)[at].mouseX;
                end.mouseY = (*mRecorded)[at].mouseY;
            }
            Compare(mApp.mUpdateCount, end);
        }
        const std::string save = ReadFile(Kite::PlayerManager::Instance()->GetSavePath());
        WriteFile(SaveOf(mDemoFile, "replay"), save.data(), save.size());
        return mDrift;
    }

    // The recording's demo replayed in a process of its own, as the program plays back in
    // one (the managers live as long as the process, and a second start in the same one
    // would not load them again); the drift it found, empty when none.
    static std::string ReplayInChild(const std::string& demo)
    {
        std::remove(DriftOf(demo).c_str());
        const TestSupport::ChildResult child = TestSupport::RunChild(
            "/proc/self/exe", {"--gtest_filter=DemoReplay.OneReplayOfARecordedDemo"},
            {std::string(kDemoVariable) + "=" + demo}, ".", 3600 * 1000);
        const std::string drift = ReadFile(DriftOf(demo));
        if (!child.mFinished || child.mExitCode != 0)
            return drift + (drift.empty() ? "" : "\n") + "the replaying process failed:\n" +
                   child.mOutput;
        return drift;
    }

    // Names the demo file the replaying process plays.
    static constexpr const char* kDemoVariable = "DULCETTA3_REPLAY_DEMO";

private:
    static constexpr int kStepBound = 100000;

    bool Recording() const { return mRecorded == nullptr; }

    GameDigest Digest(bool drawn) const
    {
        GameDigest digest = DigestOf(mApp);
        digest.drawn = drawn ? 1 : 0;
        return digest;
    }

    // Runs before each update, after the input since the last: the frame, when one is drawn
    // here, then the digest.
    void BeforeUpdate()
    {
        const auto at = static_cast<size_t>(mApp.mUpdateCount);
        const bool draw = Recording() ? mWantFrame && mWantFrame()
                                      : at < mRecorded->size() && (*mRecorded)[at].drawn != 0;
        if (draw) {
            // Drawn whole, through the application's own drawing.
            mApp.GetWidgetManager()->MarkAllDirty();
            mDrawing = true;
            mApp.DrawDirty();
            mDrawing = false;
        }
        mDrewBeforeLastUpdate = draw;
        if (mEnded)
            return;
        if (Recording())
            mDigests.push_back(Digest(draw));
        else if (!mDrift)
            Compare(mApp.mUpdateCount, Digest(draw));
    }

    void Compare(int update, const GameDigest& digest)
    {
        const std::vector<GameDigest>& recorded = *mRecorded;
        if (update >= static_cast<int>(recorded.size())) {
            mDrift = Drift{update, "the recording had ended"};
        } else if (!(recorded[static_cast<size_t>(update)] == digest)) {
            const GameDigest& was = recorded[static_cast<size_t>(update)];
            mDrift = Drift{update, DifferencesOf(was, digest) + " differ:\n  recorded " +
                                       Describe(was) + "\n  replayed " + Describe(digest)};
        }
    }

    // Runs the loop's steps until it has pumped the messages posted and stands before its
    // next update.
    void PumpBeforeNextUpdate()
    {
        for (int step = 0; step < kStepBound && !mApp.mShutdown; ++step) {
            const bool pumps = mApp.mUpdateState == 0 || mApp.mUpdateState == 3;
            mApp.RunLoopStep(nullptr);
            if (pumps && mApp.mUpdateState == 1)
                return;
        }
    }

    TestSupport::GameTestApplication& mApp;
    const std::string mDemoFile;
    const std::vector<GameDigest>* const mRecorded;
    // Recording: the digest before each update, by the number of updates done.
    std::vector<GameDigest> mDigests;
    std::optional<Drift> mDrift;
    // The recording has ended: the game runs on without the recorder.
    bool mEnded = false;
    // The application draws only while this is set.
    bool mDrawing = false;
    bool mDrewBeforeLastUpdate = false;
};

} // namespace CareerTests
