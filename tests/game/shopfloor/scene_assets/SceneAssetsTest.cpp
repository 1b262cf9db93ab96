// What a scene loads: its background objects with their filters, grids and repeated ids, the
// extra image files, the readers of "BackImages" lists, the background animations and the
// machines' upgrade pictures, in a data root of the test's own over the counting image loader;
// the animation switch on the game's test application; and a load on a thread of its own.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/WorkingDataFolder.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kite::Scene;

// Writes small XML files into a data root, lets a scene load them and compares the scene's
// containers and the image cache with what the files listed. Entry makes one picture element,
// BackImages wraps a list of them, and WriteShop stores that list with this one-spot layout as the
// folder "Shop". Files, pictures and missing paths must be set up before the load that reads them.
// The image cache is reached through a shared instance, so a picture loaded earlier can hide a
// later load. The last two tests differ: one toggles animations on a running application, the
// other loads on a second thread.
const char* const kLayout =
    "<Layout><Layers amount=\"2\"><Layer id=\"0\" val=\"0\"/><Layer id=\"1\" val=\"300\"/>"
    "</Layers><Paths nodes=\"1\"><Node id=\"0\" x=\"1\" y=\"1\"/></Paths>"
    "<WorkSpots amount=\"1\"><Spot id=\"0\" layer=\"0\" x=\"1\" y=\"1\" nearest=\"0\" "
    "allow=\"oven\"/></WorkSpots></Layout>";

// Both strings go into the XML unescaped, so the attributes must already be written as
// name="value" pairs. The path repeats the id in its own case.
std::string Entry(const std::string& id, const std::string& attributes = "")
{
    return "<Image id=\"" + id + "\" path=\"pictures/" + id + "\" " + attributes + "/>";
}

std::string BackImages(const std::string& entries)
{
    return "<Screen><BackImages>" + entries + "</BackImages></Screen>";
}

// Repeated ids appear once, since the later objects of an id are kept in mRepeatedObjects and not
// in this map.
std::set<std::string> NamedIds(const Scene& scene)
{
    std::set<std::string> ids;
    for (const auto& [id, object] : scene.mNamedObjects)
        ids.insert(id);
    return ids;
}

