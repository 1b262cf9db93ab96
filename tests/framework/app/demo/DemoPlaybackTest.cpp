#include "framework/app/DemoDialogs.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/WindowMessages.h"
#include "tests/framework/app/demo/DemoFile.h"
#include "tests/support/FakePromptDialog.h"
#include "tests/support/ReplayFromStart.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using DemoTest::DemoFile;
using TestSupport::TestApplication;

namespace {

// The record headers of a stream, read back as (delta, short, kind).
struct HeaderFields
{
    int mDelta;
    bool mShort;
    int mKind;
};

HeaderFields NextHeader(Kite::Buffer& stream)
{
    HeaderFields fields{};
    fields.mDelta = stream.ReadBits(4, false);
    fields.mShort = stream.ReadBits(1, false) == 1;
    fields.mKind = stream.ReadBits(fields.mShort ? 1 : 5, false);
    return fields;
}

TEST(DemoTimes, GapOfFortyUpdatesWritesTwoIdleRecords)
{
    TestApplication app;
    app.mRecordingDemo = true;
    app.mUpdateCount = 40;
    app.WriteDemoRecordHeader(false, Kite::DEMO_KEY_DOWN);
    app.mDemoBuffer.WriteBits(0x41, 8);

    Kite::Buffer& stream = app.mDemoBuffer;
    for (int i = 0; i < 2; ++i) {
        const HeaderFields idle = NextHeader(stream);
        EXPECT_EQ(idle.mDelta, 15);
        EXPECT_FALSE(idle.mShort);
        EXPECT_EQ(idle.mKind, Kite::DEMO_IDLE);
    }
    const HeaderFields key = NextHeader(stream);
    EXPECT_EQ(key.mDelta, 10);
    EXPECT_EQ(key.mKind, Kite::DEMO_KEY_DOWN);
    EXPECT_EQ(stream.ReadBits(8, false), 0x41);
    EXPECT_EQ(app.mLastDemoUpdate, 40);
}

TEST(DemoMouseRecords, PositionsPastTheLeftEdgeAreClampedAndMovesFollowTheClampedOne)
{
    TestApplication app;
    app.mRecordingDemo = true;
    app.mLastDemoMouseX = 600;
    app.mLastDemoMouseY = 450;
    const auto record = [&](int x, int y) {
        app.RecordQueuedMessage({app.mMainWindow, Platform::WM_MOUSEMOVE, Platform::MK_LBUTTON,
                                 Platform::MakeLParam(x, y)});
    };
    // With the capture held the mouse went past the left edge, far, then a little further.
    record(-5, 300);
    record(-2, 305);
    record(-40, 4200);

    Kite::Buffer& stream = app.mDemoBuffer;
    const HeaderFields far = NextHeader(stream);
    ASSERT_FALSE(far.mShort);
    ASSERT_EQ(far.mKind, Kite::DEMO_MOUSE_POSITION);
    EXPECT_EQ(stream.ReadBits(12, false), 0); // not 4091
    EXPECT_EQ(stream.ReadBits(12, false), 300);
    const HeaderFields near = NextHeader(stream);
    ASSERT_TRUE(near.mShort);
    ASSERT_EQ(near.mKind, Kite::DEMO_MOUSE_MOVE);
    EXPECT_EQ(stream.ReadBits(6, true), 0); // from the clamped 0, not from -5
    EXPECT_EQ(stream.ReadBits(6, true), 5);
    const HeaderFields below = NextHeader(stream);
    ASSERT_EQ(below.mKind, Kite::DEMO_MOUSE_POSITION);
    EXPECT_EQ(stream.ReadBits(12, false), 0);
    EXPECT_EQ(stream.ReadBits(12, false), 4095);
    EXPECT_EQ(app.mLastDemoMouseX, 0);
    EXPECT_EQ(app.mLastDemoMouseY, 4095);
}

// A headless application playing a hand-made demo, stepped by hand.
class DemoPlayback : public testing::Test
{
protected:
    void Play(const Kite::Buffer& stream, int demoLength,
              const std::vector<Kite::DemoMarker>& markers = {})
    {
        mApp.mDemoFileName = mApp.mFolder.File("play.dmo");
        DemoFile()
            .Header(mApp.mProductVersion)
            .Markers(markers)
            .U32(static_cast<uint32_t>(demoLength))
            .Stream(stream)
            .Save(mApp.mDemoFileName);
        mApp.mPlayingDemo = true;
        mApp.Init();
        ASSERT_TRUE(mApp.mPlayingDemo);
        // Set after Init: the hand-made streams hold no records of the settings reads.
        mApp.mRegistryKey = "Maker\\Demo";
    }

