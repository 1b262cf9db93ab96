/*
 * Starts the link launcher against a small shell script that takes the place of xdg-open, then
 * checks what reached the script and how its end is reported. The fixture writes the script, puts
 * its folder first on PATH and names the output file through the environment, which the started
 * program inherits. A test launches, polls until the state is no longer Running, and only then
 * reads the files the script left. The launcher is shared by the whole process, so each launch is
 * polled to its end before the next.
 */
#include "platform/links/LinkLauncher.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::LinkLauncher;

// A stand-in "xdg-open" first on PATH: it writes each argument, NUL-terminated, to the file
// $STUB_OUT, notes whether descriptor 50 reached it, and exits as $STUB_EXIT says.
class LinkLauncherStub : public testing::Test
{
protected:
    LinkLauncherStub()
        : mPath("PATH", mBin.Path() + ":" + std::getenv("PATH")),
          mOut("STUB_OUT", mFolder.File("args"))
    {
        const std::string stub = mBin.File("xdg-open");
        std::ofstream(stub) << "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$STUB_OUT\"\n"
                               "if [ -e /proc/$$/fd/50 ]; then echo yes > \"$STUB_OUT.fd\"; fi\n"
                               "if [ \"$STUB_EXIT\" = kill ]; then kill -9 $$; fi\n"
                               "exit ${STUB_EXIT:-0}\n";
        // Without the execute bit the search along PATH would not run the script.
        chmod(stub.c_str(), 0755);
    }

    // Polls until the launch ends (bounded: a stuck stub fails the test, it does not hang).
    LinkLauncher::State WaitForEnd(int& status)
    {
        LinkLauncher& launcher = Platform::GetLinkLauncher();
        // At one millisecond or more between polls, this gives the script at least ten seconds.
        for (int i = 0; i < 10000; ++i) {
            const LinkLauncher::State state = launcher.Poll(status);
            if (state != LinkLauncher::State::Running)
                return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return LinkLauncher::State::Running;
    }

    std::vector<std::string> Arguments()
    {
        std::ifstream in(mFolder.File("args"), std::ios::binary);
        std::vector<std::string> arguments;
        std::string argument;
        // Splitting at NUL keeps spaces, quotes and line breaks inside an argument, so one
        // argument cannot look like several.
        while (std::getline(in, argument, '\0'))
            arguments.push_back(argument);
        return arguments;
    }

    // The folders are declared before the environment settings because the constructor builds
    // those from the folders' paths, and members are initialised in the order of declaration.
    TestSupport::TempFolder mBin;
    TestSupport::TempFolder mFolder;
    TestSupport::ScopedEnv mPath;
    TestSupport::ScopedEnv mOut;
};

TEST_F(LinkLauncherStub, AnAddressArrivesAsOneArgumentThatNoShellReads)
{
    // Each command hidden in the address would create this file, so its absence at the end shows
    // that none of them ran.
    const std::string marker = mFolder.File("ran");
    const std::string address = "https://example.com/a;b?q='x'\"y\"&z=$(touch " + marker +
                                ")`touch " + marker + "` | cat > " + marker + "; #end";
    ASSERT_TRUE(Platform::GetLinkLauncher().Launch(address));
    // No expected status is -5, so the 0 checked below must have been written by Poll.
    int status = -5;
    EXPECT_EQ(WaitForEnd(status), LinkLauncher::State::Succeeded);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Arguments(), std::vector<std::string>{address});
    struct stat info;
    EXPECT_NE(stat(marker.c_str(), &info), 0) << "a shell ran part of the address";
    // Reported once; then nothing runs.
    EXPECT_EQ(Platform::GetLinkLauncher().Poll(status), LinkLauncher::State::Idle);
}

TEST_F(LinkLauncherStub, TheLauncherInheritsNoDescriptorOfOurs)
{
    // A descriptor opened without close-on-exec, as a library might leave one.
    const int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    // dup2 leaves close-on-exec off for the new descriptor and gives it the exact number the
    // script looks for.
    ASSERT_EQ(dup2(fd, 50), 50);
    close(fd);
    ASSERT_TRUE(Platform::GetLinkLauncher().Launch("http://example.com/"));
    int status = 0;
    EXPECT_EQ(WaitForEnd(status), LinkLauncher::State::Succeeded);
    close(50);
    // Shows that the script ran; otherwise the missing "args.fd" would prove nothing.
    ASSERT_EQ(Arguments().size(), 1u);
    struct stat info;
    EXPECT_NE(stat(mFolder.File("args.fd").c_str(), &info), 0);
}

TEST_F(LinkLauncherStub, TheExitStatusDecidesSuccess)
{
    struct Case
    {
        const char* exit;
        LinkLauncher::State state;
        int status;
    } cases[] = {
        {"0", LinkLauncher::State::Succeeded, 0},
        {"3", LinkLauncher::State::Failed, 3},
        {"kill", LinkLauncher::State::Failed, -1},
    };
    for (const Case& c : cases) {
        // Must be set before the launch, since the script reads it from the environment it is
        // started with.
        TestSupport::ScopedEnv exit("STUB_EXIT", c.exit);
        ASSERT_TRUE(Platform::GetLinkLauncher().Launch("http://example.com/"));
        int status = -5;
        EXPECT_EQ(WaitForEnd(status), c.state) << c.exit;
        EXPECT_EQ(status, c.status) << c.exit;
    }
}

TEST(LinkLauncher, WithoutXdgOpenNothingStarts)
{
    TestSupport::TempFolder empty;
    TestSupport::ScopedEnv path("PATH", empty.Path());
    EXPECT_FALSE(Platform::GetLinkLauncher().Launch("http://example.com/"));
    int status = 0;
    // A launch that could not start leaves no result behind: the state is Idle, not Failed.
    EXPECT_EQ(Platform::GetLinkLauncher().Poll(status), LinkLauncher::State::Idle);
}

} // namespace
