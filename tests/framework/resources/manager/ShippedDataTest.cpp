/*
 * Loads the group "Init" from the built data root and checks that each font in the list can be
 * found and gives text a width. It works on the real data, either as loose files or out of a pack,
 * so a font missing from the manifest or a broken font file fails here.
 */
#include "framework/formats/PakInterface.h"
#include "framework/graphics/Font.h"
#include "framework/resources/ResourceManager.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"

#include <filesystem>

namespace {

// The fonts the game binds from the group "Init", by id.
const char* const kGameFonts[] = {
    "FONT_DEFAULT",    "FONT_HUNGARR",    "FONT_ECLATLCG12", "FONT_ECLATLCG16", "FONT_ECLATLCG18",
    "FONT_ECLATLCG20", "FONT_ECLATLCG22", "FONT_ECLATLCG24", "FONT_ECLATLCG36", "FONT_GEORGIA16",
    "FONT_DIALOG16",   "FONT_DIALOG14",   "FONT_DIALOG12",   "FONT_DIALOG18",   "FONT_DIALOG20",
    "FONT_DIALOG22",   "FONT_DIALOG24",   "FONT_DIALOG25",   "FONT_SYSTEM6",    "FONT_SYSTEM8",
    "FONT_SYSTEM10",
};

TEST(ShippedData, TheInitGroupLoadsEveryFontOfTheGame)
{
    TestSupport::ImageTestApplication app;
    ResourceTests::ScopedWorkingDirectory inRoot(DULCETTA3_BUILT_DATA_ROOT);
    // A packed data root keeps its manifest in the pack.
    PakInterface pak;
    // The relative name works because the working directory is already the data root. The pack
    // must be added before the manifest is parsed; a root of loose files skips this step.
    if (std::filesystem::exists("main.pak")) {
        ASSERT_TRUE(pak.AddPakFile("main.pak"));
    }

    Kite::ResourceManager manager(&app);
    ASSERT_TRUE(manager.ParseManifestFile("properties\\resources.xml")) << manager.GetErrorText();
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.GetErrorText();
    EXPECT_EQ(manager.GetErrorText(), "");
    for (const char* id : kGameFonts) {
        EXPECT_NO_THROW({
            Kite::Font* font = manager.FindFontOrThrow(id);
            EXPECT_GT(font->StringWidth("Cake"), 0) << id;
        }) << id;
    }
}

} // namespace
