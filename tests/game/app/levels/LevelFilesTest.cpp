// Reading the index of levels and the level files: the three template lists, the required
// attributes, the layers, the focus-test limit, missing and climbing paths, and re-reading.
#include "tests/support/CapturedLog.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"
#include "game/app/SubLevel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Kite::Level;
using Kite::LevelManager;
using Kite::LevelTemplate;

// A day file with five attributes and no arrivals, which is enough for a day to load. Tests that
// care only about which days are kept write this same text under several names.
const char* const kDay = "<D backeryGoal=\"1\" backerySuperGoal=\"2\" time=\"3\" "
                         "maxCustomers=\"1\" maxLayers=\"1\"/>";

// Each test writes its files into a folder of its own and lets the manager read them, either
// through the index with LoadLevelsDefinition or one level at a time with LoadLevelFile. The paths
// in the files are relative, so the folder has to be the current one, which the set-up asserts
// before anything is read.
class LevelFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mRoot.IsCurrent()); }

    // A day file per name.
    void WriteDays(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            mRoot.Write(name, kDay);
    }
    // One index entry named after its kind and id, such as Level3. Each of them points to L.xml,
    // so a test has to write that file before it loads the index. The extra text goes in as it
    // stands and must be a complete attribute or empty.
    std::string Entry(const char* kind, int id, const std::string& extra)
    {
        return std::string("<") + kind + " id=\"" + std::to_string(id) + "\" name=\"" + kind +
               std::to_string(id) + "\" path=\"L.xml\" musicID=\"M\" " + extra + "/>";
    }
    // The numbers of a layer's days, in order.
    static std::vector<int> Numbers(const Level& level, int layer)
    {
        std::vector<int> numbers;
        // Walks the layer by position, not by day number, so the result shows gaps, duplicates and
        // file order as they are: {2, 0, 1} means that day 2 stands first.
        for (int n = 0; n < level.GetSubLevelCount(layer); ++n)
            numbers.push_back(level.GetSubLevel(layer, n)->number);
        return numbers;
    }

    TestSupport::WorkingDataFolder mRoot;
    LevelManager mManager;
};

// The element name picks the list, and each list keeps the order of the file, not of the ids. An
// entry without a music id or without an id is skipped, as is an unknown element, and none of
// these makes the load fail.
TEST_F(LevelFilesTest, InterleavedEntriesFillThreeListsInFileOrder)
{
    mRoot.Write("L.xml", "<Level/>");
    mRoot.Write(Kite::kLevelsDefinitionFile,
                "<Index>" + Entry("Level", 3, "fullInformation=\"INFO\"") +
                    Entry("Tutorial", 1, "") + Entry("MiniGame", 4, "") + Entry("Level", 1, "") +
                    "<Level id=\"9\" name=\"NoMusic\" path=\"L.xml\"/>" +
                    "<Level name=\"NoId\" path=\"L.xml\" musicID=\"M\"/>" +
                    Entry("MiniGame", 2, "") + "<Other id=\"1\"/></Index>");
    EXPECT_TRUE(mManager.LoadLevelsDefinition());

    const auto ids = [](const Kite::LevelTemplateList& list) {
        std::vector<int> result;
        for (const auto& entry : list)
            result.push_back(entry->id);
        return result;
    };
    EXPECT_EQ(ids(mManager.mCareerTemplates), (std::vector<int>{3, 1}));
    EXPECT_EQ(ids(mManager.mMiniGameTemplates), (std::vector<int>{4, 2}));
    EXPECT_EQ(ids(mManager.mTutorialTemplates), (std::vector<int>{1}));
    EXPECT_EQ(mManager.mCareerTemplates[0]->fullInformation, "INFO");
    // An optional attribute that is absent reads as an empty text.
    EXPECT_EQ(mManager.mCareerTemplates[1]->fullInformation, "");
    EXPECT_EQ(mManager.mCareerTemplates[0]->path, "L.xml");
    EXPECT_EQ(mManager.mCareerTemplates[0]->musicID, "M");
    ASSERT_EQ(mManager.mCareerLevels.size(), 2u);
    EXPECT_EQ(mManager.mCareerLevels[0]->GetId(), 3);
    // The level takes over the template's id, name, information and music.
    EXPECT_EQ(mManager.mCareerLevels[0]->name, "Level3");
    EXPECT_EQ(mManager.mCareerLevels[0]->fullInformation, "INFO");
    EXPECT_EQ(mManager.mCareerLevels[0]->musicID, "M");
    EXPECT_EQ(mManager.mMiniGameLevels.size(), 2u);
    EXPECT_EQ(mManager.mTutorialLevels.size(), 1u);

    // Read again, the entries are appended again and every level list is rebuilt.
    EXPECT_TRUE(mManager.LoadLevelsDefinition());
    // The second read adds two templates to the two already there, and the levels are then made
    // anew from all four. Had the levels been appended as well, there would be six.
    EXPECT_EQ(ids(mManager.mCareerTemplates), (std::vector<int>{3, 1, 3, 1}));
    EXPECT_EQ(mManager.mCareerLevels.size(), 4u);
}

