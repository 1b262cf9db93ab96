#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using TestSupport::TempFolder;

namespace {

std::vector<std::string> Listing(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Contents(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(Platform::ReadWholeFile(path, bytes));
    return bytes;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info = {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

// Sets the process's file-creation mask for a scope.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : mOld(umask(mask)) {}
    ~ScopedUmask() { umask(mOld); }

private:
    mode_t mOld;
};

TEST(AtomicFile, AWriteRemovesTheTemporaryOfAKilledWriterButNotOfALiveOne)
{
    TempFolder folder;
    const std::string path = folder.File("app.settings");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "old"));
    // The temporary of another target is not this write's to remove.
    const std::string otherTemporary = folder.File("other.settings.tmp-Ab12Cd");
    ASSERT_TRUE(Platform::WriteFileAtomically(otherTemporary, "x"));

    // A child's write waits before its rename, its new value complete in the temporary file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Platform::SetWriteStageSeamForTesting(
            [&](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage != Platform::WriteStage::Synced)
                    return true;
                const char byte = 1;
                if (write(ready[1], &byte, 1) == 1)
                    pause();
                _exit(1);
            });
        Platform::WriteFileAtomically(path, std::string(100000, 'n'));
        _exit(2);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    // While the child lives, a write of the same target leaves the child's temporary alone.
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "mid"));
    EXPECT_EQ(Listing(folder).size(), 3u); // the target, the child's temporary, the other one

    // Killed, the child leaves its temporary behind; the next write removes it.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Contents(path), "mid");
    ASSERT_EQ(Listing(folder).size(), 3u);
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(Listing(folder),
              (std::vector<std::string>{"app.settings", "other.settings.tmp-Ab12Cd"}));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(otherTemporary), "x");
}

TEST(AtomicFile, ATemporaryThatAWriterOfThisProcessHoldsStays)
{
    // While one write of a target waits before its rename, another write of the same target
    // runs: it leaves the first one's temporary alone, and the first write still completes.
    TempFolder folder;
    const std::string path = folder.File("save.dat");
    bool nested = false;
    bool firstTemporaryKept = false;
    Platform::SetWriteStageSeamForTesting(
        [&](Platform::WriteStage stage, const std::string&, const std::string& temporary) {
            if (stage != Platform::WriteStage::Synced || nested)
                return true;
            nested = true;
            EXPECT_TRUE(Platform::WriteFileAtomically(path, "second"));
            firstTemporaryKept = std::filesystem::exists(temporary);
            return true;
        });
    const bool written = Platform::WriteFileAtomically(path, "first");
    Platform::SetWriteStageSeamForTesting(nullptr);
    EXPECT_TRUE(written);
    EXPECT_TRUE(firstTemporaryKept);
    EXPECT_EQ(Contents(path), "first");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, TheCallerChoosesWhoMayReadTheFile)
{
    TempFolder folder;
    struct Case
    {
        mode_t mask;
        Platform::FileAccess access;
        mode_t expected;
    };
    const Case cases[] = {
        {022, Platform::FileAccess::Private, 0600}, {000, Platform::FileAccess::Private, 0600},
        {022, Platform::FileAccess::Shared, 0644},  {002, Platform::FileAccess::Shared, 0664},
        {077, Platform::FileAccess::Shared, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.mask);
        const ScopedUmask mask(c.mask);
        // Each case replaces the file of the case before, whose mode differs.
        ASSERT_TRUE(Platform::WriteFileAtomically(folder.File("shot.png"), "bytes", c.access));
        EXPECT_EQ(ModeOf(folder.File("shot.png")), c.expected);
    }
}

} // namespace
