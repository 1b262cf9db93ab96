/*
 * Checks a named lock that one instance at a time can hold, and the Unix datagram socket through
 * which a refused instance sends the holder two 32-bit numbers. Acquire comes first and answers
 * Acquired, AlreadyRunning or Skipped; the refused side then calls Notify, and the holder calls
 * PollNotify until it returns false. Both fixtures point the XDG folder variables at temporary
 * folders, so each test starts without old lock or socket files. One fixture covers a private
 * runtime folder, the other the fallback to the settings folder.
 */
#include "platform/instance/SingleInstance.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using Platform::SingleInstance;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;

extern char** environ;

namespace {

class SingleInstanceTest : public testing::Test
{
protected:
    TempFolder mFolder;
    // Members are built in declaration order, so mFolder has to stay above this line, which reads
    // its path.
    ScopedEnv mRuntime{"XDG_RUNTIME_DIR", mFolder.Path()};
};

TEST_F(SingleInstanceTest, TheSecondHolderFindsTheLockTakenAndNotifiesTheFirst)
{
    SingleInstance first;
    ASSERT_EQ(first.Acquire("Cake/ShopMutex"), SingleInstance::Result::Acquired);
    // The slash in the name becomes an underscore, so the lock is a single file directly in the
    // runtime folder and needs no Cake subfolder.
    EXPECT_EQ(SingleInstance::LockPath("Cake/ShopMutex"), mFolder.Path() + "Cake_ShopMutex.lock");
    struct stat info;
    ASSERT_EQ(stat(SingleInstance::LockPath("Cake/ShopMutex").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    SingleInstance second;
    EXPECT_EQ(second.Acquire("Cake/ShopMutex"), SingleInstance::Result::AlreadyRunning);
    EXPECT_FALSE(second.Holds());
    ASSERT_TRUE(second.Notify(0, 0));
    ASSERT_TRUE(second.Notify(-5, 77));
    // Both start at 1 so that the zeros of the first message can only come from PollNotify writing
    // them.
    int32_t wParam = 1;
    int32_t lParam = 1;
    ASSERT_TRUE(first.PollNotify(wParam, lParam));
    EXPECT_EQ(wParam, 0);
    EXPECT_EQ(lParam, 0);
    // Messages queue up and arrive in the order they were sent: (0, 0) first, then (-5, 77), which
    // also shows that the sign survives.
    ASSERT_TRUE(first.PollNotify(wParam, lParam));
    EXPECT_EQ(wParam, -5);
    EXPECT_EQ(lParam, 77);
    EXPECT_FALSE(first.PollNotify(wParam, lParam));

    SingleInstance other;
    EXPECT_EQ(other.Acquire("OtherMutex"), SingleInstance::Result::Acquired);
    first.Release();
    // A refused instance may try again: the same second object gets the lock once first has
    // released it.
    EXPECT_EQ(second.Acquire("Cake/ShopMutex"), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, DatagramsOfAnyOtherSizeAreIgnored)
{
    SingleInstance first;
    ASSERT_EQ(first.Acquire("SizeMutex"), SingleInstance::Result::Acquired);
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = SingleInstance::SocketPath("SizeMutex");
    // std::string::copy writes no terminator; the zeroed address supplies it.
    path.copy(address.sun_path, path.size());
    // A valid message is two int32_t values, 8 bytes. Sizes 7 and 9 are the nearest misses, and
    // size 0 checks that an empty datagram is not taken for the end of the queue.
    for (const size_t size : {size_t(0), size_t(4), size_t(7), size_t(9), size_t(64)}) {
        const std::string bytes(size, 'x');
        ASSERT_EQ(sendto(fd, bytes.data(), size, 0, reinterpret_cast<sockaddr*>(&address),
                         sizeof(address)),
                  static_cast<ssize_t>(size));
    }
    const int32_t good[2] = {3, 4};
    sendto(fd, good, sizeof(good), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    close(fd);
    int32_t wParam = 0;
    int32_t lParam = 0;
    // The first successful poll has to deliver the good message, although five bad datagrams were
    // sent before it.
    ASSERT_TRUE(first.PollNotify(wParam, lParam));
    EXPECT_EQ(wParam, 3);
    EXPECT_EQ(lParam, 4);
    EXPECT_FALSE(first.PollNotify(wParam, lParam));
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplacedByTheLockHolder)
{
    const std::string path = SingleInstance::SocketPath("StaleMutex");
    {
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(fd); // the socket file stays behind, as after a crash
    }
    SingleInstance first;
    // Binding to a path that already exists fails, so the holder has to clear the old file first.
    // The message delivered below shows that a live socket has taken its place.
    ASSERT_EQ(first.Acquire("StaleMutex"), SingleInstance::Result::Acquired);
    SingleInstance second;
    ASSERT_EQ(second.Acquire("StaleMutex"), SingleInstance::Result::AlreadyRunning);
    EXPECT_TRUE(second.Notify(1, 2));
    int32_t wParam = 0;
    int32_t lParam = 0;
    EXPECT_TRUE(first.PollNotify(wParam, lParam));
    first.Release();
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the holder removes its socket";
}

TEST_F(SingleInstanceTest, ALaunchedChildDoesNotInheritTheLock)
{
    SingleInstance first;
    ASSERT_EQ(first.Acquire("ChildMutex"), SingleInstance::Result::Acquired);
    pid_t child = 0;
    char sleepName[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    // With no file actions the child keeps every descriptor that is not marked close-on-exec, so
    // an unmarked lock descriptor would stay open in it after Release.
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    first.Release();
    SingleInstance next;
    EXPECT_EQ(next.Acquire("ChildMutex"), SingleInstance::Result::Acquired);
    // The child is ended only after the second Acquire, so it is there to hold an inherited lock
    // when that call runs; waitpid then reaps it.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Without a private runtime folder the lock lies in the settings folder; only when that is
// not private either is the check skipped.
class SingleInstanceFallback : public testing::Test
{
protected:
    // XDG_RUNTIME_DIR unset for the test.
    SingleInstanceFallback() { unsetenv("XDG_RUNTIME_DIR"); }

    TempFolder mConfig;
    // Members are initialised before the constructor body, so this sets the variable to an empty
    // string first and the unsetenv above then has the last word.
    ScopedEnv mRuntime{"XDG_RUNTIME_DIR", ""};
    ScopedEnv mConfigHome{"XDG_CONFIG_HOME", mConfig.Path()};
};

TEST_F(SingleInstanceFallback, WithoutAPrivateRuntimeFolderTheLockLiesInTheSettingsFolder)
{
    TempFolder shared;
    chmod(shared.Path().c_str(), 0755);
    // Each value makes the runtime folder unusable in its own way: not set, empty, not absolute,
    // not existing, or open to others with mode 0755.
    for (const char* value : {"unset", "", "relative/dir", "missing", "shared"}) {
        const std::string path = std::string(value) == "missing"  ? shared.File("missing")
                                 : std::string(value) == "shared" ? shared.Path()
                                                                  : std::string(value);
        // Left empty in the "unset" case, so the variable stays as the fixture's constructor left
        // it.
        std::optional<ScopedEnv> runtime;
        if (std::string(value) != "unset")
            runtime.emplace("XDG_RUNTIME_DIR", path);
        SingleInstance first;
        ASSERT_EQ(first.Acquire("Cake/ShopMutex"), SingleInstance::Result::Acquired) << value;
        EXPECT_EQ(SingleInstance::LockPath("Cake/ShopMutex"),
                  mConfig.Path() + "dulcetta3/Cake_ShopMutex.lock");
        SingleInstance second;
        EXPECT_EQ(second.Acquire("Cake/ShopMutex"), SingleInstance::Result::AlreadyRunning)
            << value;
        ASSERT_TRUE(second.Notify(6, 7)) << value;
        int32_t wParam = 0;
        int32_t lParam = 0;
        ASSERT_TRUE(first.PollNotify(wParam, lParam)) << value;
        EXPECT_EQ(wParam, 6);
        EXPECT_EQ(lParam, 7);
    }
}

TEST_F(SingleInstanceFallback, ALockThatCannotBeMadeInTheRuntimeFolderFallsBackToo)
{
    TempFolder runtime;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.Path());
    // A folder where the lock file should be: it cannot be opened for writing.
    ASSERT_EQ(mkdir(runtime.File("BlockedMutex.lock").c_str(), 0700), 0);
    SingleInstance first;
    ASSERT_EQ(first.Acquire("BlockedMutex"), SingleInstance::Result::Acquired);
    SingleInstance second;
    EXPECT_EQ(second.Acquire("BlockedMutex"), SingleInstance::Result::AlreadyRunning);
    EXPECT_TRUE(second.Notify(0, 0));
    EXPECT_EQ(access((mConfig.Path() + "dulcetta3/BlockedMutex.lock").c_str(), F_OK), 0);
}

TEST_F(SingleInstanceFallback, WithNeitherFolderPrivateTheCheckIsSkipped)
{
    // The umask can take bits away from the mkdir mode; with 077 the folder would come out as 0700
    // and count as private. The chmod below sets exactly 0755.
    ASSERT_EQ(mkdir((mConfig.Path() + "dulcetta3").c_str(), 0755), 0);
    chmod((mConfig.Path() + "dulcetta3").c_str(), 0755);
    SingleInstance instance;
    EXPECT_EQ(instance.Acquire("AnyMutex"), SingleInstance::Result::Skipped);
    EXPECT_FALSE(instance.Holds());
    EXPECT_FALSE(instance.Notify(0, 0));
    // With no usable folder there is no path to report, so the answer is an empty string.
    EXPECT_EQ(SingleInstance::LockPath("AnyMutex"), "");
}

} // namespace
