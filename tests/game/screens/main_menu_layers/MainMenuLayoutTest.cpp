// The layout file read into layers and the player panel, a layer built into widgets (the
// player panel's button, the labels, the rules that disable buttons), and the sample layout.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"

#include "framework/widgets/ListWidget.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

namespace {

using MainMenuTests::MainMenuTest;

// Two layers of id 2 (the first stays), a layer without an id, a button without an action or
// a size, "TRUE" that is no player slot, and a MENU word that names a layer further down.
constexpr const char* kMenuLayout =
    R"(<Anything flexyButtonText="free" maxNameLength="5" font="FONT_DIALOG16">
  <PlayerPanel xpos="1" ypos="2" width="30" height="4" image="PANEL" text="Hi ">
    <Button xpos="5" ypos="6" width="70" height="8" text="Who" action="MENU=Later" frameRate="7.5"/>
  </PlayerPanel>
  <First id="2" name="First" xpos="10" ypos="20" image="T" xposb="1" yposb="2" widthb="3" heightb="4" imageb="B">
    <Buttons>
      <Button xpos="1" ypos="2" width="3" height="4" text="Go" action="MENU=Later"/>
      <Button text="Nothing"/>
      <Button text="Slot" action="PLAYER=1" flexyButton="TRUE"/>
      <Button text="Slot" action="PLAYER=2" flexyButton="true"/>
    </Buttons>
    <Buttons><Button text="Second group" action="EXIT"/></Buttons>
    <Lists><List id="7" xpos="1" ypos="2" width="3" height="4" background="BG" bx="9" scrollbarWidth="30"/></Lists>
  </First>
  <Again id="2" name="Dropped"><Buttons><Button action="PLAY"/></Buttons></Again>
  <NoId name="No id"/>
  <Later id="4" name="Later"/>
</Anything>)";

// Uses no fixture: ReadLayout needs only a parsed document, so a bare menu and a literal are
// enough. The root is called Anything and the layers have free element names; layers are keyed by
// their id attribute, and the element name is merely recorded.
TEST(MainMenuLayout, TheFileFillsTheLayersAndThePanel)
{
    Kite::MainMenu menu;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(kMenuLayout), tinyxml2::XML_SUCCESS);
    menu.ReadLayout(document);

    EXPECT_EQ(menu.mEmptySlotText, "free");
    EXPECT_EQ(menu.mMaxNameLength, 5);
    EXPECT_EQ(menu.mMenuFontName, "FONT_DIALOG16");
    // Four layer elements give three entries: First and Again both claim id 2, NoId falls to -1
    // and Later is 4. PlayerPanel sits beside them in the file but is read into mPanel and not
    // counted as a layer.
    ASSERT_EQ(menu.mLayers.size(), 3u);
    EXPECT_TRUE(menu.HasMenu(2));
    EXPECT_TRUE(menu.HasMenu(-1)) << "a layer without an id is layer -1";
    EXPECT_TRUE(menu.HasMenu(4));

    // If the later duplicate had won, this entry would carry the element name Again and a single
    // button.
    const Kite::MMLayer& first = *menu.mLayers.at(2);
    EXPECT_EQ(first.elementName, "First");
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.titleX, 10);
    // The attributes with a trailing b (heightb="4", imageb="B") fill the back picture's fields,
    // apart from the title's own position: xpos="10" goes to titleX, not xposb="1".
    EXPECT_EQ(first.backHeight, 4);
    EXPECT_EQ(first.backImage, "B");
    // Both Buttons groups end up in one vector in file order: four from the first, then the EXIT
    // button of the second at index 4.
    ASSERT_EQ(first.buttons.size(), 5u);
    // A MENU action becomes 1000 plus the id of the layer with that name, here 1000 + 4. Later
    // stands after First in the file, so the name cannot be resolved from the layers read up to
    // this button.
    EXPECT_EQ(first.buttons[0]->code, 1004) << "a MENU word may name a later layer";
    EXPECT_EQ(first.buttons[1]->code, 22) << "no action";
    EXPECT_EQ(first.buttons[1]->width, 0);
    EXPECT_FALSE(first.buttons[2]->flexy) << "only \"true\" makes a player slot";
    // PLAYER=1 becomes 2000 + 1 by the action alone; the flexyButton flag has no part in the code,
    // so this button has a slot's code without being a slot.
    EXPECT_EQ(first.buttons[2]->code, 2001);
    EXPECT_TRUE(first.buttons[3]->flexy);
    EXPECT_EQ(first.buttons[4]->code, Kite::MainMenu::kActionExit);
    ASSERT_EQ(first.lists.size(), 1u);
    EXPECT_EQ(first.lists[0]->id, 7);
    EXPECT_EQ(first.lists[0]->background, "BG");
    EXPECT_EQ(first.lists[0]->bx, 9);
    EXPECT_EQ(first.lists[0]->scrollbarWidth, 30);

    // The trailing blank of the attribute has to survive the reading.
    EXPECT_EQ(menu.mPanel->text, "Hi ");
    EXPECT_EQ(menu.mPanel->width, 30);
    EXPECT_EQ(menu.mPanel->button.text, "Who");
    // The panel's button resolves its MENU word the same way as a layer's button, though the panel
    // comes before every layer in the file.
    EXPECT_EQ(menu.mPanel->button.code, 1004);
    EXPECT_FLOAT_EQ(menu.mPanel->button.frameRate, 7.5f);
}