TEST_F(LevelFilesTest, AMissingIndexChangesNothing)
{
    EXPECT_FALSE(mManager.LoadLevelsDefinition());
    // The element is never closed, so the file exists but does not parse. It is refused just like
    // a missing one, before an entry reaches a list.
    mRoot.Write(Kite::kLevelsDefinitionFile, "<Index><Level id=\"1\"");
    EXPECT_FALSE(mManager.LoadLevelsDefinition());
    EXPECT_TRUE(mManager.mCareerTemplates.empty());
    EXPECT_TRUE(mManager.mCareerLevels.empty());
}

// The result covers the whole index: one level that does not load turns it to false, although the
// others are kept and usable. A caller that stops on false would lose them.
TEST_F(LevelFilesTest, ALevelFileThatDoesNotLoadIsLeftOutAndNamedAndTheOthersLoad)
{
    mRoot.Write("L.xml", "<Level/>");
    // The second career level's file is missing: the career list keeps the first and the third,
    // and the mini-game and tutorial lists load all the same.
    mRoot.Write(Kite::kLevelsDefinitionFile,
                "<Index>" + Entry("Level", 0, "") +
                    "<Level id=\"1\" name=\"Gone\" path=\"Gone.xml\" musicID=\"M\"/>" +
                    Entry("Level", 2, "") + Entry("MiniGame", 0, "") + Entry("Tutorial", 0, "") +
                    "</Index>");
    TestSupport::CapturedLog log;
    EXPECT_FALSE(mManager.LoadLevelsDefinition());
    ASSERT_EQ(mManager.mCareerLevels.size(), 2u);
    EXPECT_EQ(mManager.mCareerLevels[0]->GetId(), 0);
    EXPECT_EQ(mManager.mCareerLevels[1]->GetId(), 2);
    EXPECT_EQ(mManager.mMiniGameLevels.size(), 1u);
    EXPECT_EQ(mManager.mTutorialLevels.size(), 1u);
    EXPECT_NE(
        log.Text().find("The level \"Gone\" (id 1) is left out: its file Gone.xml did not load"),
        std::string::npos)
        << log.Text();

    // A failing pack level does not count.
    mManager.ClearLevelLists();
    // The index of this test has no pack entries, so the template is put into its list directly.
    // Clearing the lists beforehand also dropped the earlier career templates; with them the
    // missing Gone.xml would fail the load again.
    mManager.mPackTemplates.push_back(std::make_shared<LevelTemplate>(7, "Pack", "Gone.xml", "M"));
    mRoot.Write(Kite::kLevelsDefinitionFile, "<Index>" + Entry("Level", 0, "") + "</Index>");
    EXPECT_TRUE(mManager.LoadLevelsDefinition());
    EXPECT_TRUE(mManager.mPackLevels.empty());
    EXPECT_EQ(mManager.mCareerLevels.size(), 1u);
}

