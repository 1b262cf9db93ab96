// The shared dialogs of a screen: the quit confirmation from Escape and the quit request, the
// focus-test farewell, the other five dialogs' opening, the templates of each attachment, the
// close rules and the base's answer to the invitation to save.
#include "tests/game/screens/screen_base/ScreenBaseFixture.h"
#include "tests/support/FakeHighScoreService.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/HSDB.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/FocusTestDialog.h"
#include "game/dialogs/HighScoreDialog.h"
#include "game/dialogs/MainMenuConfirmDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "game/dialogs/SaveCompleteDialog.h"

#include <algorithm>
#include <functional>

namespace {

using Kite::Screen;

// Runs a bare test screen through the life of its shared dialogs and checks three views of each:
// the handle the screen keeps, the application's lookup by id and the number of managed dialogs
// with that id. Most cases open a dialog through the screen, repeat the request or close it, then
// compare those views, because a handle can be empty while its dialog still exists. Closed dialogs
// may linger until the deferred deletes run, so cases that reuse an id clear the old dialog first.
// The screen is attached for the whole of a test, since attachment loads the dialog templates.
class SharedDialogsTest : public ScreenBaseTests::ScreenBaseTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the widget manager is reached through the application it
        // sets up. Adding the screen is its attachment, which fills the templates the dialogs are
        // built from.
        ScreenBaseTest::SetUp();
        mApp.GetWidgetManager()->AddWidget(&mScreen);
    }
    void TearDown() override
    {
        // The screen is a member of the fixture and outlives this call, so it is detached while
        // the widget manager is still there. A test that detaches the screen itself has to attach
        // it again before it ends.
        mApp.GetWidgetManager()->RemoveWidget(&mScreen);
        ScreenBaseTest::TearDown();
    }

    // An open dialog of the screen, as the screen that has its class opens it.
    Kite::DU3Dialog* Open(Screen::SharedDialog which, int id)
    {
        // Goes round the Show methods, so nothing they record is set: a test that needs
        // mSaveAndExitAfterSubLevel has to write it itself.
        auto* dialog = new Kite::DU3Dialog(id, &mScreen, true);
        dialog->Show();
        mScreen.mSharedDialogs[which] = Kite::DialogHandle(dialog);
        return dialog;
    }
    int OpenDialogsWithId(int id)
    {
        // Counts over the whole list, because GetDialog hands back a single dialog and would hide
        // a duplicate. The downcast is unchecked, so every managed dialog here must be a
        // DU3Dialog.
        const auto& dialogs = mScreens->GetDialogs();
        return static_cast<int>(
            std::count_if(dialogs.begin(), dialogs.end(), [id](Kite::ManagedDialog* d) {
                return static_cast<Kite::DU3Dialog*>(d)->mId == id;
            }));
    }

    TestSupport::TestScreen mScreen;
};

TEST_F(SharedDialogsTest, EscapeTwiceOpensOneQuitDialogInFront)
{
    // Key code 27 is Escape.
    mScreen.KeyDown(27);
    Kite::DU3Dialog* quit = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(quit, nullptr);
    EXPECT_NE(dynamic_cast<Kite::MainMenuConfirmDialog*>(quit), nullptr);
    EXPECT_EQ(quit->mId, 1000);
    EXPECT_EQ(quit->GetOwner(), &mScreen);
    EXPECT_EQ(mApp.GetDialog(1000), quit);
    // The last widget in the list is the one in front.
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), quit);

    mScreen.KeyDown(27);
    // The handle must still hold the very same dialog, and the count shows that no second one was
    // made beside it.
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Is(quit));
    EXPECT_EQ(OpenDialogsWithId(1000), 1);

    // Other keys do nothing; the window's quit request opens the same dialog and answers true.
    mScreen.KeyDown(13);
    // The answer true comes without a shutdown: the request only leads to the confirmation, and
    // quitting is left to that dialog's button.
    EXPECT_TRUE(mScreen.RequestQuit());
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Is(quit));
    EXPECT_FALSE(mApp.IsShuttingDown());
}

