// The closet's three lists, the outfit it opens on, paging through a drawer and the pictures
// each listed outfit finds.
#include "tests/game/screens/closet/ClosetFixture.h"

#include "game/app/LevelManager.h"

namespace ClosetTests {
namespace {

// Sets the level name, the visited areas, the trophies and the game mode, loads a closet for an
// area name, and checks what it built. Loading does all the work: it fills the three drawer lists,
// finds each listed outfit's pictures and picks the drawer and index to open on, so every input
// has to be in place before `LoadCloset`. Drawer 0 holds "Casual", drawer 1 the outfits of areas
// and drawer 2 the remaining ones. The level manager and player manager are shared, so the table
// tests set their inputs again for each case.
struct ListCase
{
    const char* name;
    std::string areaName;
    std::string levelName;
    std::vector<int> visited;
    bool storyTrophy;
    bool packMode;
    Strings casual;
    Strings areas;
    Strings other;
};

TEST_F(ClosetTest, ListsTheOutfitsOfEachDrawerInOrder)
{
    // Ids 40 and 41 are packs; id 0 is the screen "Sweetville", id 9 has no screen and no pack.
    AddPack(40, "Cove");
    AddPack(41, "Bay");
    // Drawer 1 starts with the level's name in pack mode or when the area name is empty, otherwise
    // with the area name. Visits follow in their order, and with no visits the area name is added;
    // blanks and repeats are left out. For level "Harbour" and visits {41, 0, 9, 40, 0}, 41 gives
    // "Bay", 0 gives "Sweetville", 9 gives nothing, 40 gives "Cove" and the second 0 is a repeat.
    const ListCase cases[] = {
        {"area only", "Sweetville", "Sweetville", {}, false, false, {"Casual"}, {"Sweetville"}, {}},
        {"visited area once",
         "Sweetville",
         "Sweetville",
         {0},
         true,
         false,
         {"Casual"},
         {"Sweetville"},
         {"Wedding"}},
        {"visited order after the area outfit",
         "",
         "Harbour",
         {41, 0, 9, 40, 0},
         false,
         false,
         {"Casual"},
         {"Harbour", "Bay", "Sweetville", "Cove"},
         {}},
        {"no area name, no visits", "", "", {}, false, false, {"Casual"}, {}, {}},
        {"no visits add the area name",
         "Bay",
         "Harbour",
         {},
         false,
         false,
         {"Casual"},
         {"Bay"},
         {}},
        {"pack mode: the level's name",
         "COVE_TEXT",
         "Cove",
         {40, 0},
         true,
         true,
         {"Casual"},
         {"Cove", "Sweetville"},
         {"Wedding"}},
        {"pack mode without visits",
         "COVE_TEXT",
         "Cove",
         {},
         false,
         true,
         {"Casual"},
         {"Cove", "COVE_TEXT"},
         {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        mDays->name = c.levelName;
        mPlayer->visitedAreas = c.visited;
        // Trophy 12 is the one that brings "Wedding" into drawer 2; 3 is owned in both cases and
        // adds nothing.
        mPlayer->trophies = c.storyTrophy ? std::vector<int>{3, 12} : std::vector<int>{3};
        Kite::LevelManager::Instance()->mGameMode =
            c.packMode ? Kite::kGameModeExpPack : Kite::kGameModeCareer;
        const auto closet = LoadCloset(c.areaName);
        ASSERT_TRUE(closet->IsClosetLoaded());
        EXPECT_EQ(closet->mDrawerOutfits[0], c.casual);
        EXPECT_EQ(closet->mDrawerOutfits[1], c.areas);
        EXPECT_EQ(closet->mDrawerOutfits[2], c.other);
        // Every listed name has its record.
        for (const Strings& list : closet->mDrawerOutfits)
            for (const std::string& name : list)
                EXPECT_EQ(closet->mOutfits.count(name), 1u) << name;
    }
}

// One starting situation and the place the closet must open on. `drawer` and `index` count from 0,
// while the case names count drawers from 1.
struct PreselectCase
{
    const char* name;
    std::string areaName;
    std::string levelName;
    std::vector<int> visited;
    bool packMode;
    int drawer;
    int index;
    std::string outfit;
};

TEST_F(ClosetTest, OpensTheDrawerOfTheAreaOutfitOnIt)
{
    AddPack(41, "Bay");
    // The drawers are searched in order, so an area called "Casual" ends in drawer 0. In pack mode
    // with a nameless level and visits {41, 0}, drawer 1 is "Bay", "Sweetville": the area name
    // "Sweetville" is found at index 1, while "Nowhere" is not found and index 0 is taken. With
    // drawer 1 empty the choice falls back to "Casual".
    const PreselectCase cases[] = {
        {"the area's outfit", "Sweetville", "Sweetville", {}, false, 1, 0, "Sweetville"},
        {"drawer 1 is searched first", "Casual", "Sweetville", {0}, false, 0, 0, "Casual"},
        {"empty area name, level without name", "", "", {41, 0}, false, 1, 0, "Bay"},
        {"nothing in drawer 2", "", "", {}, false, 0, 0, "Casual"},
        {"pack level without name: the area name's place",
         "Sweetville",
         "",
         {41, 0},
         true,
         1,
         1,
         "Sweetville"},
        {"pack level without name, area name absent", "Nowhere", "", {41, 0}, true, 1, 0, "Bay"},
    };
    for (const PreselectCase& c : cases) {
        SCOPED_TRACE(c.name);
        mDays->name = c.levelName;
        mPlayer->visitedAreas = c.visited;
        // No case expects "Old", so the outfit last worn has no say in the choice.
        mPlayer->lastOutfit = "Old";
        Kite::LevelManager::Instance()->mGameMode =
            c.packMode ? Kite::kGameModeExpPack : Kite::kGameModeCareer;
        const auto closet = LoadCloset(c.areaName);
        EXPECT_EQ(closet->mSelectedDrawer, c.drawer);
        EXPECT_EQ(closet->mSelectedIndex, c.index);
        EXPECT_EQ(closet->mShownOutfit, c.outfit);
        EXPECT_EQ(closet->mOutfitName, c.outfit);
        // Only the selected drawer is open and shown.
        for (int d = 0; d < Kite::ClosetScreen::kDrawerCount; ++d) {
            const auto* drawer = closet->GetDrawer(d);
            ASSERT_NE(drawer, nullptr);
            EXPECT_EQ(drawer->mVisible, d == c.drawer) << d;
            EXPECT_EQ(drawer->mCurrentAnimation, d == c.drawer ? 0 : 1) << d;
        }
    }
}

TEST_F(ClosetTest, NextAndPreviousWrapAroundTheDrawer)
{
    AddPack(40, "Cove");
    AddPack(41, "Bay");
    mDays->name = "Harbour";
    mPlayer->visitedAreas = {41, 0, 40};
    const auto closet = LoadCloset("");
    // The paging sequence below depends on exactly this order, and on opening at its first entry.
    ASSERT_EQ(closet->mDrawerOutfits[1], (Strings{"Harbour", "Bay", "Sweetville", "Cove"}));
    Strings shown;
    // Button 2 steps forward and 3 steps back. From index 0 the presses lead to 3, 2, 3, 0, 1, 2,
    // 3, which crosses the end of the list once in each direction.
    for (const int button : {3, 3, 2, 2, 2, 2, 2}) {
        closet->OnButtonReleased(button);
        shown.push_back(closet->mShownOutfit);
    }
    EXPECT_EQ(shown,
              (Strings{"Cove", "Sweetville", "Cove", "Harbour", "Bay", "Sweetville", "Cove"}));

    // With one outfit in the drawer both buttons keep showing it.
    closet->mSelectedDrawer = 0;
    closet->mSelectedIndex = 0;
    for (const int button : {2, 3, 3}) {
        closet->OnButtonReleased(button);
        EXPECT_EQ(closet->mShownOutfit, "Casual");
        EXPECT_EQ(closet->mSelectedIndex, 0);
    }
    // Ids past the four buttons do nothing.
    closet->OnButtonReleased(4);
    closet->OnButtonReleased(-1);
    EXPECT_EQ(closet->mShownOutfit, "Casual");
}

TEST_F(ClosetTest, EachOutfitFindsItsFourPartsByItsUpperCasedName)
{
    const auto closet = LoadCloset("Sweetville");
    for (const std::string name : {"Casual", "Sweetville"}) {
        SCOPED_TRACE(name);
        const std::string upper = Kite::ClosetScreen::UpperName(name);
        const Kite::ClosetOutfit& outfit = *closet->mOutfits.at(name);
        // Compares addresses, not contents: an outfit's parts are the objects that `mObjectsById`
        // holds, so a record is usable only as long as that map keeps them.
        EXPECT_EQ(outfit.cloth, closet->mObjectsById.at("ID_IMAGE_TAMSEL_CLOTH_" + upper).get());
        EXPECT_EQ(outfit.hairs, closet->mObjectsById.at("ID_IMAGE_TAMSEL_HAIRS_" + upper).get());
        EXPECT_EQ(outfit.hands, closet->mObjectsById.at("ID_IMAGE_TAMSEL_HANDS_" + upper).get());
        EXPECT_EQ(outfit.mirror, closet->mObjectsById.at("ID_IMAGE_TAMSEL_MIRROR_" + upper).get());
        // Outfit parts are drawn only as parts of the shown outfit.
        EXPECT_FALSE(closet->mClosetDrawList.Contains(outfit.cloth));
    }
    EXPECT_EQ(Kite::ClosetScreen::UpperName("Casual"), "CASUAL");
    EXPECT_EQ(Kite::ClosetScreen::UpperName("area-2b_x.Y"), "AREA-2B_X.Y");
    // Only the letters a to z change; a byte outside ASCII passes through as it is, whatever the
    // locale. The escape ends before the t because t is not a hexadecimal digit.
    EXPECT_EQ(Kite::ClosetScreen::UpperName("\xe9t\xe9"), "\xe9T\xe9");
}

TEST_F(ClosetTest, AnOutfitWithoutPicturesIsListedWithAnEmptyRecord)
{
    mPlayer->visitedAreas = {9};
    // The pack gives id 9 a title, which is enough to list it although no picture goes with the
    // name.
    AddPack(9, "Nowhere");
    const auto closet = LoadCloset("Sweetville");
    ASSERT_EQ(closet->mDrawerOutfits[1], (Strings{"Sweetville", "Nowhere"}));
    // `at` would throw for an unknown name, so the record exists and each of its four parts can be
    // null.
    const Kite::ClosetOutfit& outfit = *closet->mOutfits.at("Nowhere");
    EXPECT_EQ(outfit.cloth, nullptr);
    EXPECT_EQ(outfit.hairs, nullptr);
    EXPECT_EQ(outfit.hands, nullptr);
    EXPECT_EQ(outfit.mirror, nullptr);
}

TEST_F(ClosetTest, LoadsNothingWithoutAPlayerOrWithoutItsBackground)
{
    // The wardrobe's pictures do not load (for the second part).
    mImages.MakeMissing("images/closet/wardrobe");
    mImages.MakeMissing("images/closet/drawer3_open");
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    auto closet = LoadCloset("Sweetville");
    EXPECT_FALSE(closet->IsClosetLoaded());
    EXPECT_TRUE(closet->mObjectsById.empty());
    EXPECT_TRUE(closet->mOutfits.empty());
    // The player manager is shared, and the second load needs a current player again.
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;

    // Without the wardrobe's pictures the drawers, outfits and lists are still built, the
    // missing frames left empty.
    closet = LoadCloset("Sweetville");
    EXPECT_TRUE(closet->IsClosetLoaded());
    // A picture that fails to load gets no entry in the map, rather than an entry holding null.
    EXPECT_EQ(closet->mObjectsById.count("ID_IMAGE_CLOSET_BACK"), 0u);
    ASSERT_NE(closet->GetDrawer(2), nullptr);
    // The slot of the picture that failed stays null and its neighbour keeps its own picture, so
    // frames do not move up to fill a gap.
    EXPECT_EQ(closet->GetDrawer(2)->GetFrameImage(0, 1), nullptr);
    EXPECT_NE(closet->GetDrawer(2)->GetFrameImage(0, 0), nullptr);
}

} // namespace
} // namespace ClosetTests
