// The quit confirmation: its first button either invites the player to save the running day
// or ends the program; the dialog removes itself first, and its deletion waits for the frame.
#include "GameDialogsFixture.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/MainMenuConfirmDialog.h"

namespace GameDialogTests {
namespace {

using Kite::MainMenuConfirmDialog;
using Strings = std::vector<std::string>;

// Checks the rule that decides whether quitting offers a save, first as a bare function over a
// table of states, then through a real dialog whose buttons are released. The dialog tests that
// release a button follow one path: show the dialog for an owner, release the button, then compare
// what the owner, the scene and the application recorded, in order. The flow state, the day and
// the current screen are shared settings, so they have to be in place before the release.
TEST(QuitOffersSave, OnlyInAGameDayThatIsNotTheLastWithASceneShowing)
{
    struct Case
    {
        Kite::ScreenFlowId state;
        bool lastSubLevel;
        bool scene;
        bool offersSave;
    };
    // State 10 offers a save on a day that is not the last, and loses the offer once lastSubLevel
    // is true or once scene is false. The other rows walk the edges of the accepted states: 9, 10
    // and 18 to 20 pass, while their neighbours 8, 11, 17 and 21 do not.
    const Case cases[] = {
        {9, false, true, true},    {10, false, true, true},  {18, false, true, true},
        {19, false, true, true},   {20, false, true, true},  {10, true, true, false},
        {10, false, false, false}, {8, false, true, false},  {11, false, true, false},
        {17, false, true, false},  {21, false, true, false}, {0, false, true, false},
        {3, false, true, false},   {25, false, true, false}, {-1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + (c.lastSubLevel ? " last" : "") +
                     (c.scene ? " scene" : ""));
        EXPECT_EQ(Kite::QuitOffersSave(c.state, c.lastSubLevel, c.scene), c.offersSave);
    }
}

class QuitConfirmationTest : public GameDialogsTest
{
protected:
    // Shows the quit confirmation of `owner` and releases its button `button`.
    Kite::DialogHandle Release(Kite::Screen* owner, int button)
    {
        auto* dialog = BuildAndShow(new MainMenuConfirmDialog(owner), "QuitMessage");
        // Button 0 leads to the dialog's deletion, so callers get a handle, which turns false
        // then, where a raw pointer would dangle.
        Kite::DialogHandle handle(dialog);
        dialog->OnButtonReleased(button);
        return handle;
    }
};

TEST_F(QuitConfirmationTest, AGameDayThatIsNotTheLastInvitesToSaveInsteadOfQuitting)
{
    auto* scene = new TestSupport::RecordingScene;
    TestSupport::MakeCurrent(scene, mApp);
    struct Case
    {
        Kite::ScreenFlowId state;
        int day;
        bool offersSave;
    };
    // Day 1 plays the last day: state 10 offers a save on day 0 but not on day 1.
    const Case cases[] = {{10, 0, true}, {9, 0, true},   {18, 0, true}, {19, 0, true},
                          {20, 0, true}, {10, 1, false}, {2, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " day " + std::to_string(c.day));
        Kite::ScreenFlow::Instance()->mCurrent = c.state;
        SelectDay(c.day);
        // Scene and application live through all rounds, so without clearing, the exact
        // comparisons below would also see the calls of the case before.
        scene->mCalls.clear();
        mApp.mCalls.clear();

        Kite::DialogHandle handle = Release(scene, 0);
        // Removed at once, without a zoom-out; deleted after the frame.
        ASSERT_TRUE(handle);
        EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(handle.Get()));
        mApp.ProcessDeferredDeletes();
        EXPECT_FALSE(handle);

        if (c.offersSave) {
            // The order matters: the owner hears of dialog 1000 and button 0, then the quit dialog
            // is closed, then the save dialog opens with its three flags false.
            EXPECT_EQ(scene->mCalls, (Strings{"OnDialogButton 1000 0", "CloseQuitDialog",
                                              "ShowSaveAndExitDialog 0 0 0"}));
            EXPECT_EQ(mApp.mCalls, Strings{});
        } else {
            // Without an offer the scene still hears of the button, but it is asked neither to
            // close the quit dialog nor to open the save dialog.
            EXPECT_EQ(scene->mCalls, Strings{"OnDialogButton 1000 0"});
            EXPECT_EQ(mApp.mCalls, Strings{"QuitNow"});
        }
    }
}

TEST_F(QuitConfirmationTest, WithoutASceneTheProgramEndsAtOnce)
{
    // State 10 and day 0 would offer a save, so the missing scene alone decides here.
    Kite::ScreenFlow::Instance()->mCurrent = 10;
    SelectDay(0);
    // No current screen at all.
    Release(&mOwner, 0);
    EXPECT_EQ(mApp.mCalls, Strings{"QuitNow"});

    // A screen that is not a scene.
    auto* screen = new TestSupport::TestScreen;
    TestSupport::MakeCurrent(screen, mApp);
    Kite::ScreenFlow::Instance()->mCurrent = 10;
    mApp.mCalls.clear();
    Release(screen, 0);
    EXPECT_EQ(mApp.mCalls, Strings{"QuitNow"});
    // Quitting does not swallow the report: the owner still gets dialog 1000 and button 0.
    EXPECT_EQ(screen->mDialogButtons, (std::vector<std::pair<int, int>>{{1000, 0}}));
}

TEST_F(QuitConfirmationTest, AnyOtherButtonClosesTheQuitDialogOfTheCurrentScreen)
{
    // Without a current screen nothing more happens.
    Kite::DialogHandle first = Release(&mOwner, 1);
    // Button 1 does not remove the dialog by itself, unlike button 0, so the handle stays valid.
    EXPECT_TRUE(first);
    EXPECT_EQ(mOwner.mDialogButtons, (std::vector<std::pair<int, int>>{{1000, 1}}));

    auto* scene = new TestSupport::RecordingScene;
    TestSupport::MakeCurrent(scene, mApp);
    Kite::ScreenFlow::Instance()->mCurrent = 10;
    SelectDay(0);
    mApp.mCalls.clear();
    Kite::DialogHandle handle = Release(scene, 1);
    EXPECT_EQ(scene->mCalls, (Strings{"OnDialogButton 1000 1", "CloseQuitDialog"}));
    EXPECT_EQ(mApp.mCalls, Strings{});
    // The dialog stays until its owner closes it.
    mApp.ProcessDeferredDeletes();
    // The recording scene only noted CloseQuitDialog, so the deferred deletes leave the dialog
    // alone.
    EXPECT_TRUE(handle);
}

TEST_F(QuitConfirmationTest, ItsTwoButtonsAreMenuGreenWithAWhiteHover)
{
    auto* dialog = Build(new MainMenuConfirmDialog(&mOwner), "QuitMessage");
    // Stops the test before button 1 is read from a template with fewer buttons.
    ASSERT_GE(dialog->GetButtonCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog->GetButton(i)->GetColor(0), Kite::Color(206, 248, 164, 255));
        EXPECT_EQ(dialog->GetButton(i)->GetColor(1), Kite::Color(255, 255, 255, 255));
    }
}

} // namespace
} // namespace GameDialogTests
