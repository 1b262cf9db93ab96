// The quit and save chain on a plain shop-floor scene, which keeps every dialog operation of
// the screen base: Escape, the quit confirmation's quit, the invitation's save, a free slot
// and the save-complete notice, each dialog opened by the screen from the template its
// attachment loaded, clicked through the widget manager once it has zoomed in.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/RecordingLevelSeams.h"
#include "tests/support/TempFolder.h"

#include "framework/widgets/KeyCodes.h"
#include "game/app/Level.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/DU3Button.h"
#include "game/toolkit/DU3Dialog.h"
#include "game/toolkit/PlayerSaveSlotsDialog.h"
#include "game/toolkit/SaveAndExitDialog.h"

namespace {

using Kite::Screen;

class QuitSaveChainTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mSeams = std::make_unique<TestSupport::RecordingLevelSeams>(*levels);
        mDays = TestSupport::MakeLevelOfDays(7, 3);
        mSavedCareer = levels->mCareerLevels;
        levels->mCareerLevels = {mDays};
        levels->mGameMode = Kite::kGameModeCareer;
        levels->mCurrentLevel = mDays.get();
        levels->mCurrentSubLevel = mDays->GetSubLevel(0, 1);

        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Mia");
        players->mCurrent = mPlayer;

        mMakeScreen = [](Kite::ScreenKind) -> Kite::Screen* { return new Kite::Scene; };
        mScene = dynamic_cast<Kite::Scene*>(SwitchTo(3));
        ASSERT_NE(mScene, nullptr);
        Kite::ScreenFlow::Instance()->mCurrent = 10;
        mApp.GetWidgetManager()->SetFocus(mScene);
    }

    void TearDown() override
    {
        for (Kite::DialogHandle& handle : mScene->mSharedDialogs)
            if (handle)
                handle->Remove();
        mApp.ProcessDeferredDeletes();
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCareerLevels = mSavedCareer;
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        mSeams.reset();
        Kite::ScreenFlow::Instance()->Init();
        ScreenSwitchTest::TearDown();
    }

    void Frame()
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        manager.MarkAllDirty();
        manager.DrawScreen();
        mApp.ProcessDeferredDeletes();
    }

    // The scene's dialog once it is open and has zoomed in; its id is noted.
    Kite::DU3Dialog* WaitOpen(Screen::SharedDialog which)
    {
        Kite::DialogHandle& handle = mScene->mSharedDialogs[which];
        for (int i = 0; i < 200 && (!handle || handle->mZoomingIn); ++i)
            Frame();
        if (!handle || handle->mZoomingIn)
            return nullptr;
        mOpened.push_back(handle->mId);
        return handle.Get();
    }

    void Click(Kite::DU3Dialog* dialog, int buttonId)
    {
        ASSERT_NE(dialog, nullptr);
        const Kite::DU3Button* target = nullptr;
        for (const auto& button : dialog->mButtons)
            if (button->mId == buttonId)
                target = button.get();
        ASSERT_NE(target, nullptr) << "button " << buttonId << " of dialog " << dialog->mId;
        const int x = dialog->mX + target->mX + target->mWidth / 2;
        const int y = dialog->mY + target->mY + target->mHeight / 2;
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.MouseMove(x, y);
        Frame();
        manager.MouseDown(x, y, 1);
        manager.MouseUp(x, y, 1);
        Frame();
    }

    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
    std::unique_ptr<TestSupport::RecordingLevelSeams> mSeams;
    std::shared_ptr<Kite::Level> mDays;
    Kite::LevelList mSavedCareer;
    Kite::Player* mPlayer = nullptr;
    Kite::Scene* mScene = nullptr;
    std::vector<int> mOpened;
};

TEST_F(QuitSaveChainTest, QuittingMidDaySavesIntoAFreeSlotAndEnds)
{
    mApp.GetWidgetManager()->KeyDown(Platform::VK_ESCAPE);
    Click(WaitOpen(Screen::QUIT_DIALOG), 0);
    Kite::DU3Dialog* invite = WaitOpen(Screen::SAVE_AND_EXIT_DIALOG);
    ASSERT_NE(dynamic_cast<Kite::SaveAndExitDialog*>(invite), nullptr);
    EXPECT_FALSE(mScene->mSharedDialogs[Screen::QUIT_DIALOG]);
    Click(invite, 0);
    EXPECT_FALSE(mScene->mSharedDialogs[Screen::SAVE_AND_EXIT_DIALOG]);
    auto* slots = dynamic_cast<Kite::PlayerSaveSlotsDialog*>(WaitOpen(Screen::SAVE_SLOTS_DIALOG));
    ASSERT_NE(slots, nullptr);
    EXPECT_TRUE(slots->IsQuitAfterSave());
    Click(slots, 2);

    Kite::DU3Dialog* notice = WaitOpen(Screen::SAVE_COMPLETE_DIALOG);
    EXPECT_EQ(mApp.GetDialog(1006), notice);
    EXPECT_TRUE(mPlayer->HasSlot(2));
    EXPECT_FALSE(mApp.IsShuttingDown());
    Click(notice, 0);
    EXPECT_EQ(mOpened, (std::vector<int>{1000, 1002, 1003, 1006}));
    EXPECT_TRUE(mApp.IsShuttingDown());
}

} // namespace
