/*
 * Checks the lookup between resource names and ids, the binding of loaded resources to global
 * variables, and the helpers for maps of int lists. The bind test writes a manifest, parses it,
 * loads its group and then extracts it, in that order, because the extraction looks for fonts the
 * group has loaded. The resource variables are process-wide, so a value bound by one test is still
 * there in the next.
 */
#include "game/app/GameResources.h"
#include "framework/resources/ResourceManager.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(GameResources, NamesAndIdsMatchExactly)
{
    // Id 22 equals RESOURCE_ID_MAX and doubles as the answer for an unknown name. The match is
    // exact, so lower case, a trailing space and an empty name each give 22.
    const struct
    {
        const char* mName;
        int mId;
    } cases[] = {
        {"FONT_DEFAULT", 0},      {"FONT_HUNGARR", 1},
        {"FONT_GEORGIA16", 9},    {"FONT_DIALOG16", 10},
        {"FONT_DIALOG25", 17},    {"FONT_SYSTEM10", 20},
        {"IMAGE_LOADER_BAR", 21}, {"font_default", 22},
        {"FONT_DEFAULT ", 22},    {"", 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kite::FindResourceIdByName(c.mName), c.mId) << c.mName;
        if (c.mId != Kite::RESOURCE_ID_MAX) {
            EXPECT_EQ(Kite::GetResourceNameById(c.mId), c.mName);
        }
    }
    EXPECT_EQ(Kite::GetResourceNameById(22), "");
    EXPECT_EQ(Kite::GetResourceNameById(-1), "");
    EXPECT_EQ(Kite::GameResourceVariableTable[Kite::FONT_SYSTEM10_ID], &Kite::FONT_SYSTEM10);
    EXPECT_EQ(Kite::GameResourceVariableTable[Kite::IMAGE_LOADER_BAR_ID], &Kite::IMAGE_LOADER_BAR);
    // The table has one entry past the last real id, 21, and that entry is null.
    EXPECT_EQ(Kite::GameResourceVariableTable[Kite::RESOURCE_ID_MAX], nullptr);
}

// The fonts bind in their own order, not by id; the first one missing stops the bind and the
// ones before it keep their values.
TEST(GameResources, ABindWithOneFontMissingKeepsTheFontsBeforeIt)
{
    TestSupport::TempFolder root;
    std::string manifest = "<ResourceManifest><Resources id=\"Init\">"
                           "<SetDefaults idprefix=\"FONT_\"/>";
    // DIALOG16 is the gap. DEFAULT, DIALOG12 and DIALOG14 bind before it, while DIALOG18 and
    // HUNGARR stay unbound although the group loads them. HUNGARR has id 1, below the 10 of
    // DIALOG16, so a bind in id order would have reached it.
    for (const char* id : {"DEFAULT", "DIALOG12", "DIALOG14", "DIALOG18", "HUNGARR"})
        manifest += std::string("<Font id=\"") + id + "\" path=\"!sys:Tahoma\" size=\"9\"/>";
    manifest += "</Resources></ResourceManifest>";
    std::filesystem::create_directories(root.File("properties"));
    std::ofstream(root.File("properties/resources.xml")) << manifest;
    ASSERT_EQ(chdir(root.Path().c_str()), 0);

    // The fonts after the missing one keep what they held: nothing, as in a game whose fonts
    // were never bound (an earlier test's game bound them).
    Kite::FONT_DIALOG18 = nullptr;
    Kite::FONT_HUNGARR = nullptr;
    Kite::IMAGE_LOADER_BAR = nullptr;
    TestSupport::ImageTestApplication app;
    Kite::ResourceManager resources(&app);
    ASSERT_TRUE(resources.ParseManifestFile("properties\\resources.xml"))
        << resources.GetErrorText();
    ASSERT_TRUE(resources.LoadGroup("Init")) << resources.GetErrorText();

    EXPECT_FALSE(Kite::ExtractInitResourceGroup(&resources));
    EXPECT_EQ(resources.GetErrorText(), "Font resource not found: FONT_DIALOG16");
    EXPECT_EQ(Kite::FONT_DEFAULT, resources.FindFontOrThrow("FONT_DEFAULT"));
    EXPECT_EQ(Kite::FONT_DIALOG12, resources.FindFontOrThrow("FONT_DIALOG12"));
    EXPECT_EQ(Kite::FONT_DIALOG14, resources.FindFontOrThrow("FONT_DIALOG14"));
    EXPECT_EQ(Kite::FONT_DIALOG18, nullptr);
    EXPECT_EQ(Kite::FONT_HUNGARR, nullptr);
    // The manifest declares no image, so this bind fails too and the loader bar stays null.
    EXPECT_FALSE(Kite::ExtractTitleScreenResourceGroup(&resources));
    EXPECT_EQ(Kite::IMAGE_LOADER_BAR, nullptr);
    EXPECT_TRUE(Kite::ExtractGameResourceGroup());
}

TEST(GameResources, IntListMaps)
{
    std::map<int, std::vector<int>> map;
    Kite::AddUniqueToIntListMap(map, 3, 7);
    Kite::AddUniqueToIntListMap(map, 3, 7);
    Kite::AddUniqueToIntListMap(map, 3, 9);
    Kite::AddUniqueToIntListMap(map, 4, 7);
    EXPECT_EQ(map.at(3), (std::vector<int>{7, 9}));
    EXPECT_EQ(map.at(4), (std::vector<int>{7}));

    // Looking up the absent key 5 must not insert it, as operator[] of std::map would. The answer
    // is a reference to one empty list, the same object for 5 and for 6.
    const std::vector<int>& absent = Kite::FindIntListInMap(map, 5);
    EXPECT_TRUE(absent.empty());
    EXPECT_EQ(map.count(5), 0u);
    EXPECT_EQ(&Kite::FindIntListInMap(map, 6), &absent) << "one shared empty list";
    EXPECT_EQ(Kite::FindIntListInMap(map, 3), (std::vector<int>{7, 9}));
}

} // namespace
