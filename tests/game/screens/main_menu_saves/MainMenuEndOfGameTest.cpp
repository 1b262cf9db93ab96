// Back at the main menu after the career's end: the high scores once per new score, the send
// dialog only with an online service, the replay question, and the answers of the save chain
// that follows it, read back from the save file.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"
#include "tests/support/FakeHighScoreService.h"
#include "tests/support/ProfileSave.h"

#include "game/app/HSDB.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenKind.h"
#include "game/app/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using MainMenuTests::MainMenuTest;

constexpr const char* kCompletedCareer =
    DULCETTA3_SOURCE_DIR "/tests/fixtures/main_menu/CompletedCareer.xml";
constexpr int kFinishedHistory = 6;

const Kite::SaveSlotRecord* FindSlot(const Kite::Player& player, int slot)
{
    const auto found =
        std::find_if(player.careerSlots.begin(), player.careerSlots.end(),
                     [slot](const Kite::SaveSlotRecord& record) { return record.slot == slot; });
    return found != player.careerSlots.end() ? &*found : nullptr;
}

class MainMenuEndOfGameTest : public MainMenuTest
{
protected:
    void TearDown() override
    {
        // The player manager outlives the test: its database goes before the fake service it
        // may hold, and a database without a service takes its place.
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->SetHSDBForTesting(nullptr);
        mService.reset();
        players->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
        MainMenuTest::TearDown();
    }

    // Gives the player manager a database with the fake online service.
    void UseOnlineService()
    {
        mService = std::make_unique<TestSupport::FakeHighScoreService>();
        Kite::PlayerManager::Instance()->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
    }

    // The saved completed career resumed, then the way back to the menu from the state after
    // the wedding-cake creator, as the career flow goes; the menu once it stands still.
    Kite::MainMenu* ComeBackAfterTheCareer(bool newScore)
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        EXPECT_TRUE(TestSupport::WriteFixtureSave(kCompletedCareer));
        EXPECT_TRUE(players->Load());
        Kite::Player* player = players->GetCurrentPlayer();
        if (player == nullptr)
            return nullptr;
        player->LoadAutoSave();
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
        return ComeBack(newScore);
    }

    Kite::MainMenu* ComeBack(bool newScore)
    {
        Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
        flow->mCurrent = 14;
        flow->AdvanceCareer();
        EXPECT_EQ(flow->mCurrent, 0);
        EXPECT_EQ(flow->mPrevious, 14);
        Kite::PlayerManager::Instance()->SetShowHighScores(newScore);
        auto* menu = dynamic_cast<Kite::MainMenu*>(SwitchTo(Kite::kScreenMainMenu));
        if (menu != nullptr)
            Settle(menu);
        return menu;
    }

    static bool IsOpen(Kite::MainMenu* menu, Kite::Screen::SharedDialog which)
    {
        return static_cast<bool>(menu->mSharedDialogs[which]);
    }

    // The current player of the save file as it is on disk now.
    static const Kite::Player* ReadBack()
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        EXPECT_TRUE(players->Load());
        return players->GetCurrentPlayer();
    }

    std::unique_ptr<TestSupport::FakeHighScoreService> mService;
};

TEST_F(MainMenuEndOfGameTest, TheScoresShowOnceAndTheSendDialogOnlyWithAService)
{
    Kite::MainMenu* menu = ComeBackAfterTheCareer(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));
    // The game's database has no online service on this system.
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::SEND_HIGH_SCORES_DIALOG));
    EXPECT_FALSE(Kite::PlayerManager::Instance()->GetShowHighScores());

    // Coming back again without a new score shows nothing.
    menu = ComeBack(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));

    // Another way back (not from the career's end) shows nothing either.
    Kite::ScreenFlow::Instance()->mCurrent = 3;
    Kite::PlayerManager::Instance()->SetShowHighScores(true);
    Kite::ScreenFlow::Instance()->SetState(0);
    menu = dynamic_cast<Kite::MainMenu*>(SwitchTo(Kite::kScreenMainMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));

    UseOnlineService();
    menu = ComeBack(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));
    EXPECT_TRUE(IsOpen(menu, Kite::Screen::SEND_HIGH_SCORES_DIALOG));
}