TEST_F(SharedDialogsTest, AQuitDialogThatRemovedItselfReadsAsClosed)
{
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* first = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(first, nullptr);
    // The dialog goes away without the screen being told. The handle has to notice by itself, or
    // it would point at a deleted dialog once the deferred deletes have run.
    first->Remove();
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]);

    // If the handle still counted as open, this call would be taken for a repeated request and no
    // dialog would appear.
    mScreen.ShowQuitDialog();
    EXPECT_TRUE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]);
    EXPECT_EQ(OpenDialogsWithId(1000), 1);
}

TEST_F(SharedDialogsTest, ClosingTheQuitDialogAnimatesAndAFadeOutClosesItAtOnce)
{
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* animated = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(animated, nullptr);
    // An ordinary close empties the handle at once but leaves the dialog managed, so the two
    // checks below disagree on purpose.
    mScreen.CloseQuitDialog();
    EXPECT_FALSE(mScreen.mSharedDialogs[Screen::QUIT_DIALOG]) << "forgotten";
    EXPECT_EQ(mApp.GetDialog(1000), animated) << "still there for its closing zoom";
    // With the handle already empty, a second close has nothing to act on and must be harmless.
    mScreen.CloseQuitDialog();

    // Ends the dialog left in its closing zoom. Otherwise it would still answer to id 1000 and
    // spoil the lookup and the count after the fade-out.
    mApp.CloseDialog(1000);
    mApp.ProcessDeferredDeletes();
    mScreen.ShowQuitDialog();
    Kite::DU3Dialog* atOnce = mScreen.mSharedDialogs[Screen::QUIT_DIALOG].Get();
    ASSERT_NE(atOnce, nullptr);
    // A fade-out does not wait for the zoom: handle, lookup and count are all empty before the
    // deferred deletes are processed.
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
    // Never added to a widget manager, so its template pointers are still null.
    TestSupport::TestScreen detached;
    for (const auto& dialogTemplate : detached.mSharedTemplates)
        EXPECT_EQ(dialogTemplate, nullptr);

    std::vector<Kite::DU3DialogTemplate*> first;
    for (const auto& dialogTemplate : mScreen.mSharedTemplates) {
        ASSERT_NE(dialogTemplate, nullptr);
        first.push_back(dialogTemplate.get());
    }
    // A weak pointer watches the first template without owning it. A shared copy would keep it
    // alive and the check for expiry could not succeed.
    std::weak_ptr<Kite::DU3DialogTemplate> released = mScreen.mSharedTemplates[0];
    // Removing and adding the screen makes a second attachment, which has to replace the templates
    // rather than keep those of the first.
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
    // Comparing whole vectors checks the number of files and their order as well as the names.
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
    // Neither dialog was closed beforehand, so it is the detachment alone that must take them out
    // of the widget manager.
    mApp.GetWidgetManager()->RemoveWidget(&mScreen);
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(quit));
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(farewell));
    // TearDown removes the screen again, so it is put back here.
    mApp.GetWidgetManager()->AddWidget(&mScreen);
}

