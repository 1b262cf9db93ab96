// The game screen's answers to its dialogs, clicked as a player clicks them on a day of a
// level of plain days: where each answer leads and what it does before it fades out.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/game/shopfloor/scene_day/SceneDayFixture.h"
#include "tests/support/CallLog.h"

#include "game/app/ScreenKind.h"
#include "game/customers/CustomerManager.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "platform/files/AtomicFile.h"

#include <string>
#include <vector>

namespace GameScreenAnswersTests {
namespace {

using Strings = std::vector<std::string>;

// A fade-out the screen asked for, with the calls made before it.
struct Fade
{
    int style;
    int target;
    Strings before;
};

// The game screen without its day's set-up: the screen manager prepares it, the test gives it
// its dialog templates. Its fade-outs and the dialogs it opens are written into the seams'
// log; a fade-out is only recorded, so the screen stays for the next answer.
class AnswersScreen : public Kite::GameScreen
{
public:
    explicit AnswersScreen(Strings& log) : mLog(log) {}

    void RecordImageLists() override {}
    void LoadResources(const std::string&, const std::string&) override
    {
        mSceneName = "GameScreen";
        mSceneFolder = "Sweetville";
    }
    void UnloadResources() override {}

    void StartFadeOut(int style, int nextScreen, Kite::Image*) override
    {
        mFades.push_back({style, nextScreen, mLog});
        mLog.push_back("StartFadeOut " + std::to_string(nextScreen));
    }
    void StoreGameState() override
    {
        mLog.push_back("StoreGameState");
        Kite::GameScreen::StoreGameState();
    }
    void ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                   bool subLevelWon) override
    {
        mLog.push_back("ShowPlayerSaveSlotsDialog " +
                       Flags(quitAfterSave, fromSubLevelEnd, subLevelWon));
        Kite::GameScreen::ShowPlayerSaveSlotsDialog(quitAfterSave, fromSubLevelEnd, subLevelWon);
    }
    void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles) override
    {
        mLog.push_back("ShowSaveAndExitDialog " + Flags(afterSubLevel, subLevelWon, ownerHandles));
        Kite::GameScreen::ShowSaveAndExitDialog(afterSubLevel, subLevelWon, ownerHandles);
    }
    void CloseWinDialog() override
    {
        mLog.push_back("CloseWinDialog");
        Kite::GameScreen::CloseWinDialog();
    }
    void CloseMenuDialog() override
    {
        mLog.push_back("CloseMenuDialog");
        Kite::GameScreen::CloseMenuDialog();
    }

    static std::string Flags(bool a, bool b, bool c)
    {
        return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    }

    Strings& mLog;
    std::vector<Fade> mFades;
};

// The level manager's equipment seam, recording also the fridge put back from the profile.
class FridgeSeam : public TestSupport::RecordingEquipmentSeam
{
public:
    using RecordingEquipmentSeam::RecordingEquipmentSeam;
    void RestoreFridgeCakes(const std::vector<Kite::ZozuDescriptor>& cakes) override
    {
        mLog.push_back("RestoreFridgeCakes");
        Kite::EquipmentSeam::RestoreFridgeCakes(cakes);
    }
};

// The log entries that tell the answers apart; making the next day current logs more.
Strings Notable(const Strings& log)
{
    static const Strings names = {
        "StoreFridgeCakes",     "StoreGameState", "SetCurrentProgress", "RestoreFridgeCakes",
        "StartFadeOut",         "CloseWinDialog", "CloseMenuDialog",    "ShowPlayerSaveSlotsDialog",
        "ShowSaveAndExitDialog"};
    Strings notable;
    for (const std::string& entry : log)
        for (const std::string& name : names)
            if (entry.rfind(name, 0) == 0)
                notable.push_back(entry);
    return notable;
}

class GameScreenAnswersTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        mDays->name = "Sweetville";
        mFridge = std::make_unique<FridgeSeam>(mSeams->mLog);
        Kite::LevelManager::Instance()->SetEquipmentSeam(mFridge.get());
        mMakeScreen = [this](Kite::ScreenKind) -> Kite::Screen* {
            return new AnswersScreen(mSeams->mLog);
        };
        mScreens->mRequestedLevelId = mDays->GetId();
        mScreens->mRequestedSubLevel = 0;
        mScreen = dynamic_cast<AnswersScreen*>(SwitchTo(Kite::kScreenGame));
        ASSERT_NE(mScreen, nullptr);
        // A long day that nothing decides while the answers are clicked.
        mScreen->mLevelHud.Start(0, 100, 200, 600);
        using SceneDayTests::DialogTemplate;
        mScreen->mWinTemplate = DialogTemplate("SucceedDialog");
        mScreen->mLoseTemplate = DialogTemplate("LoseDialog");
        mScreen->mMenuTemplate = DialogTemplate("MenuDialog");
        mScreen->mMainMenuTemplate = DialogTemplate("ConfirmMainMenu");
        mScreen->mRestartTemplate = DialogTemplate("ConfirmRestart");
        Kite::ScreenFlow::Instance()->mCurrent = 10;
        mApp.GetWidgetManager()->SetFocus(mScreen);
        Frame();
        mSeams->mLog.clear();
    }

    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        mScreen = nullptr;
        SwitchTo(Kite::kScreenMap);
        Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
        customers->mPatienceFrozen = false;
        customers->mMenusAtArrival = false;
        Kite::EquipmentManager::Instance()->sugarRush = false;
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    // The day's effects that an answer leaving the day clears.
    static void SetDayEffects()
    {
        Kite::EquipmentManager::Instance()->sugarRush = true;
        Kite::CustomerManager::Instance()->mPatienceFrozen = true;
        Kite::CustomerManager::Instance()->mMenusAtArrival = true;
    }
    static bool DayEffectsCleared()
    {
        Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
        return !Kite::EquipmentManager::Instance()->sugarRush && !customers->mPatienceFrozen &&
               !customers->mMenusAtArrival;
    }

    Kite::DU3Dialog* OpenWin()
    {
        mScreen->ShowWinDialog();
        return WaitOpen(mScreen->mWinDialog);
    }

    Kite::DialogHandle& SaveSlots()
    {
        return mScreen->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG];
    }

    std::unique_ptr<FridgeSeam> mFridge;
    AnswersScreen* mScreen = nullptr;
    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
};

TEST_F(GameScreenAnswersTest, NextStoresTheDayMovesOnFadesToTheFlowThenClosesAndSaves)
{
    mPlayer->gameInProgress = true;
    SetDayEffects();
    Click(OpenWin(), 0);

    ASSERT_EQ(mScreen->mFades.size(), 1u);
    EXPECT_EQ(mScreen->mFades[0].style, 6);
    EXPECT_EQ(mScreen->mFades[0].target, Kite::kScreenNextInFlow);
    EXPECT_EQ(Notable(mScreen->mFades[0].before),
              (Strings{"StoreFridgeCakes", "StoreGameState", "SetCurrentProgress 7 1"}));
    EXPECT_EQ(Notable(mSeams->mLog).back(), "CloseWinDialog");
    EXPECT_FALSE(mPlayer->gameInProgress);
    EXPECT_TRUE(DayEffectsCleared());
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 1);
    EXPECT_FALSE(mScreen->mWinDialog);
}

struct LeavingCase
{
    const char* name;
    // Opens the dialog and answers its handle.
    Kite::DialogHandle& (*open)(AnswersScreen&);
    int button;
    int target;
    Strings before;
};

