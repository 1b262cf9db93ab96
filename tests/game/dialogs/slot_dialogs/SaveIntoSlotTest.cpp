// Saving into a slot: what runs in which order over the game mode and the three flags, and
// what a failed write leaves behind.
#include "SlotDialogsFixture.h"

#include "tests/support/CapturedLog.h"

#include "game/app/TextManager.h"

#include <algorithm>
#include <sstream>

namespace SlotDialogTests {
namespace {

using Strings = std::vector<std::string>;

// The decisions written short: F fridge cakes stored, A the level manager moved on a day,
// S a scene stored its day, W the save file written, R the slot reported, N the notice asked.
Strings Expand(const std::string& shorthand)
{
    Strings out;
    std::istringstream in(shorthand);
    std::string step;
    while (in >> step) {
        if (step == "F")
            out.push_back("StoreFridgeCakes");
        else if (step == "A")
            out.push_back("SetCurrentProgress 7 1");
        else if (step == "S")
            out.push_back("StoreGameState");
        else if (step == "W")
            out.push_back("write");
        else if (step == "R")
            out.push_back("OnDialogButton 1003 2");
        else if (step == "N")
            out.push_back("ShowSaveCompleteDialog");
    }
    return out;
}

TEST_F(SlotDialogsTest, AFreeSlotSavesInTheOrderTheModeAndTheFlagsDecide)
{
    struct Case
    {
        Kite::GameMode mode;
        bool quitAfterSave;
        bool fromSubLevelEnd;
        bool won;
        const char* decisions;
    };
    // The save writes twice: the running game first, then the slot. With quitAfterSave the
    // notice is asked for by the save and again by the finished quit.
    const Case cases[] = {
        // career: a save during the day moves on; a lost day keeps the day, a won one moves
        // on; the quit path neither stores the cakes nor moves on.
        {Kite::kGameModeCareer, false, false, false, "F A S W W R"},
        {Kite::kGameModeCareer, false, true, false, "F S W W R"},
        {Kite::kGameModeCareer, false, true, true, "F A S W W R"},
        {Kite::kGameModeCareer, true, false, false, "S W W N N"},
        {Kite::kGameModeCareer, true, true, false, "S W W N N"},
        {Kite::kGameModeCareer, true, true, true, "F A S W W N N"},
        // expansion pack: as the career, in its own mode.
        {Kite::kGameModeExpPack, false, true, true, "F A S W W R"},
        {Kite::kGameModeExpPack, false, true, false, "F S W W R"},
        {Kite::kGameModeExpPack, true, false, false, "S W W N N"},
        // mini-game: never moves on; the owner scene stores its day, then the current one.
        {Kite::kGameModeMiniGame, false, true, true, "F S S W W R"},
        {Kite::kGameModeMiniGame, false, true, false, "F S S W W R"},
        {Kite::kGameModeMiniGame, true, false, false, "S S W W N N"},
        // stand-alone mini-game: moves on exactly when won.
        {Kite::kGameModeStandaloneMiniGame, false, true, true, "F A S W W R"},
        {Kite::kGameModeStandaloneMiniGame, false, true, false, "F S W W R"},
        {Kite::kGameModeStandaloneMiniGame, true, false, true, "A S W W N N"},
        {Kite::kGameModeStandaloneMiniGame, true, false, false, "S W W N N"},
    };
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " quit " << c.quitAfterSave
                                        << " end " << c.fromSubLevelEnd << " won " << c.won);
        levels->mGameMode = c.mode;
        levels->mCurrentSubLevel = mDays->GetSubLevel(0, 0);
        mPlayer->careerSlots.clear();
        mPlayer->packSlots.clear();
        mPlayer->finishedMiniGames->clear();
        mPlayer->levelHistory.clear();
        mPlayer->SetCurrentLevel(3);
        mScene->mComplete.Reset();
        mSeams->mLog.clear();
        mApp.mCalls.clear();

        Kite::PlayerSaveSlotsDialog* dialog =
            SlotsDialog(c.quitAfterSave, c.fromSubLevelEnd, c.won);
        dialog->OnButtonReleased(2);