    // Runs loop steps until `done` holds; fails after `limit` steps.
    void RunUntil(const std::function<bool()>& done, int limit = 200000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return;
            ASSERT_TRUE(mApp.RunLoopStep(nullptr));
        }
        FAIL() << "the loop did not get there";
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            mApp.RunLoopStep(nullptr);
    }

    TestApplication mApp;
    TestSupport::FakePromptDialog mPrompt;
};

TEST_F(DemoPlayback, RecordedDisplayStateIsReadAfterTheWindow)
{
    Kite::Buffer stream;
    DemoTest::Header(stream, 0, false, Kite::DEMO_DISPLAY_MODE);
    stream.WriteByte(0);
    stream.WriteByte(75);
    DemoTest::Header(stream, 3, false, Kite::DEMO_CLOSE);
    mApp.mWindowed = true;
    Play(stream, 3);
    EXPECT_FALSE(mApp.mWindowed);
    EXPECT_EQ(mApp.mRefreshRate, 75);
}

class RecordedClose : public DemoPlayback, public testing::WithParamInterface<int>
{
};

TEST_P(RecordedClose, EndsPlaybackAtItsUpdate)
{
    const int closeAt = GetParam();
    Play(DemoTest::QuietRun(closeAt), closeAt);
    RunUntil([&] { return mApp.mShutdown.load(); });
    EXPECT_EQ(mApp.mUpdateCount, closeAt);
}

// At 40 the close is the last bits of the stream's last byte; at 47 padding follows it.
INSTANTIATE_TEST_SUITE_P(DemoPlayback, RecordedClose, testing::Values(40, 47));

TEST_F(DemoPlayback, ExhaustedStreamRunsNoFurtherUpdates)
{
    Kite::Buffer stream = DemoTest::QuietRun(30);
    // Cut the close off: the stream ends with the idle record at 30.
    Kite::Buffer cut;
    DemoTest::Header(cut, 0, false, Kite::DEMO_DISPLAY_MODE);
    cut.WriteByte(1);
    cut.WriteByte(100);
    DemoTest::Header(cut, 15, false, Kite::DEMO_IDLE);
    DemoTest::Header(cut, 15, false, Kite::DEMO_IDLE);
    Play(cut, 30);
    Steps(3000);
    EXPECT_EQ(mApp.mUpdateCount, 30);
    EXPECT_FALSE(mApp.mShutdown);
}

TEST_F(DemoPlayback, SpeedKeysScaleTheMultiplier)
{
    Play(DemoTest::QuietRun(10), 10);
    mApp.HandleDemoControlChar('+');
    mApp.HandleDemoControlChar('+');
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 2.25);
    mApp.HandleDemoControlChar('-');
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 1.5);
    mApp.HandleDemoControlChar('=');
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 1.0);
    EXPECT_FALSE(mApp.HandleDemoControlChar('x'));
}

// The jump keys aim at a time before the end: demo length - k / frame time updates.
TEST_F(DemoPlayback, JumpKeysAimBeforeTheEnd)
{
    Play(DemoTest::QuietRun(10), 20000);
    const struct
    {
        char mKey;
        int mTarget;
    } cases[] = {{'0', 20000}, {'4', 8000},  {'5', 11000}, {'6', 14000},
                 {'7', 17000}, {'8', 19000}, {'9', 19500}};
    for (const auto& c : cases) {
        EXPECT_TRUE(mApp.HandleDemoControlChar(c.mKey));
        EXPECT_EQ(mApp.mDemoTargetUpdate, c.mTarget) << c.mKey;
    }
    mApp.mFrameTime = 7;
    mApp.HandleDemoControlChar('4');
    EXPECT_EQ(mApp.mDemoTargetUpdate, 20000 - 120000 / 7);
}

