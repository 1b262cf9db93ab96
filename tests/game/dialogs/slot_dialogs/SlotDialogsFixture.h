#pragma once

// The game dialogs' fixture with what the save chain touches: a current player, a level of
// three days in every level list, the level seams recording into one log, a scene that runs
// the chain as the current screen and owner, and the save file's writes noted in the log
// ("write", or "write failed" while mFailWrites is set).
#include "tests/game/dialogs/game_dialogs/GameDialogsFixture.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/RecordingLevelSeams.h"
#include "tests/support/SaveChainScene.h"
#include "tests/support/TempFolder.h"

#include "game/app/Player.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "platform/files/AtomicFile.h"

namespace SlotDialogTests {

// The chain's scene with the calls the save's order depends on also in the shared log.
class LoggingScene : public TestSupport::SaveChainScene
{
public:
    explicit LoggingScene(std::vector<std::string>& log) : mLog(log) {}

    void StoreGameState() override { mLog.push_back("StoreGameState"); }
    void ShowSaveCompleteDialog() override
    {
        mLog.push_back("ShowSaveCompleteDialog");
        SaveChainScene::ShowSaveCompleteDialog();
    }
    void OnDialogButton(int dialogId, int buttonId) override
    {
        mLog.push_back("OnDialogButton " + std::to_string(dialogId) + " " +
                       std::to_string(buttonId));
        SaveChainScene::OnDialogButton(dialogId, buttonId);
    }

    std::vector<std::string>& mLog;
};

class SlotDialogsTest : public GameDialogTests::GameDialogsTest
{
protected:
    void SetUp() override
    {
        GameDialogsTest::SetUp();
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->LoadSlotTextConfig();
        mPlayer = players->AddPlayer("Mia");
        players->mCurrent = mPlayer;
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mSeams = std::make_unique<TestSupport::RecordingLevelSeams>(*levels);
        mDays = TestSupport::MakeLevelOfDays(7, 3);
        mSavedLists = {levels->mCareerLevels, levels->mMiniGameLevels, levels->mPackLevels};
        levels->mCareerLevels = {mDays};
        levels->mMiniGameLevels = {mDays};
        levels->mPackLevels = {mDays};
        levels->mGameMode = Kite::kGameModeCareer;
        levels->mCurrentLevel = mDays.get();
        levels->mCurrentSubLevel = mDays->GetSubLevel(0, 0);
        Platform::SetWriteStageSeamForTesting(
            [this](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Renamed)
                    mSeams->mLog.push_back("write");
                else if (stage == Platform::WriteStage::TemporaryCreated && mFailWrites)
                    mSeams->mLog.push_back("write failed");
                return !mFailWrites;
            });
        mScene = new LoggingScene(mSeams->mLog);
        TestSupport::MakeCurrent(mScene, mApp);
        mSeams->mLog.clear();
    }

    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        GameDialogsTest::TearDown();
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->DeletePlayer(mPlayer);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCareerLevels = mSavedLists[0];
        levels->mMiniGameLevels = mSavedLists[1];
        levels->mPackLevels = mSavedLists[2];
        levels->mGameMode = Kite::kGameModeCareer;
        mSeams.reset();
    }

    // A save-slots dialog built from the sample template and shown, owned by the scene.
    Kite::PlayerSaveSlotsDialog* SlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                             bool subLevelWon)
    {
        return BuildAndShow(
            new Kite::PlayerSaveSlotsDialog(mScene, quitAfterSave, fromSubLevelEnd, subLevelWon),
            "PlayerSaveSlotsDialog");
    }

    // The log without the level manager's own preparations of a day: what the save decides.
    std::vector<std::string> Decisions() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : mSeams->mLog) {
            if (entry == "StoreFridgeCakes" || entry.rfind("SetCurrentProgress", 0) == 0 ||
                entry == "StoreGameState" || entry.rfind("write", 0) == 0 ||
                entry.rfind("OnDialogButton", 0) == 0 || entry == "ShowSaveCompleteDialog")
                out.push_back(entry);
        }
        return out;
    }

    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
    Kite::Player* mPlayer = nullptr;
    std::unique_ptr<TestSupport::RecordingLevelSeams> mSeams;
    std::shared_ptr<Kite::Level> mDays;
    std::vector<Kite::LevelList> mSavedLists;
    LoggingScene* mScene = nullptr;
    bool mFailWrites = false;
};

} // namespace SlotDialogTests
