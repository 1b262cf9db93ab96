// The save survives a crash or a full disk at any stage of its write: a child process killed
// at each stage leaves exactly the old save before the rename and exactly the new one after
// it, and a write failing at each stage answers false and leaves the old save and no
// temporary file.
#include "tests/support/FreshManagers.h"
#include "tests/support/TempFolder.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Platform::WriteStage;

const WriteStage kStages[] = {WriteStage::TemporaryCreated, WriteStage::HalfWritten,
                              WriteStage::AllWritten, WriteStage::Synced, WriteStage::Renamed};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of the save's folder other than the save itself.
std::vector<std::string> OtherFiles(const std::string& save)
{
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(save).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != save)
            names.push_back(entry.path().filename().string());
    return names;
}

class SaveAtomic : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        mPlayers = Kite::PlayerManager::Instance();
        mPlayers->SetSaveBaseForTesting(mFolder.Path());
        mPlayers->mPlainSave = GetParam();
        Kite::LevelManager::Instance()->mFocusTest = false;
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mFolder.Path());
        mPlayers->AddPlayer("A")->trophies = {1};
        ASSERT_TRUE(mPlayers->Save());
        mSave = std::filesystem::absolute(Platform::ResolvePath(mPlayers->GetSavePath()));
        mSaveA = ReadFile(mSave);
        mTextA = mPlayers->PrintSlotsFile(true);
        // Save B adds a second profile.
        mPlayers->AddPlayer("B")->trophies = {2, 3};
        mTextB = mPlayers->PrintSlotsFile(true);
    }
    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        std::filesystem::current_path(mPrevious);
    }

    // What Load gives, in the plain print; empty when it fails.
    std::string Loaded()
    {
        while (!mPlayers->GetPlayers().empty())
            mPlayers->DeletePlayer(mPlayers->GetPlayers().front().get());
        return mPlayers->Load() ? mPlayers->PrintSlotsFile(true) : std::string();
    }

    TestSupport::TempFolder mFolder;
    std::filesystem::path mPrevious;
    Kite::PlayerManager* mPlayers = nullptr;
    std::string mSave;
    std::string mSaveA;
    std::string mTextA;
    std::string mTextB;
};

TEST_P(SaveAtomic, AKillAtEachStageLeavesTheOldSaveOrTheNew)
{
    for (const WriteStage stage : kStages) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Platform::SetWriteStageSeamForTesting(
                [stage](WriteStage reached, const std::string&, const std::string&) {
                    if (reached == stage)
                        raise(SIGKILL);
                    return true;
                });
            mPlayers->Save();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << static_cast<int>(stage);
        const std::string loaded = Loaded();
        if (stage == WriteStage::Renamed) {
            EXPECT_EQ(loaded, mTextB);
        } else {
            EXPECT_EQ(loaded, mTextA) << static_cast<int>(stage);
            EXPECT_EQ(ReadFile(mSave), mSaveA) << static_cast<int>(stage);
        }
        // Back to save A, with the profiles of B in memory for the next child.
        ASSERT_TRUE(mPlayers->DeletePlayer(mPlayers->SelectPlayer("B")) ||
                    mPlayers->GetPlayers().size() == 1);
        mPlayers->SelectPlayer("A");
        ASSERT_TRUE(mPlayers->Save());
        ASSERT_EQ(ReadFile(mSave), mSaveA);
        mPlayers->AddPlayer("B")->trophies = {2, 3};
    }
    // A temporary file left by a killed write is never read as the save, and the next save
    // goes through beside it (and clears it away).
    const std::string stale = mSave + ".tmp-Stale1";
    {
        std::ofstream(stale, std::ios::binary) << "<Players><Player name=\"Stale\"/></Players>";
    }
    EXPECT_EQ(Loaded(), mTextA);
    mPlayers->AddPlayer("B")->trophies = {2, 3};
    ASSERT_TRUE(mPlayers->Save());
    EXPECT_EQ(Loaded(), mTextB);
    EXPECT_TRUE(OtherFiles(mSave).empty());
}

TEST_P(SaveAtomic, AFullDiskAtEachStageFailsTheSaveAndKeepsTheOld)
{
    for (const WriteStage stage : kStages) {
        if (stage == WriteStage::Renamed)
            continue;
        Platform::SetWriteStageSeamForTesting(
            [stage](WriteStage reached, const std::string&, const std::string&) {
                return reached != stage;
            });
        EXPECT_FALSE(mPlayers->Save()) << static_cast<int>(stage);
        EXPECT_EQ(ReadFile(mSave), mSaveA) << static_cast<int>(stage);
        EXPECT_TRUE(OtherFiles(mSave).empty()) << static_cast<int>(stage);
    }
    Platform::SetWriteStageSeamForTesting(nullptr);
    EXPECT_EQ(Loaded(), mTextA);
}

TEST_P(SaveAtomic, TheSeamCountsCompletedWrites)
{
    int completed = 0;
    Platform::SetWriteStageSeamForTesting(
        [&completed](WriteStage reached, const std::string&, const std::string&) {
            completed += reached == WriteStage::Renamed ? 1 : 0;
            return true;
        });
    ASSERT_TRUE(mPlayers->Save());
    ASSERT_TRUE(mPlayers->Save());
    EXPECT_EQ(completed, 2);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SaveAtomic, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Plain" : "Scrambled"; });

} // namespace