// Returns null both for a null object and for one that is not a single picture, because
// dynamic_cast maps either to null.
Kite::Image* PictureOf(Dulcetta3HelperLib::ImageObject* object)
{
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

// Members are destroyed in reverse order, so the scene goes first, while the loader and the data
// folder still exist. Keep mScene declared last.
class SceneAssets : public ::testing::Test
{
protected:
    // The shop folder "Shop" with its background and a small layout.
    void WriteShop(const std::string& background)
    {
        mRoot.Write("Resources/Screens/Shop/Background.xml", background);
        mRoot.Write("Resources/Screens/Shop/Layout.xml", kLayout);
        // The tutorial and the ordinary layout are the same here, so a test may set mTutorial
        // without changing the work spots it gets.
        mRoot.Write("Resources/Screens/Shop/LayoutTutorial.xml", kLayout);
    }

    TestSupport::WorkingDataFolder mRoot;
    TestSupport::CountingImageLoader mLoader;
    Scene mScene;
};

struct FilterCase
{
    const char* name;
    const char* sceneName;
    bool tutorial;
    // The exact set of ids expected in mNamedObjects, so a piece too many fails as well as one
    // that is missing.
    std::set<std::string> built;
};

TEST_F(SceneAssets, TheBackgroundIsFilteredByScreen)
{
    // Seven entries, of which the back alone asks to be added to the scene. The others are built
    // and found by id without being drawn.
    WriteShop(BackImages(Entry("ID_IMAGE_BACK", "add_to_scene=\"1\"") + Entry("ID_IMAGE_TABLE_1") +
                         Entry("ID_IMAGE_TABLE_2") + Entry("ID_IMAGE_TABLE_3") +
                         Entry("ID_IMAGE_TABLE_4") + Entry("ID_IMAGE_HUD") +
                         Entry("ID_IMAGE_CLOCK_BACK")));
    const std::set<std::string> shop = {"ID_IMAGE_BACK", "ID_IMAGE_TABLE_1", "ID_IMAGE_TABLE_2",
                                        "ID_IMAGE_TABLE_3", "ID_IMAGE_TABLE_4"};
    std::set<std::string> all = shop;
    all.insert({"ID_IMAGE_HUD", "ID_IMAGE_CLOCK_BACK"});
    // Starts from all seven and loses just the head-up display, so the clock's back must survive
    // the tutorial's filter.
    std::set<std::string> tutorial = all;
    tutorial.erase("ID_IMAGE_HUD");
    const FilterCase cases[] = {
        {"the equipment shop keeps the back and the tables", "ShopScreen", false, shop},
        {"the tutorial drops the head-up display", "GameScreen", true, tutorial},
        {"a game scene builds every piece", "GameScreen", false, all},
    };
    for (const FilterCase& filter : cases) {
        SCOPED_TRACE(filter.name);
        // A scene of its own for each case, so no object named by the previous case can pass for
        // one built by this filter.
        Scene scene;
        scene.mTutorial = filter.tutorial;
        scene.LoadResources(filter.sceneName, "Shop");
        EXPECT_TRUE(scene.IsSceneLoaded());
        EXPECT_EQ(NamedIds(scene), filter.built);
        EXPECT_EQ(scene.mDrawList.GetEntries().size(), 1u) << "only the back is added";
        EXPECT_EQ(scene.mWorkSpots.size(), 1u);
    }
}

TEST_F(SceneAssets, ARepeatedIdIsBuiltDrawnAndFoundAsTheFirst)
{
    // The two entries differ in layer and height, which shows which object ended up where: the
    // first has layer 1 and y 0, the second y 400.
    WriteShop(BackImages(
        "<Image id=\"ID_TWICE\" path=\"pictures/first\" add_to_scene=\"1\" layer=\"1\"/>"
        "<Image id=\"ID_TWICE\" path=\"pictures/second\" add_to_scene=\"1\" layer=\"65535\" "
        "y=\"400\"/>"));
    mScene.LoadResources("GameScreen", "Shop");
    ASSERT_EQ(mScene.mNamedObjects.count("ID_TWICE"), 1u);
    ASSERT_EQ(mScene.mRepeatedObjects.size(), 1u);
    EXPECT_EQ(mScene.mDrawList.GetEntries().size(), 2u);
    EXPECT_EQ(mScene.mDrawList.GetLayer(mScene.mNamedObjects["ID_TWICE"].get()), 1);
    // Stops the test before the second entry is indexed if the list is shorter.
    ASSERT_EQ(mScene.mDrawList.GetEntries().size(), 2u);
    EXPECT_EQ(mScene.mDrawList.GetEntries()[1].mObject, mScene.mRepeatedObjects[0].get());
    // The layout starts layer 1 at 300, and a piece placed at 400 lies beyond that, so the layer
    // 65535 of the file turns into band 1.
    EXPECT_EQ(mScene.mDrawList.GetEntries()[1].mAutoLayer, 1) << "its band follows its feet";
    EXPECT_EQ(mScene.mNamedObjects["ID_TWICE"]->mY, 0.0f);
}

TEST_F(SceneAssets, AnIdLoadedAgainFromAnotherFileLeavesTheFirstPictureAlive)
{
    // The size and colour identify this picture later, when the cache holds another one under the
    // same id.
    mLoader.SetPicture("pictures/first", 30, 20, 0xFF0000FF);
    WriteShop(BackImages("<Image id=\"ID_SHARED\" path=\"pictures/first\" add_to_scene=\"1\"/>"));
    mRoot.Write("Extra.xml", BackImages("<Image id=\"ID_SHARED\" path=\"pictures/second\" x=\"5\"/>"
                                        "<Image id=\"ID_OTHER\" path=\"pictures/other\"/>"));
    mScene.LoadResources("GameScreen", "Shop");
    // The file names ID_SHARED again and one new id. The new one joins the named objects, while
    // the old object keeps its place and its picture.
    EXPECT_TRUE(mScene.LoadBackground("Extra.xml"));
    EXPECT_EQ(mScene.mNamedObjects.count("ID_OTHER"), 1u);
    Kite::Image* picture = PictureOf(mScene.mNamedObjects["ID_SHARED"].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 30);
    // Reading a pixel shows that the bits are still those of the first file, not just that the
    // pointer is not null.
    EXPECT_EQ(static_cast<Kite::MemoryImage*>(picture)->GetBits()[0], 0xFF0000FFu);
    // The cache entry now differs from the object's picture, so the object must not rely on the
    // cache to keep its picture alive.
    EXPECT_NE(Kite::ImageManager::Instance()->FindImage("ID_SHARED"), picture)
        << "the cache holds the second file now";
}

TEST_F(SceneAssets, CellsOfTwoOrMoreGiveTheGridAndSixtyFourPieces)
{
    WriteShop(BackImages(Entry("ID_STRIP", "rows=\"1\" cols=\"3\"") +
                         Entry("ID_PLAIN", "rows=\"1\" cols=\"1\" attribute=\"A8R8G8B8\"")));
    mScene.LoadResources("GameScreen", "Shop");
    auto* strip =
        static_cast<Kite::MemoryImage*>(PictureOf(mScene.mNamedObjects["ID_STRIP"].get()));
    auto* plain =
        static_cast<Kite::MemoryImage*>(PictureOf(mScene.mNamedObjects["ID_PLAIN"].get()));
    // The casts above pass a null through unchanged, so checking after them is enough.
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(strip->mRows, 1);
    EXPECT_EQ(strip->mColumns, 3);
    // One count above 1 is enough to set this bit: the strip has a single row but three columns.
    // The mask leaves the other flags out of the comparison.
    EXPECT_EQ(strip->mTextureFlags & 2, 2);
    EXPECT_EQ(plain->mColumns, 1);
    EXPECT_EQ(plain->mTextureFlags & 2, 0);
    EXPECT_EQ(plain->mTextureFlags & 8, 8);
}

TEST_F(SceneAssets, TheAnimationScanGoesOnPastAGap)
{
    const std::string animation =
        "<Animation><Customer guid=\"G\"><Image id=\"A\" img=\"pictures/spark\" cols=\"4\" "
        "rows=\"1\" xdec=\"1\" ydec=\"2\"><Timing framestart=\"0\" frameend=\"3\" time=\"8\" "
        "pause=\"0\"/></Image></Customer></Animation>";
    mRoot.Write("Resources/Screens/Shop/bg_animation.xml", animation);
    mRoot.Write("Resources/Screens/Shop/bg_animation2.xml", animation);
    // There is no file numbered 1, yet the scan must still reach number 2. This third file has no
    // customer in it and so adds no animation, which leaves two.
    mRoot.Write("Resources/Screens/Shop/bg_animation3.xml", "<Animation/>");
    // LoadResources is not called here, so the folder that the scan reads has to be set by hand.
    mScene.mSceneFolder = "Shop";
    mScene.LoadBackgroundAnimations();
    EXPECT_EQ(mScene.mBackgroundAnimations.size(), 2u);
    // Puts one animation in the draw list so that the second load has an entry to take out. Left
    // in, that entry would point to a deleted object.
    mScene.mDrawList.Add(mScene.mBackgroundAnimations[0], 2);
    mScene.LoadBackgroundAnimations();
    EXPECT_EQ(mScene.mBackgroundAnimations.size(), 2u) << "built anew, the old ones deleted";
    EXPECT_TRUE(mScene.mDrawList.GetEntries().empty());
}

TEST_F(SceneAssets, UpgradePicturesLoadForTheMachinesThatHaveThem)
{
    mRoot.Write("Resources/Equipment/Ovens.xml",
                "<Images><Image id=\"UPGRADE1\" path=\"pictures/oven_up1\"/>"
                "<Image id=\"UPGRADE2\" path=\"pictures/oven_up2\"/></Images>");
    mRoot.Write("Resources/Equipment/Trashes.xml",
                "<Images><Image id=\"UPGRADE0\" path=\"pictures/trash_up0\"/></Images>");
    // The second value picks the picture: 1 loads UPGRADE1 and 2 loads UPGRADE2. The trash has 0
    // and loads nothing, although its file does list an UPGRADE0.
    mScene.mEquipmentPlacements = {
        {"EQUIPMENT_OVEN", 1, 0, 0}, {"EQUIPMENT_OVEN", 2, 0, 1}, {"EQUIPMENT_TRASH", 0, 0, 2}};
    mScene.LoadEquipmentImages();
    EXPECT_EQ(mLoader.Loads("pictures/oven_up1"), 1);
    EXPECT_EQ(mLoader.Loads("pictures/oven_up2"), 1);
    EXPECT_EQ(mLoader.Loads("pictures/trash_up0"), 0);

    mLoader.ForgetLoads();
    // Emptying the cache matters as much as forgetting the counts. A picture still cached could be
    // handed out without a call to the loader, and a wrong load would go unseen.
    Kite::ImageManager::Instance()->ClearImages();
    mScene.mEquipmentPlacements = {{"EQUIPMENT_OVEN", -1, 0, 0}};
    mScene.LoadEquipmentImages();
    EXPECT_TRUE(mLoader.AllLoads().empty());
}

TEST_F(SceneAssets, TheListReaderStopsAtAnEmptyEntryAndReadsNoAttribute)
{
    mRoot.Write(
        "Movies.xml",
        BackImages("<Image id=\"A\" path=\"a\" xml=\"a.xml\" x=\"3\" attribute=\"A8R8G8B8\"/>"
                   "<Image id=\"B\" path=\"b\" scale=\"0.5\" rows=\"0\" add_to_scene=\"2\"/>"
                   "<Image xml=\"c.xml\"/><Image id=\"D\" path=\"d\"/>"));
    const std::vector<Kite::BackImageDesc> list = Scene::ReadBackImageList("Movies.xml");
    // The third entry has neither id nor path and ends the reading, so D is not reached although
    // it is complete.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].xml, "a.xml");
    EXPECT_EQ(list[0].x, 3);
    // This reader leaves the attribute at 0, whereas loading a scene turns the same text into a
    // texture flag.
    EXPECT_EQ(list[0].attribute, 0);
    EXPECT_EQ(list[1].scale, 0.5f);
    // A count of 0 in the file is raised to 1, so a grid has at least one row.
    EXPECT_EQ(list[1].rows, 1);
    // Any number other than 0 would do here; the file says 2.
    EXPECT_TRUE(list[1].add_to_scene);
    EXPECT_TRUE(Scene::ReadBackImageList("NoSuchFile.xml").empty());
}

TEST_F(SceneAssets, TheIdReaderSkipsEmptyEntriesAndSetsGrids)
{
    mRoot.Write("Ids.xml",
                BackImages("<Image xml=\"x\"/>" + Entry("ID_GRID", "rows=\"2\" cols=\"1\"")));
    // Needs no scene: the pictures go straight into the image cache. Unlike the list reader, it
    // passes over the entry without an id and goes on to the next.
    Scene::LoadBackImageIds("Ids.xml");
    Kite::MemoryImage* grid = Kite::ImageManager::Instance()->FindImage("ID_GRID");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mRows, 2);
    EXPECT_EQ(grid->mColumns, 1);
}

