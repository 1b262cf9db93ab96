// The menu-coloured dialogs: the pause menu's quit button and Escape, the info dialog's
// colours, and the name dialog that answers only with a name.
#include "GameDialogsFixture.h"

#include "framework/widgets/KeyCodes.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/MenuDialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "game/toolkit/DU3Edit.h"

namespace GameDialogTests {
namespace {

using Buttons = std::vector<std::pair<int, int>>;
using Strings = std::vector<std::string>;

// A screen that notes the application's calls made before each dialog button reaches it.
class WatchingScreen : public TestSupport::TestScreen
{
public:
    explicit WatchingScreen(RecordingGameApp& app) : mApp(app) {}
    void OnDialogButton(int dialogId, int buttonId) override
    {
        TestScreen::OnDialogButton(dialogId, buttonId);
        mCallsBefore.push_back(mApp.mCalls);
    }
    RecordingGameApp& mApp;
    std::vector<Strings> mCallsBefore;
};

TEST_F(GameDialogsTest, MenuButtonsAreGreenWithAWhiteHover)
{
    for (const char* name : {"MenuDialog", "MG_MenuDialog", "MG_CC_MenuDialog"}) {
        SCOPED_TRACE(name);
        auto* menu = Build(new Kite::MenuDialog(&mOwner), name);
        ASSERT_GT(menu->GetButtonCount(), 4);
        for (int i = 0; i < menu->GetButtonCount(); ++i) {
            EXPECT_EQ(menu->GetButton(i)->GetColor(0), Kite::Color(206, 248, 164, 255));
            EXPECT_EQ(menu->GetButton(i)->GetColor(1), Kite::Color::White);
        }
    }
    for (const char* name : {"InfoDialog", "InfoDialog1"}) {
        SCOPED_TRACE(name);
        auto* info = Build(new Kite::InfoDialog(5, &mOwner), name);
        ASSERT_GT(info->GetButtonCount(), 0);
        EXPECT_EQ(info->GetButton(0)->GetColor(0), Kite::Color(206, 248, 164, 255));
        EXPECT_EQ(info->GetButton(0)->GetColor(1), Kite::Color::White);
    }
}

TEST_F(GameDialogsTest, TheMenuQuitButtonRequestsTheQuitBeforeTheReport)
{
    WatchingScreen owner(mApp);
    auto* menu = Build(new Kite::MenuDialog(&owner), "MenuDialog");
    menu->OnButtonReleased(3);
    EXPECT_EQ(owner.mDialogButtons, (Buttons{{4, 3}}));
    EXPECT_EQ(owner.mCallsBefore, (std::vector<Strings>{{"Shutdown"}}));
    // Other buttons only report.
    menu->OnButtonReleased(0);
    menu->OnButtonReleased(4);
    EXPECT_EQ(owner.mDialogButtons, (Buttons{{4, 3}, {4, 0}, {4, 4}}));
    EXPECT_EQ(mApp.mCalls, Strings{"Shutdown"});
}

TEST_F(GameDialogsTest, EscapeInTheMenuAnswersAsButtonFourThenTheKeysWorkAsInAnyDialog)
{
    auto* menu = Build(new Kite::MenuDialog(&mOwner), "MenuDialog");
    menu->KeyDown(Platform::VK_ESCAPE);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{4, 4}}));
    // The dialog's own keys still work: Right focuses button 0 and Enter presses it.
    menu->KeyDown(Platform::VK_RIGHT);
    menu->KeyDown(Platform::VK_RETURN);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{4, 4}, {4, 0}}));

    // Without an owner Escape reports nothing.
    auto* orphan = Build(new Kite::MenuDialog(nullptr), "MenuDialog");
    orphan->KeyDown(Platform::VK_ESCAPE);
    EXPECT_EQ(mOwner.mDialogButtons.size(), 2u);
}

class NewPlayerDialogTest : public GameDialogsTest
{
protected:
    Kite::NewPlayerDialog* Dialog()
    {
        auto* dialog = Build(new Kite::NewPlayerDialog(5, &mOwner), "NewPlayerDialog");
        EXPECT_NE(dialog->GetEdit(0), nullptr);
        return dialog;
    }
};

TEST_F(NewPlayerDialogTest, WithoutANameNothingIsReported)
{
    Kite::NewPlayerDialog* dialog = Dialog();
    Kite::DU3Edit& field = *dialog->GetEdit(0);
    field.SetText("", true);
    dialog->OnButtonReleased(0);
    dialog->OnButtonReleased(1);
    // Enter is taken by the dialog, not by the field.
    EXPECT_FALSE(dialog->FilterKey(0, Platform::VK_RETURN));
    field.KeyDown(Platform::VK_RETURN);
    EXPECT_EQ(mOwner.mDialogButtons, Buttons{});
    // Any other key is the field's.
    EXPECT_TRUE(dialog->FilterKey(0, 'A'));
}

TEST_F(NewPlayerDialogTest, WithANameEnterAnswersAsButtonZero)
{
    Kite::NewPlayerDialog* dialog = Dialog();
    Kite::DU3Edit& field = *dialog->GetEdit(0);
    field.SetText("Mia", true);
    field.KeyDown(Platform::VK_RETURN);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{5, 0}}));
    EXPECT_EQ(field.mString, "Mia");
    dialog->OnButtonReleased(1);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{5, 0}, {5, 1}}));
    EXPECT_EQ(dialog->GetName(), "Mia");
}

// The shipped field starts with a blank placeholder: it is no name, and a name typed before
// or over it is saved without it.
TEST_F(NewPlayerDialogTest, TheBlankPlaceholderIsNoPartOfTheName)
{
    Kite::NewPlayerDialog* dialog = Dialog();
    Kite::DU3Edit& field = *dialog->GetEdit(0);
    ASSERT_EQ(field.mString, " ") << "the shipped placeholder changed";
    dialog->OnButtonReleased(0);
    field.KeyDown(Platform::VK_RETURN);
    EXPECT_EQ(mOwner.mDialogButtons, Buttons{});
    EXPECT_EQ(dialog->GetName(), "");

    // A click before the placeholder, then the name: the blank stays after it in the field.
    field.MouseButtonDown(0, 0, 1, 1);
    field.MouseButtonUp(0, 0, 1, 1);
    for (char c : std::string("Tess"))
        field.KeyChar(c);
    dialog->OnButtonReleased(0);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{5, 0}}));
    EXPECT_EQ(dialog->GetName(), "Tess");
}

TEST_F(NewPlayerDialogTest, ATemplateWithoutAFieldNeverAnswers)
{
    auto* dialog = Build(new Kite::NewPlayerDialog(5, &mOwner), Fixture("Empty.xml"));
    dialog->OnButtonReleased(0);
    EXPECT_FALSE(dialog->FilterKey(0, Platform::VK_RETURN));
    EXPECT_EQ(mOwner.mDialogButtons, Buttons{});
}

} // namespace
} // namespace GameDialogTests
