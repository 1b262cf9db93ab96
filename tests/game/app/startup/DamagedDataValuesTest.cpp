// The shipped data's readers on a copy of one of their files with one value out of range or
// one attribute removed: each says so once in the log, with the file, the element's line and
// what it did instead, so that whoever edits the data can tell why a day or a machine is not
// as written.
#include "framework/resources/ResourceManager.h"
#include "framework/util/PathUtils.h"
#include "game/app/BackImageDesc.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuElements.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/screens/MainMenu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/XmlUtils.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DamagedDataFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tinyxml2.h>
#include <utility>

namespace {

using TestSupport::DamagedDataFile;

// Runs each reader of shipped data on copies that differ from the original in one place, and looks
// for the expected message in the log. A Damage row names the file, the text to replace and the
// message; Check makes the copy, captures the log while the reader runs on it, and counts the
// message. Some tests hand the reader a path, others a document parsed by Load. The working
// directory is the data root during a test and is put back afterwards.
struct Damage
{
    const char* name;
    const char* file; // in the data root
    // Has to stand in the shipped file just as written here, so an edit of that data can call for
    // a change in this row.
    const char* from;
    // Takes the place of from; empty to cut an attribute out, as for the day without its time.
    const char* to;
    const char* logged; // after "XML file <path>, line <n>: "
};

// The readers open the level and day files that a levels file names from the data root.
class DamagedDataValues : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::current_path(DULCETTA3_BUILT_DATA_ROOT); }
    void TearDown() override { std::filesystem::current_path(mPrevious); }

    // Runs `read` on the damaged copy of each case and checks its one log line.
    void Check(const std::vector<Damage>& cases,
               const std::function<void(const DamagedDataFile&)>& read)
    {
        for (const Damage& c : cases) {
            SCOPED_TRACE(c.name);
            const DamagedDataFile damaged(c.file, c.from, c.to);
            // Made anew for each case and only after the copy, so that the count covers this
            // case's reading alone.
            TestSupport::CapturedLog log;
            read(damaged);
            // The newline pins the end of the message: without it, an expected "read as 3" would
            // also match "read as 3.5". A count of exactly 1 rejects both silence and a reader
            // that reports the same value twice.
            EXPECT_EQ(TestSupport::CountOccurrences(log.Text(), damaged.Where() + c.logged + "\n"),
                      1u)
                << log.Text();
        }
    }

    // Parses the copy into the caller's document and returns its address, so that a test can load
    // and pass it in one expression; the document must outlive the reading. A failed load is only
    // recorded, because googletest's ASSERT macros need a function that returns void, and the
    // reader then still runs.
    static tinyxml2::XMLDocument* Load(const DamagedDataFile& damaged,
                                       tinyxml2::XMLDocument& document)
    {
        EXPECT_TRUE(Kite::XmlLoadDocument(&document, damaged.Path()));
        return &document;
    }

    // Taken when the fixture is constructed, which is before SetUp, so it holds the directory from
    // before the change.
    std::filesystem::path mPrevious = std::filesystem::current_path();
};

TEST_F(DamagedDataValues, DayFiles)
{
    const char* const day = "Resources/Levels/Career/SugarSummit/Expert0.xml";
    // The type of the attribute decides how 1e39 is judged. A float takes the exponent, and the
    // value lies above the largest float, so it is out of range. An int stops at the e, so the
    // text is not a number and the 1 before it is used. -2147483649 is one below the smallest int
    // and is held at that smallest.
    Check({{"a time beyond the int range", day, "<Customer time=\"2\"",
            "<Customer time=\"-2147483649\"",
            "<Customer> \"time\" is \"-2147483649\", out of range: read as -2147483648"},
           {"an execute time beyond the float range", day, "executeTime1=\"3.5\"",
            "executeTime1=\"1e39\"",
            "<Customer> \"executeTime1\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a customer without its guid", day, " guid=\"Customer_Lily\" difficulty=\"0\" zozu",
            " difficulty=\"0\" zozu", "a <Customer> without \"guid\" is skipped"},
           {"a day without its time", day, " time=\"240\"", "",
            "<SubLevel> without \"time\" is read as a day of texts only, without goals or "
            "customers"},
           {"a time with an exponent", day, "<Customer time=\"2\"", "<Customer time=\"1e39\"",
            "<Customer> \"time\" is \"1e39\", not a number: read as 1"},
           {"an execute time with a unit after it", day, "executeTime1=\"3.5\"",
            "executeTime1=\"3.5s\"",
            "<Customer> \"executeTime1\" is \"3.5s\", not a number: read as 3.5"}},
          [](const DamagedDataFile& damaged) {
              Kite::LevelManager levels;
              // Even the day without its time gives a sublevel: these damages cost a value or a
              // customer, not the whole day.
              EXPECT_NE(levels.ReadSubLevelFile(damaged.Path().c_str()), nullptr);
          });
}

