/*
 * Checks the rule of one running copy with real processes: a second start must notify the first
 * copy and exit, and a killed copy must not block the next start. TwoCopies keeps the first copy
 * in the test process and runs the second in the child of a death test, so Pump has to be called
 * before the first copy sees the message. The last test forks by hand, because its child has to
 * stay alive until it is killed.
 */
#include "tests/support/FakeDisplay.h"
#include "tests/support/TestApplication.h"

#include "platform/instance/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using TestSupport::TestApplication;

namespace {

// A second copy of the program as another process runs it: the framework's own start-up
// with a fake display and no change of folder.
class SecondCopy : public Kite::KiteAppBase
{
protected:
    // A fake display lets the child run the real Init without a screen.
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<TestSupport::FakeDisplay>();
    }
    bool HandleWorkingDirectory(const std::string&) override { return true; }
};

// The first copy records the messages its window procedure receives.
class FirstCopy : public TestApplication
{
public:
    intptr_t WindowProc(Platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) override
    {
        // Recorded before the message is handled, so an entry exists whatever the handling does.
        mReceived.push_back({window, message, wParam, lParam});
        return TestApplication::WindowProc(window, message, wParam, lParam);
    }
    std::vector<Platform::MessageRecord> mReceived;
};

class TwoCopies : public testing::Test
{
protected:
    void SetUp() override
    {
        mFirst.mWindowed = true;
        mFirst.Init();
        // Without the lock in the first copy, a second one would start normally and the tests
        // would prove nothing.
        ASSERT_TRUE(mFirst.mMutex.Holds());
    }

    void Pump()
    {
        // One loop step from state 0 picks up a waiting notification and sends it through the
        // window procedure.
        mFirst.mUpdateState = 0;
        mFirst.RunLoopStep(nullptr);
    }

    FirstCopy mFirst;
};

TEST_F(TwoCopies, TheSecondExitsWithZeroAndTheFirstIsNotified)
{
    // Init itself has to end the child with 0. If it returns, the child leaves with 3 and the test
    // fails.
    EXPECT_EXIT(
        {
            SecondCopy second;
            second.mWindowed = true;
            second.Init();
            std::fprintf(stderr, "the second copy kept running\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
    // The child has already ended here, so its notification is waiting.
    Pump();
    ASSERT_EQ(mFirst.mReceived.size(), 1u);
    const Platform::MessageRecord& note = mFirst.mReceived[0];
    EXPECT_EQ(note.mWindow, mFirst.mMainWindow);
    EXPECT_EQ(note.mMessage, mFirst.mNotifyMessage);
    EXPECT_EQ(note.mWParam, 0u);
    EXPECT_EQ(note.mLParam, 0);
    EXPECT_EQ(mFirst.mWindows.mRestores, 1) << "the first copy comes to the front";
}

TEST_F(TwoCopies, WithoutTheOneInstanceRuleBothRun)
{
    // Code 5 and the printed line can appear only if Init returned, which shows that the second
    // copy was not turned away.
    EXPECT_EXIT(
        {
            SecondCopy second;
            second.mWindowed = true;
            second.mOnlyOneInstance = false;
            second.Init();
            std::fprintf(stderr, "initialised=%d\n", second.mInitialized ? 1 : 0);
            std::_Exit(5);
        },
        testing::ExitedWithCode(5), "initialised=1");
    Pump();
    EXPECT_TRUE(mFirst.mReceived.empty());
}

TEST(KilledCopy, ANewStartGetsTheLockOfAKilledCopy)
{
    TestSupport::TempFolder folder;
    // Set before the fork, so parent and child look for the lock and the notify socket in the same
    // temporary folder.
    const TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path());
    const TestSupport::ScopedEnv data("XDG_DATA_HOME", folder.File("data"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SecondCopy first;
        first.mWindowed = true;
        first.Init();
        const char byte = first.mMutex.Holds() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1)
            std::_Exit(2);
        // Keeps the lock held until the kill; the child must never return into the test runner.
        for (;;)
            pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_EQ(byte, 'y');

    Platform::SingleInstance probe;
    EXPECT_EQ(probe.Acquire("ProductMutex"), Platform::SingleInstance::Result::AlreadyRunning);
    // SIGKILL cannot be caught, so the child gets no chance to clean up.
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the process is gone and can no longer hold the lock, so the next start
    // cannot race with it.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));

    SecondCopy next;
    next.mWindowed = true;
    next.Init();
    EXPECT_TRUE(next.mInitialized);
    EXPECT_TRUE(next.mMutex.Holds());
    // Its notify socket replaced the one the killed copy left behind.
    Platform::SingleInstance later;
    ASSERT_EQ(later.Acquire("ProductMutex"), Platform::SingleInstance::Result::AlreadyRunning);
    EXPECT_TRUE(later.Notify(0, 0));
    int32_t wParam = 1;
    int32_t lParam = 1;
    EXPECT_TRUE(next.mMutex.PollNotify(wParam, lParam));
}

} // namespace
