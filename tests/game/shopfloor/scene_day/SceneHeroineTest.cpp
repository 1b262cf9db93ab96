// The heroine dressed on the shop and game screens from the sample outfits and shoes, and the
// pictures a scene records ahead of its load.
#include "tests/game/shopfloor/scene_day/SceneDayFixture.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/PlacementFields.h"

#include "game/app/ImageManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"

namespace SceneDayTests {
namespace {

using TestSupport::PlacementFields;

// "Casual" stands 120 pixels above her feet and waits 1 second; "Apron" 110 and 3.
constexpr int kCasualOffset = 120;
constexpr int kApronOffset = 110;

// The heroine is the one held by the shared HeroineManager, so mHeroine only points at her. Each
// test dresses her through the scene's SetupHeroine and reads the result from her own fields.
class SceneHeroineTest : public SceneDayTest
{
protected:
    void SetUp() override
    {
        SceneDayTest::SetUp();
        mHeroine = Kite::HeroineManager::Instance()->heroine.get();
        ASSERT_NE(mHeroine, nullptr);
        // Three nodes stand in a row 200 pixels apart, and each is linked both ways with its
        // direct neighbour only: row 0 reaches node 1, row 1 reaches 0 and 2.
        mScene->mPathNodes = {{100, 400}, {300, 400}, {500, 400}};
        mScene->mPathAdjacency = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
        // With -1 the scene names no start node, so the outfit test sees node 1 with "Apron" and
        // node 0 with "Casual". A set node wins over this, as the shop test shows with 2.
        mScene->mDefaultHeroineNode = -1;
    }

    void TearDown() override
    {
        // She does not belong to the scene, so she leaves its draw list and drops her treats
        // first, while mScene can still be used. The base tear-down comes last.
        mScene->mDrawList.Remove(mHeroine);
        mHeroine->DropAllTreats();
        SceneDayTest::TearDown();
    }

