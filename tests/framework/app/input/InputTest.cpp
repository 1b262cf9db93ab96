/*
 * Feeds window messages to an application's window procedure and checks how it answers, what it
 * queues and what a recording widget finally sees. Queue leaves a message pending, so a test can
 * look at the queue itself, while Send also drains it, so that the widget's events land in the log
 * that Take empties. The application's fake window system and message pump record captures,
 * restores and posted messages for the tests to read. The mouse position and the screen-saver
 * filter's state live outside the application, so the tests that depend on them set or reset them
 * first.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/WidgetTestApplication.h"

#include "framework/app/ScreenSaverFilter.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/events/WindowMessages.h"
#include "platform/mouse/MousePosition.h"
#include "tests/framework/widgets/RecordingWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using WidgetTests::EventLog;
using WidgetTests::RecordingWidget;

namespace {

// A recording widget that also notes the click codes the manager hands it.
class ClickWidget : public RecordingWidget
{
public:
    using RecordingWidget::RecordingWidget;
    void MouseDown(int x, int y, int clickCode) override
    {
        // The code is logged ahead of whatever the base class records for the same click, into the
        // same log.
        mLog->push_back("w code " + std::to_string(clickCode));
        RecordingWidget::MouseDown(x, y, clickCode);
    }
};

// An application whose widget root is a real widget manager with one recording widget over
// the whole screen, holding the focus; the display shows the 800 x 600 screen unscaled.
class InputApplication : public TestSupport::WidgetTestApplication
{
public:
    // The manager belongs to the base class and outlives mWidget, so the widget has to be taken
    // out before the members are destroyed, or the manager would keep a pointer to a dead widget.
    ~InputApplication() override { mWidgetManager->RemoveWidget(&mWidget); }

    void SetUpInput()
    {
        // Init comes first because the widget manager is used right after it. The log is cleared
        // last, so that events caused by adding and focusing the widget do not show up in a test's
        // first Take.
        Init();
        mWidgetManager->AddWidget(&mWidget);
        mWidgetManager->SetFocus(&mWidget);
        mLog.clear();
    }
    void OnCloseRequest() override { mLog.push_back("close request"); }
    bool HandleDebugKeyWithModifiers(int key, bool ctrl, bool alt) override
    {
        // Acts as a debug key only with Ctrl held and Alt up. Returning true tells the caller that
        // the key was used.
        return mSwallowKey == key && ctrl && !alt;
    }

    // Sends a message to the main window and applies everything queued.
    intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        // The result is the window procedure's own answer, taken before the queue is drained, so
        // nothing done while processing can change it.
        const intptr_t result = WindowProc(mMainWindow, message, wParam, lParam);
        while (ProcessQueuedInput()) {
        }
        return result;
    }
    std::vector<uint32_t> Queued() const
    {
        std::vector<uint32_t> messages;
        for (const MessageRecord& record : mQueuedMessages)
            messages.push_back(record.mMessage);
        return messages;
    }
    EventLog Take()
    {
        // Swapping leaves mLog empty, so the next Take returns just the events that came after
        // this one.
        EventLog taken;
        taken.swap(mLog);
        return taken;
    }

    // Declared before mWidget, which holds a pointer to it, so the log is built first and
    // destroyed last.
    EventLog mLog;
    ClickWidget mWidget{"w", &mLog, 0, 0, 800, 600};
    // No virtual key code is negative, so with -1 no debug key is swallowed.
    int mSwallowKey = -1;
};

class Input : public testing::Test
{
protected:
    void SetUp() override { mApp.SetUpInput(); }
    // Calls the window procedure without draining the queue. Flags that change after Queue alone,
    // such as mCtrlDown, were therefore set on arrival and not when the message was applied.
    intptr_t Queue(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        return mApp.WindowProc(mApp.mMainWindow, message, wParam, lParam);
    }

    InputApplication mApp;
};

// --- Queueing and coalescing ---

TEST_F(Input, TwoTimersInARowLeaveOneQueued)
{
    // A timer is dropped only when the last queued message is already a timer. The key in between
    // ends the run, so the third timer gets a place of its own.
    Queue(WM_TIMER, 100);
    Queue(WM_TIMER, 100);
    EXPECT_EQ(mApp.Queued(), std::vector<uint32_t>{WM_TIMER});
    Queue(WM_KEYDOWN, 'A');
    Queue(WM_TIMER, 100);
    EXPECT_EQ(mApp.Queued(), (std::vector<uint32_t>{WM_TIMER, WM_KEYDOWN, WM_TIMER}));
}

// A queued close shuts the queue to later messages: the key, the click and the second close are
// all dropped. OnCloseRequest runs as the close arrives, before anything is processed, but
// mShutdown and mClosedByUser are checked once the queue has been drained.
TEST_F(Input, NothingIsQueuedAfterAClose)
{
    Queue(WM_KEYDOWN, 'A');
    EXPECT_EQ(Queue(WM_CLOSE), 0);
    EXPECT_EQ(mApp.Take(), EventLog{"close request"});
    Queue(WM_KEYDOWN, 'B');
    Queue(WM_LBUTTONDOWN, 0, MakeLParam(5, 5));
    Queue(WM_CLOSE);
    EXPECT_EQ(mApp.Queued(), (std::vector<uint32_t>{WM_KEYDOWN, WM_CLOSE}));
    EXPECT_TRUE(mApp.mWindows.mDestroyed.empty()) << "the close does not destroy the window";
    while (mApp.ProcessQueuedInput()) {
    }
    EXPECT_TRUE(mApp.mShutdown);
    EXPECT_TRUE(mApp.mClosedByUser);
}

// Unlike timers, these messages are merged even when another message lies between them. The
// waiting colour change absorbs both the display change and the second colour change, although a
// key was queued after it.
TEST_F(Input, ASecondDisplayChangeWhileAColourChangeWaitsIsDropped)
{
    Queue(WM_SYSCOLORCHANGE);
    Queue(WM_KEYDOWN, 'A');
    Queue(WM_DISPLAYCHANGE);
    Queue(WM_SYSCOLORCHANGE);
    EXPECT_EQ(mApp.Queued(), (std::vector<uint32_t>{WM_SYSCOLORCHANGE, WM_KEYDOWN}));
}

// The close is posted to the message pump by the default handling and does not enter the
// application's own queue, which holds just the three key messages. Alt+X takes the same path
// without posting anything.
TEST_F(Input, AltF4ReachesTheDefaultHandlingWhichCloses)
{
    const intptr_t altHeld = kKeyAltDown;
    Queue(WM_SYSKEYDOWN, VK_MENU, altHeld);
    EXPECT_EQ(Queue(WM_SYSKEYDOWN, 'X', altHeld), 0);
    EXPECT_TRUE(mApp.mPump.mPosted.empty()) << "Alt+X closes nothing";
    Queue(WM_SYSKEYDOWN, VK_F4, altHeld);
    ASSERT_EQ(mApp.mPump.mPosted.size(), 1u);
    EXPECT_EQ(mApp.mPump.mPosted[0].mMessage, static_cast<uint32_t>(WM_CLOSE));
    EXPECT_EQ(mApp.Queued(), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
    EXPECT_TRUE(mApp.mAltDown);
}

TEST_F(Input, WhileAPopupShowsNothingIsQueued)
{
    mApp.mPopupShowing = true;
    Queue(WM_KEYDOWN, 'A');
    Queue(WM_MOUSEMOVE, 0, MakeLParam(1, 1));
    EXPECT_TRUE(mApp.Queued().empty());
}

// The Ctrl press is queued but the D after it is not, which leaves one message. Releasing Ctrl
// adds a second, and D without Ctrl is then queued as the third.
TEST_F(Input, ADebugKeySwallowsTheKey)
{
    mApp.mSwallowKey = 'D';
    Queue(WM_KEYDOWN, VK_CONTROL);
    EXPECT_EQ(Queue(WM_KEYDOWN, 'D'), 0);
    EXPECT_EQ(mApp.Queued(), std::vector<uint32_t>{WM_KEYDOWN});
    Queue(WM_KEYUP, VK_CONTROL);
    EXPECT_FALSE(mApp.mCtrlDown);
    Queue(WM_KEYDOWN, 'D');
    EXPECT_EQ(mApp.Queued().size(), 3u) << "without Ctrl the key is queued";
}

// Both cases of the letter and the carriage return of Alt+Enter are answered with 0, and none of
// them enters the queue.
TEST_F(Input, AltShortcutsSuppressTheSystemCharacter)
{
    EXPECT_EQ(Queue(WM_SYSCHAR, 'r'), 0);
    EXPECT_EQ(Queue(WM_SYSCHAR, 'R'), 0);
    EXPECT_EQ(Queue(WM_SYSCHAR, '\r'), 0);
    EXPECT_TRUE(mApp.IsAltShortcutKey('\r'));
    EXPECT_FALSE(mApp.IsAltShortcutKey('x'));
    EXPECT_TRUE(mApp.Queued().empty());
}

TEST_F(Input, AMiddleDoubleClickIsNotQueued)
{
    Queue(WM_MBUTTONDBLCLK, 0, MakeLParam(1, 1));
    EXPECT_TRUE(mApp.Queued().empty());
}

TEST_F(Input, MessagesOfAWindowNotOursGetTheDefault)
{
    // 0x9999 stands for a handle other than the main window's.
    mApp.WindowProc(0x9999, WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(mApp.Queued().empty());
}

// Characters reach the widget as signed chars: 0xE9 is 233, which becomes 233 - 256 = -23. The
// character 3 is what Ctrl+C produces, and it is passed on like any other.
TEST_F(Input, KeysAndCharactersReachTheFocusWidget)
{
    mApp.Send(WM_KEYDOWN, 'C');
    mApp.Send(WM_CHAR, 3);
    mApp.Send(WM_CHAR, 0xE9);
    mApp.Send(WM_KEYUP, 'C');
    EXPECT_EQ(mApp.Take(), (EventLog{"w keydown 67", "w char 3", "w char -23", "w keyup 67"}));
    EXPECT_TRUE(mApp.mWidgetManager->IsKeyDown('C') == false);
}

// --- Mouse ---

TEST_F(Input, ClickCodesOfEveryButton)
{
    struct Click
    {
        uint32_t mDown;
        uint32_t mUp;
        const char* mExpected;
    };
    // The sign tells left from right and the size tells single from double: 1 and 2 for the left
    // button, -1 and -2 for the right. The middle button gives 3.
    const Click clicks[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, "w code 1"},  {WM_LBUTTONDBLCLK, WM_LBUTTONUP, "w code 2"},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, "w code -1"}, {WM_RBUTTONDBLCLK, WM_RBUTTONUP, "w code -2"},
        {WM_MBUTTONDOWN, WM_MBUTTONUP, "w code 3"},
    };
    for (const Click& click : clicks) {
        mApp.Send(click.mDown, 0, MakeLParam(10, 20));
        const EventLog log = mApp.Take();
        // Searched for rather than compared whole, because the log also holds the widget's other
        // events for the click, and on the first round the mouse entering.
        EXPECT_NE(std::find(log.begin(), log.end(), click.mExpected), log.end()) << click.mExpected;
        EXPECT_EQ(mApp.mWindows.mCapture, mApp.mMainWindow);
        mApp.Send(click.mUp, 0, MakeLParam(10, 20));
        EXPECT_EQ(mApp.mWindows.mCapture, 0u);
        mApp.Take();
    }
}

// Releasing the capture depends on the last held button going up, not on any button going up.
// Letting go too early would lose the release of the right button when it happens outside the
// window.
TEST_F(Input, TheCaptureStaysWhileAnotherButtonIsHeld)
{
    mApp.Send(WM_RBUTTONDOWN, 0, MakeLParam(10, 20));
    mApp.Send(WM_LBUTTONDOWN, 0, MakeLParam(10, 20));
    mApp.Send(WM_LBUTTONUP, 0, MakeLParam(10, 20));
    EXPECT_EQ(mApp.mWindows.mCapture, mApp.mMainWindow) << "the right button is still held";
    mApp.Send(WM_RBUTTONUP, 0, MakeLParam(10, 20));
    EXPECT_EQ(mApp.mWindows.mCapture, 0u);
}

TEST_F(Input, NegativePositionsArriveAsSignedWords)
{
    // The right button is held first, so the move arrives as a drag. Read as an unsigned word, -5
    // would come out as 65531.
    mApp.Send(WM_RBUTTONDOWN, 0, MakeLParam(10, 10));
    mApp.Take();
    mApp.Send(WM_MOUSEMOVE, 0, MakeLParam(-5, -7));
    EXPECT_EQ(mApp.Take().front(), "w drag -5,-7") << "a drag with a button held";
}

TEST_F(Input, TheFirstMouseMessageBringsTheMouseIn)
{
    EXPECT_FALSE(mApp.mMouseInWindow);
    mApp.Send(WM_MOUSEMOVE, 0, MakeLParam(3, 4));
    EXPECT_TRUE(mApp.mMouseInWindow);
    EXPECT_EQ(mApp.Take(), (EventLog{"w enter", "w move 3,4"}));
}

struct WheelCase
{
    int mDelta;
    const char* mExpected;
};

// A notch is 120 units and the division cuts toward zero, so 119 gives 0 and 240 gives 2. A result
// of 0 still reaches the widget.
TEST_F(Input, WheelDeltasBecomeNotches)
{
    const WheelCase cases[] = {{-120, "w wheel -1"}, {119, "w wheel 0"}, {240, "w wheel 2"}};
    for (const WheelCase& c : cases) {
        mApp.Send(WM_MOUSEWHEEL, MakeWParam(0, c.mDelta));
        EXPECT_EQ(mApp.Take(), EventLog{c.mExpected}) << c.mDelta;
    }
}

// --- Timer: the mouse leaving ---

TEST_F(Input, TheTimerNoticesTheMouseLeaving)
{
    mApp.mInMainLoop = true;
    mApp.Send(WM_MOUSEMOVE, 0, MakeLParam(3, 4));
    mApp.Take();
    // The timer looks at the position set here, not at the last mouse message, because no message
    // arrives once the mouse is outside the window.
    Platform::SetMousePosition(3, 4);
    mApp.Send(WM_TIMER, 100);
    EXPECT_TRUE(mApp.mMouseInWindow) << "inside the picture";
    // The picture covers x from 0 to 799, so 800 is the first column outside it.
    Platform::SetMousePosition(800, 4);
    mApp.Send(WM_TIMER, 100);
    EXPECT_FALSE(mApp.mMouseInWindow) << "beyond the picture's 800 pixels";
    EXPECT_EQ(mApp.Take(), EventLog{"w leave"});
    EXPECT_FALSE(mApp.mWidgetManager->GetMouseIn());
    Platform::SetMousePosition(3, 4);
    mApp.Send(WM_TIMER, 100);
    EXPECT_TRUE(mApp.mMouseInWindow);
    // The position is still inside the picture, so this shows that the timer also asks which
    // window has the mouse.
    mApp.mWindows.mMouseFocus = false;
    mApp.Send(WM_TIMER, 100);
    EXPECT_FALSE(mApp.mMouseInWindow) << "the mouse is over another window";
}

// --- Window state ---

TEST_F(Input, MinimisingMutesAndRestoringUnmutes)
{
    mApp.Send(WM_SIZE, SIZE_MINIMIZED);
    EXPECT_TRUE(mApp.mMinimized);
    EXPECT_TRUE(mApp.mSizeMinimized);
    EXPECT_TRUE(mApp.IsMuted());
    EXPECT_FALSE(mApp.mHasFocus);
    mApp.Send(WM_SIZE, SIZE_RESTORED);
    EXPECT_FALSE(mApp.mMinimized);
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_TRUE(mApp.mHasFocus);
    // The mute made by minimising is an automatic one and is counted. A count left above 0 would
    // keep the sound off after the window returns.
    EXPECT_EQ(mApp.mAutomaticMutes, 0);
}

TEST_F(Input, LosingTheFocusInFullScreenMinimises)
{
    mApp.mWindowed = false;
    // 'Q' is key 81. It stays down while the focus goes, so the key-up found later was made by the
    // application and not sent by the test.
    mApp.Send(WM_KEYDOWN, 'Q');
    mApp.Send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(mApp.mActive);
    EXPECT_FALSE(mApp.mHasFocus);
    EXPECT_EQ(mApp.mWindows.mMinimizes, 1);
    EXPECT_TRUE(mApp.IsMuted());
    EXPECT_FALSE(mApp.mWidgetManager->GetAppHasFocus());
    const EventLog log = mApp.Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "w keyup 81"), log.end())
        << "the held key is let go";
    mApp.Send(WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(mApp.mHasFocus);
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_TRUE(mApp.mWidgetManager->GetAppHasFocus());
}

TEST_F(Input, LosingTheFocusInAWindowDoesNotMinimise)
{
    mApp.Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(mApp.mWindows.mMinimizes, 0);
}

// Makes each attempt to restore the desktop mode fail and counts the attempts, so the test can see
// that the retries end.
class StubbornDesktop : public InputApplication
{
public:
    bool TryRestoreDesktopMode() override
    {
        ++mTries;
        return false;
    }
    int mTries = 0;
};

TEST(InputFocus, TheDesktopModeRestoreGivesUp)
{
    StubbornDesktop app;
    app.SetUpInput();
    app.mWindowed = false;
    TestSupport::CapturedLog log;
    app.Send(WM_ACTIVATEAPP, 0);
    // The loop is bounded at 50 attempts; without a bound a refusing desktop would hang the
    // program as it loses the focus.
    EXPECT_EQ(app.mTries, 50);
    EXPECT_NE(log.Text().find("could not be restored"), std::string::npos);
}

TEST_F(Input, MaximisingGoesFullScreen)
{
    mApp.Send(WM_SIZE, SIZE_MAXIMIZED);
    EXPECT_FALSE(mApp.mWindowed);
    // The first window is the one from Init. Going full screen makes a second one instead of
    // changing the first.
    ASSERT_EQ(mApp.mWindows.mCreated.size(), 2u);
    EXPECT_TRUE(mApp.mWindows.mCreated.back().mFullScreen);
}

TEST_F(Input, MovingTheWindowKeepsItsPosition)
{
    mApp.mWindows.mPlacement = {120, 80, false, false, SW_SHOWNORMAL};
    mApp.Send(WM_MOVE);
    EXPECT_EQ(mApp.mPreferredX, 120);
    EXPECT_EQ(mApp.mPreferredY, 80);
    // A minimised placement holds no position worth keeping, so the stored 120 is not replaced by
    // its 0.
    mApp.mWindows.mPlacement = {0, 0, true, false, SW_SHOWMINIMIZED};
    mApp.Send(WM_MOVE);
    EXPECT_EQ(mApp.mPreferredX, 120) << "a minimised window's position is not kept";
}

TEST_F(Input, TheNotifyMessageIsAnsweredAndBringsTheWindowBack)
{
    EXPECT_EQ(Queue(mApp.mNotifyMessage, 0, 0), 0);
    EXPECT_EQ(mApp.mWindows.mRestores, 1);
}

TEST_F(Input, ClearKeysDownForgetsEveryKey)
{
    mApp.Send(WM_KEYDOWN, VK_CONTROL);
    mApp.Send(WM_KEYDOWN, VK_SHIFT);
    mApp.Send(WM_KEYDOWN, 'A');
    mApp.ClearKeysDown();
    EXPECT_FALSE(mApp.mCtrlDown);
    EXPECT_FALSE(mApp.mShiftDown);
    EXPECT_FALSE(mApp.mWidgetManager->IsKeyDown('A'));
}

// During playback keys, clicks and focus changes of the real user must not disturb the recorded
// run, so neither the log nor mActive changes. Closing still works, so a demo can be left.
TEST_F(Input, WhileADemoPlaysLiveInputChangesNothing)
{
    mApp.mPlayingDemo = true;
    mApp.Send(WM_KEYDOWN, 'A');
    mApp.Send(WM_LBUTTONDOWN, 0, MakeLParam(1, 1));
    mApp.Send(WM_ACTIVATEAPP, 0);
    EXPECT_TRUE(mApp.Take().empty());
    EXPECT_TRUE(mApp.mActive);
    mApp.Send(WM_CLOSE);
    EXPECT_TRUE(mApp.mShutdown);
}

// Before the main loop runs a paint is answered but presents nothing. Inside the loop it presents
// once, at once, without waiting for the queue to be processed.
TEST_F(Input, PaintRedrawsWhileTheLoopRuns)
{
    const int presents = mApp.Display().mPresentCount;
    EXPECT_EQ(Queue(WM_PAINT), 0);
    EXPECT_EQ(mApp.Display().mPresentCount, presents);
    mApp.mInMainLoop = true;
    Queue(WM_PAINT);
    EXPECT_EQ(mApp.Display().mPresentCount, presents + 1);
    EXPECT_EQ(Queue(WM_ERASEBKGND), 1);
}

TEST_F(Input, ADisabledWindowMayNotBeRestored)
{
    Queue(WM_ENABLE, 0);
    EXPECT_FALSE(mApp.CanRestoreWindow());
    // Answering WM_QUERYOPEN with 0 refuses to open the minimised window.
    EXPECT_EQ(Queue(WM_QUERYOPEN), 0);
    Queue(WM_ENABLE, 1);
    EXPECT_TRUE(mApp.CanRestoreWindow());
}

TEST_F(Input, TheScreenSaverIsHeldOffWhileLoading)
{
    // The state is put back to 0 ahead of each step, so that all three steps begin at the same
    // point of the loop.
    mApp.mUpdateState = 0;
    mApp.RunLoopStep(nullptr);
    EXPECT_TRUE(mApp.mWindows.mSaverInhibited);
    mApp.mLoadingThreadCompleted = true;
    mApp.mUpdateState = 0;
    mApp.RunLoopStep(nullptr);
    EXPECT_FALSE(mApp.mWindows.mSaverInhibited);
    mApp.mAllowMonitorPowerSave = false;
    mApp.mUpdateState = 0;
    mApp.RunLoopStep(nullptr);
    EXPECT_TRUE(mApp.mWindows.mSaverInhibited);
    EXPECT_EQ(Queue(WM_SYSCOMMAND, SC_MONITORPOWER), 0);
}

// --- Screen-saver mode ---

TEST_F(Input, InScreenSaverModeTheFourthMouseMoveCloses)
{
    Kite::ResetScreenSaverFilter();
    mApp.mIsScreenSaver = true;
    // Positions 10, 20 and 30 are the first three moves. The repeat of 30 is not counted, so the
    // move to 40 is the fourth and posts the close.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Queue(WM_MOUSEMOVE, 0, MakeLParam(i * 10, 5)), 0);
    EXPECT_TRUE(mApp.Queued().empty()) << "swallowed";
    EXPECT_EQ(Queue(WM_MOUSEMOVE, 0, MakeLParam(3 * 10, 5)), 0);
    EXPECT_TRUE(mApp.mPump.mPosted.empty()) << "the same position again is no move";
    Queue(WM_MOUSEMOVE, 0, MakeLParam(40, 5));
    ASSERT_EQ(mApp.mPump.mPosted.size(), 1u);
    EXPECT_EQ(mApp.mPump.mPosted[0].mMessage, static_cast<uint32_t>(WM_CLOSE));
    EXPECT_EQ(Queue(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    // Leaves no counted moves behind for a later test in the same process.
    Kite::ResetScreenSaverFilter();
}

TEST_F(Input, InScreenSaverModeAKeyClosesAndSwitchingAwayIsSwallowed)
{
    Kite::ResetScreenSaverFilter();
    mApp.mIsScreenSaver = true;
    // Starts at a value other than 0, so the check below proves that the filter wrote the answer.
    intptr_t result = 5;
    EXPECT_TRUE(
        Kite::ScreenSaverFilter(WM_SYSCOMMAND, SC_NEXTWINDOW, 0, mApp.mMainWindow, &result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(Kite::ScreenSaverFilter(WM_SYSCOMMAND, SC_MOVE, 0, mApp.mMainWindow, &result));
    // A loss of focus at the moment of a monitor power event is taken as the monitor's doing and
    // posts no close.
    mApp.mLastMonitorPowerTick = mApp.mClock.TickMs();
    EXPECT_FALSE(Kite::ScreenSaverFilter(WM_ACTIVATEAPP, 0, 0, mApp.mMainWindow, &result));
    EXPECT_TRUE(mApp.mPump.mPosted.empty()) << "waking the monitor does not close";
    // The key posts the close and yet returns false, so the message also goes on to its normal
    // handling.
    EXPECT_FALSE(Kite::ScreenSaverFilter(WM_KEYDOWN, 'A', 0, mApp.mMainWindow, &result));
    EXPECT_EQ(mApp.mPump.mPosted.size(), 1u);
    Kite::ResetScreenSaverFilter();
}

} // namespace
