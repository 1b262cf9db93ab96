// The quit and save chain on a plain shop-floor scene, which keeps every dialog operation of
// the screen base: Escape, the quit confirmation's quit, the invitation's save, a free slot
// and the save-complete notice, each dialog opened by the screen from the template its
// attachment loaded, clicked through the widget manager once it has zoomed in.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/widgets/KeyCodes.h"
#include "game/app/Level.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "game/shopfloor/Scene.h"

namespace {

using Kite::Screen;

class QuitSaveChainTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(1);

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
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    // The scene's shared dialog once it is open and has zoomed in.
    Kite::DU3Dialog* WaitOpen(Screen::SharedDialog which)
    {
        return DialogChainTest::WaitOpen(mScene->mSharedDialogs[which]);
    }

    TestSupport::ScopedEnv mNonInteractive{"DULCETTA3_NONINTERACTIVE", "1"};
    Kite::Scene* mScene = nullptr;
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