TEST_F(SharedDialogsTest, TheCloseRulesOfTheOtherDialogs)
{
    // The invitation to save answers the first flag it was opened with; false without one.
    EXPECT_FALSE(mScreen.CloseSaveAndExitDialog());
    for (const bool afterSubLevel : {false, true}) {
        SCOPED_TRACE(afterSubLevel);
        Open(Screen::SAVE_AND_EXIT_DIALOG, 1002);
        // Set by hand because Open does not pass through ShowSaveAndExitDialog, which takes this
        // flag as its first argument.
        mScreen.mSaveAndExitAfterSubLevel = afterSubLevel;
        EXPECT_EQ(mScreen.CloseSaveAndExitDialog(), afterSubLevel);
        EXPECT_FALSE(mScreen.mSharedDialogs[Screen::SAVE_AND_EXIT_DIALOG]);
        // The flag counts only while the dialog is open: in the round with true, the first close
        // answers true and this one false.
        EXPECT_FALSE(mScreen.CloseSaveAndExitDialog());
        // The close above emptied only the handle, so the dialog itself is ended before the next
        // round opens another with id 1002.
        mApp.CloseDialog(1002);
    }

    // Closing the tables also closes the send dialog; without the tables it stays.
    Kite::DU3Dialog* send = Open(Screen::SEND_HIGH_SCORES_DIALOG, 1005);
    // No tables are open yet, so this close must leave the send dialog alone. The same call after
    // the next line finds the tables and takes both.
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
    // Checked before any deferred delete runs: the notice is out of the lookup as soon as the
    // close returns.
    EXPECT_EQ(mApp.GetDialog(1006), nullptr);
    mScreen.CloseSaveCompleteDialog();
    mApp.ProcessDeferredDeletes();
}

TEST_F(SharedDialogsTest, TheInvitationsSecondButtonFadesToTheMainMenu)
{
    struct Case
    {
        // The dialog id reported to the screen. The dialog really open is the invitation in each
        // row, so the rows differ only in what the screen is told.
        int dialogId;
        int buttonId;
        bool fades;
    };
    // One pair alone may fade. The others vary one part at a time: the invitation's other button,
    // then the same button number reported by two other dialogs.
    const std::vector<Case> table = {
        {1002, 1, true}, {1002, 0, false}, {1000, 1, false}, {1004, 1, false}};
    for (const Case& row : table) {
        SCOPED_TRACE(std::to_string(row.dialogId) + " / " + std::to_string(row.buttonId));
        Open(Screen::SAVE_AND_EXIT_DIALOG, 1002);
        // The qualified name calls the base's own handler directly and passes by any override in
        // the test screen.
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
        // The first row leaves a fade-out behind and the second expects none, so the screen is
        // detached and attached anew between rows.
        mApp.GetWidgetManager()->RemoveWidget(&mScreen);
        mApp.CloseDialog(1002);
        mApp.ProcessDeferredDeletes();
        mApp.GetWidgetManager()->AddWidget(&mScreen);
    }
}

