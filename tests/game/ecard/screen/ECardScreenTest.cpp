// The e-card screen's loading, pages, next button, first-time explanation, page widgets and
// drawing, on the headless game through the screen manager with the fake cake renderer.
#include "tests/game/ecard/screen/ECardFixture.h"

#include "framework/graphics/Font.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"
#include "tests/support/FakeHighScoreService.h"

#include <optional>

namespace {

using ECardTests::ECardTest;

// What the player's currentWeddingZozu holds when the screen opens: nothing, a cake with no
// elements, or a cake with two. The empty one matters on its own because its picture is shown
// although the cake never joins the saved ones.
enum class NewCake
{
    None,
    Empty,
    WithElements,
};

TEST_F(ECardTest, LoadingListsTheSavedCakesAndTakesInTheNewOne)
{
    struct Case
    {
        const char* name;
        int saved;
        NewCake newCake;
        std::vector<std::string> labels;
        const char* selected;
        const char* picture;
        // askName goes with a new cake that found a free slot; warning and replace go together,
        // when the five slots are full and the player has to choose a cake to give up.
        bool askName, warning, replace;
        size_t profileCount;
    };
    const std::vector<std::string> none = LabelsWith({});
    const std::vector<std::string> three = LabelsWith({"Cake 0", "Cake 1", "Cake 2"});
    const std::vector<std::string> five =
        LabelsWith({"Cake 0", "Cake 1", "Cake 2", "Cake 3", "Cake 4"});
    // With three saved and a new cake, the new one joins the profile as the fourth, fills the
    // fourth label and is selected. With five saved it stays outside: the profile keeps 5, nothing
    // is selected, yet the picture in view is the new cake's.
    const Case cases[] = {
        {"nothing saved, no new cake", 0, NewCake::None, none, "none", "none", false, false, false,
         0},
        {"nothing saved, an empty new cake", 0, NewCake::Empty, none, "none", "New", false, false,
         false, 0},
        {"nothing saved, a new cake", 0, NewCake::WithElements, LabelsWith({"New"}), "New", "New",
         true, false, false, 1},
        {"three saved, no new cake", 3, NewCake::None, three, "none", "none", false, false, false,
         3},
        {"three saved, an empty new cake", 3, NewCake::Empty, three, "none", "New", false, false,
         false, 3},
        {"three saved, a new cake", 3, NewCake::WithElements,
         LabelsWith({"Cake 0", "Cake 1", "Cake 2", "New"}), "New", "New", true, false, false, 4},
        {"five saved, no new cake", 5, NewCake::None, five, "none", "none", false, false, false, 5},
        // An empty cake never takes a saved one's place.
        {"five saved, an empty new cake", 5, NewCake::Empty, five, "none", "New", false, false,
         false, 5},
        {"five saved, a new cake", 5, NewCake::WithElements, five, "none", "New", false, true, true,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kite::Player* player = MakePlayer(c.saved);
        ASSERT_NE(player, nullptr);
        if (c.newCake != NewCake::None)
            player->currentWeddingZozu = Cake("New", c.newCake == NewCake::Empty ? 0 : 2);
        // The new cake has to be in the profile before this, as the load run by opening is what
        // takes it in.
        Kite::ECard* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsECardLoaded());
        EXPECT_EQ(Labels(*screen), c.labels);
        EXPECT_EQ(Selected(*screen), c.selected);
        EXPECT_EQ(PictureInView(*screen), c.picture);
        EXPECT_EQ(screen->mAskNewZozuName, c.askName);
        EXPECT_EQ(screen->mShowWarning, c.warning);
        EXPECT_EQ(screen->mReplaceMode, c.replace);
        EXPECT_EQ(player->GetWeddingCakes().size(), c.profileCount);
        // The fixture turns the e-card switch on, so here the next button depends on the selection
        // alone.
        EXPECT_EQ(NextVisible(*screen), std::string(c.selected) != "none");
        ExpectPicturesInStep(*screen);
        EXPECT_EQ(mRenderer->mLoads.back(), "Resources/Screens/MiniGames/WeddingZozu/|LoadOnly");
        // MakePlayer gives every player the same name, so this one must go before the next row
        // makes its own. Switching to the main menu lets the next Open start from a newly made
        // screen.
        Kite::PlayerManager::Instance()->DeletePlayer(player);
        SwitchTo(Kite::kScreenMainMenu);
    }
}

TEST_F(ECardTest, MoreThanFiveSavedCakesLabelOnlyTheSlots)
{
    Kite::Player* player = MakePlayer(7);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The first five buttons are the cake slots and the last four are commands, so a sixth cake's
    // name must not spill over onto Rename.
    EXPECT_EQ(Labels(*screen, 9),
              (std::vector<std::string>{"Cake 0", "Cake 1", "Cake 2", "Cake 3", "Cake 4", "Rename",
                                        "Delete", "Back", "Next"}));
    // The two beyond the slots stay in the profile, with their pictures.
    EXPECT_EQ(player->GetWeddingCakes().size(), 7u);
    ExpectPicturesInStep(*screen);
}

TEST_F(ECardTest, APageOfFourButtonsLabelsOnlyThoseFour)
{
    MakePlayer(5);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::string buttons;
    // Ids 0 to 3 only: the page has fewer buttons than there are slots, and the fifth cake has no
    // button to label.
    for (int id = 0; id < 4; ++id)
        buttons +=
            "<Button id=\"" + std::to_string(id) + "\" text=\"x\" width=\"10\" height=\"10\"/>";
    ASSERT_TRUE(screen->LoadChooseLayout(
        WriteLayout("four.xml", "<ButtonTemplates>" + buttons + "</ButtonTemplates>")));
    // Builds the page's widgets anew from the layout just loaded, replacing those of the shipped
    // one.
    screen->BuildPage(0);
    ASSERT_EQ(screen->mButtons.size(), 4u);
    EXPECT_EQ(Labels(*screen), (std::vector<std::string>{"Cake 0", "Cake 1", "Cake 2", "Cake 3"}));
    screen->OnButtonReleased(3);
    EXPECT_EQ(Selected(*screen), "Cake 3");
}

TEST_F(ECardTest, TheNextButtonNeedsASelectionAndAWayToSend)
{
    struct Case
    {
        const char* name;
        bool selected, modeOn, service;
        bool visible;
    };
    // The rows amount to: visible when a cake is selected and either the switch is on or a service
    // exists. A service can stand in for the switch, but nothing stands in for the selection.
    const Case cases[] = {
        {"nothing selected", false, true, true, false},
        {"selected, switch on, no service", true, true, false, true},
        {"selected, switch off, a service", true, false, true, true},
        {"selected, switch off, no service", true, false, false, false},
        {"nothing selected, switch off, a service", false, false, true, false},
    };
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one row, so a service from one case cannot make the button visible in the
        // next.
        std::optional<TestSupport::FakeHighScoreService> service;
        if (c.service)
            service.emplace();
        // The last row leaves the switch off; the fixture's TearDown puts back the value it had
        // before the test.
        Kite::gGameConfig->ECardModeOn = c.modeOn;
        // The same screen serves all the rows, so the selection of the row before has to be
        // cleared by hand.
        screen->mSelectedZozu = nullptr;
        // Selecting a cake refreshes the button by itself. Without a click nothing does, so the
        // rule is applied directly.
        if (c.selected)
            screen->OnButtonReleased(1);
        else
            screen->UpdateNextButton();
        EXPECT_EQ(NextVisible(*screen), c.visible);
        // Checking for a service may create one; each one created has to be released again.
        if (service)
            EXPECT_EQ(service->mCreated, service->mReleased);
    }
}

