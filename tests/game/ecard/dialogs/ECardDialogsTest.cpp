// The e-card screen's dialogs over the saved wedding cakes: naming the new cake, replacing a
// saved one when every slot is full (confirmed and undone), renaming, deleting, the message
// dialog and the dialogs' removal when the screen leaves. After every step the pictures stay
// in step with the cakes: one per saved cake, picture i made from cake i.
#include "tests/game/ecard/screen/ECardFixture.h"

#include "game/dialogs/DeleteZozuDialog.h"
#include "game/dialogs/UText.h"

namespace {

// In these tests button 0 of a dialog confirms and button 1 backs out, while the screen's own
// buttons from 0 up are the cake slots. mWrites is set to 0 just before the step under test, so
// that writes made while setting up or opening the screen do not count.
class ECardDialogsTest : public ECardTests::ECardTest
{
protected:
    // A failed assertion leaves only this helper, not the test that called it, so the caller's
    // next line still runs.
    static void Type(const Kite::DialogHandle& dialog, const std::string& text)
    {
        ASSERT_TRUE(dialog);
        ASSERT_NE(dialog->GetEdit(0), nullptr);
        dialog->GetEdit(0)->SetText(text, true);
    }
    static std::string EditText(const Kite::DialogHandle& dialog)
    {
        return dialog && dialog->GetEdit(0) ? dialog->GetEdit(0)->mString : "(no field)";
    }
    // Reads the player's saved cakes in slot order. Labels reads the buttons, and the two can
    // differ while a replacement waits for its name.
    std::vector<std::string> CakeNames()
    {
        std::vector<std::string> names;
        for (const auto& cake : Player()->GetWeddingCakes())
            names.push_back(cake->name);
        return names;
    }
};

TEST_F(ECardDialogsTest, TheNewCakeIsSavedInTheNextSlotAndNamed)
{
    Kite::Player* player = MakePlayer(3);
    player->currentWeddingZozu = Cake("New");
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ExpectPicturesInStep(*screen);
    EXPECT_EQ(Selected(*screen), "New");
    // Opening the screen has already put the new cake in the free slot, index 3 after the three
    // saved ones; the dialog only names it.
    EXPECT_EQ(player->GetWeddingCakes()[3], player->currentWeddingZozu);
    mWrites = 0;
    // The name dialog comes up on the first update, not while the screen opens.
    screen->Update();
    ASSERT_TRUE(screen->mNewZozuNameDialog);
    EXPECT_EQ(EditText(screen->mNewZozuNameDialog), "New");

    // Its own unchanged name is taken already.
    screen->mNewZozuNameDialog->OnButtonReleased(0);
    // A refused name keeps the dialog open for another try and writes nothing.
    EXPECT_TRUE(screen->mNewZozuNameDialog);
    EXPECT_EQ(mWrites, 0);

    Type(screen->mNewZozuNameDialog, "Fresh");
    screen->mNewZozuNameDialog->OnButtonReleased(0);
    EXPECT_FALSE(screen->mNewZozuNameDialog);
    EXPECT_EQ(Labels(*screen), LabelsWith({"Cake 0", "Cake 1", "Cake 2", "Fresh"}));
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Cake 0", "Cake 1", "Cake 2", "Fresh"}));
    EXPECT_EQ(mWrites, 1);
    ExpectPicturesInStep(*screen);
}

// Both cases share the path up to the rename dialog: warning, click on slot 2, new cake in the
// list. They part there, where button 0 keeps the replacement under its new name and button 1 puts
// the displaced cake back.
TEST_F(ECardDialogsTest, WithEverySlotFullTheNewCakeReplacesTheSlotClicked)
{
    struct Case
    {
        const char* name;
        bool confirm;
    };
    for (const Case c : {Case{"confirmed", true}, Case{"undone", false}}) {
        SCOPED_TRACE(c.name);
        Kite::Player* player = MakePlayer(5);
        player->currentWeddingZozu = Cake("New");
        Kite::ECard* screen = Open();
        ASSERT_NE(screen, nullptr);
        mWrites = 0;
        screen->Update();
        ASSERT_TRUE(screen->mWarningDialog);
        // While a slot is still to be chosen, the way onward stays hidden.
        EXPECT_FALSE(NextVisible(*screen));
        screen->mWarningDialog->OnButtonReleased(0);
        EXPECT_FALSE(screen->mWarningDialog);

        // In replace mode a slot click puts the new cake there instead of selecting the old one,
        // and one click ends the mode.
        screen->OnButtonReleased(2);
        EXPECT_FALSE(screen->mReplaceMode);
        // The slot is remembered until the rename dialog closes, because undoing has to know where
        // the displaced cake belongs.
        EXPECT_EQ(screen->mReplaceIndex, 2);
        EXPECT_EQ(CakeNames(),
                  (std::vector<std::string>{"Cake 0", "Cake 1", "New", "Cake 3", "Cake 4"}));
        ExpectPicturesInStep(*screen);
        ASSERT_TRUE(screen->mRenameZozuDialog);
        EXPECT_EQ(EditText(screen->mRenameZozuDialog), "New");
        // The slot still shows the displaced cake until the rename.
        EXPECT_EQ(Labels(*screen)[2], "Cake 2");

        if (c.confirm) {
            Type(screen->mRenameZozuDialog, "Fresh");
            screen->mRenameZozuDialog->OnButtonReleased(0);
            EXPECT_EQ(Labels(*screen),
                      (std::vector<std::string>{"Cake 0", "Cake 1", "Fresh", "Cake 3", "Cake 4"}));
            EXPECT_EQ(mWrites, 1);
            EXPECT_EQ(Selected(*screen), "Fresh");
        } else {
            // Backing out restores slot 2 in the player's list. The write count stays 0, so the
            // replacement is not written before its name is confirmed.
            screen->mRenameZozuDialog->OnButtonReleased(1);
            EXPECT_EQ(CakeNames(),
                      (std::vector<std::string>{"Cake 0", "Cake 1", "Cake 2", "Cake 3", "Cake 4"}));
            EXPECT_EQ(Labels(*screen)[2], "Cake 2");
            EXPECT_EQ(mWrites, 0);
            EXPECT_EQ(Selected(*screen), "Cake 2");
            // The picture in view stays the new cake's until another slot is chosen.
            EXPECT_EQ(PictureInView(*screen), "New");
        }
        EXPECT_FALSE(screen->mRenameZozuDialog);
        // Both paths must clear the slot and the displaced cake. If they stayed set, cancelling a
        // later rename could bring "Cake 2" back over "Fresh".
        EXPECT_EQ(screen->mReplaceIndex, -1);
        EXPECT_EQ(screen->mReplacedZozu, nullptr);
        ExpectPicturesInStep(*screen);

        // Replace mode is over: a slot click selects.
        screen->OnButtonReleased(0);
        EXPECT_EQ(Selected(*screen), "Cake 0");
        EXPECT_EQ(PictureInView(*screen), "Cake 0");
        if (c.confirm) {
            // A later rename relabels the renamed cake's own button, and a cancelled one
            // leaves the replacement in place.
            screen->OnButtonReleased(Kite::ECard::kRenameButton);
            Type(screen->mRenameZozuDialog, "Zed");
            screen->mRenameZozuDialog->OnButtonReleased(0);
            EXPECT_EQ(Labels(*screen),
                      (std::vector<std::string>{"Zed", "Cake 1", "Fresh", "Cake 3", "Cake 4"}));
            screen->OnButtonReleased(Kite::ECard::kRenameButton);
            screen->mRenameZozuDialog->OnButtonReleased(1);
            EXPECT_FALSE(screen->mRenameZozuDialog);
            EXPECT_EQ(CakeNames(),
                      (std::vector<std::string>{"Zed", "Cake 1", "Fresh", "Cake 3", "Cake 4"}));
            ExpectPicturesInStep(*screen);
        }
        // Each pass makes its own player and opens the screen again, so the first one's player and
        // screen must be gone before the second begins.
        Kite::PlayerManager::Instance()->DeletePlayer(player);
        SwitchTo(Kite::kScreenMainMenu);
    }
}

// An empty cake is not worth a slot: no warning appears, replace mode stays off, and a click on
// slot 2 selects the cake there as usual.
TEST_F(ECardDialogsTest, AnEmptyNewCakeWithEverySlotFullIsOnlyShown)
{
    Kite::Player* player = MakePlayer(5);
    player->currentWeddingZozu = Cake("Empty", 0);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->Update();
    EXPECT_FALSE(screen->mWarningDialog);
    EXPECT_FALSE(screen->mReplaceMode);
    EXPECT_EQ(PictureInView(*screen), "Empty");
    screen->OnButtonReleased(2);
    EXPECT_FALSE(screen->mRenameZozuDialog);
    EXPECT_EQ(Selected(*screen), "Cake 2");
    EXPECT_EQ(CakeNames(),
              (std::vector<std::string>{"Cake 0", "Cake 1", "Cake 2", "Cake 3", "Cake 4"}));
    ExpectPicturesInStep(*screen);
}

// With A, B and C saved, deleting index 1 moves C from slot 2 to slot 1, and its picture has to
// move with it.
TEST_F(ECardDialogsTest, DeletingACakeMovesTheOthersUp)
{
    MakePlayer({"A", "B", "C"});
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonReleased(1);
    ASSERT_TRUE(NextVisible(*screen));
    mWrites = 0;
    screen->OnButtonReleased(Kite::ECard::kDeleteButton);
    ASSERT_TRUE(screen->mDeleteZozuDialog);
    // The dialog carries the name of the selected cake, which shows what button 0 is about to
    // delete.
    EXPECT_EQ(dynamic_cast<Kite::DeleteZozuDialog*>(screen->mDeleteZozuDialog.Get())->mZozuName,
              "B");
    screen->mDeleteZozuDialog->OnButtonReleased(0);
    EXPECT_FALSE(screen->mDeleteZozuDialog);
    EXPECT_EQ(Labels(*screen), LabelsWith({"A", "C"}));
    // The selection is cleared and does not pass to C, which now stands in the deleted cake's
    // slot.
    EXPECT_EQ(Selected(*screen), "none");
    EXPECT_EQ(PictureInView(*screen), "none");
    EXPECT_FALSE(NextVisible(*screen));
    EXPECT_EQ(mWrites, 1);
    ExpectPicturesInStep(*screen);

    // Slot 1 now answers for C in both name and picture, so the two lists have moved up together.
    screen->OnButtonReleased(1);
    EXPECT_EQ(Selected(*screen), "C");
    EXPECT_EQ(PictureInView(*screen), "C");

    // The delete dialog's other button only closes it.
    screen->OnButtonReleased(Kite::ECard::kDeleteButton);
    screen->mDeleteZozuDialog->OnButtonReleased(1);
    EXPECT_FALSE(screen->mDeleteZozuDialog);
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(ECardDialogsTest, TwoCakesOfOneNameAndNamesNoCakeHas)
{
    MakePlayer({"Twin", "Other", "Twin"});
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    // A rename relabels the first button showing the name.
    screen->OnButtonReleased(2);
    screen->OnButtonReleased(Kite::ECard::kRenameButton);
    Type(screen->mRenameZozuDialog, "Solo");
    screen->mRenameZozuDialog->OnButtonReleased(0);
    EXPECT_EQ(Labels(*screen, 3), (std::vector<std::string>{"Solo", "Other", "Twin"}));
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Twin", "Other", "Solo"}));

    // A delete removes the first cake of the name.
    screen->DeleteZozu("Twin");
    // Of Twin, Other and Solo only index 0 bears the name, so the two others move up one slot.
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Other", "Solo"}));
    ExpectPicturesInStep(*screen);

    // A name no cake has changes the selection only, and writes nothing.
    screen->OnButtonReleased(1);
    mWrites = 0;
    screen->DeleteZozu("Nobody");
    // The name clicked last is still reported as selected, while its picture has gone from view.
    EXPECT_EQ(Selected(*screen), "Solo");
    EXPECT_EQ(PictureInView(*screen), "none");
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Other", "Solo"}));
    EXPECT_EQ(mWrites, 0);

    // The rename dialog takes an empty name.
    screen->OnButtonReleased(Kite::ECard::kRenameButton);
    Type(screen->mRenameZozuDialog, "");
    screen->mRenameZozuDialog->OnButtonReleased(0);
    EXPECT_FALSE(screen->mRenameZozuDialog);
    // Slot 1 held Solo, so an empty name is stored like any other and the cake keeps its place.
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Other", ""}));
    ExpectPicturesInStep(*screen);
}

// The dialog takes its wording from mMessageText and does not open while that is empty; the sent
// dialog brings its own text.
TEST_F(ECardDialogsTest, TheMessageDialogNeedsAMessage)
{
    MakePlayer(1);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowMessageDialog(true);
    EXPECT_FALSE(screen->mMessageDialog);
    screen->mMessageText = "The card could not be sent.";
    screen->ShowMessageDialog(true);
    ASSERT_TRUE(screen->mMessageDialog);
    ASSERT_GE(screen->mMessageDialog->GetTextCount(), 1);
    EXPECT_EQ(screen->mMessageDialog->GetText(0)->mText, "The card could not be sent.");
    screen->mMessageDialog->OnButtonReleased(0);
    EXPECT_FALSE(screen->mMessageDialog);

    screen->ShowSentDialog();
    ASSERT_TRUE(screen->mSentDialog);
    EXPECT_EQ(screen->mSentDialog->GetText(0)->mText, "Your card is on its way!");
    screen->mSentDialog->OnButtonReleased(0);
    EXPECT_FALSE(screen->mSentDialog);
}

TEST_F(ECardDialogsTest, ANameDialogWithoutAFieldRenamesNothing)
{
    MakePlayer(2);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Has to be swapped before the rename button is pressed, since the dialog is built from this
    // template and so comes up without a name field.
    screen->mRenameZozuTemplate = std::make_shared<Kite::DU3DialogTemplate>();
    screen->OnButtonReleased(0);
    screen->OnButtonReleased(Kite::ECard::kRenameButton);
    ASSERT_TRUE(screen->mRenameZozuDialog);
    mWrites = 0;
    // Calls the screen's handler directly with the dialog's id and button 0, as if the name had
    // been confirmed. With no field to read, the dialog stays open and no cake changes.
    screen->OnDialogButton(Kite::ECard::kRenameZozuDialogId, 0);
    EXPECT_TRUE(screen->mRenameZozuDialog);
    EXPECT_EQ(CakeNames(), (std::vector<std::string>{"Cake 0", "Cake 1"}));
    EXPECT_EQ(mWrites, 0);
}

// The dialogs have to be removed by identity, not by id: a dialog that has taken over one of the
// screen's ids must outlive the screen.
TEST_F(ECardDialogsTest, LeavingRemovesTheScreensDialogsAndNoOtherOfTheirIds)
{
    MakePlayer(2, true);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->mFirstTimeDialog);
    screen->OnButtonReleased(0);
    screen->ShowRenameZozuDialog();
    screen->ShowDeleteZozuDialog("Cake 0");
    ASSERT_TRUE(screen->mRenameZozuDialog);
    // Another dialog takes the delete dialog's id: the registry replaces the screen's.
    auto* other = new Kite::DU3Dialog(Kite::ECard::kDeleteZozuDialogId, nullptr, true);
    other->Show();
    // Carries out the pending deletes, after which the screen's handle to its replaced dialog
    // reads as empty.
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(screen->mDeleteZozuDialog);

    SwitchTo(Kite::kScreenMainMenu);
    EXPECT_EQ(mApp.GetDialog(Kite::ECard::kFirstTimeDialogId), nullptr);
    EXPECT_EQ(mApp.GetDialog(Kite::ECard::kRenameZozuDialogId), nullptr);
    // Compares the pointer, not just that something is there, so the dialog found must be the very
    // one shown above.
    EXPECT_EQ(mApp.GetDialog(Kite::ECard::kDeleteZozuDialogId), other);
    // Leaving the screen has left this dialog alone, so the test closes it itself.
    mApp.CloseDialog(Kite::ECard::kDeleteZozuDialogId);
}

} // namespace
