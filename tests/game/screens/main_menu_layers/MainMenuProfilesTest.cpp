// The player panel and the profiles: the new-player dialog of the first start, the player
// slots with their name edits (a new name, a rename, a name longer than its slot), the delete
// confirmation, and the help page.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "platform/events/WindowMessages.h"
#include "platform/files/PathResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using MainMenuTests::MainMenuTest;

// Adds the steps the profile tests share: opening the player layer, and sending keys through the
// widget manager so that they reach whatever widget has the focus.
class MainMenuProfilesTest : public MainMenuTest
{
protected:
    void TearDown() override
    {
        // The player manager is a singleton that outlives the test. A test that lowers the limit
        // may stop at a failed assertion before raising it again, and later tests could then add
        // no profile.
        Kite::PlayerManager::Instance()->mMaxPlayers = 7;
        MainMenuTest::TearDown();
    }

    // The player layer, settled.
    Kite::MainMenu* OpenPlayers(const std::vector<std::string>& profiles)
    {
        // With the effects off no wipe has to run first. A null menu is passed on, so the caller's
        // own assertion reports it.
        Kite::MainMenu* menu = OpenMenu(false, profiles);
        if (menu != nullptr)
            GoToLayer(menu, MainMenuTests::kPlayersLayer);
        return menu;
    }

    // Types into the widget that has the keyboard focus, as a player does.
    void Type(const std::string& text)
    {
        // The characters go one by one to the focused widget, so an edit must have the focus
        // before this is called.
        for (char c : text)
            mApp.GetWidgetManager()->KeyChar(c);
    }

    void PressEnter() { mApp.GetWidgetManager()->KeyDown(Platform::VK_RETURN); }

    std::string SavePath() { return Kite::PlayerManager::Instance()->GetSavePath(); }
};

// Runs the whole first start: no profile, the question, a refusal, the question again, then a
// profile that is made current and saved.
TEST_F(MainMenuProfilesTest, TheFirstStartAsksForANameAndAsksAgainAfterARefusal)
{
    Kite::MainMenu* menu = OpenMenu(false, {});
    ASSERT_NE(menu, nullptr);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::DU3Dialog* dialog = WaitOpen(menu->mNewPlayerDialog);
    ASSERT_NE(dialog, nullptr) << "no new-player dialog without a profile";

    // Refused (no room for a profile): the dialog closes and comes back.
    players->mMaxPlayers = 0;
    // The limit of 0 makes even a good name fail. The same name is accepted further down, which
    // shows that the limit was the cause and not the name.
    dialog->GetEdit(0)->SetText("Mia", true);
    Click(dialog, 0);
    EXPECT_TRUE(ProfileNames().empty());
    // The refused dialog has closed, so its pointer must be fetched again before the next click.
    dialog = WaitOpen(menu->mNewPlayerDialog);
    ASSERT_NE(dialog, nullptr) << "not asked again after the refusal";

    players->mMaxPlayers = 7;
    dialog->GetEdit(0)->SetText("Mia", true);
    Click(dialog, 0);
    EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(CurrentName(), "Mia");
    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_TRUE(menu->HasWidget(menu->mPanelButton.get()))
        << "the panel button comes with a profile";
    // Gives the dialog time to close, and a wrongly repeated question time to appear, before
    // checking that none is left.
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_FALSE(menu->mNewPlayerDialog);
}

// A still screen is not drawn again: under the open name dialog the menu waits, and once the
// dialog's fireworks and the buttons' wipes behind it are over, the screen is drawn exactly
// when the name field's caret blinks.
TEST_F(MainMenuProfilesTest, UnderTheOpenNameDialogOnlyTheCaretRedrawsTheScreen)
{
    Kite::MainMenu* menu = OpenMenu(true, {});
    ASSERT_NE(menu, nullptr);
    Kite::DU3Dialog* dialog = WaitOpen(menu->mNewPlayerDialog);
    ASSERT_NE(dialog, nullptr);
    Kite::WidgetManager* widgets = mApp.GetWidgetManager();
    Kite::DU3Edit* edit = dialog->GetEdit(0).get();
    ASSERT_NE(edit, nullptr);
    widgets->SetFocus(edit);
    // The lambda below resets both counters at its start, so after the two runs they hold the
    // second run alone.
    int drawn = 0;
    int blinks = 0;
    const auto run = [&](int updates) {
        drawn = 0;
        blinks = 0;
        for (int i = 0; i < updates; ++i) {
            // The caret's state is taken before the update and compared after it, and the drawing
            // is asked for in the same pass, so a blink and the drawing it causes are counted
            // together.
            const bool shown = edit->mShowingCursor;
            Tick();
            blinks += edit->mShowingCursor != shown ? 1 : 0;
            drawn += widgets->DrawScreen() ? 1 : 0;
        }
    };
    // The fireworks along the dialog's frame burn out, and the menu's buttons wipe in.
    run(600);
    // A dialog still in motion would cause drawings of its own and spoil the count that follows.
    ASSERT_FALSE(dialog->IsMoving());
    run(410);
    // Nine blinks in 410 updates means a change about every 45 updates or sooner. Without this
    // lower bound the next check would also pass with no blink and no drawing at all.
    EXPECT_GE(blinks, 9);
    EXPECT_EQ(drawn, blinks);
}