TEST_F(DamagedDataValues, LevelsDefinitionAndLevelFiles)
{
    const char* const index = "Resources/Levels/Levels_definition.xml";
    const char* const level = "Resources/Levels/Career/Sweetville.xml";
    // 2147483648 is one above the largest int, so it is held at 2147483647 instead of wrapping to
    // a negative id. An absolute path counts as outside the data folder.
    Check({{"a level without its file", index, " path=\"Resources/Levels/Career/Sweetville.xml\"",
            "", "a <Level> without \"path\" is skipped"},
           {"a level id beyond the int range", index, "<Level id=\"0\"", "<Level id=\"2147483648\"",
            "<Level> \"id\" is \"2147483648\", out of range: read as 2147483647"},
           {"a level file outside the data folder", index,
            "path=\"Resources/Levels/Career/Sweetville.xml\"", "path=\"/etc/passwd\"",
            "<Level> \"path\" is \"/etc/passwd\", outside the data folder: not read"},
           {"a level id with an exponent", index, "<Level id=\"0\"", "<Level id=\"1e39\"",
            "<Level> \"id\" is \"1e39\", not a number: read as 1"}},
          [](const DamagedDataFile& damaged) {
              Kite::LevelManager levels;
              tinyxml2::XMLDocument document;
              levels.ReadLevelsDefinition(*Load(damaged, document));
          });
    // The same rules hold one step down, in a level file; here the path out of the data folder is
    // a relative one that climbs with "..", and it is refused like the absolute one.
    Check(
        {{"a layer without its id", level, "<Layer id=\"0\">", "<Layer>",
          "a <Layer> without \"id\" is skipped with its days"},
         {"a day without its file", level, " path=\"Resources/Levels/Career/Sweetville/Day1.xml\"",
          "", "a <SubLevel> without \"path\" is skipped"},
         {"a day file outside the data folder", level,
          "path=\"Resources/Levels/Career/Sweetville/Day1.xml\"", "path=\"../../../etc/passwd\"",
          "<SubLevel> \"path\" is \"../../../etc/passwd\", outside the data folder: not read"},
         {"a day number with text after it", level, "<SubLevel id=\"1\"", "<SubLevel id=\"1e39\"",
          "<SubLevel> \"id\" is \"1e39\", not a number: read as 1"}},
        [](const DamagedDataFile& damaged) {
            Kite::LevelManager levels;
            tinyxml2::XMLDocument document;
            // Does the part of the index's entry for Sweetville but carries the path of the copy,
            // because the expected message starts with the copy's path and not the shipped one's.
            const Kite::LevelTemplate entry(0, "Sweetville", damaged.Path(), "MUSIC_SHOP_SCREEN");
            EXPECT_TRUE(
                levels.ReadLevelFile(*Load(damaged, document), entry, Kite::kGameModeCareer));
        });
}

