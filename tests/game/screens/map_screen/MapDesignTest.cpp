// The map's design file read into its records: the fixture "TestMap/Design.xml" starts with a
// declaration and a comment, switches focus-test mode on in its second location, and repeats
// a location and a day.
#include "tests/game/screens/map_screen/MapScreenFixture.h"

namespace {

using MapTests::MapScreenTest;

// Reads designs straight into a map screen of its own, without opening it through the screen
// manager. GoogleTest builds a new fixture object for each test, so no records or focus-test mode
// carry over between them.
class MapDesignTest : public MapScreenTest
{
protected:
    // Looks up with at(), so a location that was not read throws and fails the test instead of
    // adding an empty record, as operator[] would.
    const Kite::MapLevelDesc& Level(int id) { return mMap.mLevelDesigns.at(id); }
    std::vector<int> SubLevelIds(int id)
    {
        std::vector<int> ids;
        for (const auto& entry : Level(id).progress.subLevels)
            ids.push_back(entry.first);
        return ids;
    }

    Kite::MapScreen mMap;
};

TEST_F(MapDesignTest, EveryFieldOfALocationIsRead)
{
    // An assertion, because the lookups after it make sense only once the file has been read.
    ASSERT_TRUE(mMap.ReadDesign("TestMap/Design.xml"));
    const Kite::MapLevelDesc& level = Level(1);
    EXPECT_EQ(level.id, 1);
    // Compared as one list of differing numbers, so two attributes read into each other's fields
    // show up as a mismatch.
    EXPECT_EQ(std::vector<int>({level.x, level.y, level.xTarget, level.yTarget, level.lockX,
                                level.lockY, level.statusStarX, level.statusStarY,
                                level.miniGameStatusX, level.miniGameStatusY}),
              std::vector<int>({10, 20, 30, 40, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(level.sound, "ZOOM");
    EXPECT_EQ(level.door.doorImages, (std::vector<std::string>{"DOOR_A", "DOOR_B", "DOOR_C"}));
    EXPECT_EQ(std::vector<int>({level.door.doorDX, level.door.doorDY, level.door.unlockedDX,
                                level.door.unlockedDY}),
              std::vector<int>({7, 8, 9, 10}));
    EXPECT_EQ(level.door.unlockedImage, "LEVEL_1");

    const Kite::MapProgressDesc& progress = level.progress;
    EXPECT_EQ(progress.bigImage, "BIG_1");
    EXPECT_EQ(progress.miniImage, "MINI_1");
    EXPECT_EQ(progress.medImage, "MED_1");
    EXPECT_EQ(std::vector<int>({progress.dx, progress.dy, progress.medDX, progress.medDY,
                                progress.miniDX, progress.miniDY}),
              std::vector<int>({11, 12, 13, 14, 15, 16}));
    // The first of two days with the same id stays.
    const Kite::MapSubLevelDesc& day = progress.subLevels.at(1);
    EXPECT_EQ(std::vector<int>({day.x, day.y}), std::vector<int>({101, 201}));
    EXPECT_EQ(day.unlockedImage, "U1");
    EXPECT_EQ(day.doneImage, "D1");
    EXPECT_EQ(day.superGoalImage, "S1");

    // Stops the test before the indexing below if an invitation is missing.
    ASSERT_EQ(progress.miniGames.size(), 2u);
    const Kite::MapMiniGameDesc& invitation = progress.miniGames[0];
    EXPECT_EQ(
        std::vector<int>({invitation.miniGameID, invitation.showAfter, invitation.x, invitation.y}),
        std::vector<int>({2, 1, 300, 310}));
    EXPECT_EQ(invitation.image, "MG");
    EXPECT_EQ(invitation.inviteImage, "MG_INVITE");
    EXPECT_EQ(invitation.miniGameSubLevels, (std::vector<int>{1, 3, 5}));
    // Missing attributes read as 0 and the empty text.
    const Kite::MapMiniGameDesc& bare = progress.miniGames[1];
    EXPECT_EQ(std::vector<int>({bare.miniGameID, bare.showAfter, bare.x, bare.y}),
              std::vector<int>({0, 0, 0, 0}));
    EXPECT_TRUE(bare.image.empty());
    EXPECT_TRUE(bare.miniGameSubLevels.empty());
}

TEST_F(MapDesignTest, FocusTestFromTheFirstExactTrueCutsTheDaysOfThatAndLaterLocations)
{
    // The mode has to start off, or the check after reading would prove nothing about the file.
    ASSERT_FALSE(mMap.IsFocusTest());
    ASSERT_TRUE(mMap.ReadDesign("TestMap/Design.xml"));
    EXPECT_TRUE(mMap.IsFocusTest());
    // Location 1 comes before the switch and keeps all eight days: the text must match exactly,
    // and a mode turned on later does not cut the locations already read.
    EXPECT_EQ(SubLevelIds(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "\"TRUE\" is not on";
    // The location that switches the mode on is cut as well. Day 6 is the last one kept here, and
    // still present in location 3.
    EXPECT_EQ(SubLevelIds(2), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SubLevelIds(3), (std::vector<int>{1, 6}));
}

TEST_F(MapDesignTest, LocationsKeepTheirFirstRecordInIdOrder)
{
    ASSERT_TRUE(mMap.ReadDesign("TestMap/Design.xml"));
    std::vector<int> ids;
    for (const auto& entry : mMap.mLevelDesigns)
        ids.push_back(entry.first);
    // The location without an id reads as location 0.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
    // Location 1 appears twice in the file; the values of its first record stay and the repeat
    // overwrites nothing.
    EXPECT_EQ(Level(1).x, 10);
    EXPECT_EQ(Level(1).sound, "ZOOM");
    EXPECT_EQ(Level(0).x, 77);
    // Days and invitations count only inside the zoomed-in view.
    EXPECT_TRUE(Level(4).progress.subLevels.empty());
    EXPECT_TRUE(Level(4).progress.miniGames.empty());
    // The picture outside the zoomed-in view is still read, so only the days and invitations of
    // this location are passed over.
    EXPECT_EQ(Level(4).progress.bigImage, "BIG_4");
    EXPECT_TRUE(Level(0).progress.bigImage.empty());
    // One icon per location.
    EXPECT_EQ(mMap.mLevelIcons.size(), 5u);
}

TEST_F(MapDesignTest, AFileThatDoesNotReadGivesNoLocations)
{
    // One file that does not parse, one that does not exist and one path that leads out of the
    // data folder.
    for (const char* path : {"TestMap/Broken.xml", "TestMap/Missing.xml", "../outside.xml"}) {
        SCOPED_TRACE(path);
        // A new screen for each path, so the empty containers are the result of this read alone
        // and not of an earlier one.
        Kite::MapScreen map;
        EXPECT_FALSE(map.ReadDesign(path));
        // A failed read must leave no half-read locations behind, neither records nor icons.
        EXPECT_TRUE(map.mLevelDesigns.empty());
        EXPECT_TRUE(map.mLevelIcons.empty());
    }
}

TEST_F(MapDesignTest, AMissingImageListOrDesignFailsTheLoading)
{
    struct Case
    {
        const char* name;
        const char* images;
        const char* design;
        bool loaded;
    };
    // Each failing case breaks just one of the two files, so each is shown to be enough to fail
    // the loading.
    const Case cases[] = {
        {"the pack's files", "ExpansionPack/Pack1/MapImages.xml",
         "ExpansionPack/Pack1/MapDesign.xml", true},
        {"no image list", "TestMap/NoImages.xml", "ExpansionPack/Pack1/MapDesign.xml", false},
        {"no design", "ExpansionPack/Pack1/MapImages.xml", "TestMap/Broken.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pack has to name its files before LoadResources runs, which is given no path to
        // either of them.
        UsePack(c.images, c.design);
        Kite::MapScreen map;
        map.LoadResources("MapScreen", "");
        EXPECT_EQ(map.IsMapLoaded(), c.loaded);
        EXPECT_FALSE(map.mLoaded) << "the worker sets the loaded flag";
        // The first letter tells the pack's design, with one location, from the broken one under
        // TestMap, with none. In the "no image list" case the design is still read, giving 1
        // record although the loading as a whole fails.
        EXPECT_EQ(map.mLevelDesigns.size(), c.design[0] == 'E' ? 1u : 0u);
    }
}

TEST_F(MapDesignTest, AMapThatDidNotLoadGoesBackToTheMainMenu)
{
    struct Case
    {
        const char* name;
        const char* design;
        int fadeTarget;
    };
    // Both cases use the pack's valid image list, so the design alone decides; -1 stands for no
    // fade-out under way.
    const Case cases[] = {
        {"a broken design", "TestMap/Broken.xml", Kite::kScreenMainMenu},
        {"the pack's own design", "ExpansionPack/Pack1/MapDesign.xml", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsePack("ExpansionPack/Pack1/MapImages.xml", c.design);
        Kite::MapScreen* map = Open();
        ASSERT_NE(map, nullptr);
        // The return to the menu is started by the first update, not by opening the screen.
        map->Update();
        EXPECT_EQ(FadeTarget(*map), c.fadeTarget);
        if (c.fadeTarget != -1) {
            // The failed state lasts into the next update, which must keep the fade already
            // running; the same pointer shows that no second one was started.
            const Kite::Transitions* fade = map->mFadeOut;
            map->Update();
            EXPECT_EQ(map->mFadeOut, fade) << "one fade-out";
        }
    }
}

} // namespace