TEST_F(SceneAssets, AnExtraFileStopsAtAMissingPicture)
{
    mRoot.Write("Extra.xml", BackImages(Entry("ID_FIRST") + Entry("ID_GONE") + Entry("ID_LAST")));
    // Entry wrote this path with the id in capitals, while the loader is told of it in lower case,
    // so the two match only because case is folded on the way.
    mLoader.MakeMissing("pictures/id_gone");
    EXPECT_FALSE(mScene.LoadBackground("Extra.xml"));
    // What was built before the missing picture stays, and ID_LAST is not tried even though its
    // picture could be loaded.
    EXPECT_EQ(NamedIds(mScene), (std::set<std::string>{"ID_FIRST"}));
    EXPECT_TRUE(mScene.mDrawList.GetEntries().empty());
}

TEST_F(SceneAssets, AFolderThatIsNotOneNameIsNoBackground)
{
    // The file exists exactly where "../x" would lead from the Screens folder, so the refusal is
    // due to the name and not to a missing file.
    mRoot.Write("Resources/x/Background.xml", BackImages(Entry("ID_IMAGE_BACK")));
    TestSupport::CapturedLog log;
    // A value other than 0, so that the reset done before the folder is refused can be seen.
    mScene.mResultMoney = 12;
    mScene.LoadResources("GameScreen", "../x");
    EXPECT_FALSE(mScene.IsSceneLoaded());
    EXPECT_TRUE(mScene.mNamedObjects.empty());
    EXPECT_EQ(mScene.mResultMoney, 0) << "the first steps ran";
    EXPECT_EQ(mScene.mSceneFolder, "../x");
    EXPECT_NE(log.Text().find("../x"), std::string::npos) << log.Text();
}