TEST_F(DamagedDataValues, ScreensDefinition)
{
    const char* const screens = "Resources/Screens/Screens_definition.xml";
    Kite::ScreenManager& manager = *Kite::ScreenManager::Instance();
    // Spaces around the 1 are enough to have it reported as not a number, yet the 1 is still used.
    Check({{"a screen without its text id", screens,
            "<Screen id=\"1\" name=\"CocoaCoast\" "
            "strID=\"CocoaCoast\"/>",
            "<Screen id=\"1\" name=\"CocoaCoast\"/>", "a <Screen> without \"strID\" is skipped"},
           {"a screen id beyond the int range", screens, "<Screen id=\"1\"",
            "<Screen id=\"-2147483649\"",
            "<Screen> \"id\" is \"-2147483649\", out of range: read as -2147483648"},
           {"a screen id between spaces", screens, "<Screen id=\"1\"", "<Screen id=\" 1 \"",
            "<Screen> \"id\" is \" 1 \", not a number: read as 1"}},
          [&manager](const DamagedDataFile& damaged) {
              EXPECT_TRUE(manager.LoadScreensDefinition(damaged.Path()));
          });
    // The manager is shared with later tests, and the last copy's screens would stay in it. This
    // reads the shipped file back while the data root is still the working directory.
    EXPECT_TRUE(manager.LoadScreensDefinition());
}

TEST_F(DamagedDataValues, CustomerDefinitions)
{
    const char* const customers = "Resources/Customers/Customers.xml";
    // In a treat reaction the number in brackets is checked on its own, but the message quotes the
    // whole attribute: 1(2abc) is reported in full and gives 2, and 1(99999999999) gives
    // 2147483647.
    Check({{"a heart rate beyond the float range", customers, "heartRate=\"6.0\"",
            "heartRate=\"1e39\"",
            "<Attributes> \"heartRate\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a starting heart count beyond the int range", customers, "heartStart=\"4\"",
            "heartStart=\"-2147483649\"",
            "<Attributes> \"heartStart\" is \"-2147483649\", out of range: read as -2147483648"},
           {"a treat reaction beyond the int range", customers, "treatReaction=\"1(2)\"",
            "treatReaction=\"1(99999999999)\"",
            "<Attributes> \"treatReaction\" is \"1(99999999999)\", out of range: read as "
            "2147483647"},
           {"a starting heart count with an exponent", customers, "heartStart=\"4\"",
            "heartStart=\"1e39\"",
            "<Attributes> \"heartStart\" is \"1e39\", not a number: read as 1"},
           {"a treat reaction with text after it", customers, "treatReaction=\"1(2)\"",
            "treatReaction=\"1(2abc)\"",
            "<Attributes> \"treatReaction\" is \"1(2abc)\", not a number: read as 2"}},
          [](const DamagedDataFile& damaged) {
              tinyxml2::XMLDocument document;
              Kite::CustomerManager::TemplateList templates;
              Kite::CustomerManager::ReadCustomersDocument(*Load(damaged, document), damaged.Path(),
                                                           templates);
              // Leaves only this function, not the test, and keeps the next check from indexing an
              // empty list. That check runs for all the cases, though only the first damages the
              // heart rate.
              ASSERT_FALSE(templates.empty());
              // Read within the float range, never as infinity.
              EXPECT_TRUE(std::isfinite(templates[0]->heartRate));
          });
}

// Each row goes to Check by itself, as a list of one, because the tip to expect differs:
// 2147483647 when held at the int limit, 1 when cut at the e. Comparing the stored tip as well
// catches a reader that logs one number and keeps another.
TEST_F(DamagedDataValues, DifficultyTable)
{
    const char* const difficulty = "Resources/Customers/Difficulty.xml";
    // The tip each case is read as.
    for (const auto& entry :
         {std::pair<Damage, int>{{"a tip beyond the int range", difficulty,
                                  "tvReaction=\"0\" tip=\"1\"",
                                  "tvReaction=\"0\" tip=\"2147483648\"",
                                  "<Level> \"tip\" is \"2147483648\", out of range: read as "
                                  "2147483647"},
                                 2147483647},
          std::pair<Damage, int>{{"a tip with an exponent", difficulty,
                                  "tvReaction=\"0\" tip=\"1\"", "tvReaction=\"0\" tip=\"1e39\"",
                                  "<Level> \"tip\" is \"1e39\", not a number: read as 1"},
                                 1}})
        Check({entry.first}, [tip = entry.second](const DamagedDataFile& damaged) {
            tinyxml2::XMLDocument document;
            Kite::CustomerManager::DifficultyList tables;
            Kite::CustomerManager::ReadDifficultyDocument(*Load(damaged, document), damaged.Path(),
                                                          tables);
            // The damaged tip is looked for in the second table, index 1, so at least two have to
            // be there.
            ASSERT_GT(tables.size(), 1u);
            EXPECT_EQ(tables[1]->tip, tip);
        });
}

