// The save chain as a player runs it: the real widget manager, the dialogs built from the
// sample templates, the real player manager writing into the test's private XDG data folder,
// and a scene as the current screen during a day that is not the last of its level. Keys and
// clicks go through the widget manager, and each dialog has zoomed in before it is clicked.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SaveChainScene.h"
#include "tests/support/TempFolder.h"

#include "game/app/Level.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace SaveChainTests {
namespace {

using Strings = std::vector<std::string>;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Strings FolderEntries(const std::string& file)
{
    Strings names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveChainTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        ASSERT_TRUE(players->Save());
        mSavePath = std::filesystem::absolute(Platform::ResolvePath(players->GetSavePath()));
        mSavedBytes = ReadFile(mSavePath);
        ASSERT_FALSE(mSavedBytes.empty());

        Platform::SetWriteStageSeamForTesting([this](Platform::WriteStage, const std::string&,
                                                     const std::string&) { return !mFailWrites; });
        mMakeScreen = [](Kite::ScreenKind) -> Kite::Screen* {
            return new TestSupport::SaveChainScene;
        };
        mScene = dynamic_cast<TestSupport::SaveChainScene*>(SwitchTo(3));
        ASSERT_NE(mScene, nullptr);
        Kite::ScreenFlow::Instance()->mCurrent = 10;
        mApp.GetWidgetManager()->SetFocus(mScene);
    }

    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        for (Kite::DialogHandle* handle :
             {&mScene->mQuit, &mScene->mInvite, &mScene->mSlots, &mScene->mComplete})
            if (*handle)
                (*handle)->Remove();
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    // Escape, the quit confirmation's quit, the invitation's save and the slot: up to the
    // point where the save has been tried.
    void QuitAndSaveIntoSlotTwo()
    {
        // The scene has the keyboard again once its dialogs are gone.
        mApp.GetWidgetManager()->SetFocus(mScene);
        mApp.GetWidgetManager()->KeyDown(Platform::VK_ESCAPE);
        Click(WaitOpen(mScene->mQuit), 0);
        Click(WaitOpen(mScene->mInvite), 0);
        Click(WaitOpen(mScene->mSlots), 2);
    }

    // Slot 2 of the profile as a fresh player manager reads it from the file.
    std::optional<Kite::SaveSlotRecord> SlotTwoOnDisk()
    {
        Kite::PlayerManager fresh;
        if (!fresh.Load())
            return std::nullopt;
        const Kite::Player* player = fresh.SelectPlayer("Mia");
        if (player == nullptr)
            return std::nullopt;
        for (const Kite::SaveSlotRecord& record : player->careerSlots)
            if (record.slot == 2)
                return record;
        return std::nullopt;
    }

    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
    std::string mSavePath;
    std::string mSavedBytes;
    bool mFailWrites = false;
    TestSupport::SaveChainScene* mScene = nullptr;
};

TEST_F(SaveChainTest, QuittingMidDaySavesTheDayAndEndsTheProgram)
{
    Kite::LevelManager::Instance()->mCurrentSubLevel = mDays->GetSubLevel(0, 1);
    QuitAndSaveIntoSlotTwo();
    Kite::DU3Dialog* notice = WaitOpen(mScene->mComplete);
    EXPECT_FALSE(mApp.IsShuttingDown());
    Click(notice, 0);

    EXPECT_EQ(mOpened, (std::vector<int>{1000, 1002, 1003, 1006}));
    EXPECT_TRUE(mApp.IsShuttingDown());
    EXPECT_NE(ReadFile(mSavePath), mSavedBytes);
    const std::optional<Kite::SaveSlotRecord> slot = SlotTwoOnDisk();
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->currentLevel, 7);
    EXPECT_EQ(slot->currentSubLevel, 1);
    EXPECT_EQ(slot->gameMode, "MODE_CAREER");
}

TEST_F(SaveChainTest, AFailedWriteLeavesTheSaveAndTheProgramAndASecondQuitSaves)
{
    TestSupport::CapturedLog log;
    const Strings entries = FolderEntries(mSavePath);
    mFailWrites = true;
    QuitAndSaveIntoSlotTwo();
    for (int i = 0; i < 60 && mApp.GetDialog(1003) != nullptr; ++i)
        Frame();

    const std::string text = Kite::TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(log.Text().find(text), std::string::npos);
    EXPECT_EQ(mOpened, (std::vector<int>{1000, 1002, 1003}));
    EXPECT_FALSE(mScene->mComplete);
    EXPECT_EQ(mApp.GetDialog(1006), nullptr);
    EXPECT_FALSE(mApp.IsShuttingDown());
    EXPECT_FALSE(mScene->mSlots);
    EXPECT_EQ(mApp.GetDialog(1003), nullptr);
    EXPECT_EQ(ReadFile(mSavePath), mSavedBytes);
    EXPECT_EQ(FolderEntries(mSavePath), entries);

    // The player tries again: the slot the failed save took is now confirmed over.
    mFailWrites = false;
    mOpened.clear();
    QuitAndSaveIntoSlotTwo();
    Click(WaitOpen(mScene->mComplete), 0);
    EXPECT_EQ(mOpened, (std::vector<int>{1000, 1002, 1003, 1006}));
    EXPECT_TRUE(mApp.IsShuttingDown());
    const std::optional<Kite::SaveSlotRecord> slot = SlotTwoOnDisk();
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->currentLevel, 7);
    EXPECT_EQ(slot->currentSubLevel, 0);
}

TEST_F(SaveChainTest, AfterAWonDayTheSlotIsReportedAndTheGameMovesOn)
{
    // As the scene does when the day ends in a win.
    mScene->ShowSaveAndExitDialog(true, true, false);
    Click(WaitOpen(mScene->mInvite), 0);
    mScene->mCalls.clear();
    Click(WaitOpen(mScene->mSlots), 2);

    EXPECT_EQ(mOpened, (std::vector<int>{1002, 1003}));
    EXPECT_EQ(mScene->mCalls, Strings{"OnDialogButton 1003 2"});
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 1);
    EXPECT_FALSE(mApp.IsShuttingDown());
    const std::optional<Kite::SaveSlotRecord> slot = SlotTwoOnDisk();
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->currentSubLevel, 1);
}

} // namespace
} // namespace SaveChainTests
