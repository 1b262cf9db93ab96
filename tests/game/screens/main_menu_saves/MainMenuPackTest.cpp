// The bonus layer's list of packs and the start of a pack from one of its lines: the built
// data root for the list, a copy of it with a test pack beside the sample one for the start.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/widgets/ListWidget.h"
#include "game/app/ExpPackTool.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/TextManager.h"
#include "game/app/Transitions.h"
#include "game/customers/CustomerManager.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainMenuTests::MainMenuTest;

// Level id of the fixture pack "Choco Coast". After its line is clicked, the level manager, the
// screen manager's request and the player must all report it.
constexpr int kTestPackId = 200;
// A customer type that only the test pack brings: its template is absent before the pack starts
// and found afterwards.
constexpr int kTestPackCustomer = 40;

// Copies the list's texts in row order, so a single comparison checks both content and order. An
// empty list gives an empty vector.
std::vector<std::string> Lines(Kite::ListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetLineCount(); ++i)
        lines.push_back(list.GetStringAt(i));
    return lines;
}

// Builds a pack that has an id and its two texts but no days. That is enough to fill a line of the
// list, yet such a pack cannot be made current, which the click test relies on.
std::shared_ptr<Kite::Level> MakePack(int id, const std::string& fullName,
                                      const std::string& fullInformation)
{
    auto pack = std::make_shared<Kite::Level>(id);
    pack->fullName = fullName;
    pack->fullInformation = fullInformation;
    return pack;
}

// The menu on the bonus layer.
class BonusLayerTest : public MainMenuTest
{
protected:
    BonusLayerTest() = default;
    explicit BonusLayerTest(const std::string& dataRoot) : MainMenuTest(dataRoot) {}

    // The menu on the bonus layer, standing still with its entry transition over.
    Kite::MainMenu* OpenBonusLayer()
    {
        Kite::MainMenu* menu = OpenMenu(false);
        if (menu == nullptr)
            return nullptr;
        GoToLayer(menu, MainMenuTests::kBonusLayer);
        // The wait ends as soon as the transition is gone and gives up after 600 ticks, so a
        // transition that never finishes cannot hang the test.
        for (int i = 0; i < 600 && menu->mTransition != nullptr; ++i)
            Tick();
        return menu;
    }
};

class MainMenuBonusTest : public BonusLayerTest
{
protected:
    // The level manager is a singleton that outlives the test. The current level and sublevel are
    // dropped before the pack list is cleared, so that neither refers to a pack of this test.
    void TearDown() override
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        levels->mPackLevels.clear();
        BonusLayerTest::TearDown();
    }
};

TEST_F(MainMenuBonusTest, TheListShowsThePackTitlesOrKeepsItsLines)
{
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // Starts without packs, so the call to FillBonusList below has nothing to show.
    levels->mPackLevels.clear();
    Kite::MainMenu* menu = OpenBonusLayer();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->mLayerLists.empty());
    Kite::ListWidget& list = *menu->mLayerLists.front();
    // A marker line: with no packs the fill must return without clearing the list, so this line
    // has to survive it.
    list.AddLine("A line from before", false);
    menu->FillBonusList();
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"A line from before"}));

    // Two packs, the second without a full name: its information stands for it.
    levels->mPackLevels = {MakePack(101, "Sugar Island", "Sun"), MakePack(102, "", "Choco Coast")};
    // Leaving the layer and entering it again makes the menu fill the list from the new packs. The
    // mode is set to the pack mode in between, so that the last check proves that entering the
    // layer puts it back to career.
    GoToLayer(menu, MainMenuTests::kMainLayer);
    levels->mGameMode = Kite::kGameModeExpPack;
    GoToLayer(menu, MainMenuTests::kBonusLayer);
    Kite::ListWidget& shown = *menu->mLayerLists.front();
    EXPECT_EQ(Lines(shown), (std::vector<std::string>{"Sugar Island", "Choco Coast"}));
    ASSERT_NE(shown.mScrollbar, nullptr);
    // The scrollbar's maximum follows the number of lines: two packs give 2.0.
    EXPECT_EQ(shown.mScrollbar->mMaxValue, 2.0);
    EXPECT_EQ(levels->mGameMode, Kite::kGameModeCareer);
}

TEST_F(MainMenuBonusTest, ClicksOnTheIgnoredListOrDuringTheFadeOutDoNothing)
{
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mPackLevels = {MakePack(101, "Sugar Island", "Sun")};
    Kite::MainMenu* menu = OpenBonusLayer();
    ASSERT_NE(menu, nullptr);
    const int listId = menu->mLayerLists.front()->mId;
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();

    flow->IsItANewGame = false;
    menu->OnListItemClicked(666, 0, 1);
    EXPECT_EQ(levels->mGameMode, Kite::kGameModeCareer);
    EXPECT_FALSE(flow->IsItANewGame);
    EXPECT_EQ(menu->mFadeOut, nullptr);

    // A pack without days cannot be made current: a new game, but the menu stays.
    menu->OnListItemClicked(listId, 5, 1);
    EXPECT_FALSE(flow->IsItANewGame);
    menu->OnListItemClicked(listId, 0, 1);
    EXPECT_TRUE(flow->IsItANewGame);
    EXPECT_EQ(levels->mGameMode, Kite::kGameModeExpPack);
    EXPECT_EQ(menu->mFadeOut, nullptr);

    flow->IsItANewGame = false;
    levels->mGameMode = Kite::kGameModeCareer;
    // A running fade with a recognisable target. A click that got through would set the flag,
    // change the mode or replace the target, and each of these is checked.
    menu->StartFadeOut(9, Kite::kScreenKeep, nullptr);
    menu->OnListItemClicked(listId, 0, 1);
    EXPECT_FALSE(flow->IsItANewGame);
    EXPECT_EQ(levels->mGameMode, Kite::kGameModeCareer);
    EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenKeep);
}