        EXPECT_EQ(Decisions(), Expand(c.decisions));
        const bool pack = c.mode == Kite::kGameModeExpPack;
        const auto& slots = pack ? mPlayer->packSlots : mPlayer->careerSlots;
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0].slot, 2);
        // The mode is the running one: moving on kept it.
        EXPECT_EQ(levels->mGameMode, c.mode);
        EXPECT_EQ(slots[0].gameMode, Kite::LevelManager::GetModeName(c.mode));
        EXPECT_EQ(mPlayer->GetSelectedSlot(), -1);
        const bool advanced = std::string(c.decisions).find('A') != std::string::npos;
        if (c.mode == Kite::kGameModeCareer) {
            EXPECT_EQ(slots[0].currentLevel, 7);
            EXPECT_EQ(slots[0].currentSubLevel, advanced ? 1 : 0);
            EXPECT_EQ(mPlayer->GetLevelHistory(), std::vector<int>{7});
        } else {
            // The history gains the player's level, whichever the save left there.
            EXPECT_EQ(mPlayer->GetLevelHistory(), std::vector<int>{mPlayer->GetCurrentLevel()});
        }
        const bool miniGameWon = c.mode == Kite::kGameModeMiniGame && c.won;
        EXPECT_EQ(mPlayer->finishedMiniGames->count(7), miniGameWon ? 1u : 0u);
        if (miniGameWon) {
            EXPECT_EQ(mPlayer->finishedMiniGames->at(7), std::vector<int>{0});
        }
        // The notice opens once, however often it is asked for; nothing quits yet.
        EXPECT_EQ(static_cast<bool>(mScene->mComplete), c.quitAfterSave);
        EXPECT_EQ(std::count(mApp.mCalls.begin(), mApp.mCalls.end(), "QuitNow"), 0);
        dialog->Remove();
        if (mScene->mComplete)
            mScene->mComplete->Remove();
        mApp.ProcessDeferredDeletes();
    }
}

TEST_F(SlotDialogsTest, TheMiniGameRecordIsAddedOnce)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeMiniGame;
    (*mPlayer->finishedMiniGames)[7] = {0};
    SlotsDialog(false, true, true)->OnButtonReleased(2);
    EXPECT_EQ(mPlayer->finishedMiniGames->at(7), std::vector<int>{0});
}

TEST_F(SlotDialogsTest, NoSelectedSlotIsAFailedSave)
{
    TestSupport::CapturedLog log;
    Kite::PlayerSaveSlotsDialog* dialog = SlotsDialog(true, false, false);
    mSeams->mLog.clear();
    // As the owner would after confirming, but with nothing selected.
    EXPECT_FALSE(dialog->SaveIntoSelectedSlot());
    EXPECT_EQ(Decisions(), Expand("S W"));
    EXPECT_TRUE(mPlayer->careerSlots.empty());
    EXPECT_NE(log.Text().find(Kite::TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED")),
              std::string::npos);
    EXPECT_FALSE(mScene->mComplete);
    EXPECT_TRUE(dialog->mZoomingOut);
}

TEST_F(SlotDialogsTest, AFailedWriteIsReportedAndTheNextSaveWritesTheDay)
{
    for (const bool quitAfterSave : {true, false}) {
        SCOPED_TRACE(quitAfterSave ? "quit" : "day ended");
        mPlayer->careerSlots.clear();
        mSeams->mLog.clear();
        mApp.mCalls.clear();
        mScene->mCalls.clear();
        TestSupport::CapturedLog log;
        mFailWrites = true;
        Kite::PlayerSaveSlotsDialog* dialog = SlotsDialog(quitAfterSave, !quitAfterSave, true);
        dialog->OnButtonReleased(2);

        const std::string text = Kite::TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED");
        ASSERT_FALSE(text.empty());
        EXPECT_NE(log.Text().find(text), std::string::npos);
        // Nothing is reported as saved, nothing quits, and the dialog closes.
        for (const std::string& entry : Decisions()) {
            EXPECT_NE(entry, "ShowSaveCompleteDialog");
            EXPECT_EQ(entry.rfind("OnDialogButton", 0), std::string::npos) << entry;
        }
        EXPECT_FALSE(mScene->mComplete);
        EXPECT_TRUE(mApp.mCalls.empty());
        EXPECT_TRUE(dialog->mZoomingOut);
        EXPECT_NE(
            std::find(mScene->mCalls.begin(), mScene->mCalls.end(), "ClosePlayerSaveSlotsDialog"),
            mScene->mCalls.end());

        // The profile kept the save: the next save that succeeds writes it.
        mFailWrites = false;
        mSeams->mLog.clear();
        ASSERT_TRUE(Kite::PlayerManager::Instance()->Save());
        EXPECT_EQ(Decisions(), Expand("W"));
        Kite::PlayerManager fresh;
        fresh.mPlainSave = Kite::PlayerManager::Instance()->mPlainSave;
        ASSERT_TRUE(fresh.Load());
        const Kite::Player* reread = fresh.SelectPlayer("Mia");
        ASSERT_NE(reread, nullptr);
        EXPECT_TRUE(reread->HasSlot(2));
        dialog->Remove();
        mApp.ProcessDeferredDeletes();
    }
}

} // namespace
} // namespace SlotDialogTests
