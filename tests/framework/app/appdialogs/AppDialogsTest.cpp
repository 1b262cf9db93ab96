/*
 * Tests the application's dialogs, message boxes, web links and clipboard through a test
 * application with a real widget manager. Its overridden hooks append short strings to mEvents,
 * and tests compare that list to see which hooks ran and in what order. Message boxes get their
 * answers without a user, and links go to a fake launcher whose start and exit the test controls,
 * except in one test that runs a stub program. Time in the watchdog tests is fake and moves only
 * through the application's clock.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/WindowMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Platform;
using TestSupport::CapturedLog;
using TestSupport::TestApplication;

namespace {

// An application with a real widget manager that records its dialog hooks and button events.
class DialogApplication : public TestApplication
{
public:
    DialogApplication()
    {
        mWidgetManager = std::make_unique<Kite::WidgetManager>(this);
        // Set before Init; the test of default dialog placement counts on 800 by 600.
        mWidth = 800;
        mHeight = 600;
        mWindowed = true;
        Init();
    }
    void OnModalDialogOpened() override { mEvents.push_back("opened"); }
    void OnModalDialogClosed() override
    {
        // The floor of the dialog is still in place when the hook runs.
        mEvents.push_back(mWidgetManager->mModalStack.empty() ? "closed without floor" : "closed");
    }
    void OnButtonPressed(int id) override { mEvents.push_back("pressed " + std::to_string(id)); }
    void OnButtonReleased(int id) override { mEvents.push_back("released " + std::to_string(id)); }
    void OnOpenURLFailed(const std::string& url) override
    {
        mEvents.push_back("failed " + url);
        TestApplication::OnOpenURLFailed(url);
    }
    void OnURLOpenSucceeded(const std::string& url) override
    {
        mEvents.push_back("opened " + url);
        TestApplication::OnURLOpenSucceeded(url);
    }

    std::vector<std::string> mEvents;
};

// A dialog that tells when it is deleted.
class WatchedDialog : public Kite::Dialog
{
public:
    WatchedDialog(int id, bool modal, bool* deleted)
        : Kite::Dialog(id, modal, "Header", "Lines", "", Kite::BUTTONS_OK_CANCEL), mDeleted(deleted)
    {
    }
    ~WatchedDialog() override { *mDeleted = true; }
    // Points to the test's flag, which the destructor writes, so the flag must outlive the dialog.
    bool* mDeleted;
};

// --- Registry ---

TEST(DialogRegistry, ShowingAUsedIdReplacesTheOldDialogDeletedLater)
{
    DialogApplication app;
    bool firstDeleted = false;
    auto* first = new WatchedDialog(5, false, &firstDeleted);
    app.AddDialog(first);
    EXPECT_EQ(app.GetDialog(5), first);
    ++app.mUpdateDepth; // inside an update walk
    Kite::Dialog* second = app.ShowDialog(5, false, "New", "Text", "", Kite::BUTTONS_YES_NO);
    EXPECT_EQ(app.GetDialog(5), second);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_FALSE(app.mWidgetManager->HasWidget(first));
    EXPECT_TRUE(app.mWidgetManager->HasWidget(second));
    EXPECT_FALSE(firstDeleted) << "not while the walk may still use it";
    // Back at depth 0 the deferred deletion may go ahead; until here the replaced dialog was out
    // of the widget manager but still alive.
    --app.mUpdateDepth;
    app.ProcessDeferredDeletes();
    EXPECT_TRUE(firstDeleted);
}

TEST(DialogRegistry, AWidthZeroDialogIsHalfTheScreenAFifthFromTheTop)
{
    DialogApplication app;
    Kite::Dialog* dialog = app.ShowDialog(1, false, "H", "Some lines", "", Kite::BUTTONS_NONE);
    // Half of 800 gives the width 400, centring gives (800 - 400) / 2 = 200, and a fifth of 600
    // gives the top, 120.
    EXPECT_EQ(dialog->mX, 200);
    EXPECT_EQ(dialog->mY, 120);
    EXPECT_EQ(dialog->mWidth, 400);
    EXPECT_EQ(dialog->mHeight, dialog->GetPreferredHeight(400));
}

TEST(DialogRegistry, ModalHooksRunInOrderAroundTheFloor)
{
    DialogApplication app;
    Kite::Dialog* dialog = app.ShowDialog(2, true, "H", "L", "", Kite::BUTTONS_NONE);
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, dialog);
    EXPECT_TRUE(app.CloseDialog(2));
    // A plain "closed" shows that the modal stack still held an entry when the hook ran; the base
    // modal widget is cleared by the time CloseDialog returns.
    EXPECT_EQ(app.mEvents, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, nullptr);
    EXPECT_FALSE(app.CloseDialog(2)) << "gone";
    EXPECT_EQ(app.GetDialog(2), nullptr);
}

TEST(DialogRegistry, AnUnansweredDialogGetsTheResultZeroWhenRemoved)
{
    DialogApplication app;
    Kite::Dialog* dialog = app.ShowDialog(3, false, "H", "L", "", Kite::BUTTONS_OK_CANCEL);
    EXPECT_EQ(dialog->mResult, Kite::Dialog::kNoResult);
    EXPECT_TRUE(app.RemoveDialogEntry(3, true, false));
    EXPECT_EQ(dialog->mResult, 0);
    // This removal takes the dialog out of the registry without deleting it, so the test can read
    // the result and must delete it.
    delete dialog;
}

TEST(DialogRegistry, DialogButtonsReportAsApplicationButtons)
{
    DialogApplication app;
    Kite::Dialog* dialog = app.ShowDialog(5, false, "H", "L", "", Kite::BUTTONS_OK_CANCEL);
    dialog->OnButtonPressed(Kite::ID_YES);
    dialog->OnButtonReleased(Kite::ID_YES);
    dialog->OnButtonPressed(Kite::ID_NO);
    dialog->OnButtonReleased(Kite::ID_NO);
    // Button 7 is neither yes nor no and leaves no event. The others map to 2000 or 3000 plus the
    // dialog's id, so dialog 5 gives 2005 and 3005.
    app.OnDialogButtonPressed(5, 7);
    EXPECT_EQ(app.mEvents, (std::vector<std::string>{"pressed 2005", "released 2005",
                                                     "pressed 3005", "released 3005"}));
}

TEST(DialogRegistry, TheApplicationDeletesTheDialogsLeftAtTheEnd)
{
    // Outside the block because the dialog's destructor writes to it while the application is
    // being torn down.
    bool deleted = false;
    {
        DialogApplication app;
        app.AddDialog(new WatchedDialog(9, true, &deleted));
    }
    EXPECT_TRUE(deleted);
}

// --- Message boxes ---

TEST(MessageBoxes, APopupLogsItsCaptionAndTextAndReturnsAtOnce)
{
    DialogApplication app;
    CapturedLog log;
    app.Popup("Something broke");
    EXPECT_NE(log.Text().find("Message box \"FATAL ERROR\": Something broke"), std::string::npos)
        << log.Text();
    app.PopupW(L"Wide \u20ac");
    EXPECT_NE(log.Text().find("Wide \xe2\x82\xac"), std::string::npos) << "wide text as UTF-8";
}

TEST(MessageBoxes, UnattendedBoxesAnswerTheirFirstButtonButRetryCancelsAndKeysAreLetGo)
{
    DialogApplication app;
    EXPECT_EQ(app.MsgBox("t", "c", Kite::MB_OK), Kite::IDOK);
    EXPECT_EQ(app.MsgBox("t", "c", Kite::MB_OKCANCEL), Kite::IDOK);
    EXPECT_EQ(app.MsgBox("t", "c", Kite::MB_YESNO | Kite::MB_ICONQUESTION), Kite::IDYES);
    EXPECT_EQ(app.MsgBox("t", "c", Kite::MB_RETRYCANCEL), Kite::IDCANCEL);
    EXPECT_EQ(app.MsgBoxW(L"t", L"c", Kite::MB_YESNO), Kite::IDYES);
    // Both key states are set by hand, and no key-up message follows; only the box can have
    // cleared them.
    app.mWidgetManager->SetKeyDown('A', true);
    app.mCtrlDown = true;
    app.MsgBox("t", "c", Kite::MB_OK);
    EXPECT_FALSE(app.mWidgetManager->IsKeyDown('A'));
    EXPECT_FALSE(app.mCtrlDown);
}

TEST(MessageBoxes, InFullScreenInputWaitsWhileTheBoxShows)
{
    DialogApplication app;
    app.SwitchScreenMode(false);
    // Stays 0 if the hook never runs, becomes 1 if the popup flag was set under the box and -1 if
    // it was not.
    int answered = 0;
    Platform::SetMessageBoxHookForTesting([&](const std::string&, const std::string&, int, int) {
        // The window procedure runs under the box: nothing may be queued.
        app.WindowProc(app.mMainWindow, WM_KEYDOWN, 'A', 0);
        answered = app.mPopupShowing ? 1 : -1;
        return Platform::kAnswerOk;
    });
    app.MsgBox("t", "c", Kite::MB_OK);
    // The hook refers to this function's locals, so it must be removed before they go out of
    // scope.
    Platform::SetMessageBoxHookForTesting(nullptr);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(app.mPopupShowing);
    EXPECT_TRUE(app.mQueuedMessages.empty());
}

TEST(MessageBoxes, InScreenSaverModeTheyGoToTheErrorFile)
{
    TestSupport::TempFolder folder;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // The error file has a relative name, so the test moves to a temporary folder to keep the file
    // out of the real working directory.
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    {
        DialogApplication app;
        app.mIsScreenSaver = true;
        // In this mode the answer is IDOK even for a yes/no box, which elsewhere gives IDYES.
        EXPECT_EQ(app.MsgBox("first", "c", Kite::MB_YESNO), Kite::IDOK);
        app.Popup("second");
        app.PopupW(L"third");
    }
    std::ifstream file("ScrError.txt");
    std::string line;
    std::vector<std::string> words;
    while (std::getline(file, line))
        words.push_back(line.substr(0, line.find(' ')));
    // The working directory belongs to the whole process, so it is put back for later tests once
    // the file has been read.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(words, (std::vector<std::string>{"first", "second", "third"}));
}

// --- Links ---

TEST(Links, OpeningTheSameAddressTwiceWhilePendingStartsOneLauncher)
{
    DialogApplication app;
    EXPECT_TRUE(app.OpenURL("https://example.com/", false));
    EXPECT_TRUE(app.OpenURL("https://example.com/", false));
    EXPECT_EQ(app.mLauncher.mLaunched.size(), 1u);
    EXPECT_TRUE(app.mOpeningURL);
}

TEST(Links, OnlyWebAddressesAreOpened)
{
    DialogApplication app;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)",     "example",
                             "ftp://example.com/", "https://example.com/\nx", ""};
    for (const char* url : refused) {
        EXPECT_FALSE(app.OpenURL(url, false)) << url;
        EXPECT_FALSE(app.mOpeningURL);
    }
    EXPECT_TRUE(app.mLauncher.mLaunched.empty());
    EXPECT_EQ(app.mEvents.size(), std::size(refused));
    // The scheme is matched in either case, and a space is accepted where a line break is refused
    // above.
    EXPECT_TRUE(Kite::IsOpenableURL("HTTP://EXAMPLE.COM"));
    EXPECT_TRUE(Kite::IsOpenableURL("https://example.com/a b"));
}

TEST(Links, ALauncherThatCannotStartFails)
{
    DialogApplication app;
    app.mLauncher.mStarts = false;
    EXPECT_FALSE(app.OpenURL("http://example.com/", false));
    EXPECT_EQ(app.mEvents, std::vector<std::string>{"failed http://example.com/"});
}

TEST(Links, TheLauncherExitDecides)
{
    DialogApplication app;
    // The second argument asks for a shutdown once the link has opened; exit code 0 counts as
    // opened, and 4, in the second half, as failed.
    app.OpenURL("http://a.example/", true);
    app.mLauncher.Finish(0);
    app.mUpdateState = 0;
    app.RunLoopStep(nullptr);
    EXPECT_EQ(app.mEvents, std::vector<std::string>{"opened http://a.example/"});
    EXPECT_TRUE(app.mShutdown) << "shut down after the link opened, as asked";

    DialogApplication other;
    other.OpenURL("http://b.example/", false);
    other.mLauncher.Finish(4);
    other.mUpdateState = 0;
    other.RunLoopStep(nullptr);
    EXPECT_EQ(other.mEvents, std::vector<std::string>{"failed http://b.example/"});
    EXPECT_FALSE(other.mShutdown);
}

TEST(Links, LosingActivationCountsAsOpened)
{
    DialogApplication app;
    app.OpenURL("http://a.example/", false);
    // A zero first parameter means the application is being deactivated. The message is queued, so
    // the loop below drains the queue before the result is checked.
    app.WindowProc(app.mMainWindow, WM_ACTIVATEAPP, 0, 0);
    while (app.ProcessQueuedInput()) {
    }
    EXPECT_EQ(app.mEvents, std::vector<std::string>{"opened http://a.example/"});
}

// The watchdog judges a launcher that never exits by the activation, with fake time: the
// timer ticks every 100 ms.
class Watchdog : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp.mInMainLoop = true;
        mApp.mLastTimerTick = mApp.mClock.TickMs();
        mApp.OpenURL("http://slow.example/", false);
    }
    // Runs the timer for `ms` milliseconds.
    void Tick(int ms)
    {
        // Whole steps of 100 ms: 250 would run three ticks and advance the clock by 300 ms.
        for (int t = 0; t < ms; t += 100) {
            mApp.mClock.Advance(100);
            mApp.WindowProc(mApp.mMainWindow, WM_TIMER, 100, 0);
            while (mApp.ProcessQueuedInput()) {
            }
        }
    }
    DialogApplication mApp;
};

TEST_F(Watchdog, AnInactiveApplicationAfterEightSecondsOpened)
{
    mApp.mActive = false;
    // Eighty ticks bring no verdict; it comes within the next two, by 8200 ms.
    Tick(8000);
    EXPECT_TRUE(mApp.mEvents.empty());
    Tick(200);
    EXPECT_EQ(mApp.mEvents, std::vector<std::string>{"opened http://slow.example/"});
}

TEST_F(Watchdog, AnActiveApplicationAfterTwelveSecondsFailed)
{
    Tick(12000);
    EXPECT_TRUE(mApp.mEvents.empty());
    Tick(200);
    EXPECT_EQ(mApp.mEvents, std::vector<std::string>{"failed http://slow.example/"});
}

TEST_F(Watchdog, APauseOfTheTimerPostponesTheVerdict)
{
    Tick(11000);
    mApp.mClock.Advance(1000); // the loop was blocked
    // The total is now 11000 + 1000 + 4000 = 16000 ms, past the usual twelve seconds, yet the gap
    // holds the verdict back. The last 1200 ms make 5200 since the pause, enough to fail.
    Tick(4000);
    EXPECT_TRUE(mApp.mEvents.empty()) << "not five steady seconds since the pause";
    Tick(1200);
    EXPECT_EQ(mApp.mEvents, std::vector<std::string>{"failed http://slow.example/"});
}

// The system launcher starts the program "xdg-open" found on PATH: a stub that writes its
// arguments shows that the address arrives whole, as one argument, with nothing interpreted.
TEST(Links, TheAddressReachesTheLauncherAsOneArgument)
{
    TestSupport::TempFolder folder;
    const std::string out = folder.File("arguments.txt");
    const std::string marker = folder.File("interpreted");
    const std::string stub = folder.File("xdg-open");
    // The stub writes the argument count and then each argument on a line of its own, so an
    // address split in two would show as a count of 2.
    std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << "'\n";
    ASSERT_EQ(chmod(stub.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    TestSupport::ScopedEnv newPath("PATH", folder.Path() + ":" + (path ? path : "/usr/bin:/bin"));

    DialogApplication app;
    Platform::SetLinkLauncher(nullptr);
    // Semicolons, quotes, $(...) and backticks would mean something to a shell, and if one ran the
    // text the marker file would appear.
    const std::string url =
        "https://example.com/a;touch " + marker + ";\"q\" 'x' $(touch " + marker + ") `id`";
    ASSERT_TRUE(app.OpenURL(url, false));
    // A real process is started, so this waits in real time, at most about 20 seconds; on timeout
    // the event check fails.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (app.mOpeningURL && std::chrono::steady_clock::now() < limit) {
        app.mUpdateState = 0;
        app.RunLoopStep(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Platform::SetLinkLauncher(&app.mLauncher);
    EXPECT_EQ(app.mEvents, std::vector<std::string>{"opened " + url});
    std::ifstream file(out);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), "1\n" + url + "\n");
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "nothing in the address was run";
}

// --- Clipboard ---

TEST(Clipboard, TextGoesOutAndComesBack)
{
    DialogApplication app;
    app.SetClipboard("caf\xe9");
    EXPECT_EQ(app.mClipboard.mText, "caf\xe9");
    EXPECT_EQ(app.GetClipboard(), "caf\xe9");
    app.mPlayingDemo = true;
    app.SetClipboard("other");
    // One set was counted before the demo began, and the call during the demo must not add to it.
    EXPECT_EQ(app.mClipboard.mSets, 1) << "a demo does not touch the clipboard";
}

} // namespace