// Covers the failure path: LoadLayout reports false and the menu keeps the values it was
// constructed with, so it stays usable though empty.
TEST(MainMenuLayout, AFileThatDoesNotLoadChangesNothing)
{
    Kite::MainMenu menu;
    EXPECT_FALSE(menu.LoadLayout("Resources/Screens/MainMenu/NoSuchLayout.xml"));
    EXPECT_TRUE(menu.mLayers.empty());
    // 8 is the value a new menu starts with; the layout literal above replaces it with 5.
    EXPECT_EQ(menu.mMaxNameLength, 8);
    // Nothing is shown for a layer that is not there.
    menu.ShowLayer(0);
    EXPECT_TRUE(menu.mLayerButtons.empty());
    EXPECT_EQ(menu.mCurrentLayer, 0);
}

// OpenMenu makes the profile "Mia" by default, and the panel button depends on that. With the
// effects off, the layer switches below need no button wipes.
TEST_F(MainMenuTest, TheSampleLayoutShowsItsMainLayerWithThePanelButton)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    for (int layer : {0, 3, 5, 7, 8})
        EXPECT_TRUE(menu->HasMenu(layer)) << layer;
    EXPECT_EQ(menu->mCurrentLayer, 0);
    EXPECT_EQ(menu->mMaxNameLength, 8);
    ASSERT_NE(menu->mPanelButton, nullptr);
    // The menu keeps the button object even while it is not on the screen, so whether it is shown
    // must be asked of HasWidget and not of the pointer.
    EXPECT_TRUE(menu->HasWidget(menu->mPanelButton.get()));
    // 1000 + 3: pressing the panel button is an ordinary switch to the player layer.
    EXPECT_EQ(menu->mPanelButton->mId, 1000 + MainMenuTests::kPlayersLayer);
    ASSERT_NE(Button(menu, Kite::MainMenu::kActionPlay), nullptr);
    EXPECT_EQ(Button(menu, Kite::MainMenu::kActionPlay)->mLabel, "Play");
    // The blanks around the equals sign must not keep the word from resolving to 1005.
    EXPECT_NE(Button(menu, 1000 + MainMenuTests::kBonusLayer), nullptr) << "\"MENU = Bonus\"";
    EXPECT_NE(menu->GetBackdrop(), nullptr);

    // The player layer shows slots in place of the panel button, which comes back after it.
    GoToLayer(menu, MainMenuTests::kPlayersLayer);
    EXPECT_EQ(menu->mCurrentLayer, MainMenuTests::kPlayersLayer);
    EXPECT_FALSE(menu->HasWidget(menu->mPanelButton.get()));
    // Seven edits, the same number as the profile limit that the profile tests restore.
    EXPECT_EQ(menu->mNameEdits.size(), 7u);
    GoToLayer(menu, MainMenuTests::kMainLayer);
    EXPECT_TRUE(menu->HasWidget(menu->mPanelButton.get()));

    // The bonus layer's list and its scroll bar, 10 wide whatever the file says.
    GoToLayer(menu, MainMenuTests::kBonusLayer);
    ASSERT_EQ(menu->mLayerLists.size(), 1u);
    ASSERT_EQ(menu->mLayerScrollbars.size(), 1u);
    // The list refers to its bar by plain pointer while the menu's own vector holds the bar, and
    // both vectors use the same index for a pair.
    EXPECT_EQ(menu->mLayerLists[0]->mScrollbar, menu->mLayerScrollbars[0].get());
    // The bar starts at the list's right edge: a list at 100 that is 200 wide has its bar at 300.
    EXPECT_EQ(menu->mLayerScrollbars[0]->mX,
              menu->mLayerLists[0]->mX + menu->mLayerLists[0]->mWidth);
}