TEST_F(MainMenuEndOfGameTest, TheReplayQuestionLeadsToTheSaveChain)
{
    Kite::MainMenu* menu = ComeBackAfterTheCareer(true);
    ASSERT_NE(menu, nullptr);
    Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
    ASSERT_TRUE(player->flowFlags[Kite::kFlowFlagIsGameComplete]);

    // Closing the tables offers the replay, once per menu.
    menu->OnDialogButton(1004, 11);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));
    ASSERT_TRUE(menu->mReplayDialog);
    EXPECT_EQ(menu->mReplayDialog->mId, 7);
    EXPECT_FALSE(player->flowFlags[Kite::kFlowFlagIsGameComplete]);
    menu->OnDialogButton(7, 1);
    EXPECT_FALSE(menu->mReplayDialog);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::SAVE_AND_EXIT_DIALOG));
    menu->OfferReplay();
    EXPECT_FALSE(menu->mReplayDialog);

    // Yes: the invitation to save, then the save slots; their button 8 asks again.
    menu->ShowReplayGameDialog();
    menu->OnDialogButton(7, 0);
    EXPECT_FALSE(menu->mReplayDialog);
    EXPECT_TRUE(IsOpen(menu, Kite::Screen::SAVE_AND_EXIT_DIALOG));
    menu->OnDialogButton(1002, 0);
    EXPECT_TRUE(IsOpen(menu, Kite::Screen::SAVE_SLOTS_DIALOG));
    menu->OnDialogButton(1003, 8);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::SAVE_SLOTS_DIALOG));
    EXPECT_TRUE(menu->mReplayDialog);
    EXPECT_EQ(menu->mFadeOut, nullptr);
}

TEST_F(MainMenuEndOfGameTest, TheSaveAnswersKeepTheFinishedCareerAndReplay)
{
    const struct
    {
        const char* what;
        int dialog;
        int button;
        // The slot that must hold the finished career; -1 for none written.
        int finishedSlot;
        bool replays;
    } cases[] = {
        {"a free slot", 1003, 2, 2, true},
        {"an occupied slot", 1003, 0, 0, true},
        {"replay without saving", 1003, 9, -1, true},
        {"no to saving", 1002, 1, -1, true},
        {"any other button", 1003, 10, -1, false},
    };
    for (const auto& c : cases) {
        Kite::MainMenu* menu = ComeBackAfterTheCareer(false);
        ASSERT_NE(menu, nullptr) << c.what;
        menu->OnDialogButton(c.dialog, c.button);
        ASSERT_NE(menu->mFadeOut, nullptr) << c.what;
        EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenMap) << c.what;

        const Kite::Player* player = ReadBack();
        ASSERT_NE(player, nullptr) << c.what;
        if (c.finishedSlot >= 0) {
            const Kite::SaveSlotRecord* slot = FindSlot(*player, c.finishedSlot);
            ASSERT_NE(slot, nullptr) << c.what;
            EXPECT_TRUE(slot->flowFlags[Kite::kFlowFlagIsGameComplete]) << c.what;
            EXPECT_EQ(slot->levelHistory.size(), size_t(kFinishedHistory)) << c.what;
            EXPECT_EQ(slot->points, 98000) << c.what;
        } else {
            // The fixture's own slot 0 is still the early game it was.
            const Kite::SaveSlotRecord* slot = FindSlot(*player, 0);
            ASSERT_NE(slot, nullptr) << c.what;
            EXPECT_EQ(slot->levelHistory.size(), 1u) << c.what;
            EXPECT_EQ(FindSlot(*player, 2), nullptr) << c.what;
        }
        const Kite::SaveSlotRecord& current = player->autoSave;
        EXPECT_EQ(current.flowFlags[Kite::kFlowFlagIsGameComplete], !c.replays) << c.what;
        EXPECT_EQ(current.flowFlags[Kite::kFlowFlagFunnyReplaingGame], c.replays) << c.what;
        EXPECT_EQ(current.levelHistory.empty(), c.replays) << c.what;
    }
}

TEST_F(MainMenuEndOfGameTest, AReplayIsNotOfferedAgain)
{
    Kite::MainMenu* menu = ComeBackAfterTheCareer(false);
    ASSERT_NE(menu, nullptr);
    menu->OnDialogButton(1003, 9);
    Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
    ASSERT_TRUE(player->flowFlags[Kite::kFlowFlagFunnyReplaingGame]);

    // The replayed career ends too: neither the scores nor the question come.
    player->flowFlags[Kite::kFlowFlagIsGameComplete] = true;
    menu = ComeBack(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(IsOpen(menu, Kite::Screen::HIGH_SCORES_DIALOG));
    EXPECT_TRUE(Kite::PlayerManager::Instance()->GetShowHighScores());
    menu->OfferReplay();
    EXPECT_FALSE(menu->mReplayDialog);
    EXPECT_TRUE(player->flowFlags[Kite::kFlowFlagIsGameComplete]);
}

} // namespace