// Layer 1 is filled from two elements: the one with id 1 gives days 2 and 0, and the one with id
// 1x, whose leading digit is read as 1, adds day 1. The day without a path and the day without an
// id are both skipped.
TEST_F(LevelFilesTest, LayersCollectTheirDaysInFileOrder)
{
    WriteDays({"d0.xml", "d1.xml", "d2.xml", "d3.xml"});
    mRoot.Write("L.xml", "<Level moneyResource=\"Money.xml\">"
                         "<Layer><SubLevel id=\"0\" path=\"d0.xml\"/></Layer>"
                         "<Layer id=\"1\"><SubLevel id=\"2\" path=\"d2.xml\"/>"
                         "<SubLevel id=\"0\" path=\"d0.xml\"/><SubLevel id=\"5\"/>"
                         "<SubLevel path=\"d1.xml\"/></Layer>"
                         "<Layer id=\"0\"><SubLevel id=\"3\" path=\"d3.xml\"/>"
                         "<SubLevel id=\"3\" path=\"d1.xml\"/></Layer>"
                         "<Layer id=\"1x\"><SubLevel id=\"1\" path=\"d1.xml\"/></Layer>"
                         "</Level>");
    const LevelTemplate entry(4, "Four", "L.xml", "M");
    // Loads a single level from a template made here, without an index; the mode decides which
    // list receives it.
    ASSERT_TRUE(mManager.LoadLevelFile(&entry, Kite::kGameModeCareer));
    ASSERT_EQ(mManager.mCareerLevels.size(), 1u);
    const Level& level = *mManager.mCareerLevels[0];
    EXPECT_EQ(level.moneyResource, "Money.xml");
    EXPECT_EQ(level.GetLayerCount(), 2);
    // A Layer without an id is skipped; two of one id add to one layer; duplicate numbers
    // both load.
    EXPECT_EQ(Numbers(level, 0), (std::vector<int>{3, 3}));
    EXPECT_EQ(Numbers(level, 1), (std::vector<int>{2, 0, 1}));
    // The second of the two days numbered 3 still has its own path, so a repeated number does not
    // replace the earlier day.
    EXPECT_EQ(level.GetSubLevel(0, 1)->path, "d1.xml");
    // A day learns its layer from the element around it.
    EXPECT_EQ(level.GetSubLevel(1, 0)->layer, 1);
}

// Level, layer and day numbers beyond the int range stop at its nearest end.
TEST_F(LevelFilesTest, EdgeNumbersStayInTheIntRange)
{
    struct Case
    {
        const char* text;
        int number;
    };
    // Whole numbers that are too large or too small are clamped. An exponent is not understood:
    // reading 1e39 stops at the letter and gives 1. Text that starts with no digits, such as inf,
    // gives 0.
    const Case cases[] = {
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"1e39", 1},
        {"-1e39", -1},
        {"inf", 0},
        {"nan", 0},
    };
    WriteDays({"d0.xml"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string v = c.text;
        // The same text serves as day, layer and level id, so one file checks all three
        // conversions.
        mRoot.Write("L.xml", "<Level><Layer id=\"" + v + "\"><SubLevel id=\"" + v +
                                 "\" path=\"d0.xml\"/></Layer></Level>");
        mRoot.Write(Kite::kLevelsDefinitionFile,
                    "<Index><Level id=\"" + v +
                        "\" name=\"N\" path=\"L.xml\" musicID=\"M\"/></Index>");
        // A new manager for each case, because reading the index again appends to the templates of
        // the earlier cases.
        LevelManager manager;
        ASSERT_TRUE(manager.LoadLevelsDefinition());
        ASSERT_EQ(manager.mCareerLevels.size(), 1u);
        const Level& level = *manager.mCareerLevels[0];
        EXPECT_EQ(level.GetId(), c.number);
        // The layer is looked up by the converted number, so a wrongly converted layer would give
        // an empty list here and fail as well.
        EXPECT_EQ(Numbers(level, c.number), (std::vector<int>{c.number}));
    }
}

// Ten days are on offer. With the focus-test flag the career keeps days 0 to 6, seven in all,
// while the mini-game, tutorial and pack lists keep all ten from the same file.
TEST_F(LevelFilesTest, AFocusTestCareerKeepsDaysZeroToSix)
{
    std::string layer = "<Layer id=\"0\">";
    for (int n = 0; n <= 9; ++n) {
        const std::string name = "d" + std::to_string(n) + ".xml";
        WriteDays({name});
        layer += "<SubLevel id=\"" + std::to_string(n) + "\" path=\"" + name + "\"/>";
    }
    mRoot.Write("L.xml", "<Level>" + layer + "</Layer></Level>");
    const LevelTemplate entry(0, "Zero", "L.xml", "M");
    mManager.mFocusTest = true;
    const struct
    {
        int mode;
        // A reference, so the table can be written before the loading and still shows the list as
        // it is afterwards.
        const Kite::LevelList& list;
        size_t days;
    } cases[] = {{Kite::kGameModeCareer, mManager.mCareerLevels, 7},
                 {Kite::kGameModeMiniGame, mManager.mMiniGameLevels, 10},
                 {Kite::kGameModeTutorial, mManager.mTutorialLevels, 10},
                 {Kite::kGameModeExpPack, mManager.mPackLevels, 10}};
    for (const auto& c : cases) {
        ASSERT_TRUE(mManager.LoadLevelFile(&entry, c.mode));
        ASSERT_EQ(c.list.size(), 1u) << c.mode;
        EXPECT_EQ(c.list[0]->GetSubLevelCount(0), static_cast<int>(c.days)) << c.mode;
    }
    // The flag is read while a file loads. The career list now holds two levels, the shortened one
    // and the new full one, so the check looks at the last.
    mManager.mFocusTest = false;
    ASSERT_TRUE(mManager.LoadLevelFile(&entry, Kite::kGameModeCareer));
    EXPECT_EQ(mManager.mCareerLevels.back()->GetSubLevelCount(0), 10);
}