TEST_F(MainMenuProfilesTest, AnEmptySlotTakesANewNameAndEnterAddsTheProfile)
{
    // Slots follow the order of the profiles: Mia is 2000, Zoe 2001, and 2002 is the first empty
    // one. Zoe was added last and is therefore the current player.
    Kite::MainMenu* menu = OpenPlayers({"Mia", "Zoe"});
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->mCurrentLayer, MainMenuTests::kPlayersLayer);
    EXPECT_EQ(Button(menu, 2000)->mLabel, "Mia");
    EXPECT_EQ(Button(menu, 2001)->mLabel, "Zoe");
    EXPECT_EQ(Button(menu, 2002)->mLabel, menu->mEmptySlotText);
    EXPECT_EQ(Button(menu, 2001)->mButtonImage, menu->mSelectedPlayerButtonImage)
        << "the current player's slot";
    EXPECT_EQ(Button(menu, 2000)->mButtonImage, menu->mPlayerButtonImage);

    // Releasing an empty slot opens an edit instead of selecting a player.
    menu->OnButtonReleased(2002);
    Kite::DU3Edit* edit = VisibleEdit(menu);
    ASSERT_NE(edit, nullptr);
    // The edit carries its slot's code, which OnEditTextEntered later receives to tell which slot
    // the text belongs to.
    EXPECT_EQ(edit->mId, 2002);
    EXPECT_EQ(edit->mString, "");
    EXPECT_EQ(edit->mMaxChars, 8);
    EXPECT_EQ(Button(menu, 2002)->mLabel, "");
    // Type and PressEnter below rely on this focus.
    EXPECT_EQ(mApp.GetWidgetManager()->GetFocusWidget(), edit);

    // Making the first two profiles may already have written the file; with it removed, finding it
    // again proves that Enter saved.
    fs::remove(SavePath());
    Type("Lea");
    PressEnter();
    // The new profile goes to the end of the list, index 2, which agrees with the slot it was
    // typed into.
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Mia", "Zoe", "Lea"}));
    EXPECT_EQ(CurrentName(), "Lea");
    EXPECT_TRUE(fs::exists(SavePath())) << "the save file was not written";
    // The layer is rebuilt at the next update.
    const Kite::DU3Button* before = Button(menu, 2002);
    Frame();
    EXPECT_NE(Button(menu, 2002), before);
    EXPECT_EQ(Button(menu, 2002)->mLabel, "Lea");
    EXPECT_EQ(VisibleEdit(menu), nullptr);

    // An empty edit or one showing the empty-slot text is not committed.
    menu->OnButtonReleased(2003);
    ASSERT_NE(VisibleEdit(menu), nullptr);
    VisibleEdit(menu)->SetText(menu->mEmptySlotText, true);
    menu->CommitNameEdit();
    EXPECT_EQ(ProfileNames().size(), 3u);
    // A committed name would have asked for the layer to be rebuilt; a rejected one must leave no
    // switch waiting.
    EXPECT_FALSE(menu->mSwitchPending);
}

TEST_F(MainMenuProfilesTest, ClickingAnotherSlotAbandonsTheRename)
{
    Kite::MainMenu* menu = OpenPlayers({"Mia", "Zoe"});
    ASSERT_NE(menu, nullptr);
    menu->OnButtonReleased(Kite::MainMenu::kActionRenamePlayer);
    Kite::DU3Edit* edit = VisibleEdit(menu);
    ASSERT_NE(edit, nullptr);
    // Rename acts on the current player, Zoe in slot 1, and the edit starts with the old name
    // where a new profile's edit starts empty.
    EXPECT_EQ(edit->mId, 2001);
    EXPECT_EQ(edit->mString, "Zoe");
    EXPECT_TRUE(menu->mRenaming);

    // One release does two things: it drops the open rename without committing it and selects the
    // player of the clicked slot.
    menu->OnButtonReleased(2000);
    EXPECT_FALSE(menu->mRenaming);
    // -1 means that no slot is being edited.
    EXPECT_EQ(menu->mEditedSlot, -1);
    EXPECT_EQ(VisibleEdit(menu), nullptr);
    EXPECT_EQ(Button(menu, 2001)->mLabel, "Zoe") << "the old label is back";
    EXPECT_EQ(CurrentName(), "Mia");
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Mia", "Zoe"}));
    // No update has run since the release, so the selection picture changes on the existing button
    // without a rebuild.
    EXPECT_EQ(Button(menu, 2000)->mButtonImage, menu->mSelectedPlayerButtonImage);
}