Kite::DialogHandle& OpenWinDialog(AnswersScreen& screen)
{
    screen.ShowWinDialog();
    return screen.mWinDialog;
}
Kite::DialogHandle& OpenLoseDialog(AnswersScreen& screen)
{
    screen.ShowLoseDialog();
    return screen.mLoseDialog;
}
Kite::DialogHandle& OpenRestartQuestion(AnswersScreen& screen)
{
    screen.ShowConfirmDialog(Kite::Scene::CONFIRM_RESTART_ID);
    return screen.mConfirmDialog;
}
Kite::DialogHandle& OpenYesNoQuestion(AnswersScreen& screen)
{
    screen.ShowTemplateDialog(Kite::Scene::TEMPLATE_DIALOG_ID, "Leave?");
    return screen.mTemplateDialog;
}

// Replay, retry and restart put the profile's fridge back before the day is built again; the
// yes/no question leaves for the main menu.
TEST_F(GameScreenAnswersTest, TheAnswersThatLeaveTheDayFadeToTheirScreens)
{
    const LeavingCase cases[] = {
        {"replay", OpenWinDialog, 3, Kite::kScreenGame, {"RestoreFridgeCakes"}},
        {"retry", OpenLoseDialog, 0, Kite::kScreenShop, {"RestoreFridgeCakes"}},
        {"restart yes", OpenRestartQuestion, 0, Kite::kScreenGame, {"RestoreFridgeCakes"}},
        {"the yes/no question's yes", OpenYesNoQuestion, 0, Kite::kScreenMainMenu, {}},
    };
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.name);
        mScreen->mFades.clear();
        mSeams->mLog.clear();
        mPlayer->money = 10;
        mPlayer->moneySnapshot = 75;
        SetDayEffects();
        Kite::DialogHandle& handle = c.open(*mScreen);
        Click(WaitOpen(handle), c.button);

        ASSERT_EQ(mScreen->mFades.size(), 1u);
        EXPECT_EQ(mScreen->mFades[0].style, 6);
        EXPECT_EQ(mScreen->mFades[0].target, c.target);
        EXPECT_EQ(Notable(mScreen->mFades[0].before), c.before);
        EXPECT_FALSE(handle);
        // Only the retry buys again.
        EXPECT_EQ(mPlayer->money, c.target == Kite::kScreenShop ? 75 : 10);
        if (c.target != Kite::kScreenMainMenu)
            EXPECT_TRUE(DayEffectsCleared());
        EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 0);
    }
    Kite::EquipmentManager::Instance()->sugarRush = false;
}

TEST_F(GameScreenAnswersTest, SaveOpensTheSaveSlotsWithThreeFalseOptions)
{
    Click(OpenWin(), 1);

    EXPECT_EQ(Notable(mSeams->mLog), (Strings{"ShowPlayerSaveSlotsDialog 0 0 0"}));
    auto* slots = dynamic_cast<Kite::PlayerSaveSlotsDialog*>(SaveSlots().Get());
    ASSERT_NE(slots, nullptr);
    EXPECT_FALSE(slots->IsQuitAfterSave());
    EXPECT_FALSE(slots->IsFromSubLevelEnd());
    EXPECT_FALSE(slots->IsSubLevelWon());
    EXPECT_TRUE(mScreen->mFades.empty());
}

// The write fails: the save-slots dialog has stored the fridge and moved the day on, and the
// day goes on once.
TEST_F(GameScreenAnswersTest, ASaveThatFailsGoesOnWithOneFadeOutToTheFlow)
{
    Platform::SetWriteStageSeamForTesting(
        [](Platform::WriteStage, const std::string&, const std::string&) { return false; });
    mPlayer->careerSlots.clear();
    Click(OpenWin(), 1);
    Click(WaitOpen(SaveSlots()), 3);
    for (int i = 0; i < 60 && mApp.GetDialog(Kite::PlayerSaveSlotsDialog::kId) != nullptr; ++i)
        Frame();

    EXPECT_EQ(mApp.GetDialog(Kite::PlayerSaveSlotsDialog::kId), nullptr);
    ASSERT_EQ(mScreen->mFades.size(), 1u);
    EXPECT_EQ(mScreen->mFades[0].target, Kite::kScreenNextInFlow);
    EXPECT_EQ(TestSupport::CallsStartingWith(mSeams->mLog, "SetCurrentProgress"),
              (Strings{"SetCurrentProgress 7 1"}));
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 1);
}

