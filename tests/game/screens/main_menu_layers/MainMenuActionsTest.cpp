// The action words of the layout and what a release of their buttons does: the fixed words,
// the "MENU=" and "PLAYER=" forms, the release handling by id range and the screen changes.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"

#include "game/app/LevelManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/Transitions.h"
#include "game/app/ZozuElements.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

namespace {

using MainMenuTests::MainMenuTest;

// Layers whose element names the words below name; "Bonus" comes after the buttons that name
// it.
constexpr const char* kLayout = R"(<Root flexyButtonText="free">
  <Main id="0"><Buttons><Button action="MENU = Bonus" width="10" height="10"/></Buttons></Main>
  <Bonus id="5"/>
</Root>)";

TEST(MainMenuActions, TheWordsGiveTheirCodes)
{
    Kite::MainMenu menu;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(kLayout), tinyxml2::XML_SUCCESS);
    menu.ReadLayout(document);
    const struct
    {
        const char* word;
        int code;
    } cases[] = {
        {"PLAY", 0},
        {"CONTINUE", 1},
        {"OPEN_SHOP_SCREEN", 3},
        {"OPEN_COPY_SCREEN", 7},
        {"OPEN_TROPHYROOM", 10},
        {"EXIT", 16},
        {"ADD_PLAYER", 11},
        {"LOAD_BONUS", 15},
        {"OPEN_TEST_FLASH", 23},
        {"OPTIONS", 17},
        {"OPEN_COMICS_GALLERY", 19},
        {"SHOW_HIGHSCORE", 21},
        {"play", 22},
        {"PLAY ", 22},
        {"SOMETHING_ELSE", 22},
        {"", 22},
        {"MENU=Bonus", 1005},
        {"MENU = Bonus", 1005},
        {" MENU\t=  \tBonus ", 1005},
        {"MENU=Main", 1000},
        {"MENU=Nowhere", 22},
        {"MENU", 22},
        {"PLAYER=3", 2003},
        {"PLAYER = 6", 2006},
        {"PLAYER=", 2000},
        {"PLAYER=99999999999", 2147483647},
        {"PLAYERS=1", 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu.GetActionCode(c.word), c.code) << '"' << c.word << '"';
    // Codes are given once the whole file is read: the button names a later layer.
    EXPECT_EQ(menu.mLayers.at(0)->buttons.at(0)->code, 1005);
    EXPECT_EQ(Kite::MainMenu::StripBlanks(" a\tb c "), "abc");
}

TEST_F(MainMenuTest, ReleasesActByTheirIdRange)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);

    // 1000 to 1999: a layer that exists is switched to, one that does not is ignored.
    menu->OnButtonReleased(1000 + 42);
    EXPECT_FALSE(menu->mDelayedSwitch);
    menu->OnButtonReleased(1000 + MainMenuTests::kPlayersLayer);
    EXPECT_TRUE(menu->mDelayedSwitch);
    EXPECT_EQ(menu->mDelayedTarget, MainMenuTests::kPlayersLayer);
    Settle(menu);
    EXPECT_EQ(menu->mCurrentLayer, MainMenuTests::kPlayersLayer);

    // 2000 and above: a player slot; slot 0 selects the profile in it.
    Kite::PlayerManager::Instance()->AddPlayer("Zoe");
    menu->ShowLayer(MainMenuTests::kPlayersLayer);
    ASSERT_EQ(CurrentName(), "Zoe");
    menu->OnButtonReleased(2000);
    EXPECT_EQ(CurrentName(), "Mia");

    // 22 to 999 (and unknown ids): nothing but the focus.
    for (int id : {22, 23, 18, 500, 999, -4}) {
        menu->mHasFocus = false;
        const bool fading = menu->mFadeOut != nullptr;
        menu->OnButtonReleased(id);
        EXPECT_TRUE(menu->mHasFocus) << id;
        EXPECT_EQ(menu->mFadeOut != nullptr, fading) << id;
        EXPECT_FALSE(menu->mDelayedSwitch) << id;
    }
    // An action that needs a player does nothing without one, and the focus stays away.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    for (int id : {Kite::MainMenu::kActionPlay, Kite::MainMenu::kActionLoadGame,
                   Kite::MainMenu::kActionLoadBonus}) {
        menu->mHasFocus = false;
        menu->OnButtonReleased(id);
        EXPECT_FALSE(menu->mHasFocus) << id;
        EXPECT_EQ(menu->mFadeOut, nullptr) << id;
    }
}