TEST_F(SceneAssets, TheClockIsMadeOfTheNamedFaceAndHand)
{
    mLoader.SetPicture("pictures/face", 64, 64, 0xFFFFFFFF);
    mLoader.SetPicture("pictures/hand", 6, 28, 0xFF000000);
    WriteShop(
        BackImages("<Image id=\"ID_IMAGE_CLOCK_BACK\" path=\"pictures/face\" x=\"20\" y=\"10\"/>"
                   "<Image id=\"ID_IMAGE_CLOCK_HAND\" path=\"pictures/hand\" x=\"49\" y=\"14\"/>"));
    mScene.LoadResources("GameScreen", "Shop");
    // Stands in the clock's place, so the test can see CreateClock remove it.
    mScene.mCuckoo = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    EXPECT_TRUE(mScene.CreateClock());
    ASSERT_NE(mScene.mClock, nullptr);
    EXPECT_EQ(mScene.mCuckoo, nullptr);
    EXPECT_EQ(mScene.mDrawList.GetLayer(mScene.mClock.get()), 255);
    EXPECT_EQ(mScene.mClock->mHomeX, 20);
    EXPECT_EQ(mScene.mClock->mHomeY, 10);
    // The face is 64 high and its home is at 10, so the clock waits at -54, just above the top
    // edge.
    EXPECT_EQ(mScene.mClock->mY, 10.0f - 64.0f) << "parked one height above its home";
    ASSERT_EQ(mScene.mClock->mParts.size(), 2u);
    // The hand's place is relative to the face: 49 - 20 = 29 across and 14 - 10 = 4 down.
    EXPECT_EQ(mScene.mClock->mParts[1].mX, 29);
    EXPECT_EQ(mScene.mClock->mParts[1].mY, 4);
}