TEST_F(ECardTest, OnlyTheFirstNextButtonFollowsTheRule)
{
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LoadChooseLayout(WriteLayout(
        "two_next.xml", "<ButtonTemplates><Button id=\"8\" text=\"a\"/><Button id=\"8\" "
                        "text=\"b\"/></ButtonTemplates>")));
    screen->BuildPage(0);
    ASSERT_EQ(screen->mButtons.size(), 2u);
    // Both buttons have id 8 and no cake is selected, so the rule hides the first. The second
    // stays visible because the rule stops at the first match.
    EXPECT_FALSE(screen->mButtons[0]->mVisible);
    EXPECT_TRUE(screen->mButtons[1]->mVisible);
}

TEST_F(ECardTest, NextAndBackChangePagesAtTheFollowingUpdate)
{
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonReleased(1);
    Kite::MemoryImage* picture = screen->mSelectedPicture;
    ASSERT_NE(picture, nullptr);

    // The release only marks a page change as pending, and the next Update carries it out.
    // Rebuilding the widgets at once would destroy the button whose click is still being handled.
    screen->OnButtonReleased(Kite::ECard::kNextButton);
    // The click's own button is still there.
    EXPECT_EQ(screen->mCurrentPage, 0);
    EXPECT_EQ(screen->mButtons.size(), 9u);
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 1);
    ASSERT_EQ(screen->mEdits.size(), 6u);
    EXPECT_EQ(screen->mEdits[4]->mString, "A cake for you");
    // Text unlike the default, to show further down that an edit's content does not outlive its
    // page.
    screen->mEdits[4]->SetText("Typed", true);

    screen->OnButtonReleased(Kite::ECard::kSendBackButton);
    EXPECT_EQ(screen->mCurrentPage, 1);
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 0);
    // Selection and picture belong to the screen, not to the page's widgets, so they survive both
    // rebuilds; the picture is even the same object.
    EXPECT_EQ(Selected(*screen), "Cake 1");
    EXPECT_EQ(screen->mSelectedPicture, picture);
    EXPECT_TRUE(NextVisible(*screen));

    screen->OnButtonReleased(Kite::ECard::kNextButton);
    screen->Update();
    ASSERT_EQ(screen->mEdits.size(), 6u);
    // Going forward builds the edits again from the layout, so "Typed" is gone and the default is
    // back.
    EXPECT_EQ(screen->mEdits[4]->mString, "A cake for you");
}