TEST_F(DamagedDataValues, DialogTemplates)
{
    const char* const dialog = "Resources/Dialogs/SORDialog.xml";
    // 12abc gives 12, its leading digits, and not the shipped 20; the dialog has to load in both
    // cases.
    Check({{"a field's length beyond the int range", dialog, "maxChars=\"20\"",
            "maxChars=\"2147483648\"",
            "<Edit> \"maxChars\" is \"2147483648\", out of range: read as 2147483647"},
           {"a field's length with text after it", dialog, "maxChars=\"20\"", "maxChars=\"12abc\"",
            "<Edit> \"maxChars\" is \"12abc\", not a number: read as 12"}},
          [](const DamagedDataFile& damaged) {
              Kite::DU3DialogTemplate dialogTemplate;
              EXPECT_TRUE(dialogTemplate.Load(damaged.Path().c_str()));
          });
}

TEST_F(DamagedDataValues, EquipmentTemplates)
{
    const char* const templates = "Resources/Equipment/EquipmentTemplates.xml";
    // An id is held to the int range, but a button's x has a narrower bound: -2147483649 becomes
    // -1048576, not the smallest int. The lower bound of a float is minus the largest float, so
    // -1e39 gives -3.40282e+38. A unit after a coordinate is reported and the number before it,
    // -24, is used.
    Check({{"an oven id beyond the int range", templates, "<Oven id=\"0\"",
            "<Oven id=\"99999999999\"",
            "<Oven> \"id\" is \"99999999999\", out of range: read as 2147483647"},
           {"a button far off the screen", templates, "x=\"-24\" y=\"100\"",
            "x=\"-2147483649\" y=\"100\"",
            "<Button> \"x\" is \"-2147483649\", out of range: read as -1048576"},
           {"an upgrade's time beyond the float range", templates, "time=\"5.0\"", "time=\"1e39\"",
            "<Upgrade> \"time\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a treat place's scale beyond the float range", templates, "scale=\"0.85\"",
            "scale=\"-1e39\"",
            "<TreatPlace> \"scale\" is \"-1e39\", out of range: read as -3.40282e+38"},
           {"an oven id with an exponent", templates, "<Oven id=\"0\"", "<Oven id=\"1e39\"",
            "<Oven> \"id\" is \"1e39\", not a number: read as 1"},
           {"a button's place with text after it", templates, "x=\"-24\" y=\"100\"",
            "x=\"-24px\" y=\"100\"", "<Button> \"x\" is \"-24px\", not a number: read as -24"}},
          [](const DamagedDataFile& damaged) {
              Kite::EquipmentManager equipment;
              tinyxml2::XMLDocument document;
              equipment.ReadTemplates(*Load(damaged, document));
          });
}

TEST_F(DamagedDataValues, BubbleTemplate)
{
    Check({{"a box time beyond the float range", "Resources/Customers/BubbleTemplate.xml",
            "animationTime=\"1.0\"", "animationTime=\"1e39\"",
            "<Box> \"animationTime\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a box time with text after it", "Resources/Customers/BubbleTemplate.xml",
            "animationTime=\"1.0\"", "animationTime=\"1.0s\"",
            "<Box> \"animationTime\" is \"1.0s\", not a number: read as 1"}},
          [](const DamagedDataFile& damaged) {
              tinyxml2::XMLDocument document;
              Kite::BubbleTemplate bubble;
              Kite::CustomerManager::ReadBubbleDocument(*Load(damaged, document), bubble);
              // Converting 1e39 to a float with strtof gives infinity. This shows that the limit
              // reached the field, which the message alone cannot.
              EXPECT_TRUE(std::isfinite(bubble.boxAnimationTime));
          });
}

