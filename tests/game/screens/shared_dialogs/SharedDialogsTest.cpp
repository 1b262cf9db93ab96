// The shared dialogs of a screen: the quit confirmation from Escape and the quit request, the
// focus-test farewell, the templates of each attachment, the close rules and the base's answer
// to the invitation to save.
#include "tests/game/screens/screen_base/ScreenBaseFixture.h"

#include "framework/widgets/WidgetManager.h"
#include "game/toolkit/DU3Dialog.h"
#include "game/toolkit/DU3DialogTemplate.h"
#include "game/toolkit/FocusTestDialog.h"
#include "game/toolkit/MainMenuConfirmDialog.h"

#include <algorithm>

namespace {

using Kite::Screen;

class SharedDialogsTest : public ScreenBaseTests::ScreenBaseTest
{
protected:
    void SetUp() override
    {
        ScreenBaseTest::SetUp();
        mApp.GetWidgetManager()->AddWidget(&mScreen);
    }
    void TearDown() override
    {
        mApp.GetWidgetManager()->RemoveWidget(&mScreen);
        ScreenBaseTest::TearDown();
    }

    // An open dialog of the screen, as the screen that has its class opens it.
    Kite::DU3Dialog* Open(Screen::SharedDialog which, int id)
    {
        auto* dialog = new Kite::DU3Dialog(id, &mScreen, true);
        dialog->Show();
        mScreen.mSharedDialogs[which] = Kite::DialogHandle(dialog);
        return dialog;
    }
    int OpenDialogsWithId(int id)
    {
        const auto& dialogs = mScreens->GetDialogs();
        return static_cast<int>(std::count_if(dialogs.begin(), dialogs.end(),
                                              [id](Kite::DU3Dialog* d) { return d->mId == id; }));
    }

    TestSupport::TestScreen mScreen;
};

TEST_F(SharedDialogsTest, EscapeTwiceOpensOneQuitDialogInFront)
{
    mScreen.KeyDown(27);
    Kite::DU3Dialog* quit = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(quit, nullptr);
    EXPECT_NE(dynamic_cast<Kite::MainMenuConfirmDialog*>(quit), nullptr);
    EXPECT_EQ(quit->mId, 1000);
    EXPECT_EQ(quit->GetOwner(), &mScreen);
    EXPECT_EQ(mApp.GetDialog(1000), quit);
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), quit);

    mScreen.KeyDown(27);
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Is(quit));
    EXPECT_EQ(OpenDialogsWithId(1000), 1);

    // Other keys do nothing; the window's quit request opens the same dialog and answers true.
    mScreen.KeyDown(13);
    EXPECT_TRUE(mScreen.RequestQuit());
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Is(quit));
    EXPECT_FALSE(mApp.IsShuttingDown());
}

TEST_F(SharedDialogsTest, AQuitDialogThatRemovedItselfReadsAsClosed)
{
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* first = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(first, nullptr);
    first->Remove();
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]);

    mScreen.ShowQuitDialog();
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]);
    EXPECT_EQ(OpenDialogsWithId(1000), 1);
}

TEST_F(SharedDialogsTest, ClosingTheQuitDialogAnimatesAndAFadeOutClosesItAtOnce)
{
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* animated = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(animated, nullptr);
    mScreen.CloseQuitDialog();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]) << "forgotten";
    EXPECT_EQ(mApp.GetDialog(1000), animated) << "still there for its closing zoom";
    mScreen.CloseQuitDialog();

    mApp.CloseDialog(1000);
    mApp.ProcessDeferredDeletes();
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* atOnce = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(atOnce, nullptr);
    mScreen.StartFadeOut(-100, 18, nullptr);
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]);
    EXPECT_EQ(mApp.GetDialog(1000), nullptr);
    EXPECT_EQ(OpenDialogsWithId(1000), 0);
    mApp.ProcessDeferredDeletes();
}

TEST_F(SharedDialogsTest, TheFocusTestFarewellOpensOnceInFront)
{
    mScreen.ShowFocusTestDialog();
    Kite::DU3Dialog* farewell = mScreen.mSharedDialogs[Screen::FOCUS_TEST_DIALOG].Get();
    ASSERT_NE(farewell, nullptr);
    EXPECT_NE(dynamic_cast<Kite::FocusTestDialog*>(farewell), nullptr);
    EXPECT_EQ(farewell->mId, 1001);
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), farewell);
    mScreen.ShowFocusTestDialog();
    EXPECT_EQ(OpenDialogsWithId(1001), 1);
}