TEST_F(ECardTest, PageLabelsAndDefaultTextsShowAsWrittenWhereADialogTranslatesThem)
{
    MakePlayer(1);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Text ids the text manager knows, in a page layout and in a dialog built from it.
    const std::string path = WriteLayout(
        "ids.xml", "<ButtonTemplates><Button id=\"0\" width=\"10\" height=\"10\" "
                   "text=\"ID_TEXT__ECARD_BACK\"/></ButtonTemplates><EditTemplates><Edit "
                   "id=\"0\" width=\"200\" height=\"30\" maxChars=\"40\" "
                   "defaultText=\"ID_TEXT__ECARD_DEFAULT_TITLE\"/></EditTemplates>");
    // The same file feeds the page here and the dialog below, so any difference in the texts comes
    // from the way each is built.
    ASSERT_TRUE(screen->LoadSendLayout(path));
    screen->BuildPage(1);
    ASSERT_EQ(screen->mButtons.size(), 1u);
    ASSERT_EQ(screen->mEdits.size(), 1u);
    EXPECT_EQ(screen->mButtons[0]->mLabel, "ID_TEXT__ECARD_BACK");
    EXPECT_EQ(screen->mEdits[0]->mString, "ID_TEXT__ECARD_DEFAULT_TITLE");

    Kite::DU3DialogTemplate dialogTemplate;
    ASSERT_TRUE(dialogTemplate.Load(path.c_str()));
    Kite::DU3Dialog dialog(1, nullptr, false);
    // BuildFromTemplate looks button labels and default texts up in the text manager, whereas
    // BuildPage shows them as they stand in the layout.
    dialog.BuildFromTemplate(dialogTemplate);
    ASSERT_EQ(dialog.GetButtonCount(), 1);
    EXPECT_EQ(dialog.GetButton(0)->mLabel, "Back");
    ASSERT_NE(dialog.GetEdit(0), nullptr);
    EXPECT_EQ(dialog.GetEdit(0)->mString, "A cake for you");

    // The shipped send page writes its words.
    ASSERT_TRUE(screen->LoadSendLayout("Resources/Screens/E-Card/FrameDesign1.xml"));
    // Since the page does not translate these, the shipped layout has to hold the words
    // themselves; a text id there would show up on the button or in the field.
    screen->BuildPage(1);
    EXPECT_EQ(Labels(*screen, 2), (std::vector<std::string>{"Back", "Send"}));
    ASSERT_EQ(screen->mEdits.size(), 6u);
    EXPECT_EQ(screen->mEdits[4]->mString, "A cake for you");
}

TEST_F(ECardTest, NextDoesNothingWithoutASelection)
{
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonReleased(Kite::ECard::kNextButton);
    screen->OnButtonReleased(3); // no cake in slot 3
    // A page change would only happen here, so without this call the check of the page below would
    // pass even if one were pending.
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 0);
    EXPECT_EQ(Selected(*screen), "none");
}