TEST_F(DamagedDataValues, CakesConfig)
{
    const char* const cakes = "Resources/Cakes/CakesConfig.xml";
    // 4294967299 is 2 to the power 32 plus 3: cut to 32 bits it would be 3, the shipped count, and
    // go unnoticed, so this row tells holding at the limit from wrapping. The layer scale is read
    // as a double and takes 1e999 to overflow, while the decoration scale is a float and overflows
    // at 1e39.
    Check({{"a layer count beyond the int range", cakes, "<Cakes max_cakes=\"3\"",
            "<Cakes max_cakes=\"4294967299\"",
            "<Cakes> \"max_cakes\" is \"4294967299\", out of range: read as 2147483647"},
           {"a layer scale beyond the double range", cakes, "scale2=\"0.9\"", "scale2=\"1e999\"",
            "<Cakes> \"scale2\" is \"1e999\", out of range: read as 1.79769e+308"},
           {"a decoration scale beyond the float range", cakes,
            "<Decor max_cakes=\"2\" scale=\"1.0\"", "<Decor max_cakes=\"2\" scale=\"1e39\"",
            "<Decor> \"scale\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a layer count with an exponent", cakes, "<Cakes max_cakes=\"3\"",
            "<Cakes max_cakes=\"1e39\"",
            "<Cakes> \"max_cakes\" is \"1e39\", not a number: read as 1"}},
          [](const DamagedDataFile& damaged) {
              Kite::CakesConfig config;
              Kite::CakesConfig::Load(config, damaged.Path());
          });
}

TEST_F(DamagedDataValues, MainMenuLayout)
{
    const char* const layout = "Resources/Screens/MainMenu/MainMenu_Design.xml";
    // The name length does not fall back on its leading digits: 12abc gives 8, just as eight does,
    // and the 12 is dropped. The frame rate in the same file does keep its number, so 12 between
    // spaces is reported and still read as 12.
    Check({{"a name length that is no number", layout, "maxNameLength=\"8\"",
            "maxNameLength=\"eight\"",
            "<MainMenu> \"maxNameLength\" is \"eight\", not a number: names keep at most 8 "
            "characters"},
           {"a name length with text after it", layout, "maxNameLength=\"8\"",
            "maxNameLength=\"12abc\"",
            "<MainMenu> \"maxNameLength\" is \"12abc\", not a number: names keep at most 8 "
            "characters"},
           {"a button's frame rate beyond the float range", layout, "frameRate=\"12\"",
            "frameRate=\"1e39\"",
            "<Button> \"frameRate\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a button's frame rate between spaces", layout, "frameRate=\"12\"",
            "frameRate=\" 12 \"", "<Button> \"frameRate\" is \" 12 \", not a number: read as 12"}},
          [](const DamagedDataFile& damaged) {
              tinyxml2::XMLDocument document;
              Kite::MainMenu menu;
              menu.ReadLayout(*Load(damaged, document));
          });
}

TEST_F(DamagedDataValues, ModelCakes)
{
    const char* const day = "Resources/Levels/MiniGames/CopyZozu/Day0.xml";
    // The bounds for sizes and places are narrower than an int: 99999999 and -5000000 would both
    // fit one, yet they are held at 1048576 and -1048576. The time has the full int range, so it
    // takes -2147483649 to leave it.
    Check({{"a model's time beyond the int range", day, "time=\"60\" width",
            "time=\"-2147483649\" width",
            "<ZozuDescription> \"time\" is \"-2147483649\", out of range: read as -2147483648"},
           {"a model's width far beyond the screen", day, "width=\"330\"", "width=\"99999999\"",
            "<ZozuDescription> \"width\" is \"99999999\", out of range: read as 1048576"},
           {"a part's place far off the cake", day, "id=\"1\" ox=\"0\"", "id=\"1\" ox=\"-5000000\"",
            "<Element> \"ox\" is \"-5000000\", out of range: read as -1048576"},
           {"a part's scale beyond the float range", day, "scale=\"1.0\"", "scale=\"1e39\"",
            "<Element> \"scale\" is \"1e39\", out of range: read as 3.40282e+38"},
           {"a model's time with an exponent", day, "time=\"60\" width", "time=\"1e39\" width",
            "<ZozuDescription> \"time\" is \"1e39\", not a number: read as 1"}},
          [](const DamagedDataFile& damaged) {
              Kite::ZozuElements model;
              EXPECT_TRUE(Kite::LoadZozuDescriptionFile(model, damaged.Path(), ""));
          });
}

