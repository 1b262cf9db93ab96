// The dialogs with a little behaviour of their own: the focus-test link, the confirmations
// that open in front, the mini-game offer, the wedding-cake labels and the Roruz-e-Veda lists.
#include "GameDialogsFixture.h"

#include "game/app/Player.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/ConfirmDialog.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/FocusTestDialog.h"
#include "game/dialogs/MainMenuConfirmDialog.h"
#include "game/dialogs/PlayMiniGameDialog.h"
#include "game/dialogs/SORDialog.h"
#include "game/dialogs/SaveWeddingZozuDialog.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"
#include "tests/support/CapturedLog.h"

namespace GameDialogTests {
namespace {

using Strings = std::vector<std::string>;

// Checks how several small dialogs turn their template, their fields or the current player into
// something visible: a launched link, a quit call, a place in the widget order, button labels or
// lists of numbers. The tests build a dialog for mOwner, act on it, and read the dialog, the
// launcher or the application's call list. A second dialog built from an empty template shows what
// happens when the expected widgets are absent. The wedding slots take their labels while being
// built, so the current player has to be set before that.
TEST_F(GameDialogsTest, TheFocusTestOpensOnlyAWebAddressAndAlwaysQuits)
{
    struct Case
    {
        const char* label;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.example.com/survey", true},
        {"HTTP://www.example.com/", true},
        {"file:///etc/passwd", false},
        {"x; rm -rf ~", false},
        {"https://example.com/\nrm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* dialog = Build(new Kite::FocusTestDialog(&mOwner), "FocusTestDialog");
        ASSERT_NE(dialog->GetHyperlink(0), nullptr);
        // The label is itself the address that gets opened, so replacing it chooses the link under
        // test.
        dialog->GetHyperlink(0)->mLabel = c.label;
        mApp.mLauncher.mLaunched.clear();
        mApp.mCalls.clear();
        // A new capture each round keeps the message of one refused link from counting for the
        // next.
        TestSupport::CapturedLog log;

        dialog->OnButtonReleased(0);
        EXPECT_EQ(mApp.mLauncher.mLaunched, c.opened ? Strings{c.label} : Strings{});
        // The program quits exactly once whether or not the link was opened.
        EXPECT_EQ(mApp.mCalls, Strings{"QuitNow"});
        // The message has to appear for refused links and be absent for opened ones, so both
        // directions are checked at once.
        EXPECT_EQ(log.Text().find("Focus-test link not opened") != std::string::npos, !c.opened);
    }
    // The owner is never told.
    EXPECT_TRUE(mOwner.mDialogButtons.empty());
}

TEST_F(GameDialogsTest, TheFocusTestOpensItsTemplateLinkAndQuitsWithoutOne)
{
    auto* dialog = Build(new Kite::FocusTestDialog(&mOwner), "FocusTestDialog");
    dialog->OnButtonReleased(0);
    // The label was not touched here, so this address comes from the template.
    EXPECT_EQ(mApp.mLauncher.mLaunched, Strings{"https://www.example.com/"});

    // This dialog has no hyperlink at all, and button 0 must still quit without launching
    // anything.
    auto* bare = Build(new Kite::FocusTestDialog(&mOwner), Fixture("Empty.xml"));
    mApp.mLauncher.mLaunched.clear();
    mApp.mCalls.clear();
    bare->OnButtonReleased(0);
    EXPECT_TRUE(mApp.mLauncher.mLaunched.empty());
    EXPECT_EQ(mApp.mCalls, Strings{"QuitNow"});
}

TEST_F(GameDialogsTest, ConfirmationsOpenInFrontOfEveryOtherWidget)
{
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    Kite::Widget cover;
    manager->AddWidget(&cover);
    auto* confirm = BuildAndShow(new Kite::ConfirmDialog(&mOwner), "ConfirmRestart");
    EXPECT_TRUE(manager->IsBelow(&cover, confirm));
    // The first confirmation now lies above the cover. Raising the cover again makes the next
    // check prove that the quit dialog comes to the front on its own.
    manager->BringToFront(&cover);
    auto* quit = BuildAndShow(new Kite::MainMenuConfirmDialog(&mOwner), "QuitMessage");
    EXPECT_TRUE(manager->IsBelow(&cover, quit));
    // The cover lives on the stack, so it has to leave the manager before the test returns, or the
    // manager would keep a dangling pointer.
    manager->RemoveWidget(&cover);
}

TEST_F(GameDialogsTest, TheMiniGameOfferKeepsItsNumbers)
{
    auto* dialog = Build(new Kite::PlayMiniGameDialog(&mOwner), "PlayMiniGameDialog");
    // Starting from 0 shows that the -1 read below was written by GetMiniGame and not left over.
    int step = 0;
    int miniGame = 0;
    dialog->GetMiniGame(step, miniGame);
    EXPECT_EQ(step, -1);
    EXPECT_EQ(miniGame, -1);
    dialog->SetMiniGame(3, 7);
    dialog->GetMiniGame(step, miniGame);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(miniGame, 7);
    // The map replaces the first picture with the mini-game's.
    ASSERT_GT(dialog->GetImageCount(), 0);
    dialog->SetImage(0, nullptr);
    // A null picture is accepted and stored, and the image widget itself stays.
    EXPECT_EQ(dialog->GetImage(0)->mImage, nullptr);
}

TEST_F(GameDialogsTest, WeddingSlotsShowTheSavedCakesOfTheCurrentPlayer)
{
    auto* plain = Build(new Kite::SaveWeddingZozuDialog(&mOwner), "WeddingZozuSlots");
    ASSERT_GT(plain->GetButtonCount(), 2);
    // Kept for the end of the test, where two saved cakes fill buttons 0 and 1 and the third
    // button must still show this label.
    const std::string thirdLabel = plain->GetButton(2)->mLabel;

    // Without a player every button keeps its template label.
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->mCurrent = nullptr;
    auto* noPlayer = Build(new Kite::SaveWeddingZozuDialog(&mOwner), "WeddingZozuSlots");
    for (int i = 0; i < plain->GetButtonCount(); ++i)
        EXPECT_EQ(noPlayer->GetButton(i)->mLabel, plain->GetButton(i)->mLabel);

    Kite::Player player;
    player.name = "Ann";
    // The second name holds angle brackets and an ampersand to show that a label takes the name
    // unchanged, without treating it as markup.
    for (const char* name : {"Rose Tier", "Lemon <Lace> & Co"}) {
        auto cake = std::make_shared<Kite::ZozuElements>();
        cake->name = name;
        player.AddWeddingZozu(cake);
    }
    players->mCurrent = &player;
    auto* dialog = Build(new Kite::SaveWeddingZozuDialog(&mOwner), "WeddingZozuSlots");
    // Cakes fill the buttons in the order they were added.
    EXPECT_EQ(dialog->GetButton(0)->mLabel, "Rose Tier");
    EXPECT_EQ(dialog->GetButton(1)->mLabel, "Lemon <Lace> & Co");
    EXPECT_EQ(dialog->GetButton(2)->mLabel, thirdLabel);
    // The manager holds only a pointer to the local player, so it is cleared before that player
    // goes out of scope.
    players->mCurrent = nullptr;
}

TEST_F(GameDialogsTest, RoruzEVedaFieldsGiveTheirNumbers)
{
    auto* dialog = Build(new Kite::SORDialog(&mOwner), "SORDialog");
    ASSERT_GE(dialog->GetEditCount(), 10);
    // The nines fill the fields that none of the four getters should read, so a getter that used
    // the wrong index would return 9 and fail.
    const char* texts[] = {"9", "9", "9", "3, 5;;7", "", "9", "9", "9", "12.4", " "};
    for (int i = 0; i < 10; ++i)
        dialog->GetEdit(i)->SetText(texts[i], true);
    // Separators in a row leave no empty entry: "3, 5;;7" gives 3, 5 and 7.
    EXPECT_EQ(dialog->GetEditList3(), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(dialog->GetEditList4(), std::vector<int>{});
    // The point separates as well, so "12.4" becomes 12 and 4 instead of a fraction.
    EXPECT_EQ(dialog->GetEditList8(), (std::vector<int>{12, 4}));
    EXPECT_EQ(dialog->GetEditList9(), std::vector<int>{});
    EXPECT_EQ(dialog->ParseEditText(""), std::vector<int>{});

    // A template without those fields gives empty lists.
    auto* bare = Build(new Kite::SORDialog(&mOwner), Fixture("Empty.xml"));
    EXPECT_EQ(bare->GetEditList3(), std::vector<int>{});
    EXPECT_EQ(bare->GetEditList9(), std::vector<int>{});
}

} // namespace
} // namespace GameDialogTests