// The background animations follow the application's switch on the current scene.
class SceneAnimationSwitch : public ScreenTests::ScreenSwitchTest
{
};

TEST_F(SceneAnimationSwitch, OffDeletesAndReleasesThemOnBuildsThemAgain)
{
    mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != 3)
            return nullptr;
        struct SampleScene : Scene
        {
            void LoadResources(const std::string&, const std::string&) override
            {
                // Ignores the names it is given, so whatever the switch passes, the sample shop is
                // loaded.
                Scene::LoadResources("GameScreen", "Sweetville");
            }
        };
        return new SampleScene();
    };
    // This switch also governs the background animations. It has to be on before the scene loads,
    // or there would be no animation to take away.
    mApp.SetTransitionsEnabled(true);
    auto* scene = dynamic_cast<Scene*>(SwitchTo(3));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsSceneLoaded());
    ASSERT_EQ(scene->mBackgroundAnimations.size(), 1u);
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    ASSERT_NE(images->FindImageByPath("images/screens/sweetville/sparkle"), nullptr);
    // Gives the switch-off a draw-list entry to remove together with the object.
    scene->mDrawList.Add(scene->mBackgroundAnimations[0], 3);
    mApp.SetTransitionsEnabled(false);
    EXPECT_TRUE(scene->mBackgroundAnimations.empty());
    EXPECT_EQ(scene->mDrawList.GetEntries().size(), 6u)
        << "the back, the strip, the table and the upgrade's button with its highlights stay";
    // The picture has to leave the image cache too, not just the object that showed it.
    EXPECT_EQ(images->FindImageByPath("images/screens/sweetville/sparkle"), nullptr);
    // Builds the animation and loads its picture again on the same scene, without loading the shop
    // anew.
    mApp.SetTransitionsEnabled(true);
    EXPECT_EQ(scene->mBackgroundAnimations.size(), 1u);
    EXPECT_NE(images->FindImageByPath("images/screens/sweetville/sparkle"), nullptr);
}

// A load on a worker while the main thread runs other scenes' frame steps and looks pictures
// up, as the screen manager's loading does.
TEST(SceneAssetsThreads, ALoadOnAWorkerBesideTheMainThread)
{
    TestSupport::WorkingDataFolder root;
    TestSupport::CountingImageLoader loader;
    root.Write("Resources/Screens/Shop/Background.xml",
               BackImages(Entry("ID_IMAGE_BACK", "add_to_scene=\"1\"") + Entry("ID_IMAGE_HUD") +
                          Entry("ID_IMAGE_CLOCK_BACK") + Entry("ID_IMAGE_CLOCK_HAND")));
    root.Write("Resources/Screens/Shop/Layout.xml", kLayout);
    // Two separate scenes, so the threads meet in what scenes share, such as the image cache, and
    // not in one scene's members.
    Scene loading;
    Scene running;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        loading.LoadResources("GameScreen", "Shop");
        loading.CreateClock();
        // Set last, after the clock is made, so the main loop keeps running beside the whole of
        // the worker's job.
        done = true;
    });
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    int updates = 0;
    // At least ten updates run even if the worker finishes first.
    while (!done || updates < 10) {
        running.UpdateScene(Kite::Rect(0, 0, 800, 600));
        // The result is dropped on purpose: depending on timing the picture may or may not be
        // there, and the lookup itself is what has to run beside the load.
        images->FindImage("ID_IMAGE_BACK");
        ++updates;
    }
    // The join must come before the scene is read, and before the thread object goes: destroying a
    // thread that can still be joined ends the program.
    worker.join();
    EXPECT_TRUE(loading.IsSceneLoaded());
    EXPECT_NE(loading.mClock, nullptr);
}

} // namespace