TEST_F(ECardTest, WithoutAPlayerOnlyPageOneActs)
{
    // No MakePlayer beforehand, so the screen opens with no current player.
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Page 0 keeps its layout's labels, and not even back acts.
    EXPECT_EQ(Labels(*screen), LabelsWith({}));
    screen->OnButtonReleased(Kite::ECard::kBackButton);
    EXPECT_EQ(screen->mFadeOut, nullptr);
    // Built directly, because next needs a selected cake and without a player there is none to
    // select.
    screen->BuildPage(1);
    screen->OnButtonReleased(Kite::ECard::kSendBackButton);
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 0);
}

TEST_F(ECardTest, BackLeavesForTheNextScreenOfTheFlow)
{
    MakePlayer(1);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonReleased(Kite::ECard::kBackButton);
    // Leaving starts with a fade-out, so its presence is the sign that the release was acted on.
    // Without a player the same button leaves it null.
    EXPECT_NE(screen->mFadeOut, nullptr);
}

TEST_F(ECardTest, TheFirstTimeExplanationIsSavedShownAndHoldsTheUpdates)
{
    Kite::Player* player = MakePlayer(3, true);
    player->currentWeddingZozu = Cake("New");
    // Reset after the player is set up, so that only writes made by opening the screen are
    // counted.
    mWrites = 0;
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(player->eCardFirstTime);
    // The load both clears the first-time flag and takes in the new cake, yet a single save
    // reaches the rename.
    EXPECT_EQ(mWrites, 1);
    Kite::DU3Dialog* explanation = screen->mFirstTimeDialog.Get();
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(mApp.GetDialog(Kite::ECard::kFirstTimeDialogId), explanation);
    ASSERT_GE(explanation->GetTextCount(), 2);
    EXPECT_EQ(explanation->GetText(0)->mText, "E-cards");
    EXPECT_EQ(explanation->GetText(1)->mText, "Send a card to a friend.");

    // The new cake was selected by the load, so next is accepted and the change becomes pending.
    // While the explanation is open, Update neither carries it out nor asks for the cake's name.
    screen->OnButtonReleased(Kite::ECard::kNextButton);
    screen->Update();
    EXPECT_FALSE(screen->mNewZozuNameDialog);
    EXPECT_EQ(screen->mCurrentPage, 0);
    EXPECT_TRUE(screen->mPageChangePending);

    explanation->OnButtonReleased(0);
    EXPECT_FALSE(screen->mFirstTimeDialog);
    // With the explanation closed, one Update catches up on both held steps: it opens the name
    // dialog and changes the page.
    screen->Update();
    EXPECT_TRUE(screen->mNewZozuNameDialog);
    EXPECT_EQ(screen->mCurrentPage, 1);
}

TEST_F(ECardTest, TheQuitDialogHoldsTheUpdates)
{
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowQuitDialog();
    ASSERT_TRUE(screen->mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
    // Three saved cakes and no new one leave nothing selected, so a cake has to be clicked first
    // or next would be ignored.
    screen->OnButtonReleased(1);
    screen->OnButtonReleased(Kite::ECard::kNextButton);
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 0);
    screen->CloseQuitDialog();
    // The pending change outlasts the quit dialog: the click made behind it takes effect at the
    // first Update after closing.
    screen->Update();
    EXPECT_EQ(screen->mCurrentPage, 1);
}

TEST_F(ECardTest, AScreenDeletedBeforeItsAttachmentFreesItsExplanation)
{
    MakePlayer(1, true);
    auto screen = std::make_unique<Kite::ECard>();
    // Called directly instead of through the screen manager, so the explanation is made but not
    // yet registered with the application, as the null GetDialog shows. Until then the screen is
    // its only holder and has to free it.
    screen->LoadResources("", "");
    EXPECT_TRUE(screen->mFirstTimeDialog);
    EXPECT_EQ(mApp.GetDialog(Kite::ECard::kFirstTimeDialogId), nullptr);
    screen.reset(); // the leak check would find it otherwise
}