TEST_F(DemoPlayback, JumpToTimeTakesTheTimeBeforeTheEndAndKeepsIt)
{
    Play(DemoTest::QuietRun(10), 20000);
    mPrompt.mLines = {"1:30"};
    EXPECT_TRUE(mApp.HandleDemoControlChar('J'));
    // 1:30 is 90 s, and one more: 91 s of updates before the end.
    EXPECT_EQ(mApp.mDemoTargetUpdate, 20000 - 9100);
    std::string kept;
    EXPECT_TRUE(mApp.mSettings.GetString("SOFTWARE\\Maker\\Demo", "DemoJumpTime", kept));
    EXPECT_EQ(kept, "1:30");

    // The next time starts from the kept text; cancelling changes nothing.
    mApp.HandleDemoControlChar('j');
    EXPECT_EQ(mPrompt.mLastStartText, "1:30");
    EXPECT_EQ(mApp.mDemoTargetUpdate, 20000 - 9100);
}

TEST(JumpTarget, FieldsAreHoursMinutesSeconds)
{
    EXPECT_EQ(Kite::JumpTargetForText("1:30", 20000, 10), 20000 - 9100);
    EXPECT_EQ(Kite::JumpTargetForText("1:00:00", 500000, 10), 500000 - 360100);
    EXPECT_EQ(Kite::JumpTargetForText("5", 1000, 10), 1000 - 600);
    EXPECT_EQ(Kite::JumpTargetForText("", 1000, 10), 1000 - 100);
    EXPECT_EQ(Kite::JumpTargetForText("2:x", 1000, 10), 1000 - 12100);
}

TEST_F(DemoPlayback, MarkerListShowsOnlyLaterMarkers)
{
    Play(DemoTest::QuietRun(400), 400, {{"intro", 20}, {"shop", 100}, {"boss", 250}});
    RunUntil([&] { return mApp.mUpdateCount >= 50; });
    mPrompt.mChoices = {1};
    EXPECT_TRUE(mApp.HandleDemoControlChar('L'));
    ASSERT_EQ(mPrompt.mLastEntries.size(), 2u);
    // Time left at the marker: (400 - 100) x 10 ms = 3 s.
    EXPECT_EQ(mPrompt.mLastEntries[0], "shop (00:00:03)");
    EXPECT_EQ(mPrompt.mLastEntries[1], "boss (00:00:01)");
    EXPECT_EQ(mApp.mDemoTargetUpdate, 250);
}

TEST_F(DemoPlayback, MarkerKeyFastForwardsToTheNextMarkerAndStops)
{
    Play(DemoTest::QuietRun(400), 400, {{"late", 300}, {"early", 120}});
    RunUntil([&] { return mApp.mUpdateCount >= 5; });
    mApp.HandleDemoControlChar('M');
    EXPECT_TRUE(mApp.mDemoFastForward);
    RunUntil([&] { return !mApp.mDemoFastForward; }, 100);
    EXPECT_EQ(mApp.mUpdateCount, 120);
    // Back at normal speed: only the time that passes runs updates now.
    const int reached = mApp.mUpdateCount;
    Steps(50);
    EXPECT_LT(mApp.mUpdateCount, reached + 30);
    EXPECT_EQ(mApp.mMuteCount, 0);
}

TEST_F(DemoPlayback, MarkerKeyWithoutLaterMarkerDoesNothing)
{
    Play(DemoTest::QuietRun(400), 400, {{"intro", 20}});
    RunUntil([&] { return mApp.mUpdateCount >= 30; });
    mApp.HandleDemoControlChar('m');
    EXPECT_FALSE(mApp.mDemoFastForward);
}