TEST_F(MainMenuTest, ScreenWordsFadeOutToTheirScreens)
{
    const struct
    {
        int code;
        int kind;
        int requestedLevel;
        int requestedSubLevel;
        Kite::GameMode mode;
    } cases[] = {
        {Kite::MainMenu::kActionOpenMap, Kite::kScreenMap, -1, -1, Kite::kGameModeCareer},
        {Kite::MainMenu::kActionOpenCloset, Kite::kScreenCloset, 0, 0, Kite::kGameModeCareer},
        {Kite::MainMenu::kActionOpenServo, Kite::kScreenRoruzEVeda, 0, 18,
         Kite::kGameModeStandaloneMiniGame},
        {Kite::MainMenu::kActionOpenCakey, Kite::kScreenVuzevOdado, 2, 18,
         Kite::kGameModeStandaloneMiniGame},
        {Kite::MainMenu::kActionOpenCopy, Kite::kScreenCopyZozu, 1, 18,
         Kite::kGameModeStandaloneMiniGame},
        {Kite::MainMenu::kActionOpenWedding, Kite::kScreenWeddingZozu, 0, 0,
         Kite::kGameModeStandaloneMiniGame},
        {Kite::MainMenu::kActionOpenECard, Kite::kScreenECard, -1, -1, Kite::kGameModeCareer},
        {Kite::MainMenu::kActionOpenTrophyRoom, Kite::kScreenTrophyRoom, -1, -1,
         Kite::kGameModeCareer},
        {Kite::MainMenu::kActionOpenGallery, Kite::kScreenGallery, -1, -1, Kite::kGameModeCareer},
        {Kite::MainMenu::kActionPlay, Kite::kScreenKeep, -1, -1, Kite::kGameModeCareer},
    };
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    for (const auto& c : cases) {
        levels->mGameMode = Kite::kGameModeCareer;
        screens->mRequestedLevelId = -1;
        screens->mRequestedSubLevel = -1;
        menu->OnButtonReleased(c.code);
        ASSERT_NE(menu->mFadeOut, nullptr) << c.code;
        EXPECT_EQ(menu->mFadeOut->GetNextScreen(), c.kind) << c.code;
        EXPECT_EQ(screens->mRequestedLevelId, c.requestedLevel) << c.code;
        EXPECT_EQ(screens->mRequestedSubLevel, c.requestedSubLevel) << c.code;
        EXPECT_EQ(levels->mGameMode, c.mode) << c.code;
        EXPECT_TRUE(menu->mHasFocus) << c.code;
    }
    // "PLAY" also starts the career's intro and asks for the flow's screen at once.
    EXPECT_EQ(Kite::ScreenFlow::Instance()->mCurrent, 1);
    EXPECT_EQ(screens->mPendingKind, Kite::ScreenFlow::GetScreenKind(1));
}

TEST_F(MainMenuTest, TheShopDrawsItsLevelAndTheECardForgetsTheCakeHandedOver)
{
    Kite::MainMenu* menu = OpenMenu(false);
    ASSERT_NE(menu, nullptr);
    Settle(menu);
    Kite::SRand(1);
    const int expected = Kite::Rand() % 6;
    Kite::SRand(1);
    menu->OnButtonReleased(Kite::MainMenu::kActionOpenShop);
    ASSERT_NE(menu->mFadeOut, nullptr);
    EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenShop);
    EXPECT_EQ(Kite::ScreenManager::Instance()->mRequestedLevelId, expected);
    EXPECT_EQ(Kite::ScreenManager::Instance()->mRequestedSubLevel, 0);

    Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
    player->currentWeddingZozu = std::make_shared<Kite::ZozuElements>();
    menu->OnButtonReleased(Kite::MainMenu::kActionOpenECard);
    EXPECT_EQ(player->currentWeddingZozu, nullptr);
}

} // namespace