TEST_F(ECardTest, EditFieldsTakeTheirLimitsFontsAndFocusAsWritten)
{
    MakePlayer(1);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LoadSendLayout(WriteLayout(
        "edits.xml",
        "<EditTemplates>"
        "<Edit id=\"0\" x=\"10\" y=\"10\" width=\"200\" height=\"30\" maxChars=\"5\" "
        "maxPixels=\"80\" font=\"FONT_DIALOG16\" alwaysFocus=\"true\" defaultText=\"Hi\"/>"
        "<Edit id=\"1\" x=\"10\" y=\"50\" width=\"200\" height=\"31\" maxPixels=\"0\" "
        "font=\"NO_SUCH_FONT\" alwaysFocus=\"true\" transparent=\"true\"/>"
        "</EditTemplates>")));
    screen->BuildPage(1);
    ASSERT_EQ(screen->mEdits.size(), 2u);
    Kite::DU3Edit& single = *screen->mEdits[0];
    Kite::DU3Edit& multi = *screen->mEdits[1];
    // The first field is 30 high and comes out as a single line; the second is 31 high and comes
    // out multiline.
    EXPECT_FALSE(single.mMultiline);
    EXPECT_TRUE(multi.mMultiline);
    EXPECT_EQ(single.mMaxChars, 5);
    EXPECT_EQ(single.mMaxPixels, 80);
    // The second field leaves out maxChars, which gives 0, and sets maxPixels to 0, which becomes
    // -1.
    EXPECT_EQ(multi.mMaxChars, 0);
    EXPECT_EQ(multi.mMaxPixels, -1);
    EXPECT_TRUE(single.mLeftAligned);
    EXPECT_TRUE(multi.mTransparent);
    EXPECT_FALSE(single.mTransparent);
    EXPECT_EQ(single.mString, "Hi");
    ASSERT_NE(multi.mFont, nullptr);
    ASSERT_NE(Kite::FONT_DEFAULT, nullptr);
    // An unknown font name falls back to the default font. Height and text width are compared
    // instead of the pointers, so the check holds even if the field has a font object of its own.
    EXPECT_EQ(multi.mFont->GetHeight(), Kite::FONT_DEFAULT->GetHeight());
    EXPECT_EQ(multi.mFont->StringWidth("Wedding cake"),
              Kite::FONT_DEFAULT->StringWidth("Wedding cake"));
    // The last field that asks for the focus keeps it.
    EXPECT_EQ(mApp.GetWidgetManager()->GetFocusWidget(), &multi);
    // No character limit: typed text is cut back to nothing.
    multi.KeyChar('a');
    EXPECT_EQ(multi.mString, "");
}

// Notes every released id and then passes it on to ECard, so the screen behaves as usual while the
// test can see what the link reported.
class RecordingECard : public Kite::ECard
{
public:
    void OnButtonReleased(int id) override
    {
        mReleased.push_back(id);
        ECard::OnButtonReleased(id);
    }
    std::vector<int> mReleased;
};

TEST_F(ECardTest, TheHelpLinkOpensItsPageAndReportsItsRelease)
{
    MakePlayer(1);
    // Open makes its screen through this hook, which is why the cast below finds the recording
    // class.
    mMakeECard = [] { return new RecordingECard; };
    auto* screen = dynamic_cast<RecordingECard*>(Open());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->mHyperlinks.size(), 1u);
    Kite::HyperlinkWidgetDU3& link = *screen->mHyperlinks[0];
    EXPECT_EQ(link.mId, 100);
    EXPECT_EQ(link.mDisplayText, "How do e-cards work?");
    ASSERT_NE(link.mFont, nullptr);
    EXPECT_EQ(link.mX, 60);
    EXPECT_EQ(link.mY, 440);
    // The link's size follows from its text measured in its own font, so a change of either moves
    // the area that can be clicked.
    EXPECT_EQ(link.mWidth, link.mFont->StringWidth("How do e-cards work?"));
    EXPECT_EQ(link.mHeight, link.mFont->GetHeight());
    EXPECT_EQ(link.mUnderlineSize, 1);
    EXPECT_EQ(link.mUnderlineOffset, 1);
    EXPECT_TRUE(link.mShowHandCursorOnHover);

    // Pressing the button opens the page; releasing it is what reaches OnButtonReleased.
    link.MouseButtonDown(5, 5, 0, 1);
    ASSERT_EQ(mApp.mLauncher.mLaunched.size(), 1u);
    // Looks only for the end of the launched address, as the part before it is not what this test
    // is about.
    EXPECT_NE(mApp.mLauncher.mLaunched[0].find("help/ecard.htm"), std::string::npos)
        << mApp.mLauncher.mLaunched[0];
    // Set by hand, since the test sends no mouse movement that would mark the pointer as being
    // over the link.
    link.mIsOver = true;
    link.MouseButtonUp(5, 5, 0, 1);
    EXPECT_EQ(screen->mReleased, std::vector<int>{100});
    // Hyperlink ids are no page button's: nothing else happened.
    EXPECT_EQ(screen->mFadeOut, nullptr);
    EXPECT_EQ(screen->mCurrentPage, 0);
}

} // namespace
