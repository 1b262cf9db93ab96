// The main loop of the application object: pumping messages, fixed-step updates, drawing and
// presenting, the idle pause, the statistics overlays, and the cursor and loading threads.
#include "framework/app/KiteAppBase.h"

#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/mouse/MousePosition.h"
#include "platform/screensaver/ScreenSaver.h"
#include "platform/threads/ThreadStart.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Kite {
namespace {

uint32_t Tick()
{
    return Platform::GetClock().TickMs();
}

void Sleep(int ms)
{
    Platform::GetClock().SleepMs(static_cast<uint32_t>(ms));
}

// Milliseconds from `earlier` to `later` as a signed value, so a time that lies ahead counts
// as negative even across a wrap of the tick counter.
int32_t SignedDifference(uint32_t later, uint32_t earlier)
{
    return static_cast<int32_t>(later - earlier);
}

} // namespace

void KiteAppBase::RunMainLoop()
{
    while (!mShutdown) {
        mLeaveNestedLoops = false;
        RunLoopUntilUpdate();
    }
}

bool KiteAppBase::RunLoopUntilUpdate()
{
    for (;;) {
        bool updated = false;
        if (!RunLoopStep(&updated))
            return false;
        if (updated)
            return true;
    }
}

bool KiteAppBase::RunLoopStep(bool* updated)
{
    if (updated != nullptr)
        *updated = false;
    if (mLeaveNestedLoops)
        return false;

    if (mUpdateState == 3)
        mUpdateState = 0;
    ++mUpdateDepth;
    // What the cursor thread changed on the screen between frames shows now.
    if (mDisplayInterface)
        mDisplayInterface->PresentChangedPrimary();

    if (mUpdateState == 0) {
        PumpMessages();
        ProcessDemo();
        // Queued inputs are applied one per step; updating resumes when none is left.
        if (!ProcessQueuedInput())
            mUpdateState = 1;
    } else if (mStepMode == 0) {
        const int before = mUpdateCount;
        RunFixedStep(true);
        if (updated != nullptr)
            *updated = mUpdateCount != before;
    } else if (mStepMode == 2) {
        Sleep(mFrameTime);
        mUpdateState = 3;
    } else if (mStepMode == 1) {
        mStepMode = 2;
        TryUpdateTick();
        UpdateTickSmooth(1.0f);
        DrawDirty();
    }

    --mUpdateDepth;
    return true;
}

bool KiteAppBase::RunFixedStep(bool allowSleep)
{
    if (mShutdownRequested.exchange(false))
        Shutdown();

    const bool pacing = !mPlayingDemo && mPaceByRefresh && !mLastDrawSkipped &&
                        !mRefreshUnreliable && !mPhysicallyWindowed;
    double period = mFrameTime / mUpdateMultiplier;
    float fraction = 1.0f;
    // A display that reports no refresh rate leaves the updates on the frame time.
    if (mPaceByRefresh && mRefreshRate > 0) {
        period = (1000.0 / mRefreshRate) / mUpdateMultiplier;
        fraction = static_cast<float>(1000.0 / (mFrameTime * mRefreshRate));
    }

    bool fastForwardResult = true;
    if (RunDemoFastForward(fraction, allowSleep, fastForwardResult))
        return fastForwardResult;

    // Paused: nothing updates, but the step still ends in the draw state so that the next
    // one pumps messages again.
    if (mPaused || mUpdateMultiplier <= 0) {
        if (!IdleStep(allowSleep))
            return false;
        ProcessDeferredDeletes();
        return true;
    }

    const uint32_t now = Tick();
    int slept = 0;
    if (!pacing)
        AccumulateRealTime();

    if (mUpdateState == 1) {
        const int cap = static_cast<int>(std::floor(mUpdateMultiplier * 10.0));
        bool draw = ++mUpdatesSinceDraw > cap && mLoaded;
        if (!draw) {
            if (pacing && mHasPendingDraw)
                draw = mAccumulatedTime < static_cast<double>(static_cast<int>(period * 0.75));
            else if (!pacing)
                draw = mAccumulatedTime < period;
        }
        if (draw) {
            if (!DrawOrSleep(period, allowSleep, slept))
                return false;
        } else {
            CheckUpdateSpeed(now);
            const bool ran = TryUpdateTick();
            mHasPendingDraw = true;
            if (ran) {
                mUpdateState = 2;
            } else if (!IdleStep(allowSleep)) {
                // A refused update must not keep the loop in the update state: messages are
                // pumped and idleness is checked again from the draw state.
                return false;
            }
        }
    } else if (mUpdateState == 2) {
        FinishUpdate(period, fraction, pacing);
    } else if (!DrawOrSleep(period, allowSleep, slept)) {
        return false;
    }

    // While loading, the loader gets about twice the time this thread spent working.
    if (mYieldToLoader) {
        const int busy = SignedDifference(Tick() - static_cast<uint32_t>(slept), now);
        int yield = 2 * busy - slept;
        if (yield > 250)
            yield = 250;
        if (yield >= 0) {
            if (!allowSleep)
                return false;
            Sleep(yield);
        }
    }

    ProcessDeferredDeletes();
    return true;
}