TEST_F(SharedDialogsTest, EachOtherDialogOpensOnceWithItsClassAndFlags)
{
    struct Case
    {
        const char* name;
        Screen::SharedDialog which;
        int id;
        std::function<void()> open;
        // Tests the dialog's class and, where opening takes flags, that each argument reached its
        // own member.
        std::function<bool(Kite::DU3Dialog*)> isItsDialog;
    };
    const std::vector<Case> table = {
        {"invitation to save", Screen::SAVE_AND_EXIT_DIALOG, 1002,
         [this] { mScreen.ShowSaveAndExitDialog(false, true, true); },
         [](Kite::DU3Dialog* d) {
             // Opened with false, true, true, which must arrive in this order as mAfterSubLevel,
             // mSubLevelWon and mOwnerHandles.
             auto* invite = dynamic_cast<Kite::SaveAndExitDialog*>(d);
             return invite && !invite->mAfterSubLevel && invite->mSubLevelWon &&
                    invite->mOwnerHandles;
         }},
        {"save slots", Screen::SAVE_SLOTS_DIALOG, 1003,
         [this] { mScreen.ShowPlayerSaveSlotsDialog(true, false, true); },
         [](Kite::DU3Dialog* d) {
             // Opened with true, false, true for mQuitAfterSave, mFromSubLevelEnd and
             // mSubLevelWon.
             auto* slots = dynamic_cast<Kite::PlayerSaveSlotsDialog*>(d);
             return slots && slots->mQuitAfterSave && !slots->mFromSubLevelEnd &&
                    slots->mSubLevelWon;
         }},
        {"high-score tables", Screen::HIGH_SCORES_DIALOG, 1004,
         [this] { mScreen.ShowHighScoresDialog(); },
         [](Kite::DU3Dialog* d) { return dynamic_cast<Kite::HighScoreDialog*>(d) != nullptr; }},
        {"send a high score", Screen::SEND_HIGH_SCORES_DIALOG, 1005,
         [this] { mScreen.ShowSendHighScoresDialog(); },
         [](Kite::DU3Dialog* d) { return dynamic_cast<Kite::HighScoreDialog*>(d) != nullptr; }},
        {"save complete", Screen::SAVE_COMPLETE_DIALOG, 1006,
         [this] { mScreen.ShowSaveCompleteDialog(); },
         [](Kite::DU3Dialog* d) { return dynamic_cast<Kite::SaveCompleteDialog*>(d) != nullptr; }},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        row.open();
        Kite::DU3Dialog* dialog = mScreen.mSharedDialogs[row.which].Get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(row.isItsDialog(dialog));
        // The tables and the send dialog are both of class HighScoreDialog, so the id is what
        // tells those two rows apart.
        EXPECT_EQ(dialog->mId, row.id);
        EXPECT_EQ(dialog->GetOwner(), &mScreen);
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_EQ(mApp.GetDialog(row.id), dialog);
        EXPECT_FALSE(dialog->mButtons.empty()) << "built from the sample template";
        if (row.which == Screen::SAVE_AND_EXIT_DIALOG) {
            EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), dialog);
        }
        // The send dialog is left out because a repeated request may rebuild it. That depends on
        // the online service and has its own test below.
        if (row.which != Screen::SEND_HIGH_SCORES_DIALOG) {
            row.open();
            EXPECT_TRUE(mScreen.mSharedDialogs[row.which].Is(dialog));
            EXPECT_EQ(OpenDialogsWithId(row.id), 1);
        }
    }
    // The notice goes at once through its own close. The dialogs with ids 1002 to 1005 are still
    // open and are ended by id after the screen is detached.
    mScreen.CloseSaveCompleteDialog();
    mApp.GetWidgetManager()->RemoveWidget(&mScreen);
    for (int id = 1002; id <= 1005; ++id)
        mApp.CloseDialog(id);
    mApp.ProcessDeferredDeletes();
    mApp.GetWidgetManager()->AddWidget(&mScreen);
}

TEST_F(SharedDialogsTest, TheInvitationAnswersTheFirstFlagItWasOpenedWith)
{
    for (const bool afterSubLevel : {false, true}) {
        SCOPED_TRACE(afterSubLevel);
        mScreen.ShowSaveAndExitDialog(afterSubLevel, false, false);
        // A second request while it is open changes nothing, its flag neither.
        mScreen.ShowSaveAndExitDialog(!afterSubLevel, false, false);
        // In the first round the dialog opens with false and the repeat passes true; the answer
        // must still be false. The second round is the mirror image.
        EXPECT_EQ(mScreen.CloseSaveAndExitDialog(), afterSubLevel);
        EXPECT_FALSE(mScreen.CloseSaveAndExitDialog());
        mApp.CloseDialog(1002);
        mApp.ProcessDeferredDeletes();
    }
}

TEST_F(SharedDialogsTest, AfterTheSaveCompleteNoticeClosesANewOneOpens)
{
    mScreen.ShowSaveCompleteDialog();
    Kite::DU3Dialog* first = mScreen.mSharedDialogs[Screen::SAVE_COMPLETE_DIALOG].Get();
    ASSERT_NE(first, nullptr);
    mScreen.CloseSaveCompleteDialog();
    // The first is not deleted yet, so the second cannot share its address.
    mScreen.ShowSaveCompleteDialog();
    Kite::DU3Dialog* second = mScreen.mSharedDialogs[Screen::SAVE_COMPLETE_DIALOG].Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The first notice still awaits its deletion here, yet the lookup by id must already find the
    // second.
    EXPECT_EQ(mApp.GetDialog(1006), second);
    mApp.ProcessDeferredDeletes();
    EXPECT_EQ(OpenDialogsWithId(1006), 1);
    mScreen.CloseSaveCompleteDialog();
    mApp.ProcessDeferredDeletes();
}