// The file d1.xml is not written, so that day is dropped while the level itself loads. The other
// days keep their numbers: position 1 now holds day 2, so a position must not be taken for a day
// number.
TEST_F(LevelFilesTest, AMissingDayLeavesAGapAndOtherModesKeepNothing)
{
    WriteDays({"d0.xml", "d2.xml"});
    mRoot.Write("L.xml", "<Level><Layer id=\"0\"><SubLevel id=\"0\" path=\"d0.xml\"/>"
                         "<SubLevel id=\"1\" path=\"d1.xml\"/>"
                         "<SubLevel id=\"2\" path=\"d2.xml\"/></Layer></Level>");
    const LevelTemplate entry(0, "Zero", "L.xml", "M");
    ASSERT_TRUE(mManager.LoadLevelFile(&entry, Kite::kGameModeTutorial));
    EXPECT_EQ(Numbers(*mManager.mTutorialLevels[0], 0), (std::vector<int>{0, 2}));

    // The stand-alone mini-game and an unknown mode such as 7 have no list to fill. The call still
    // returns true, so true does not prove that a level was added.
    EXPECT_TRUE(mManager.LoadLevelFile(&entry, Kite::kGameModeStandaloneMiniGame));
    EXPECT_TRUE(mManager.LoadLevelFile(&entry, 7));
    EXPECT_TRUE(mManager.mMiniGameLevels.empty());
    EXPECT_EQ(mManager.mTutorialLevels.size(), 1u);

    const LevelTemplate missing(0, "Zero", "Nothing.xml", "M");
    // A level file that does not exist and a null template both return false, in contrast to a
    // missing day file.
    EXPECT_FALSE(mManager.LoadLevelFile(&missing, Kite::kGameModeTutorial));
    EXPECT_FALSE(mManager.LoadLevelFile(nullptr, Kite::kGameModeTutorial));
}

// Day paths count from the data root, not from the folder of the level file: Inner/L.xml reaches
// the root's d0.xml by its bare name and needs Inner/d1.xml for the file beside it. A refused path
// drops only its day, so days 0 and 4 remain and the level loads.
TEST_F(LevelFilesTest, PathsThatLeaveTheDataRootAreNotRead)
{
    TestSupport::CapturedLog log;
    WriteDays({"d0.xml", "Inner/d1.xml"});
    mRoot.Write("Inner/L.xml", "<Level><Layer id=\"0\"><SubLevel id=\"0\" path=\"d0.xml\"/>"
                               "<SubLevel id=\"1\" path=\"../d0.xml\"/>"
                               "<SubLevel id=\"2\" path=\"/etc/passwd\"/>"
                               "<SubLevel id=\"3\" path=\"Inner\\..\\d0.xml\"/>"
                               "<SubLevel id=\"4\" path=\"Inner/d1.xml\"/></Layer></Level>");
    const LevelTemplate entry(0, "Zero", "Inner/L.xml", "M");
    ASSERT_TRUE(mManager.LoadLevelFile(&entry, Kite::kGameModeCareer));
    EXPECT_EQ(Numbers(*mManager.mCareerLevels[0], 0), (std::vector<int>{0, 4}));
    // Each refusal names the level file and the line that named the path.
    for (const char* path : {"../d0.xml", "/etc/passwd", "Inner\\..\\d0.xml"})
        EXPECT_NE(
            log.Text().find(std::string("XML file Inner/L.xml, line 1: <SubLevel> \"path\" is \"") +
                            path + "\", outside the data folder: not read\n"),
            std::string::npos)
            << log.Text();

    // The path would end up inside the root again, but a step upwards is enough for a refusal. For
    // a level file this fails the whole load, and the career list keeps just the level from
    // before.
    const LevelTemplate climbing(1, "Up", "Inner/../Inner/L.xml", "M");
    EXPECT_FALSE(mManager.LoadLevelFile(&climbing, Kite::kGameModeCareer));
    EXPECT_NE(log.Text().find("The level file Inner/../Inner/L.xml leaves the data root"),
              std::string::npos);
    EXPECT_EQ(mManager.mCareerLevels.size(), 1u);
}

} // namespace