void KiteAppBase::CheckUpdateSpeed(uint32_t now)
{
    // A display whose refresh is faster than it reports would run the game too fast: three
    // seconds' worth of updates in a row, each within 800 ms, switch vsync pacing off.
    if (mPlayingDemo || mUpdateMultiplier != 1.0)
        return;
    const int perSecond = (mFrameTime + 999) / mFrameTime;
    if (++mWindowUpdateCount < perSecond)
        return;
    if (Platform::TickDifference(now, mWindowStartTime) <= 800) {
        if (++mFastWindowCount >= 3)
            mRefreshUnreliable = true;
    } else {
        mFastWindowCount = 0;
    }
    mWindowStartTime = now;
    mWindowUpdateCount = 0;
}

bool KiteAppBase::DrawOrSleep(double period, bool allowSleep, int& slept)
{
    mUpdateState = 3;
    mUpdatesSinceDraw = 0;
    if (mHasPendingDraw) {
        DrawDirty();
        return true;
    }
    // Rounded up: a period that is not a whole number of milliseconds (16.7 at 60 Hz) leaves
    // less than a millisecond to wait, which truncated would turn the loop into a spin until
    // the next update is due. The backlog keeps the time slept over.
    const int sleep = static_cast<int>(std::ceil(period - mAccumulatedTime));
    if (sleep > 0) {
        if (!allowSleep)
            return false;
        ++mSleepCount;
        Sleep(sleep);
        slept = sleep;
    }
    return true;
}

bool KiteAppBase::IdleStep(bool allowSleep)
{
    mUpdateState = 3;
    mUpdatesSinceDraw = 0;
    if (mHasPendingDraw && DrawDirty())
        return true;
    if (!allowSleep)
        return false;
    ++mSleepCount;
    Sleep(mFrameTime);
    return true;
}

void KiteAppBase::FinishUpdate(double period, float fraction, bool pacing)
{
    mUpdateState = 3;
    mSmoothFraction += static_cast<double>(fraction) - 1.0;
    ProcessDeferredDeletes();
    // Vsync pacing runs more than one fixed update per frame when the refresh is below 100 Hz.
    while (mSmoothFraction >= 1.0) {
        ProcessDemo();
        ++mUpdatesSinceDraw;
        if (!TryUpdateTick())
            break;
        ProcessDeferredDeletes();
        mSmoothFraction -= 1.0;
    }
    UpdateTickSmooth(fraction);
    ProcessDeferredDeletes();
    mAccumulatedTime -= period;
    if (pacing)
        mAccumulatedTime = std::max(0.0, mAccumulatedTime - 0.2);
}

void KiteAppBase::AccumulateRealTime()
{
    const uint32_t now = Tick();
    // The backlog is capped so that a stall costs at most 20 catch-up updates.
    if (mLastTime != 0)
        mAccumulatedTime =
            std::min(mAccumulatedTime + Platform::TickDifference(now, mLastTime), 200.0);
    mLastTime = now;
}

bool KiteAppBase::TryUpdateTick()
{
    if (mIdlePaused)
        return false;
    if (mPlayingDemo)
        return TryDemoUpdateTick();
    if (mLoadingThreadCompleted.load(std::memory_order_acquire) && !mLoaded)
        ProcessLoadingCompletion();
    UpdateTick();
    return true;
}

void KiteAppBase::UpdateTick()
{
    ++mUpdateCount;
    if (mRecordingDemo)
        ReserveDemoCrashRoom();
    if (!mMinimized)
        mWidgetManager->UpdateFrame();
    if (mMusicInterface)
        mMusicInterface->Update();
    CleanSharedImages();
}

