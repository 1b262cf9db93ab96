// Resuming saved games from the main menu: the automatic save through "CONTINUE", the
// load-slots dialog's answers, and the notice about a saved game whose pack is missing.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"

#include "game/app/LevelManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenKind.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"

#include <gtest/gtest.h>

namespace {

using MainMenuTests::MainMenuTest;

// The built data root's one pack level.
constexpr int kSamplePackId = 100;

Kite::SaveSlotRecord MakeRecord(int slot, Kite::GameMode mode, int level, bool complete)
{
    Kite::SaveSlotRecord record;
    record.slot = slot;
    record.gameMode = Kite::LevelManager::GetModeName(mode);
    record.currentLevel = level;
    record.currentSubLevel = 0;
    record.flowFlags[Kite::kFlowFlagIsGameComplete] = complete;
    return record;
}

// The kind the menu's fade-out leads to; -1 without one.
int FadeTarget(Kite::MainMenu* menu)
{
    return menu->mFadeOut != nullptr ? menu->mFadeOut->GetNextScreen() : -1;
}

class MainMenuResumeTest : public MainMenuTest
{
protected:
    // The sample data's levels and packs, as the game's loader reads them.
    void SetUp() override
    {
        MainMenuTest::SetUp();
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        ForgetCurrentLevel();
        levels->LoadExpansionPacks();
        ASSERT_TRUE(levels->LoadLevelsDefinition());
        ASSERT_FALSE(levels->GetLevelName(kSamplePackId, Kite::kGameModeExpPack).empty());
    }

    // The level manager outlives the test: nothing may point into the lists read here.
    void TearDown() override
    {
        MainMenuTest::TearDown();
        ForgetCurrentLevel();
        Kite::LevelManager::Instance()->ClearLevelLists();
    }

    static void ForgetCurrentLevel()
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
    }

    Kite::MainMenu* OpenSettledMenu()
    {
        Kite::MainMenu* menu = OpenMenu(false);
        if (menu != nullptr)
            Settle(menu);
        return menu;
    }

    // A fade-out that leads nowhere, so that a case that starts none is seen.
    static void MarkNoFade(Kite::MainMenu* menu)
    {
        menu->StartFadeOut(9, Kite::kScreenKeep, nullptr);
    }
};

TEST_F(MainMenuResumeTest, ContinueSetsTheFlowStateOfTheSavedGame)
{
    const struct
    {
        Kite::GameMode mode;
        bool complete;
        int level;
        int state;
        int previous;
        bool fades;
    } cases[] = {
        {Kite::kGameModeCareer, false, 0, 3, 0, true},
        {Kite::kGameModeCareer, true, 0, 11, 0, true},
        {Kite::kGameModeMiniGame, false, 1, 3, 0, true},
        {Kite::kGameModeMiniGame, true, 1, 11, 0, true},
        {Kite::kGameModeExpPack, false, kSamplePackId, 3, 0, true},
        {Kite::kGameModeExpPack, true, kSamplePackId, 24, 0, true},
        // A pack that is not installed resumes nothing.
        {Kite::kGameModeExpPack, false, 555, 0, 25, false},
        // Not in the order of the levels.
        {Kite::kGameModeStandaloneMiniGame, false, 0, 18, 0, true},
        {Kite::kGameModeStandaloneMiniGame, false, 1, 20, 0, true},
        {Kite::kGameModeStandaloneMiniGame, true, 2, 19, 0, true},
        {Kite::kGameModeStandaloneMiniGame, false, 3, 0, 25, true},
        {Kite::kGameModeTutorial, false, 0, 0, 25, true},
    };
    Kite::MainMenu* menu = OpenSettledMenu();
    ASSERT_NE(menu, nullptr);
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
    for (const auto& c : cases) {
        const std::string label = Kite::LevelManager::GetModeName(c.mode) + " level " +
                                  std::to_string(c.level) + (c.complete ? " complete" : "");
        flow->mCurrent = 0;
        flow->mPrevious = 25;
        mPlayer = Kite::PlayerManager::Instance()->GetCurrentPlayer();
        mPlayer->autoSave = MakeRecord(0, c.mode, c.level, c.complete);
        mPlayer->hasAutoSave = true;
        MarkNoFade(menu);
        menu->OnButtonReleased(Kite::MainMenu::kActionContinue);
        EXPECT_EQ(flow->mCurrent, c.state) << label;
        EXPECT_EQ(flow->mPrevious, c.previous) << label;
        EXPECT_EQ(FadeTarget(menu), c.fades ? Kite::kScreenCurrentFlowState : Kite::kScreenKeep)
            << label;
    }

    // A state equal to the current one keeps the previous state.
    flow->mCurrent = 3;
    flow->mPrevious = 10;
    mPlayer->autoSave = MakeRecord(0, Kite::kGameModeCareer, 0, false);
    menu->ContinueGame();
    EXPECT_EQ(flow->mCurrent, 3);
    EXPECT_EQ(flow->mPrevious, 10);

    // Without a player "CONTINUE" does nothing.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    MarkNoFade(menu);
    menu->ContinueGame();
    EXPECT_EQ(FadeTarget(menu), Kite::kScreenKeep);
}

