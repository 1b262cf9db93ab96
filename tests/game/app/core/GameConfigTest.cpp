/*
 * Checks how a configuration file is read and how the application turns it into product texts and
 * switches. A table of small documents is written to a fresh folder one at a time, loaded into a
 * new config and compared field by field with the expected one. Two further tests cover the five
 * texts as written and the path through application start, where the values reach the product
 * name, the window title, the level manager and the player manager.
 */
#include "game/app/GameConfig.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ConfigCase
{
    const char* mName;
    const char* mDocument; // null: no file
    Kite::GameConfig mExpected;
};

// Sets just the name and the three switches. The other four texts stay as a default-constructed
// GameConfig has them, so each table case also checks that loading left them alone.
Kite::GameConfig Config(std::string name, bool focusTest, bool saving, bool ecard)
{
    Kite::GameConfig config;
    config.name = std::move(name);
    config.FocusTestModeOn = focusTest;
    config.SavingTestMode = saving;
    config.ECardModeOn = ecard;
    return config;
}

// Uses EXPECT for each field, so one difference does not hide the others.
void ExpectSame(const Kite::GameConfig& actual, const Kite::GameConfig& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.product_number, expected.product_number);
    EXPECT_EQ(actual.version_text, expected.version_text);
    EXPECT_EQ(actual.version_number, expected.version_number);
    EXPECT_EQ(actual.prefix_text, expected.prefix_text);
    EXPECT_EQ(actual.FocusTestModeOn, expected.FocusTestModeOn);
    EXPECT_EQ(actual.SavingTestMode, expected.SavingTestMode);
    EXPECT_EQ(actual.ECardModeOn, expected.ECardModeOn);
}

// The defaults are an empty name, saving on and the other two switches off. A Saving element whose
// value is not exactly "true" therefore turns saving off, while leaving the element out keeps it
// on.
const ConfigCase kCases[] = {
    {"no file gives the defaults", nullptr, Config("", false, true, false)},
    {"a broken file gives the defaults", "<Config><Game name=\"A\"></Config>",
     Config("", false, true, false)},
    {"a file without a root gives the defaults", "<?xml version=\"1.0\"?>",
     Config("", false, true, false)},
    {"the second Game wins, attribute by attribute",
     "<C><Game name=\"First\"/><Game name=\"Second\"/></C>", Config("Second", false, true, false)},
    {"a later Game without the attribute keeps the earlier value",
     "<C><Game name=\"First\"/><Game prefix_text=\"\"/></C>",
     Config("First", false, true, false)},
    {"exactly true switches on", "<C><FocusTest mode_on=\"true\"/><ECard mode_on=\"true\"/></C>",
     Config("", true, true, true)},
    {"True is false", "<C><Saving test_mode=\"True\"/><ECard mode_on=\"TRUE\"/></C>",
     Config("", false, false, false)},
    {"1 is false", "<C><FocusTest mode_on=\"1\"/></C>", Config("", false, true, false)},
    {"an element without the attribute is false", "<C><Saving/></C>",
     Config("", false, false, false)},
    {"the last occurrence of a switch wins",
     "<C><Saving test_mode=\"false\"/><Saving test_mode=\"true\"/></C>",
     Config("", false, true, false)},
    {"unknown elements and nested ones are ignored",
     "<C><Other name=\"X\"/><Inner><Game name=\"Deep\"/></Inner></C>",
     Config("", false, true, false)},
};

TEST(GameConfig, LoadAppliesTheFileInDocumentOrder)
{
    for (const ConfigCase& c : kCases) {
        SCOPED_TRACE(c.mName);
        TestSupport::TempFolder folder;
        const std::string path = folder.File("GameConfig.xml");
        // For the null case the folder stays empty and Load gets the path of a file that does not
        // exist.
        if (c.mDocument != nullptr)
            std::ofstream(path) << c.mDocument;
        Kite::GameConfig config;
        config.Load(path);
        ExpectSame(config, c.mExpected);
    }
}

TEST(GameConfig, TextsAreKeptAsWrittenAndAllFiveAreRead)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.File("GameConfig.xml");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it. The root is also called Game but has no attributes, so the texts
    // come from its child.
    std::ofstream(path) << "<Game><Game name=\"Dulcetta\" product_number=\" 3\" "
                           "version_text=\"Release\" version_number=\"3.0.1\" "
                           "prefix_text=\"Quillfern Games\"/></Game>";
    Kite::GameConfig config;
    config.Load(path);
    EXPECT_EQ(config.name, "Dulcetta");
    EXPECT_EQ(config.product_number, " 3");
    EXPECT_EQ(config.version_text, "Release");
    EXPECT_EQ(config.version_number, "3.0.1");
    EXPECT_EQ(config.prefix_text, "Quillfern Games");
}

// The application reads the file from the data root and derives its product texts.
TEST(GameConfig, TheApplicationTakesTheProductAndTitleTextsAndTheSwitches)
{
    TestSupport::TempFolder root;
    std::filesystem::create_directories(root.File("Resources"));
    std::ofstream(root.File("Resources/GameConfig.xml"))
        << "<G><Game name=\"Dulcetta\" product_number=\" 3\" version_text=\"Release\" "
           "version_number=\"3.0.1\" prefix_text=\"Quillfern Games\"/>"
           "<FocusTest mode_on=\"true\"/><Saving test_mode=\"false\"/></G>";
    TestSupport::GameTestApplication app(root.Path());
    // With the root as the working folder, relative paths used during InitAfterPak resolve there.
    ASSERT_EQ(chdir(root.Path().c_str()), 0);
    app.InitAfterPak();
    // The space comes from the product number itself: "Dulcetta" and " 3" join as they are. The
    // version and title texts have a space between their parts.
    EXPECT_EQ(app.mProductName, "Dulcetta 3");
    EXPECT_EQ(app.mProductVersion, "Release 3.0.1");
    EXPECT_EQ(app.mWindowTitle, "Quillfern Games Dulcetta 3 Release 3.0.1");
    EXPECT_TRUE(Kite::LevelManager::Instance()->mFocusTest);
    EXPECT_FALSE(Kite::PlayerManager::Instance()->mPlainSave);
}

} // namespace