TEST_F(DemoPlayback, FastForwardToTargetMutesOnceAndDrawsOnlyNowAndThen)
{
    Play(DemoTest::QuietRun(3000), 3000);
    int mutedUpdates = 0;
    mApp.Widgets().mOnUpdate = [&] { mutedUpdates += mApp.IsMuted() ? 1 : 0; };
    mApp.HandleDemoControlChar('8'); // 3000 - 1000
    const int presents = mApp.Display().mPresentCount;
    RunUntil([&] { return mApp.mUpdateCount >= 2000; }, 1000);
    EXPECT_EQ(mApp.mUpdateCount, 2000);
    EXPECT_EQ(mutedUpdates, 2000);
    EXPECT_LE(mApp.Display().mPresentCount - presents, 3);
    // Reaching the target undoes the mute and stops what still sounds.
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_EQ(mApp.Sound().mStopAll, 1);
}

TEST_F(DemoPlayback, PauseStopsUpdatesAndSingleStepRunsOne)
{
    Play(DemoTest::QuietRun(400), 400);
    RunUntil([&] { return mApp.mUpdateCount >= 10; });
    mApp.HandleDemoControlChar('P');
    EXPECT_TRUE(mApp.mPaused);
    const int paused = mApp.mUpdateCount;
    Steps(200);
    EXPECT_EQ(mApp.mUpdateCount, paused);

    const int presents = mApp.Display().mPresentCount;
    mApp.HandleDemoControlChar('N');
    Steps(200);
    EXPECT_EQ(mApp.mUpdateCount, paused + 1);
    EXPECT_FALSE(mApp.mDemoDrawAtOnce);
    // A single step draws at once and does not mute.
    EXPECT_GT(mApp.Display().mPresentCount, presents);
    EXPECT_EQ(mApp.mMuteCount, 0);

    mApp.HandleDemoControlChar('p');
    RunUntil([&] { return mApp.mUpdateCount > paused + 5; });
}

// Live characters and key-downs reach the playback controls and the developer keys through
// the window procedure, with the live Shift; in a live run they reach neither.
TEST_F(DemoPlayback, WindowProcedureHandsLiveKeysToTheControlsOnlyWhilePlaying)
{
    constexpr int kF3 = 0x72;
    constexpr int kF10 = 0x79;
    const auto send = [](TestApplication& app, uint32_t message, uintptr_t wParam) {
        app.WindowProc(app.mMainWindow, message, wParam, 0);
    };
    Play(DemoTest::QuietRun(400), 400);
    send(mApp, Platform::WM_CHAR, '+');
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 1.5);
    send(mApp, Platform::WM_KEYDOWN, Platform::VK_SHIFT);
    send(mApp, Platform::WM_KEYDOWN, kF3);
    send(mApp, Platform::WM_KEYUP, Platform::VK_SHIFT);
    EXPECT_TRUE(mApp.mShowStatistics);
    EXPECT_EQ(mApp.mStatisticsMode, 1) << "Shift+F3 steps the overlay's mode";
    send(mApp, Platform::WM_KEYDOWN, kF3);
    EXPECT_FALSE(mApp.mShowStatistics) << "the Shift release was seen";
    // The live keys change nothing in the game.
    Steps(20);
    EXPECT_FALSE(mApp.Widgets().IsKeyDown(Platform::VK_SHIFT));
    EXPECT_FALSE(mApp.Widgets().IsKeyDown(kF3));

    TestApplication live;
    live.Init();
    send(live, Platform::WM_CHAR, '+');
    send(live, Platform::WM_KEYDOWN, kF10);
    EXPECT_DOUBLE_EQ(live.mUpdateMultiplier, 1.0);
    EXPECT_EQ(live.mStepMode, 0);
}

TEST_F(DemoPlayback, SoundKeyTogglesBothVolumes)
{
    Play(DemoTest::QuietRun(10), 10);
    mApp.SetMusicVolume(0.6);
    mApp.SetSfxVolume(0.3);
    mApp.HandleDemoControlChar('S');
    EXPECT_EQ(mApp.GetMusicVolume(), 0.0);
    EXPECT_EQ(mApp.GetSfxVolume(), 0.0);
    mApp.HandleDemoControlChar('s');
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.6);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.3);
}