TEST_F(MainMenuResumeTest, TheLoadSlotsAnswerResumesOrNamesTheMissingPack)
{
    Kite::MainMenu* menu = OpenSettledMenu();
    ASSERT_NE(menu, nullptr);
    Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
    player->careerSlots.push_back(MakeRecord(0, Kite::kGameModeCareer, 0, true));
    Kite::SaveSlotRecord needsPack = MakeRecord(3, Kite::kGameModeExpPack, 555, false);
    needsPack.levelName = "Choco Coast";
    player->packSlots.push_back(needsPack);
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();

    // "LOAD_GAME": the career's slots; slot 0 is restored and resumed.
    menu->OnButtonReleased(Kite::MainMenu::kActionLoadGame);
    ASSERT_TRUE(menu->mLoadSlotsDialog);
    EXPECT_EQ(menu->mLoadSlotsDialog->mId, 0);
    menu->OnDialogButton(0, 0);
    EXPECT_FALSE(menu->mLoadSlotsDialog);
    EXPECT_EQ(flow->mCurrent, 11);
    EXPECT_EQ(FadeTarget(menu), Kite::kScreenCurrentFlowState);

    // "LOAD_BONUS": the packs' slots; slot 3 needs a pack that is not installed.
    flow->mCurrent = 0;
    MarkNoFade(menu);
    menu->OnButtonReleased(Kite::MainMenu::kActionLoadBonus);
    ASSERT_TRUE(menu->mLoadSlotsDialog);
    menu->OnDialogButton(0, 3);
    EXPECT_EQ(flow->mCurrent, 0);
    EXPECT_EQ(FadeTarget(menu), Kite::kScreenKeep);
    ASSERT_TRUE(menu->mInfoDialog);
    EXPECT_EQ(menu->mInfoDialog->mId, 8);
    ASSERT_GE(menu->mInfoDialog->GetTextCount(), 2);
    EXPECT_EQ(menu->mInfoDialog->GetText(0)->mText, "Bonus pack missing");
    EXPECT_EQ(menu->mInfoDialog->GetText(1)->mText,
              "This saved game needs the bonus pack \"Choco Coast\", which is not installed.");
    // Its answer only closes it.
    menu->OnDialogButton(8, 0);
    EXPECT_FALSE(menu->mInfoDialog);
    EXPECT_EQ(FadeTarget(menu), Kite::kScreenKeep);

    // A slot without a saved game, or the dialog's other buttons: nothing.
    for (int button : {5, 9, -1}) {
        menu->ShowLoadSlotsDialog(false);
        menu->OnDialogButton(0, button);
        EXPECT_FALSE(menu->mLoadSlotsDialog) << button;
        EXPECT_FALSE(menu->mInfoDialog) << button;
        EXPECT_EQ(FadeTarget(menu), Kite::kScreenKeep) << button;
        EXPECT_EQ(flow->mCurrent, 0) << button;
    }
}

TEST(MainMenuPackName, TheFirstPlaceholderTakesTheQuotedName)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Needs %s to play.", "Needs \"Isle\" to play."},
        {"%s and %s", "\"Isle\" and %s"},
        {"No placeholder here.", "No placeholder here."},
        {"Ends in %", "Ends in \"Isle\""},
        {"", ""},
        {"%d%%", "\"Isle\"%%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kite::MainMenu::InsertPackName(c.text, "Isle"), c.shown) << c.text;
}

} // namespace