TEST_F(SharedDialogsTest, TheSaveSlotsNeedTheScreenToHaveBeenAttached)
{
    TestSupport::TestScreen detached;
    // The slots dialog is not created at all without its template, so neither the handle nor the
    // application knows of one.
    detached.ShowPlayerSaveSlotsDialog(true, false, false);
    EXPECT_FALSE(detached.mSharedDialogs[Screen::SAVE_SLOTS_DIALOG]);
    EXPECT_EQ(mApp.GetDialog(1003), nullptr);
    EXPECT_EQ(OpenDialogsWithId(1003), 0);

    // The other dialogs open from an empty template before an attachment.
    detached.ShowSaveCompleteDialog();
    Kite::DU3Dialog* notice = detached.mSharedDialogs[Screen::SAVE_COMPLETE_DIALOG].Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->mButtons.empty());
    // This screen is a local object and the notice belongs to it, so the notice is closed and
    // deleted before the screen goes out of scope.
    detached.CloseSaveCompleteDialog();
    mApp.ProcessDeferredDeletes();
}

TEST_F(SharedDialogsTest, TheSendDialogIsRebuiltUnlessAnOnlineServiceIsThere)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    struct Case
    {
        const char* name;
        bool database;
        bool service;
        // Whether a second request keeps the open dialog. It also equals the expected online
        // state, since only an available service prevents the rebuild.
        bool kept;
    };
    const std::vector<Case> table = {
        {"no database", false, false, false},
        {"a database without a service", true, false, false},
        {"a database with the service", true, true, true},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        // Declared outside the database's lifetime: the fake is made before the database and
        // destroyed at the end of the round, after the database is released. It is never passed to
        // the database; its existence is all that sets the third row apart.
        std::unique_ptr<TestSupport::FakeHighScoreService> service;
        if (row.service)
            service = std::make_unique<TestSupport::FakeHighScoreService>();
        players->SetHSDBForTesting(row.database ? std::make_shared<Kite::HSDB>() : nullptr);
        // Confirms the row's setup before anything is opened; a missing database counts as
        // offline.
        ASSERT_EQ(players->GetHSDB() != nullptr && players->GetHSDB()->IsOnlineAvailable(),
                  row.kept);

        mScreen.ShowSendHighScoresDialog();
        Kite::DU3Dialog* first = mScreen.mSharedDialogs[Screen::SEND_HIGH_SCORES_DIALOG].Get();
        ASSERT_NE(first, nullptr);
        mScreen.ShowSendHighScoresDialog();
        Kite::DU3Dialog* second = mScreen.mSharedDialogs[Screen::SEND_HIGH_SCORES_DIALOG].Get();
        ASSERT_NE(second, nullptr);
        // Same pointer when the dialog is kept, a different one when it is rebuilt. Either way the
        // lookup must give the dialog the handle holds, and one remains after the deletes.
        EXPECT_EQ(second == first, row.kept);
        EXPECT_EQ(mApp.GetDialog(1005), second);
        mApp.ProcessDeferredDeletes();
        EXPECT_EQ(OpenDialogsWithId(1005), 1);

        mScreen.CloseSendHighScoresDialog();
        mApp.CloseDialog(1005);
        mApp.ProcessDeferredDeletes();
        // The database releases its service before the fake service goes.
        players->SetHSDBForTesting(nullptr);
    }
    // As the player manager starts: a database of local tables only.
    players->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
}

} // namespace