// A copy of the data root with the test pack as the second pack file.
class PackRoot
{
public:
    // The root is laid out first because copying a file needs its target folder to exist. The
    // pack's definition file and its folder of data are then added under ExpansionPack.
    PackRoot()
    {
        const fs::path root = mFolder.Path();
        StartupTests::LayOutRoot(root);
        const fs::path fixtures = fs::path(DULCETTA3_SOURCE_DIR) / "tests/fixtures/main_menu";
        fs::copy_file(fixtures / "Level_pack2.xml", root / "ExpansionPack/Level_pack2.xml");
        StartupTests::CopyTree(fixtures / "Pack2", root / "ExpansionPack/Pack2");
    }
    std::string Path() const { return mFolder.Path(); }

private:
    TestSupport::TempFolder mFolder;
};

// The copy is made at the first call and then shared by the tests of the fixture, so its files
// should be treated as read-only.
const PackRoot& SharedPackRoot()
{
    static const PackRoot root;
    return root;
}

class MainMenuPackStartTest : public BonusLayerTest
{
protected:
    MainMenuPackStartTest() : BonusLayerTest(SharedPackRoot().Path()) {}

    void SetUp() override
    {
        // The current level is forgotten before the lists are read again. The expected two packs
        // are the sample one and the test pack; if an assertion fails here, GoogleTest skips the
        // test body but still runs TearDown.
        BonusLayerTest::SetUp();
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        levels->LoadExpansionPacks();
        ASSERT_TRUE(levels->LoadLevelsDefinition());
        ASSERT_EQ(levels->mPackLevels.size(), 2u);
    }

    // The pointers to the current level go before the lists they may point into are emptied.
    void TearDown() override
    {
        BonusLayerTest::TearDown();
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        levels->ClearLevelLists();
    }

    // The menu on the bonus layer, with the line of the test pack clicked.
    Kite::MainMenu* StartTestPack()
    {
        Kite::MainMenu* menu = OpenBonusLayer();
        if (menu == nullptr)
            return nullptr;
        Kite::ListWidget& list = *menu->mLayerLists.front();
        // The line is looked up by its title and must be the second one, after the sample pack.
        // EXPECT is used since ASSERT cannot return from a function with a result.
        const int line = list.GetLineIdx("Choco Coast");
        EXPECT_EQ(line, 1);
        Kite::ScreenFlow::Instance()->IsItANewGame = false;
        menu->OnListItemClicked(list.mId, line, 1);
        return menu;
    }
};

TEST_F(MainMenuPackStartTest, ALineStartsItsPackAndFadesToItsComics)
{
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // The keys are kept to compare at the end: starting a pack must neither add nor remove a tool
    // entry.
    const std::vector<std::string> keys = levels->mPackTool->GetKeys();
    ASSERT_EQ(keys, (std::vector<std::string>{"Pack1", "Pack2"}));
    ASSERT_EQ(Kite::CustomerManager::Instance()->FindTemplate(kTestPackCustomer), nullptr);

    Kite::MainMenu* menu = StartTestPack();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Kite::ScreenFlow::Instance()->IsItANewGame);
    EXPECT_EQ(levels->mGameMode, Kite::kGameModeExpPack);
    EXPECT_EQ(levels->GetCurrentLevelId(), kTestPackId);
    EXPECT_EQ(levels->GetCurrentSubLevelNumber(), 0);
    EXPECT_EQ(Kite::TextManager::Instance()->GetText("PACK2_WELCOME"), "Welcome to Choco Coast!");
    // The pack's type joins the base types.
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    EXPECT_NE(customers->FindTemplate(kTestPackCustomer), nullptr);
    EXPECT_NE(customers->FindTemplate(2), nullptr);
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    EXPECT_EQ(screens->mRequestedLevelId, kTestPackId);
    EXPECT_EQ(screens->mRequestedSubLevel, 0);
    EXPECT_EQ(screens->mRequestedLayer, 0);
    EXPECT_EQ(Kite::PlayerManager::Instance()->GetCurrentPlayer()->GetCurrentLevel(), kTestPackId);
    ASSERT_NE(menu->mFadeOut, nullptr);
    EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenExpPackComics);
    EXPECT_EQ(levels->mPackTool->GetKeys(), keys);
}

TEST_F(MainMenuPackStartTest, APackWithoutAToolEntryGoesToTheMap)
{
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // Only the tool entry goes; the pack's level stays in the list. The click therefore still
    // makes level 200 current, and just the target of the fade changes from the comics to the map.
    levels->mPackTool->Erase("Pack2");
    const std::vector<std::string> keys = levels->mPackTool->GetKeys();
    Kite::MainMenu* menu = StartTestPack();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(levels->GetCurrentLevelId(), kTestPackId);
    ASSERT_NE(menu->mFadeOut, nullptr);
    EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenMap);
    // Looking the entry up made no key for it.
    EXPECT_EQ(levels->mPackTool->GetKeys(), keys);

    // An empty entry counts as none.
    levels->mPackTool->Set("Pack2", "");
    menu = StartTestPack();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->mFadeOut, nullptr);
    EXPECT_EQ(menu->mFadeOut->GetNextScreen(), Kite::kScreenMap);
}

} // namespace