TEST_F(SharedDialogsTest, EveryAttachmentLoadsTheSevenTemplatesAnew)
{
    TestSupport::TestScreen detached;
    for (const auto& dialogTemplate : detached.mSharedTemplates)
        EXPECT_EQ(dialogTemplate, nullptr);

    std::vector<Kite::DU3DialogTemplate*> first;
    for (const auto& dialogTemplate : mScreen.mSharedTemplates) {
        ASSERT_NE(dialogTemplate, nullptr);
        first.push_back(dialogTemplate.get());
    }
    std::weak_ptr<Kite::DU3DialogTemplate> released = mScreen.mSharedTemplates[0];
    mApp.GetWidgetManager()->RemoveWidget(&mScreen);
    mApp.GetWidgetManager()->AddWidget(&mScreen);
    EXPECT_TRUE(released.expired()) << "the earlier templates are released";
    for (const auto& dialogTemplate : mScreen.mSharedTemplates)
        EXPECT_NE(dialogTemplate, nullptr);

    const std::vector<std::string> files = {
        "Resources/Dialogs/QuitMessage.xml",        "Resources/Dialogs/FocusTestDialog.xml",
        "Resources/Dialogs/InviteToSaveDialog.xml", "Resources/Dialogs/PlayerSaveSlotsDialog.xml",
        "Resources/Dialogs/HighScoresDialog.xml",   "Resources/Dialogs/SendHighScoresDialog.xml",
        "Resources/Dialogs/SaveComplete.xml",
    };
    EXPECT_EQ(std::vector<std::string>(std::begin(Screen::kSharedDialogTemplates),
                                       std::end(Screen::kSharedDialogTemplates)),
              files);
}

TEST_F(SharedDialogsTest, DetachmentTakesTheQuitAndFocusTestDialogsOut)
{
    mScreen.ShowQuitDialog();
    mScreen.ShowFocusTestDialog();
    Kite::DU3Dialog* quit = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    Kite::DU3Dialog* farewell = mScreen.mSharedDialogs[Screen::FOCUS_TEST_DIALOG].Get();
    mApp.GetWidgetManager()->RemoveWidget(&mScreen);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(quit));
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(farewell));
    mApp.GetWidgetManager()->AddWidget(&mScreen);
}

TEST_F(SharedDialogsTest, TheCloseRulesOfTheOtherDialogs)
{
    // The invitation to save answers the first flag it was opened with; false without one.
    EXPECT_FALSE(mScreen.CloseSaveAndExitDialog());
    for (const bool afterSubLevel : {false, true}) {
        SCOPED_TRACE(afterSubLevel);
        Open(Screen::SAVE_AND_EXIT_DIALOG, 1002);
        mScreen.mSaveAndExitAfterSubLevel = afterSubLevel;
        EXPECT_EQ(mScreen.CloseSaveAndExitDialog(), afterSubLevel);
        EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SAVE_AND_EXIT_DIALOG]);
        EXPECT_FALSE(mScreen.CloseSaveAndExitDialog());
        mApp.CloseDialog(1002);
    }

    // Closing the tables also closes the send dialog; without the tables it stays.
    Kite::DU3Dialog* send = Open(Screen::SEND_HIGH_SCORES_DIALOG, 1005);
    mScreen.CloseHighScoresDialog();
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::SEND_HIGH_SCORES_DIALOG].Is(send));
    Open(Screen::HIGH_SCORES_DIALOG, 1004);
    mScreen.CloseHighScoresDialog();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::HIGH_SCORES_DIALOG]);
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SEND_HIGH_SCORES_DIALOG]);

    Open(Screen::SAVE_SLOTS_DIALOG, 1003);
    mScreen.ClosePlayerSaveSlotsDialog();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SAVE_SLOTS_DIALOG]);

    // The save-complete notice goes at once, without its closing zoom.
    Open(Screen::SAVE_COMPLETE_DIALOG, 1006);
    mScreen.CloseSaveCompleteDialog();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SAVE_COMPLETE_DIALOG]);
    EXPECT_EQ(mApp.GetDialog(1006), nullptr);
    mScreen.CloseSaveCompleteDialog();
    mApp.ProcessDeferredDeletes();
}

TEST_F(SharedDialogsTest, TheInvitationsSecondButtonFadesToTheMainMenu)
{
    struct Case
    {
        int dialogId;
        int buttonId;
        bool fades;
    };
    const std::vector<Case> table = {
        {1002, 1, true}, {1002, 0, false}, {1000, 1, false}, {1004, 1, false}};
    for (const Case& row : table) {
        SCOPED_TRACE(std::to_string(row.dialogId) + " / " + std::to_string(row.buttonId));
        Open(Screen::SAVE_AND_EXIT_DIALOG, 1002);
        mScreen.Screen::OnDialogButton(row.dialogId, row.buttonId);
        if (row.fades) {
            ASSERT_NE(mScreen.mFadeOut, nullptr);
            EXPECT_EQ(mScreen.mFadeOut->GetType(), 10);
            EXPECT_EQ(mScreen.mFadeOut->GetNextScreen(), 0);
            EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SAVE_AND_EXIT_DIALOG]);
        } else {
            EXPECT_EQ(mScreen.mFadeOut, nullptr);
            EXPECT_TRUE(mScreen.mSharedDialogs[Screen::SAVE_AND_EXIT_DIALOG]);
        }
        mApp.GetWidgetManager()->RemoveWidget(&mScreen);
        mApp.CloseDialog(1002);
        mApp.ProcessDeferredDeletes();
        mApp.GetWidgetManager()->AddWidget(&mScreen);
    }
}

} // namespace
