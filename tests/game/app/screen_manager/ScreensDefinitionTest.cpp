// Screens_definition.xml: complete elements fill the two lists by id; incomplete elements and
// ids outside the lists are skipped; the lookups answer empty texts out of range.
#include "game/app/ScreenManager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Loads small hand-written screen definitions into the program's one ScreenManager and checks what
// its lookups then answer. Each test writes its XML to a file in its own temporary folder and
// passes the path to LoadScreensDefinition, which fills the lists the lookups read. The manager
// outlives each test, so a test loads a definition of its own first and relies on nothing an
// earlier one left.
class ScreensDefinition : public ::testing::Test
{
protected:
    std::string Write(const std::string& text)
    {
        const std::string path = mFolder.File("Screens_definition.xml");
        // The stream is a temporary, so the text is written and the file closed before the path is
        // returned; a second call overwrites it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TestSupport::TempFolder mFolder;
    Kite::ScreenManager& mScreens = *Kite::ScreenManager::Instance();
};

TEST_F(ScreensDefinition, IncompleteElementsAndIdsOutsideTheListsAreSkipped)
{
    ASSERT_TRUE(mScreens.LoadScreensDefinition(Write(R"(<Screens>
  <Screen id="1" name="Meadow" strID="MeadowShop"/>
  <Screen id="0" name="Sweetville"/>
  <Screen id="0" name="Harbour" strID="HarbourShop"/>
  <Other id="2" name="Nowhere" strID="Nowhere"/>
  <Screen id="3" name="Faraway" strID="FarawayShop"/>
  <Screen id="-1" name="Below" strID="BelowShop"/>
</Screens>)")));
    // Four complete elements: ids 0 to 3 have a place, -1 has none.
    ASSERT_EQ(mScreens.GetScreenCount(), 4);
    // Places follow the id, not the order in the file. Harbour gets place 0 because the Sweetville
    // element before it has no strID, and place 2 stays empty because only an element of another
    // name claims it.
    EXPECT_EQ(mScreens.GetScreenName(0), "Harbour");
    EXPECT_EQ(mScreens.GetScreenName(1), "Meadow");
    EXPECT_EQ(mScreens.GetScreenName(2), "");
    EXPECT_EQ(mScreens.GetScreenName(3), "Faraway");
    EXPECT_EQ(mScreens.GetScreenName(-1), "");
    EXPECT_EQ(mScreens.GetScreenName(4), "");
    EXPECT_EQ(mScreens.GetScreenTextId("Meadow"), "MeadowShop");
    EXPECT_EQ(mScreens.GetScreenTextId("Sweetville"), "");
    EXPECT_EQ(mScreens.FindScreenIndex("Faraway"), 3);
    EXPECT_EQ(mScreens.FindScreenIndex("Below"), -1);
}

TEST_F(ScreensDefinition, IdsOutsideTheCompleteElementsAreSkipped)
{
    ASSERT_TRUE(mScreens.LoadScreensDefinition(Write(R"(<Screens>
  <Screen id="0" name="Sweetville" strID="Sweetville"/>
  <Screen id="1" name="Meadow"/>
  <Screen id="1" name="Harbour" strID="HarbourShop"/>
  <Screen id="-3" name="Below" strID="BelowShop"/>
</Screens>)")));
    // Three complete elements give places 0 to 2; the one with id -3 counts towards the length but
    // gets no place.
    ASSERT_EQ(mScreens.GetScreenCount(), 3);
    EXPECT_EQ(mScreens.GetScreenName(0), "Sweetville");
    EXPECT_EQ(mScreens.GetScreenName(1), "Harbour");
    EXPECT_EQ(mScreens.GetScreenName(2), "");
    EXPECT_EQ(mScreens.GetScreenName(3), "") << "the length itself";
    EXPECT_EQ(mScreens.GetScreenName(-1), "");
}

TEST_F(ScreensDefinition, AFileWithoutACompleteElementChangesNothing)
{
    // A known definition goes in first, so that the checks at the end can tell a kept list from an
    // emptied one.
    ASSERT_TRUE(mScreens.LoadScreensDefinition(
        Write(R"(<Screens><Screen id="0" name="Sweetville" strID="Sweetville"/></Screens>)")));
    for (const char* text : {"", "<Screens>", "<Screens><Screen id=\"0\" name=\"A\"/></Screens>",
                             "<Screens/>", "not xml at all"})
        EXPECT_FALSE(mScreens.LoadScreensDefinition(Write(text))) << text;
    EXPECT_FALSE(mScreens.LoadScreensDefinition(mFolder.File("missing.xml")));
    ASSERT_EQ(mScreens.GetScreenCount(), 1);
    EXPECT_EQ(mScreens.GetScreenTextId("Sweetville"), "Sweetville");
}

TEST_F(ScreensDefinition, TheIdReadsLikeAtoi)
{
    ASSERT_TRUE(mScreens.LoadScreensDefinition(Write(R"(<Screens>
  <Screen id=" 1abc" name="Meadow" strID="MeadowShop"/>
  <Screen id="zero" name="Sweetville" strID="Sweetville"/>
</Screens>)")));
    // The leading space is passed over and reading stops at the letter a, giving 1; text without
    // digits gives 0.
    EXPECT_EQ(mScreens.GetScreenName(0), "Sweetville");
    EXPECT_EQ(mScreens.GetScreenName(1), "Meadow");
}

} // namespace
