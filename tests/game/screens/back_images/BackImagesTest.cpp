// The reader of a screen file's "BackImages" list: the attribute rules of each field, the
// stop at an entry with neither id nor path, the replaced list and the files without a list.
#include "game/screenbase/Screen.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScreen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kite::BackImageDesc;

// Feeds small XML texts to Screen::LoadBackImages and checks both its answer and the list it
// leaves in the screen. Load writes a text to a numbered file in a temporary folder and reads it
// into mScreen; LoadEntry wraps one entry's attributes in a minimal document and goes through
// Load. Loads within one test share mScreen, which is how the tests show that old entries are
// dropped. The constructors of BackImageDesc are checked without a file.
class BackImagesTest : public ::testing::Test
{
protected:
    // Writes a screen file and loads it into the screen.
    bool Load(const std::string& text)
    {
        const std::string path = mFolder.File("/Background" + std::to_string(++mFiles) + ".xml");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(path) << text;
        return Kite::Screen::LoadBackImages(&mScreen, path);
    }
    // One entry of the given attributes in a BackImages list.
    bool LoadEntry(const std::string& attributes)
    {
        return Load("<Screen><BackImages><Image " + attributes + "/></BackImages></Screen>");
    }

    TestSupport::TempFolder mFolder;
    TestSupport::TestScreen mScreen;
    int mFiles = 0;
};

void ExpectDefaults(const BackImageDesc& desc)
{
    EXPECT_EQ(desc.id, "");
    EXPECT_EQ(desc.path, "");
    EXPECT_EQ(desc.xml, "");
    EXPECT_EQ(desc.x, 0);
    EXPECT_EQ(desc.y, 0);
    EXPECT_EQ(desc.rows, 1);
    EXPECT_EQ(desc.cols, 1);
    EXPECT_EQ(desc.layer, 0);
    EXPECT_FLOAT_EQ(desc.scale, 1.0f);
    EXPECT_FALSE(desc.add_to_scene);
    EXPECT_EQ(desc.attribute, 0);
}

TEST(BackImageDescTest, TheDefaultAndTheFullConstructor)
{
    ExpectDefaults(BackImageDesc());
    // The whole numbers all differ, so two swapped arguments would fail a check below. The flag
    // comes before the scale, and each would convert silently to the other's type.
    const BackImageDesc full("ID_A", "images/a", "a.xml", 3, 4, 2, 5, 6, true, 0.5f, 8);
    EXPECT_EQ(full.id, "ID_A");
    EXPECT_EQ(full.path, "images/a");
    EXPECT_EQ(full.xml, "a.xml");
    EXPECT_EQ(full.x, 3);
    EXPECT_EQ(full.y, 4);
    EXPECT_EQ(full.rows, 2);
    EXPECT_EQ(full.cols, 5);
    EXPECT_EQ(full.layer, 6);
    EXPECT_TRUE(full.add_to_scene);
    EXPECT_FLOAT_EQ(full.scale, 0.5f);
    EXPECT_EQ(full.attribute, 8);
}

TEST_F(BackImagesTest, EachAttributeReadsByItsOwnRule)
{
    struct Case
    {
        std::string attributes;
        // Checks the one record read.
        std::function<void(const BackImageDesc&)> check;
    };
    // An attribute left out keeps its default, but one that is present and unreadable does not:
    // scale is 1 when absent and 0 for "x". Of the flag texts tried only "1" gives true, and the
    // names for attribute are matched with their case.
    const std::vector<Case> table = {
        {"id=\"ID_ONLY\"", [](const BackImageDesc& d) { EXPECT_EQ(d.id, "ID_ONLY"); }},
        {"path=\"images/p\" xml=\"p.xml\"",
         [](const BackImageDesc& d) {
             EXPECT_EQ(d.id, "");
             EXPECT_EQ(d.path, "images/p");
             EXPECT_EQ(d.xml, "p.xml");
         }},
        {"id=\"A\" x=\"12\" y=\"-7\" layer=\"65535\"",
         [](const BackImageDesc& d) {
             EXPECT_EQ(d.x, 12);
             EXPECT_EQ(d.y, -7);
             EXPECT_EQ(d.layer, 65535);
         }},
        {"id=\"A\" x=\"12px\" y=\"abc\"",
         [](const BackImageDesc& d) {
             // Leading digits count and the rest is dropped, so "12px" gives 12; text with no
             // leading number gives 0.
             EXPECT_EQ(d.x, 12);
             EXPECT_EQ(d.y, 0);
         }},
        {"id=\"A\" add_to_scene=\"1\"",
         [](const BackImageDesc& d) { EXPECT_TRUE(d.add_to_scene); }},
        {"id=\"A\" add_to_scene=\"true\"",
         [](const BackImageDesc& d) { EXPECT_FALSE(d.add_to_scene); }},
        {"id=\"A\" add_to_scene=\"0\"",
         [](const BackImageDesc& d) { EXPECT_FALSE(d.add_to_scene); }},
        {"id=\"A\"", [](const BackImageDesc& d) { EXPECT_FLOAT_EQ(d.scale, 1.0f); }},
        {"id=\"A\" scale=\"0.5\"", [](const BackImageDesc& d) { EXPECT_FLOAT_EQ(d.scale, 0.5f); }},
        {"id=\"A\" scale=\"x\"", [](const BackImageDesc& d) { EXPECT_FLOAT_EQ(d.scale, 0.0f); }},
        {"id=\"A\" rows=\"1\" cols=\"4\"",
         [](const BackImageDesc& d) {
             EXPECT_EQ(d.rows, 1);
             EXPECT_EQ(d.cols, 4);
         }},
        {"id=\"A\" rows=\"0\" cols=\"-3\"",
         [](const BackImageDesc& d) {
             // Rows and columns below 1 are raised to 1, so 0 and -3 both end as 1.
             EXPECT_EQ(d.rows, 1);
             EXPECT_EQ(d.cols, 1);
         }},
        {"id=\"A\" attribute=\"A4R4G4B4\"",
         [](const BackImageDesc& d) { EXPECT_EQ(d.attribute, 4); }},
        {"id=\"A\" attribute=\"A8R8G8B8\"",
         [](const BackImageDesc& d) { EXPECT_EQ(d.attribute, 8); }},
        {"id=\"A\" attribute=\"64By64Subdivisions\"",
         [](const BackImageDesc& d) { EXPECT_EQ(d.attribute, 2); }},
        {"id=\"A\" attribute=\"MinimizeNumSubdivisions\"",
         [](const BackImageDesc& d) { EXPECT_EQ(d.attribute, 1); }},
        {"id=\"A\" attribute=\"a4r4g4b4\"",
         [](const BackImageDesc& d) { EXPECT_EQ(d.attribute, 0); }},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.attributes);
        ASSERT_TRUE(LoadEntry(row.attributes));
        ASSERT_EQ(mScreen.mBackImages.size(), 1u);
        row.check(mScreen.mBackImages[0]);
    }
}