TEST_F(DamagedDataValues, BackgroundPictures)
{
    // These rows put a new scale attribute in front of the id instead of changing a value that is
    // there.
    Check(
        {{"a picture's scale beyond the float range", "Resources/Screens/TrophyRoom/Background.xml",
          "<Image id=\"ID_ALBUM_BIG\"", "<Image scale=\"1e39\" id=\"ID_ALBUM_BIG\"",
          "<Image> \"scale\" is \"1e39\", out of range: read as 3.40282e+38"},
         {"a picture's scale with text after it", "Resources/Screens/TrophyRoom/Background.xml",
          "<Image id=\"ID_ALBUM_BIG\"", "<Image scale=\"2x\" id=\"ID_ALBUM_BIG\"",
          "<Image> \"scale\" is \"2x\", not a number: read as 2"}},
        [](const DamagedDataFile& damaged) {
            std::vector<Kite::BackImageDesc> pictures;
            EXPECT_TRUE(Kite::ReadBackImages(damaged.Path(), false, pictures));
        });
}

TEST_F(DamagedDataValues, ResourceManifest)
{
    const char* const manifest = "properties/resources.xml";
    // These messages start with the attribute, without an element name, and the outcome depends on
    // the attribute. A volume out of range is not held at a limit but stays -1, while pan and cols
    // stop at the int limits. The colour is hexadecimal and keeps its low 32 bits: 1FF00FF00 gives
    // FF00FF00, not FFFFFFFF.
    Check(
        {{"a sound's volume beyond the double range", manifest,
          "<Sound id=\"MONEY\" path=\"money\"",
          "<Sound id=\"MONEY\" path=\"money\" volume=\"1e999\"",
          "\"volume\" is \"1e999\", out of range: the volume stays -1"},
         {"a sound's panning beyond the int range", manifest, "<Sound id=\"MONEY\" path=\"money\"",
          "<Sound id=\"MONEY\" path=\"money\" pan=\"-99999999999\"",
          "\"pan\" is \"-99999999999\", out of range: read as -2147483648"},
         {"a picture's columns beyond the int range", manifest, "cols=\"4\"",
          "cols=\"99999999999\"", "\"cols\" is \"99999999999\", out of range: read as 2147483647"},
         {"a transparent colour beyond 32 bits", manifest, "path=\"cake_layers\"",
          "path=\"cake_layers\" alphacolor=\"1FF00FF00\"",
          "\"alphacolor\" is \"1FF00FF00\", out of range: read as FF00FF00"},
         {"a picture's columns with an exponent", manifest, "cols=\"4\"", "cols=\"1e39\"",
          "\"cols\" is \"1e39\", not a number: read as 1"},
         {"a sound's volume with text after it", manifest, "<Sound id=\"MONEY\" path=\"money\"",
          "<Sound id=\"MONEY\" path=\"money\" volume=\"0.5db\"",
          "\"volume\" is \"0.5db\", not a number: read as 0.5"}},
        [](const DamagedDataFile& damaged) {
            Kite::ResourceManager manager(nullptr);
            // ParseManifestFile takes the path itself, so Load is not needed; true means that the
            // bad attribute did not stop the manifest.
            EXPECT_TRUE(manager.ParseManifestFile(damaged.Path()));
        });
}

} // namespace
