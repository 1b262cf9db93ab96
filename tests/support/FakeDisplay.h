/*
 * Plays the display for code that initialises, presents and moves the cursor, answering from
 * public fields that the test sets and counting what was asked. Cursor positions come in two
 * pairs: the wanted one, which either setter changes, and the drawn one, which follows at the next
 * Redraw or at once through SetCursorPos. Redraw and SetCursorPos both hold the display lock,
 * while SetWantedCursorPos relies on the atomics alone.
 */
#pragma once

#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A display without a screen: Init returns a scripted result, every presentation is counted
// (and may run a scripted action, such as letting fake time pass), and the cursor fields are
// safe for the cursor thread and the main thread at once.
class FakeDisplay final : public Kite::DisplayInterface
{
public:
    FakeDisplay() { SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF); }

    int Init(Platform::WindowHandle window, bool windowed) override
    {
        ++mInitCount;
        mInitWindow = window;
        mInitWindowed = windowed;
        // Stores the 3D flag as it stands at this call, so a fallback from 3D to 2D appears as two
        // entries with different m3D values.
        mInits.push_back({windowed, m3D});
        // Queued results are used up first: with two queued, the first two calls return them in
        // order and the third returns mInitResult.
        if (!mInitResults.empty()) {
            const int result = mInitResults.front();
            mInitResults.pop_front();
            return result;
        }
        return mInitResult;
    }

    bool Redraw(const Kite::Rect*) override
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        ++mPresentCount;
        // Runs with the lock held and after the count went up, so the first action already sees
        // mPresentCount at 1. The mutex is recursive, which lets the action call SetCursorPos on
        // the same thread.
        if (mOnPresent)
            mOnPresent();
        // Copied after the action, so a wish made inside it is drawn by this same frame. This
        // happens even when mRedrawResult is false. The explicit load is needed because one atomic
        // cannot be assigned from another.
        mDrawnX = mWantedX.load();
        mDrawnY = mWantedY.load();
        return mRedrawResult;
    }

    int GetRefreshRate() const override { return mRefreshRate; }
    int GetMillisecondsPerFrame() const override { return mMillisecondsPerFrame; }
    int GetDrawWidth() const override { return mDrawWidth; }
    int GetDrawHeight() const override { return mDrawHeight; }
    Kite::Rect GetPresentationRect() const override { return mPresentationRect; }
    std::string GetLastError() const override { return mLastError; }

    bool Is3D() const override { return m3D; }
    void Set3D(bool is3D) override { m3D = is3D; }
    bool Has3DTester() const override { return mHasTester; }
    std::string Get3DFailureReason() const override { return mFailureReason; }
    std::string Get3DWarning() const override { return mWarning; }
    bool Is3DVerdictNew() const override { return mVerdictNew; }
    bool Had3DRuntimeFailure() const override { return mRuntimeFailure; }

    bool DisplaySystemExists() const override { return mDisplaySystemExists; }
    void RestoreDisplayMode() override { ++mRestoreCount; }
    Kite::Image* GetScreenImage() override { return mScreenImage; }
    std::unique_ptr<Kite::MemoryImage> NewImage() override
    {
        if (mOnNewImage)
            mOnNewImage();
        return Kite::DisplayInterface::NewImage();
    }

    void SetCursorPos(int x, int y) override
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        ++mCursorMoves;
        mWantedX = x;
        mWantedY = y;
        mDrawnX = x;
        mDrawnY = y;
    }
    // Takes no lock, so the caller does not wait for a presentation in progress; the drawn
    // position stays behind until the next Redraw.
    void SetWantedCursorPos(int x, int y) override
    {
        ++mCursorWishes;
        mWantedX = x;
        mWantedY = y;
    }
    Kite::Point GetDrawnCursorPos() const override { return Kite::Point(mDrawnX, mDrawnY); }
    // Becomes true as soon as the first Redraw has counted itself, whatever result that call
    // returns.
    bool HasPresentedFrame() const override { return mPresentCount > 0; }

    // One initialisation: the windowed flag it was given and whether 3D was on.
    struct InitCall
    {
        bool mWindowed;
        bool m3D;
        // Lets a test compare the whole of mInits with an expected list in one step.
        bool operator==(const InitCall&) const = default;
    };

    // Script: the results of the next initialisations, then mInitResult for every later one.
    std::deque<int> mInitResults;
    int mInitResult = RESULT_OK;
    std::function<void()> mOnNewImage;
    bool mRedrawResult = true;
    std::function<void()> mOnPresent;
    int mRefreshRate = 100;
    // Agrees with the rate above, 1000 / 100 = 10, but is not computed from it: a test that
    // changes one must change the other.
    int mMillisecondsPerFrame = 10;
    int mDrawWidth = 640;
    int mDrawHeight = 480;
    Kite::Rect mPresentationRect{0, 0, 640, 480};
    std::string mLastError;
    bool m3D = false;
    bool mHasTester = false;
    std::string mFailureReason;
    std::string mWarning;
    bool mVerdictNew = false;
    bool mRuntimeFailure = false;
    bool mDisplaySystemExists = true;
    Kite::Image* mScreenImage = nullptr;

    // Record.
    int mInitCount = 0;
    std::vector<InitCall> mInits;
    Platform::WindowHandle mInitWindow = 0;
    bool mInitWindowed = false;
    std::atomic<int> mPresentCount{0};
    int mRestoreCount = 0;
    std::atomic<int> mCursorMoves{0};
    std::atomic<int> mCursorWishes{0};
    std::atomic<int> mWantedX{0};
    std::atomic<int> mWantedY{0};
    std::atomic<int> mDrawnX{0};
    std::atomic<int> mDrawnY{0};
};

} // namespace TestSupport
