// The invitation to save and the save-complete notice when no scene is the current screen.
#include "tests/game/dialogs/game_dialogs/GameDialogsFixture.h"

#include "game/dialogs/SaveAndExitDialog.h"
#include "game/dialogs/SaveCompleteDialog.h"

namespace GameDialogTests {
namespace {

using Strings = std::vector<std::string>;
using Reports = std::vector<std::pair<int, int>>;

// No scene can open a slots dialog here, so button 0 quits whether or not a sub-level has ended,
// while button 1 quits only when none has. With ownerHandles set, either button is only reported.
TEST_F(GameDialogsTest, WithoutASceneTheInvitationRemovesItselfAndSavingQuits)
{
    // The cases hold only without a current screen, so this is checked before any dialog is built.
    ASSERT_EQ(mScreens->GetCurrentScreen(), nullptr);
    struct Case
    {
        bool ownerHandles;
        bool afterSubLevel;
        int button;
        bool quits;
    };
    const Case cases[] = {
        {false, false, 0, true}, {false, true, 0, true},  {false, false, 1, true},
        {false, true, 1, false}, {true, false, 0, false}, {true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner handles " << c.ownerHandles << " after "
                                        << c.afterSubLevel << " button " << c.button);
        auto* dialog = BuildAndShow(
            new Kite::SaveAndExitDialog(&mOwner, c.afterSubLevel, false, c.ownerHandles),
            "InviteToSaveDialog");
        mOwner.mDialogButtons.clear();
        mApp.mCalls.clear();
        dialog->OnButtonReleased(c.button);
        EXPECT_EQ(mApp.mCalls, c.quits ? Strings{"QuitNow"} : Strings{});
        EXPECT_EQ(mOwner.mDialogButtons, (Reports{{1002, c.button}}));
        // Removed at once, not zoomed out: the registry no longer has it.
        EXPECT_EQ(mApp.GetDialog(1002) == dialog, c.ownerHandles);
        EXPECT_FALSE(dialog->mZoomingOut);
        // The pointer can still be used after the dialog has removed itself, because deletion
        // waits for ProcessDeferredDeletes. This call closes the dialogs that ownerHandles kept
        // open.
        dialog->Remove();
        mApp.ProcessDeferredDeletes();
    }
}

// Button 0 quits and button 1 does not, but the owner is told of both under dialog id 1006.
TEST_F(GameDialogsTest, TheSaveCompleteNoticeQuitsOnItsFirstButtonThenReports)
{
    for (const int button : {0, 1}) {
        auto* dialog = Build(new Kite::SaveCompleteDialog(&mOwner), "SaveComplete");
        mOwner.mDialogButtons.clear();
        mApp.mCalls.clear();
        dialog->OnButtonReleased(button);
        EXPECT_EQ(mApp.mCalls, button == 0 ? Strings{"QuitNow"} : Strings{});
        EXPECT_EQ(mOwner.mDialogButtons, (Reports{{1006, button}}));
    }
}

} // namespace
} // namespace GameDialogTests