void KiteAppBase::UpdateTickSmooth(float fraction)
{
    if (mPaceByRefresh && !mMinimized)
        mWidgetManager->UpdateFrameSmooth(fraction);
}

bool KiteAppBase::DrawDirty()
{
    if (mDisplayLost) {
        Redraw(nullptr);
        mHasPendingDraw = false;
        mLastDrawSkipped = true;
        return false;
    }

    if (mShowStatistics) {
        if (mStatisticsMode == 0) {
            DrawFPSOverlay();
        } else if (mStatisticsMode == 1) {
            const Point mouse = mWidgetManager->GetLastMousePosition();
            DrawMouseOverlay(mouse.mX, mouse.mY);
        }
        if (mPlayingDemo)
            DrawDemoTimeOverlay();
    }

    const uint32_t now = Tick();
    if (Platform::TickDifference(now, mLastIdleCheck) > 1000) {
        mLastIdleCheck = now;
        UpdateIdleState(now);
    }

    const auto skip = [this] {
        mHasPendingDraw = false;
        mLastDrawSkipped = true;
        return false;
    };
    if (mIdlePaused || mDrawingSuspended)
        return skip();

    mDrawing = true;
    const bool drew = mWidgetManager->DrawScreen();
    mDrawing = false;

    // Nothing new is presented, except once a second and when a redraw is forced; while
    // loading, presentations wait for mNextDrawTime.
    if (!drew && Platform::TickDifference(now, mLastPresentTime) < 1000 && !mForceRedraw)
        return skip();
    if (SignedDifference(now, mNextDrawTime) < 0)
        return skip();

    ++mDrawCount;
    mLastDrawSkipped = false;
    mTotalDrawTime += static_cast<int>(Platform::TickDifference(Tick(), now));

    if (mShowStatistics)
        DrawStatisticsOverlays();

    if (mWaitForVSync && mPhysicallyWindowed && mDisplayInterface) {
        const int frame = mDisplayInterface->GetMillisecondsPerFrame();
        const int since = static_cast<int>(Platform::TickDifference(Tick(), mLastPresentTime));
        if (since < frame)
            Sleep(frame - since);
    }

    // Only what was drawn again goes to the screen, unless the whole screen is due (a forced
    // redraw, the once-a-second present of a still screen, the statistics overlay).
    Rect area;
    const bool partial =
        drew && !mForceRedraw && !mShowStatistics && mWidgetManager->GetDrawnArea(area);
    const uint32_t presentStart = Tick();
    mLastPresentTime = presentStart;
    Redraw(partial ? &area : nullptr);
    AccumulateRealTime();
    mLastPresentDuration = static_cast<int>(Platform::TickDifference(Tick(), presentStart));

    const uint32_t end = Tick();
    if (mLoadingThreadStarted && !mLoadingThreadCompleted.load(std::memory_order_acquire)) {
        // While the loader runs the screen is presented at most once per (drawing time, at
        // least 15 ms) + 35 ms, which leaves the loader most of the processor.
        const uint32_t drawTime = std::max<uint32_t>(Platform::TickDifference(end, now), 15);
        const uint32_t next = mNextDrawTime + drawTime + 35;
        mNextDrawTime = SignedDifference(end, next) >= 0 ? end : next;
    } else {
        mNextDrawTime = end;
    }

    mHasPendingDraw = false;
    mForceRedraw = false;
    return true;
}

void KiteAppBase::UpdateIdleState(uint32_t now)
{
    if (!mPhysicallyWindowed || mIsScreenSaver)
        return;
    Platform::ScreenSaver& saver = Platform::GetScreenSaver();
    if (Platform::TickDifference(now, mLastScreenSaverCheck) > 10000) {
        mLastScreenSaverCheck = now;
        const int timeout = saver.TimeoutSeconds();
        mScreenSaverActive = saver.IsActive();
        mIdleLimitMs = std::max(timeout - 2, 1) * 1000;
        if (!mScreenSaverActive)
            mIdlePaused = false;
    }
    uint32_t lastInput = 0;
    if (saver.LastInputTime(lastInput))
        mLastInputTime = SignedDifference(lastInput, now) > 0 ? now : lastInput;
    if (!mScreenSaverActive)
        return;
    const uint32_t idle = Platform::TickDifference(now, mLastInputTime);
    if (mIdlePaused) {
        bool running = false;
        if (saver.QueryRunning(running) && running)
            return;
        if (idle < static_cast<uint32_t>(mIdleLimitMs)) {
            mIdlePaused = false;
            mWidgetManager->MarkAllDirty();
        }
    } else if (idle > static_cast<uint32_t>(mIdleLimitMs)) {
        mIdlePaused = true;
    }
}