// The empty list of names leaves the player manager without a current player. The button is still
// created, but it must not be added when the menu opens nor by a later ShowLayer.
TEST_F(MainMenuTest, WithoutProfilesThePanelButtonStaysAway)
{
    Kite::MainMenu* menu = OpenMenu(false, {});
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->mPanelButton, nullptr);
    EXPECT_FALSE(menu->HasWidget(menu->mPanelButton.get()));
    menu->ShowLayer(MainMenuTests::kExtrasLayer);
    EXPECT_FALSE(menu->HasWidget(menu->mPanelButton.get()));
}

// Which buttons a player may press: disabled buttons are still shown.
TEST_F(MainMenuTest, TheAvailabilityRulesDisableButtons)
{
    using Kite::MainMenu;
    // Each row gives the profile state, the layer to build and the expected flag of one button. A
    // null setUp leaves the new profile as it is. The mini-game rows show that each game has its
    // own flag: vuzevOdadoWon enables kActionOpenCakey and leaves kActionOpenCopy disabled.
    const struct
    {
        const char* what;
        bool player;
        void (*setUp)(Kite::Player&);
        int layer;
        int code;
        bool disabled;
    } cases[] = {
        {"no player: continue", false, nullptr, 0, MainMenu::kActionContinue, true},
        {"no saved game to go on with", true, nullptr, 0, MainMenu::kActionContinue, true},
        {"a saved game to go on with", true, [](Kite::Player& p) { p.hasAutoSave = true; }, 0,
         MainMenu::kActionContinue, false},
        {"no player: load", false, nullptr, 0, MainMenu::kActionLoadGame, true},
        {"no saved games", true, nullptr, 0, MainMenu::kActionLoadGame, true},
        {"play needs no rule", false, nullptr, 0, MainMenu::kActionPlay, false},
        {"mini-game not won", true, nullptr, 7, MainMenu::kActionOpenServo, true},
        {"Serv-O-Rama won", true, [](Kite::Player& p) { p.roruzEVedaWon = true; }, 7,
         MainMenu::kActionOpenServo, false},
        {"Cakey Makey won", true, [](Kite::Player& p) { p.vuzevOdadoWon = true; }, 7,
         MainMenu::kActionOpenCakey, false},
        {"the other mini-game won", true, [](Kite::Player& p) { p.vuzevOdadoWon = true; }, 7,
         MainMenu::kActionOpenCopy, true},
        {"Copy Cakes won", true, [](Kite::Player& p) { p.copyZozuWon = true; }, 7,
         MainMenu::kActionOpenCopy, false},
        {"no comics", true, nullptr, 8, MainMenu::kActionOpenGallery, true},
        {"a comic", true, [](Kite::Player& p) { p.GetComics().push_back("Intro"); }, 8,
         MainMenu::kActionOpenGallery, false},
        {"no player: gallery", false, nullptr, 8, MainMenu::kActionOpenGallery, true},
    };
    // One menu serves all the rows; the "Mia" made here is removed again by the first pass.
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    for (const auto& c : cases) {
        // Starting from no profiles keeps a flag or comic set by one row from reaching the next.
        RemoveProfiles();
        if (c.player) {
            Kite::Player* player = players->AddPlayer("Mia");
            if (c.setUp != nullptr)
                c.setUp(*player);
        }
        // The rules are applied while the layer is built, so this has to follow the profile's
        // changes. It also replaces the buttons, which is why the button is looked up anew in each
        // pass.
        menu->ShowLayer(c.layer);
        Kite::DU3Button* button = Button(menu, c.code);
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(button->mDisabled, c.disabled) << c.what;
        EXPECT_TRUE(menu->HasWidget(button)) << c.what;
    }
}

} // namespace