// Main menu from the won or the lost day asks first; its yes saves, offers to save and leave
// (telling whether the day was won), closes the menu and lets the question close.
TEST_F(GameScreenAnswersTest, TheMainMenuQuestionsYesSavesAndOffersToLeave)
{
    Click(OpenWin(), 2);
    ASSERT_TRUE(mScreen->mConfirmDialog);
    EXPECT_EQ(mScreen->mConfirmDialog->mId, Kite::Scene::CONFIRM_MAIN_MENU_ID);
    Click(WaitOpen(mScreen->mConfirmDialog), 0);

    EXPECT_EQ(mOpened,
              (std::vector<int>{Kite::Scene::WIN_DIALOG_ID, Kite::Scene::CONFIRM_MAIN_MENU_ID}));
    EXPECT_EQ(Notable(mSeams->mLog), (Strings{"ShowSaveAndExitDialog 1 1 0", "CloseMenuDialog"}));
    EXPECT_FALSE(mScreen->mConfirmDialog);
    EXPECT_TRUE(mScreen->mSharedDialogs[Kite::Screen::SAVE_AND_EXIT_DIALOG]);
    EXPECT_TRUE(mScreen->mFades.empty());
}

TEST_F(GameScreenAnswersTest, TheLostDaysMainMenuAsksTooAndTellsTheDayWasLost)
{
    mScreen->ShowLoseDialog();
    Click(WaitOpen(mScreen->mLoseDialog), 1);
    ASSERT_TRUE(mScreen->mConfirmDialog);
    Click(WaitOpen(mScreen->mConfirmDialog), 0);

    EXPECT_EQ(Notable(mSeams->mLog), (Strings{"ShowSaveAndExitDialog 1 0 0", "CloseMenuDialog"}));
}

struct StartCase
{
    const char* name;
    int levelId;
    int playerSubLevel;
    bool pending;
};

// The first day of a story level tells of its special upgrade once the start dialog closes.
TEST_F(GameScreenAnswersTest, TheStartDialogMarksTheUpgradeInformationOnALevelsFirstDay)
{
    const StartCase cases[] = {
        {"level 3, first day", 3, 0, true},
        {"level 0, first day", 0, 0, true},
        {"level 3, second day", 3, 1, false},
        {"level 7", 7, 0, false},
    };
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = TestSupport::MakeLevelOfDays(c.levelId, 1);
        levels->mCurrentLevel = level.get();
        mPlayer->currentSubLevel = c.playerSubLevel;
        mScreen->mUpgradeInfoPending = false;
        mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        EXPECT_EQ(mScreen->mUpgradeInfoPending, c.pending);
        levels->mCurrentLevel = mDays.get();
    }
    mScreen->mUpgradeInfoPending = false;
}

TEST_F(GameScreenAnswersTest, TheTutorialAnswersNothing)
{
    mScreen->mTutorial = true;
    OpenWin();
    mSeams->mLog.clear();
    SetDayEffects();
    for (int dialog : {0, 2, 3, 7, 9, 2001})
        for (int button : {0, 1, 2, 3})
            mScreen->OnDialogButton(dialog, button);

    EXPECT_TRUE(mScreen->mFades.empty());
    EXPECT_TRUE(mSeams->mLog.empty());
    EXPECT_TRUE(mScreen->mWinDialog);
    EXPECT_FALSE(mScreen->mConfirmDialog);
    EXPECT_TRUE(Kite::EquipmentManager::Instance()->sugarRush);
    mScreen->mTutorial = false;
}

} // namespace
} // namespace GameScreenAnswersTests