// The registry operations answer with the recorded results without touching the settings;
// after the user closed they stop reading records.
TEST_F(DemoPlayback, RegistryOperationsReplayAndStopAfterTheUserCloses)
{
    Kite::Buffer stream;
    DemoTest::Header(stream, 0, false, Kite::DEMO_DISPLAY_MODE);
    stream.WriteByte(1);
    stream.WriteByte(100);
    // Nine reads of ReadSettingsFromRegistry come before the window; here the key is set
    // only after Init, so the records follow the display mode.
    DemoTest::Header(stream, 1, false, Kite::DEMO_REGISTRY_WRITE);
    stream.WriteBits(0, 1);
    DemoTest::Header(stream, 0, false, Kite::DEMO_REGISTRY_READ);
    stream.WriteBits(1, 1);
    stream.WriteLong(Kite::REG_DWORD);
    stream.WriteLong(4);
    stream.WriteLong(1234);
    DemoTest::Header(stream, 5, false, Kite::DEMO_CLOSE);
    mApp.mDemoFileName = mApp.mFolder.File("play.dmo");
    DemoFile()
        .Header(mApp.mProductVersion)
        .Markers({})
        .U32(6)
        .Stream(stream)
        .Save(mApp.mDemoFileName);
    mApp.mPlayingDemo = true;
    mApp.Init();
    mApp.mRegistryKey = "Maker\\Demo";
    mApp.mUpdateCount = 1;

    EXPECT_FALSE(mApp.WriteRegistryInt("Score", 7));
    int value = 0;
    EXPECT_TRUE(mApp.ReadRegistryInt("Score", value));
    EXPECT_EQ(value, 1234);
    EXPECT_FALSE(mApp.mSettings.KeyExists("SOFTWARE\\Maker\\Demo"));

    mApp.mClosedByUser = true;
    const int position = mApp.mDemoBuffer.mReadBitPos;
    EXPECT_TRUE(mApp.WriteRegistryInt("Score", 8));
    EXPECT_FALSE(mApp.ReadRegistryInt("Score", value));
    Kite::Buffer untouched;
    untouched.WriteByte(9);
    mApp.RecordOrReplayBuffer(untouched);
    EXPECT_EQ(untouched.GetByteCount(), 1);
    EXPECT_EQ(mApp.mDemoBuffer.mReadBitPos, position);
}

// The loader's progress as updates read it is replayed as recorded, whatever the loader has
// done by then in the playing run; once the completion is processed it is whole.
TEST(DemoLoadingProgress, PlaybackReadsTheRecordedProgressNotTheLoaders)
{
    TestApplication app;
    app.mLoadingThreadStarted = true;
    app.mLoadingTotal = 4;
    app.mRecordingDemo = true;
    std::vector<double> recorded;
    for (int done : {0, 1, 3}) {
        ++app.mUpdateCount;
        app.mLoadingDone = done;
        recorded.push_back(app.GetLoadingProgress());
    }
    EXPECT_EQ(recorded, (std::vector<double>{0.0, 0.25, 0.75}));

    TestSupport::ReplayFromStart(app);
    app.mUpdateCount = 0;
    app.mLoadingDone = 4; // this run's loader is already done
    for (double progress : recorded) {
        ++app.mUpdateCount;
        EXPECT_EQ(app.GetLoadingProgress(), progress);
    }
    EXPECT_EQ(app.mDemoBuffer.mReadBitPos, app.mDemoBuffer.mDataBitSize) << "each record read once";
    app.mLoaded = true;
    EXPECT_EQ(app.GetLoadingProgress(), 1.0);
}

TEST(DemoStart, InvalidDemoEndsTheProgramWithItsText)
{
    EXPECT_EXIT(
        {
            TestApplication app;
            std::string shown;
            Platform::SetMessageBoxHookForTesting(
                [&](const std::string&, const std::string& text, int, int answer) {
                    shown = text;
                    std::fprintf(stderr, "[%s]\n", text.c_str());
                    return answer;
                });
            app.mDemoFileName = app.mFolder.File("none.dmo");
            app.mPlayingDemo = true;
            app.Init();
        },
        testing::ExitedWithCode(0), "\\[Demo file not found: .*none\\.dmo\\]");
}

} // namespace