void KiteAppBase::DrawFPSOverlay()
{
    PerfTimer& stopwatch = mFrameRateTimer;
    if (!stopwatch.mRunning) {
        stopwatch.Start();
        mFPSFrameCount = 0;
        return;
    }
    ++mFPSFrameCount;
    stopwatch.Stop();
    const double elapsedMs = stopwatch.GetDuration();
    if (elapsedMs < 1000.0)
        return;
    mFPSOverlayText =
        FormatString("FPS: %d", static_cast<int>(mFPSFrameCount * 1000 / elapsedMs + 0.5));
    RenderOverlay(0, mFPSOverlayText);
    stopwatch.Start();
    mFPSFrameCount = 0;
}

void KiteAppBase::DrawMouseOverlay(int x, int y)
{
    mMouseOverlayText = FormatString("%d,%d", x, y);
    RenderOverlay(1, mMouseOverlayText);
}

void KiteAppBase::DrawDemoTimeOverlay()
{
    const uint32_t now = Tick();
    const double refresh = 1000.0 / mUpdateMultiplier;
    if (mDemoTimeOverlayShown && Platform::TickDifference(now, mDemoTimeOverlayTick) < refresh)
        return;
    mDemoTimeOverlayShown = true;
    mDemoTimeOverlayTick = now;
    const int64_t remainingMs =
        std::max<int64_t>(0, int64_t(mDemoLength - mUpdateCount) * mFrameTime);
    const int seconds = static_cast<int>(remainingMs / 1000);
    mDemoTimeOverlayText =
        FormatString("%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    RenderOverlay(2, mDemoTimeOverlayText);
}

void KiteAppBase::CursorThreadProc()
{
    while (!mShutdown) {
        DisplayInterface* display = mDisplayInterface.get();
        if (display != nullptr) {
            int x = mLastDemoMouseX;
            int y = mLastDemoMouseY;
            // A demo plays back at its recorded mouse position.
            if (!mPlayingDemo)
                Platform::GetMousePosition(x, y);
            const Point last = display->HasPresentedFrame() ? display->GetDrawnCursorPos()
                                                            : Point(mCursorSetX, mCursorSetY);
            if (x != last.mX || y != last.mY) {
                // Moved at once only when no presentation is near; otherwise the next
                // presentation draws the cursor where it is wanted.
                const int32_t sinceDraw = SignedDifference(Tick(), mNextDrawTime);
                if (sinceDraw > display->GetMillisecondsPerFrame() + 5)
                    display->SetCursorPos(x, y);
                else
                    display->SetWantedCursorPos(x, y);
                mCursorSetX = x;
                mCursorSetY = y;
            }
        }
        Sleep(10);
    }
    mCursorThreadRunning = false;
}

void KiteAppBase::StartLoadingThread()
{
    if (mLoadingThreadStarted)
        return;
    mYieldToLoader = true;
    mLoadingThreadStarted = true;
    try {
        mLoadingThread = Platform::StartThread([this] { LoadingThreadProc(); });
    } catch (const std::system_error&) {
        mLoadingThreadStarted = false;
    }
}

void KiteAppBase::LoadingThreadProc()
{
    RunLoading();
    Platform::DebugOutput(
        FormatString("Resource Loading Time: %d\r\n", static_cast<int>(Tick() - mStartTick)));
    mLoadingThreadCompleted.store(true, std::memory_order_release);
}

void KiteAppBase::WaitForLoadingThread()
{
    if (mLoadingThread.joinable() && mLoadingThread.get_id() != std::this_thread::get_id())
        mLoadingThread.join();
}

bool KiteAppBase::IsLoadingThreadAtWork() const
{
    return mLoadingThreadStarted && !mLoadingThreadCompleted.load(std::memory_order_acquire);
}

bool KiteAppBase::WaitForLoadingThreadFor(uint32_t ms)
{
    const uint32_t start = Tick();
    while (IsLoadingThreadAtWork() && Platform::TickDifference(Tick(), start) < ms)
        Platform::GetClock().SleepMs(10);
    if (IsLoadingThreadAtWork())
        return false;
    WaitForLoadingThread();
    return true;
}

} // namespace Kite