    Kite::PersonTamsel* mHeroine = nullptr;
};

// The lookup goes through three steps and stops at the first outfit that exists. For outfit "Gala"
// in folder "Apron", no Gala is found, the folder gives Apron, and she gets offset 110 and a wait
// of 3. In "Sweetville" the same outfit ends at Casual with 120 and 1.
TEST_F(SceneHeroineTest, HerOutfitComesFromTheOutfitElseTheSceneFolderElseCasual)
{
    struct Case
    {
        std::string outfit;
        std::string folder;
        int sortOffset;
        int idleWait;
    };
    for (const Case& c :
         {Case{"Apron", "Sweetville", kApronOffset, 3}, Case{"", "Apron", kApronOffset, 3},
          Case{"Gala", "Sweetville", kCasualOffset, 1}, Case{"Gala", "Apron", kApronOffset, 3},
          // Refused as a folder by the file layer.
          Case{"../Tamsel/Apron", "Sweetville", kCasualOffset, 1}}) {
        SCOPED_TRACE("outfit \"" + c.outfit + "\" folder " + c.folder);
        // All cases dress the same heroine, so a case also shows that the clothes of the one
        // before are replaced: "Gala" in "Sweetville" must bring 120 back after 110.
        mScene->mOutfitName = c.outfit;
        EXPECT_TRUE(mScene->SetupHeroine("GameScreen", c.folder));
        EXPECT_EQ(mHeroine->mSortOffset, c.sortOffset);
        EXPECT_EQ(mHeroine->idleWaitMin, c.idleWait);
        EXPECT_EQ(mHeroine->defaultPoint, c.idleWait == 3 ? 1 : 0);
        EXPECT_TRUE(mScene->mDrawList.Contains(mHeroine));
    }
}

TEST_F(SceneHeroineTest, ShoesShowTheirEffectOutsideTheTutorial)
{
    mScene->mShoesIndex = 2;
    mScene->SetupHeroine("GameScreen", "Sweetville");
    EXPECT_NE(mHeroine->shoes, nullptr);
    EXPECT_EQ(mHeroine->speedLevel, 3);

    // The shoes index is still 2 here. The second call must take off the pair put on by the first
    // and bring her speed level from 3 back to 1.
    mScene->mTutorial = true;
    mScene->SetupHeroine("GameScreen", "Sweetville");
    EXPECT_EQ(mHeroine->shoes, nullptr);
    EXPECT_EQ(mHeroine->speedLevel, 1);
}

TEST_F(SceneHeroineTest, ShoesFilesByColourAndLocation)
{
    struct Case
    {
        uint8_t index;
        std::string folder;
        bool loaded;
    };
    // The sample has green shoes of their own for "RF", and no others.
    for (const Case& c :
         {Case{1, "Sweetville", true}, Case{2, "Sweetville", true}, Case{1, "RF", true},
          Case{2, "RF", false}, Case{5, "Sweetville", false}, Case{0, "Sweetville", false}}) {
        SCOPED_TRACE(std::to_string(c.index) + " in " + c.folder);
        // A pair that loads is put on first, so that null shoes after a failed load show that the
        // call took them off.
        ASSERT_TRUE(mScene->LoadHeroineShoes(4));
        mScene->mSceneFolder = c.folder;
        EXPECT_EQ(mScene->LoadHeroineShoes(c.index), c.loaded);
        EXPECT_EQ(mHeroine->shoes != nullptr, c.loaded);
        // The next case starts by loading pair 4, which "RF" does not have, so the folder must be
        // back at "Sweetville" by then.
        mScene->mSceneFolder = "Sweetville";
    }
}

TEST_F(SceneHeroineTest, TheShopShowsHerForClicksAndTheGameScreenLetsClicksThrough)
{
    mScene->mDefaultHeroineNode = 2;
    mScene->SetupHeroine("ShopScreen", "Sweetville");
    EXPECT_TRUE(mHeroine->mClickable);
    EXPECT_TRUE(mHeroine->mHoverable);
    EXPECT_TRUE(mHeroine->showcase);
    EXPECT_EQ(mHeroine->defaultPoint, 2);
    EXPECT_EQ(mHeroine->GetCurrentNode(), 2);

    // The second call works on a heroine already set up for the shop, so it must switch all three
    // flags off again.
    mScene->SetupHeroine("GameScreen", "Sweetville");
    EXPECT_FALSE(mHeroine->mClickable);
    EXPECT_FALSE(mHeroine->mHoverable);
    EXPECT_FALSE(mHeroine->showcase);
}

TEST_F(SceneHeroineTest, OtherScreensAndAnEmptyFolderLeaveHerAlone)
{
    // Only the first element spells out the pair type. The second is a plain braced list and takes
    // its type from the first.
    for (const auto& [name, folder] :
         {std::pair<std::string, std::string>{"ClosetScreen", "Sweetville"}, {"GameScreen", ""}}) {
        SCOPED_TRACE(name + " " + folder);
        // Leaving her alone is no failure: the call still returns true, and only the draw list
        // shows that nothing was done.
        EXPECT_TRUE(mScene->SetupHeroine(name, folder));
        EXPECT_FALSE(mScene->mDrawList.Contains(mHeroine));
    }
}

bool AnyLoadContaining(const TestSupport::CountingImageLoader& loader, const std::string& text)
{
    for (const auto& [path, count] : loader.AllLoads())
        if (path.find(text) != std::string::npos && count > 0)
            return true;
    return false;
}

TEST_F(SceneHeroineTest, RecordingNotesTheScreensPicturesAndChangesNoPlayerData)
{
    TestSupport::CountingImageLoader loader;
    const Kite::EquipmentPlacement oven{"EQUIPMENT_OVEN", 1, 0, 3};
    mPlayer->equipment = {oven};
    mPlayer->lastShopScreenLocation = "Sweetville";
    mPlayer->powerUps = {"BREAK_TIME"};
    mPlayer->lastOutfit = "Apron";
    mPlayer->money = 55;
    // The machines the scene holds are recorded as they are: nothing is reconciled while
    // recording.
    mScene->mEquipmentPlacements = {oven};
    // The folder is emptied so that the "Sweetville" checked below must have been set by the
    // recording itself.
    mScene->mSceneFolder.clear();
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->BeginRecording();
    // The qualified call is needed because DayScene overrides RecordImageLists with an empty body.
    // A plain call would record nothing.
    mScene->Kite::Scene::RecordImageLists();
    images->SetRecording(false);
    images->EndRecording();

    EXPECT_EQ(mScene->mSceneFolder, "Sweetville");
    // The loader sees the normalised paths.
    EXPECT_TRUE(AnyLoadContaining(loader, "screens/sweetville/back"));
    // The casual pictures are expected even though the profile names "Apron" as the last outfit.
    EXPECT_TRUE(AnyLoadContaining(loader, "tamsel/casual/idle"));
    EXPECT_TRUE(AnyLoadContaining(loader, "ovens/upgrade1"));
    for (const auto* dialogTemplate :
         {&mScene->mWinTemplate, &mScene->mStartTemplate, &mScene->mLoseTemplate,
          &mScene->mMenuTemplate, &mScene->mOptionsTemplate, &mScene->mInfoTemplate,
          &mScene->mRestartTemplate, &mScene->mMainMenuTemplate, &mScene->mSaveOverwriteTemplate,
          &mScene->mSharedTemplates[Kite::Screen::SAVE_SLOTS_DIALOG]})
        EXPECT_NE(*dialogTemplate, nullptr);
    EXPECT_EQ(PlacementFields(mPlayer->equipment),
              PlacementFields(std::vector<Kite::EquipmentPlacement>{oven}));
    EXPECT_EQ(mPlayer->powerUps, Strings{"BREAK_TIME"});
    EXPECT_EQ(mPlayer->lastOutfit, "Apron");
    EXPECT_EQ(mPlayer->money, 55);
    EXPECT_EQ(mPlayer->lastShopScreenLocation, "Sweetville");
}

} // namespace
} // namespace SceneDayTests