TEST_F(MainMenuProfilesTest, ANameLongerThanItsSlotIsSelectedAndRenamedThroughTheSlot)
{
    // Twelve characters fit the new-player dialog; the slot shows the name shortened.
    Kite::MainMenu* menu = OpenPlayers({"Bartholomews", "Mia"});
    ASSERT_NE(menu, nullptr);
    Kite::DU3Button* slot = Button(menu, 2000);
    ASSERT_NE(slot, nullptr);
    // The slot is narrower than the name, so the button is told to shorten what it draws; the
    // profile keeps its full name.
    EXPECT_TRUE(slot->mTruncateLabel);

    menu->OnButtonReleased(2000);
    EXPECT_EQ(CurrentName(), "Bartholomews") << "selected, not taken for an empty slot";
    EXPECT_EQ(VisibleEdit(menu), nullptr);
    EXPECT_EQ(ProfileNames().size(), 2u);
    EXPECT_EQ(slot->mButtonImage, menu->mSelectedPlayerButtonImage);

    menu->OnButtonReleased(Kite::MainMenu::kActionRenamePlayer);
    Kite::DU3Edit* edit = VisibleEdit(menu);
    ASSERT_NE(edit, nullptr);
    // Mia, added last, was current when the layer opened; the edit opens on slot 0 because the
    // release above made that player current.
    EXPECT_EQ(edit->mId, 2000);
    edit->SetText("Bart", true);
    // Calls the handler directly with the edit's id and text, without going through the keyboard.
    menu->OnEditTextEntered(edit->mId, edit->mString);
    // The rename keeps the profile's place in the list and adds no third one.
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Bart", "Mia"}));
    EXPECT_EQ(CurrentName(), "Bart");
}

TEST_F(MainMenuProfilesTest, DeleteDoesNothingWhileANameEditIsOpen)
{
    Kite::MainMenu* menu = OpenPlayers({"Mia"});
    ASSERT_NE(menu, nullptr);
    // With one profile, slot 1 is empty, so this opens an edit.
    menu->OnButtonReleased(2001);
    ASSERT_NE(VisibleEdit(menu), nullptr);
    menu->OnButtonReleased(Kite::MainMenu::kActionDeletePlayer);
    EXPECT_FALSE(menu->mDeletePlayerDialog);
    EXPECT_EQ(ProfileNames().size(), 1u);
}

TEST_F(MainMenuProfilesTest, DeletingTheLastProfileLeavesNoPlayerAndAsksForANewOne)
{
    Kite::MainMenu* menu = OpenPlayers({"Mia", "Zoe"});
    ASSERT_NE(menu, nullptr);
    // The current one goes and the first left becomes current.
    menu->OnButtonReleased(Kite::MainMenu::kActionDeletePlayer);
    // Delete acts on the current player, Zoe, and only asks; nothing is removed until the dialog
    // is answered. Its button 0 confirms and button 1 declines.
    Kite::DU3Dialog* dialog = WaitOpen(menu->mDeletePlayerDialog);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, 0);
    EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(CurrentName(), "Mia");
    Frame();
    // The remaining profile fills slot 0, so the slot behind it falls back to the empty text.
    EXPECT_EQ(Button(menu, 2001)->mLabel, menu->mEmptySlotText) << "rebuilt";

    // "No" keeps the profile.
    menu->OnButtonReleased(Kite::MainMenu::kActionDeletePlayer);
    dialog = WaitOpen(menu->mDeletePlayerDialog);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, 1);
    EXPECT_EQ(ProfileNames().size(), 1u);

    menu->OnButtonReleased(Kite::MainMenu::kActionDeletePlayer);
    dialog = WaitOpen(menu->mDeletePlayerDialog);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, 0);
    EXPECT_TRUE(ProfileNames().empty());
    // With no profile left the current player must be null, and the menu asks for a name just as
    // on a first start.
    EXPECT_EQ(Kite::PlayerManager::Instance()->GetCurrentPlayer(), nullptr);
    EXPECT_NE(WaitOpen(menu->mNewPlayerDialog), nullptr);
}

TEST_F(MainMenuTest, HelpOpensTheDataRootsPageAndNothingWithoutIt)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    menu->OnButtonReleased(Kite::MainMenu::kActionOpenHelp);
    ASSERT_EQ(mApp.mLauncher.mLaunched.size(), 1u);
    // The launcher of the test application records the paths it is given. fs::canonical throws
    // when the file does not exist, so the data root has to contain the page.
    const fs::path page = fs::path(Platform::WorkingDirectory()) / "help" / "help.htm";
    EXPECT_EQ(mApp.mLauncher.mLaunched[0], fs::canonical(page).string());

    // A data root without the page.
    TestSupport::TempFolder folder;
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the results are checked.
    const std::string root = Platform::WorkingDirectory();
    ASSERT_TRUE(Platform::SetWorkingDirectory(folder.Path()));
    TestSupport::CapturedLog log;
    menu->OpenHelp();
    ASSERT_TRUE(Platform::SetWorkingDirectory(root));
    EXPECT_EQ(mApp.mLauncher.mLaunched.size(), 1u) << "nothing launched";
    const std::string text = log.Text();
    // Counts lines whether or not the last one ends in a newline: "a" and "a\n" both give 1, an
    // empty log gives 0.
    const auto lines =
        std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n' ? 1 : 0);
    EXPECT_EQ(lines, 1) << text;
}

} // namespace