// The nameless entry makes the load answer false, yet the entry before it stays in the list and
// the one after it is not read. A caller that gets false may therefore still hold a partial list.
TEST_F(BackImagesTest, AnEntryWithNeitherIdNorPathEndsTheReading)
{
    EXPECT_FALSE(Load("<Screen><BackImages><Image id=\"FIRST\"/><Image x=\"5\"/>"
                      "<Image id=\"THIRD\"/></BackImages></Screen>"));
    ASSERT_EQ(mScreen.mBackImages.size(), 1u);
    EXPECT_EQ(mScreen.mBackImages[0].id, "FIRST");

    // Empty texts name nothing either.
    EXPECT_FALSE(Load("<Screen><BackImages><Image id=\"FIRST\"/><Image id=\"\" path=\"\"/>"
                      "<Image id=\"THIRD\"/></BackImages></Screen>"));
    // One entry and not two: this load dropped the FIRST left by the load before.
    ASSERT_EQ(mScreen.mBackImages.size(), 1u);
    EXPECT_EQ(mScreen.mBackImages[0].id, "FIRST");
}

TEST_F(BackImagesTest, EntriesKeepTheirOrderWhateverTheirNamesAndASecondLoadReplacesThem)
{
    // The root's name, a sibling ahead of the list and the entries' element names make no
    // difference. The XML comment is not taken for a nameless entry, which would have ended the
    // reading.
    ASSERT_TRUE(Load("<Room><Other/><BackImages><Image id=\"A\"/><Sign path=\"b\"/>"
                     "<!-- a comment --><Picture id=\"C\"/></BackImages></Room>"));
    ASSERT_EQ(mScreen.mBackImages.size(), 3u);
    EXPECT_EQ(mScreen.mBackImages[0].id, "A");
    EXPECT_EQ(mScreen.mBackImages[1].path, "b");
    EXPECT_EQ(mScreen.mBackImages[2].id, "C");

    ASSERT_TRUE(Load("<Room><BackImages><Image id=\"D\"/></BackImages></Room>"));
    ASSERT_EQ(mScreen.mBackImages.size(), 1u);
    EXPECT_EQ(mScreen.mBackImages[0].id, "D");

    // An empty list reads as a list.
    EXPECT_TRUE(Load("<Room><BackImages/></Room>"));
    // D is gone, so an empty list clears the screen and still answers true, unlike a file with no
    // list.
    EXPECT_TRUE(mScreen.mBackImages.empty());
}

TEST_F(BackImagesTest, FilesWithoutAListAnswerFalseWithAnEmptyList)
{
    // The last text has a complete entry ahead of the missing end tags, yet nothing of it is kept,
    // whereas a nameless entry leaves the earlier ones in place.
    const std::vector<std::string> table = {
        "",                                                // no root
        "<?xml version=\"1.0\"?><!-- nothing -->",         // no root either
        "<Room><Images><Image id=\"A\"/></Images></Room>", // no BackImages
        "<Room><BackImages><Image id=\"A\"/>",             // broken
    };
    for (const std::string& text : table) {
        SCOPED_TRACE(text);
        // Puts an entry in first, so that the empty list below proves clearing.
        ASSERT_TRUE(Load("<Room><BackImages><Image id=\"OLD\"/></BackImages></Room>"));
        EXPECT_FALSE(Load(text));
        EXPECT_TRUE(mScreen.mBackImages.empty());
    }
    EXPECT_FALSE(Kite::Screen::LoadBackImages(&mScreen, mFolder.File("/missing.xml")));
    EXPECT_TRUE(mScreen.mBackImages.empty());
    EXPECT_FALSE(Kite::Screen::LoadBackImages(nullptr, mFolder.File("/missing.xml")));
}

} // namespace
