// Finding and reading the expansion packs: numbered files on disk and in a pack, the first
// "Level", "Progress" and "Comics" child, unsafe names and paths, the lookups by index, id,
// title and information, and the two tables.
#include "tests/support/CapturedLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WorkingDataFolder.h"

#include "framework/formats/PakInterface.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ExpPackTool.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kite::LevelManager;

// A minimal day file, which the single sub-level of P/L.xml points to.
const char* const kDay = "<D backeryGoal=\"1\" backerySuperGoal=\"2\" time=\"3\" "
                         "maxCustomers=\"1\" maxLayers=\"1\"/>";

// A pack file with one "Level" of that id and name; `level` and `rest` add attributes and
// children.
std::string PackFile(int id, const std::string& name, const std::string& level = "",
                     const std::string& rest = "")
{
    // `level` lands inside the Level tag and `rest` after it, so elements passed in `rest` are
    // siblings of Level, not its children. An attribute goes in as fullName="First", a sibling as
    // <Comics intro="P/First"/>.
    return "<Pack><Level id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\" path=\"P/L.xml\" musicID=\"M\" " + level + "/>" + rest + "</Pack>";
}

// Builds the path with a forward slash and without padding the number: 5 gives
// ExpansionPack/Level_pack5.xml.
std::string PackPath(int number)
{
    return "ExpansionPack/Level_pack" + std::to_string(number) + ".xml";
}

// Keeps the order of the list, so a comparison also checks the order in which the packs were read.
std::vector<std::string> Names(const Kite::LevelTemplateList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
        names.push_back(entry->name);
    return names;
}

// Gives each test its own data folder and its own LevelManager. SetUp writes the level file named
// by PackFile and the day file behind it, so a test has only its pack files left to write. The
// folder is declared before the manager and therefore outlives it.
class ExpPackFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests use relative paths, so the fixture's folder has to be the working one before
        // anything is loaded.
        ASSERT_TRUE(mRoot.IsCurrent());
        mRoot.Write("P/L.xml", "<Level><Layer id=\"0\"><SubLevel id=\"0\" path=\"P/D.xml\"/>"
                               "</Layer></Level>");
        mRoot.Write("P/D.xml", kDay);
    }
    // Steps 1 and 2 of the loader: the pack files, then the pack levels.
    void Load()
    {
        mManager.LoadExpansionPacks();
        mManager.LoadExpPackLevels();
    }

    TestSupport::WorkingDataFolder mRoot;
    LevelManager mManager;
};

TEST_F(ExpPackFilesTest, NumberedFilesGiveOnePackEachInNumberOrder)
{
    // The files are written out of order, with 3 and 4 absent. The packs still come in number
    // order, the gap does not end the search, and 101 is not picked up. The screen names are
    // sorted by name instead, which puts Five before One and Two.
    mRoot.Write(PackPath(5), PackFile(12, "Five"));
    mRoot.Write(PackPath(1), PackFile(10, "One", "fullName=\"First\""));
    mRoot.Write(PackPath(2), PackFile(11, "Two"));
    mRoot.Write(PackPath(101), PackFile(13, "TooFar"));
    Load();
    EXPECT_EQ(Names(mManager.mPackTemplates), (std::vector<std::string>{"One", "Two", "Five"}));
    ASSERT_EQ(mManager.mPackLevels.size(), 3u);
    EXPECT_EQ(mManager.mPackLevels[2]->GetId(), 12);
    EXPECT_EQ(mManager.mPackLevels[0]->GetSubLevelCount(0), 1);
    EXPECT_EQ(mManager.GetExpPackScreenNames(), (std::vector<std::string>{"Five", "One", "Two"}));
    // The stored path has a backslash, although the file was written with a forward slash.
    EXPECT_EQ(mManager.mPackTool->Get("Two"), "ExpansionPack\\Level_pack2.xml");
}

TEST_F(ExpPackFilesTest, NoPackFilesLeaveEverythingEmpty)
{
    Load();
    EXPECT_TRUE(mManager.mPackTemplates.empty());
    EXPECT_TRUE(mManager.mPackLevels.empty());
    EXPECT_TRUE(mManager.GetExpPackScreenNames().empty());
    // With no packs, index 0 is already past the end and gives an empty title, as -1 does.
    EXPECT_EQ(mManager.GetExpPackTitle(0), "");
    EXPECT_EQ(mManager.GetExpPackTitle(-1), "");
    EXPECT_EQ(mManager.GetExpPackNameById(0), "");
    EXPECT_EQ(mManager.FindExpPack(0), nullptr);
    EXPECT_EQ(mManager.mPackAddressBook->GetIntro("Sweetville"), "");
}

TEST_F(ExpPackFilesTest, ReadsEveryFieldFromTheFirstChildOfEachKind)
{
    // Each kind has a second element that must be ignored: the Level with id 8, the Progress with
    // P/D2 and the Comics that holds the outro. Siblings are not merged, so the outro reads empty
    // even though the file contains one.
    mRoot.Write(PackPath(1),
                PackFile(7, "Isle",
                         "fullName=\"T\" fullInformation=\"I\" texts=\"P/T.xml\" audio=\"P/A.xml\" "
                         "customers=\"P/C.xml\"",
                         "<Level id=\"8\" name=\"Second\" path=\"P/L.xml\"/>"
                         "<Progress design=\"P/D1\" images=\"P/I1\"/><Progress design=\"P/D2\"/>"
                         "<Comics intro=\"P/In\"/><Comics outro=\"P/Out\"/>"));
    Load();
    ASSERT_EQ(mManager.mPackTemplates.size(), 1u);
    const Kite::LevelTemplate& entry = *mManager.mPackTemplates[0];
    EXPECT_EQ(entry.id, 7);
    EXPECT_EQ(entry.name, "Isle");
    EXPECT_EQ(entry.musicID, "M");
    EXPECT_EQ(entry.fullName, "T");
    EXPECT_EQ(entry.fullInformation, "I");
    EXPECT_EQ(entry.texts, "P/T.xml");
    EXPECT_EQ(entry.audio, "P/A.xml");
    EXPECT_EQ(entry.customers, "P/C.xml");
    const Kite::ExpPackAddressBook& book = *mManager.mPackAddressBook;
    EXPECT_EQ(book.GetDesign("Isle"), "P/D1");
    EXPECT_EQ(book.GetImages("Isle"), "P/I1");
    EXPECT_EQ(book.GetIntro("Isle"), "P/In");
    EXPECT_EQ(book.GetOutro("Isle"), "");
}

TEST_F(ExpPackFilesTest, BrokenFilesAddNothingAndTurnTheResultFalse)
{
    // File 1 breaks off inside a tag, file 2 has a Level without a path, and file 3 has no Level
    // at all. Each turns the result false without ending the loop over the files, so file 4 is
    // still added.
    mRoot.Write(PackPath(1), "<Pack><Level id=\"1\"");
    mRoot.Write(PackPath(2), "<Pack><Level id=\"2\" name=\"NoPath\"/></Pack>");
    mRoot.Write(PackPath(3), "<Pack><Progress design=\"P/D\"/></Pack>");
    mRoot.Write(PackPath(4), PackFile(4, "Good"));
    EXPECT_FALSE(
        mManager.ReadExpansionPackFiles({PackPath(1), PackPath(2), PackPath(3), PackPath(4)}));
    EXPECT_EQ(Names(mManager.mPackTemplates), (std::vector<std::string>{"Good"}));
    EXPECT_TRUE(mManager.ReadExpansionPackFiles({PackPath(4)}));
    EXPECT_EQ(mManager.mPackTemplates.size(), 1u) << "each call rebuilds the list";
}

TEST_F(ExpPackFilesTest, TwoFilesOfOneNameAddTwoTemplatesAndTheTablesKeepTheLater)
{
    // The templates form a list and keep both entries, ids 1 and 2. The address book is keyed by
    // name, so the intro of the second file replaces that of the first.
    mRoot.Write(PackPath(1), PackFile(1, "Same", "", "<Comics intro=\"P/First\"/>"));
    mRoot.Write(PackPath(2), PackFile(2, "Same", "", "<Comics intro=\"P/Second\"/>"));
    Load();
    EXPECT_EQ(mManager.mPackTemplates.size(), 2u);
    EXPECT_EQ(mManager.GetExpPackScreenNames(), (std::vector<std::string>{"Same"}));
    EXPECT_EQ(mManager.mPackAddressBook->GetIntro("Same"), "P/Second");
}

TEST_F(ExpPackFilesTest, UnsafeNamesAndPathsAreRefused)
{
    // In the first four cases the bad value is the name or path of the Level itself, which refuses
    // the whole pack. The last case has a good name and path, so the pack is added and its bad
    // optional paths are emptied one by one, while P/Out is kept.
    const struct
    {
        const char* file;
        bool added;
    } cases[] = {
        {"<P><Level id=\"1\" name=\"A\" path=\"/etc/L.xml\"/></P>", false},
        {"<P><Level id=\"1\" name=\"A\" path=\"..\\..\\L.xml\"/></P>", false},
        {"<P><Level id=\"1\" name=\"a/b\" path=\"P/L.xml\"/></P>", false},
        {"<P><Level id=\"1\" name=\"..\" path=\"P/L.xml\"/></P>", false},
        {"<P><Level id=\"1\" name=\"A\" path=\"P/L.xml\" texts=\"../T.xml\" audio=\"/A\" "
         "customers=\"P/../../C\"/><Progress design=\"/D\" images=\"..\\I\"/>"
         "<Comics intro=\"../In\" outro=\"P/Out\"/></P>",
         true},
    };
    for (const auto& c : cases) {
        // A new log for each case keeps the messages of one case from satisfying the check of the
        // next. Even the accepted pack must log something, because some of its paths are refused.
        TestSupport::CapturedLog log;
        mRoot.Write(PackPath(1), c.file);
        mManager.ReadExpansionPackFiles({PackPath(1)});
        EXPECT_EQ(mManager.mPackTemplates.size(), c.added ? 1u : 0u) << c.file;
        EXPECT_FALSE(log.Text().empty()) << c.file;
    }
    // Each read rebuilds the list, so entry 0 belongs to the last case of the table. That case has
    // to stay last and accepted for these checks to hold.
    const Kite::LevelTemplate& entry = *mManager.mPackTemplates[0];
    // The joined text is empty only if all three parts are, so one check covers them.
    EXPECT_EQ(entry.texts + entry.audio + entry.customers, "");
    EXPECT_EQ(mManager.mPackAddressBook->GetDesign("A") +
                  mManager.mPackAddressBook->GetImages("A") +
                  mManager.mPackAddressBook->GetIntro("A"),
              "");
    EXPECT_EQ(mManager.mPackAddressBook->GetOutro("A"), "P/Out");
}

TEST_F(ExpPackFilesTest, TitlesFallBackToTheInformationAndFindByBoth)
{
    // Pack 21 has both texts, pack 22 has just the information, and pack 23 has as its title the
    // information of pack 21. Searching for "Info A" could thus match either 21 or 23, which shows
    // which of the two texts is tried first.
    mRoot.Write(PackPath(1), PackFile(21, "A", "fullName=\"Alpha\" fullInformation=\"Info A\""));
    mRoot.Write(PackPath(2), PackFile(22, "B", "fullInformation=\"Info B\""));
    mRoot.Write(PackPath(3), PackFile(23, "C", "fullName=\"Info A\""));
    Load();
    EXPECT_EQ(mManager.GetExpPackTitle(0), "Alpha");
    EXPECT_EQ(mManager.GetExpPackTitle(1), "Info B");
    // Three packs have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(mManager.GetExpPackTitle(3), "");
    EXPECT_EQ(mManager.GetExpPackNameById(22), "Info B");
    EXPECT_EQ(mManager.FindExpPack(23)->name, "C");

    std::shared_ptr<Kite::Level> out;
    EXPECT_EQ(mManager.FindExpPackByTitle("Alpha", out), 21);
    EXPECT_EQ(out->name, "A");
    // A fullName match wins over an earlier pack's information.
    EXPECT_EQ(mManager.FindExpPackByTitle("Info A", out), 23);
    EXPECT_EQ(mManager.FindExpPackByTitle("Info B", out), 22);
    EXPECT_EQ(out->name, "B");
    // This search does not look at titles, so "Alpha" is not found and the answer is -1.
    EXPECT_EQ(mManager.FindExpPackByInformation("Alpha", out), -1);
    EXPECT_EQ(mManager.FindExpPackByTitle("Nothing", out), -1);
    EXPECT_EQ(out->name, "C") << "the last pack examined stays";
    // The information is "Info B", and the comparison respects case.
    EXPECT_EQ(mManager.FindExpPackByTitle("info b", out), -1);
}

TEST(ExpPackTool, RenameGetAndKeys)
{
    Kite::ExpPackTool tool;
    tool.Set("B", "1");
    tool.Add("A", "2");
    // The target key is taken, so the rename is refused and neither entry changes. Renaming "A" to
    // the free key "C" succeeds below and carries the value "2" along.
    EXPECT_FALSE(tool.Rename("A", "B"));
    EXPECT_EQ(tool.Get("A"), "2");
    EXPECT_EQ(tool.Get("B"), "1");
    EXPECT_FALSE(tool.Rename("Missing", "C"));
    EXPECT_TRUE(tool.Rename("A", "C"));
    EXPECT_EQ(tool.Get("C"), "2");
    EXPECT_EQ(tool.GetKeys(), (std::vector<std::string>{"B", "C"}));
    // Get on an absent key answers an empty text and also inserts the key, as the key list on the
    // next line shows. Code that only wants to look must expect the list to grow.
    EXPECT_EQ(tool.Get("New"), "");
    EXPECT_EQ(tool.GetKeys(), (std::vector<std::string>{"B", "C", "New"}));
    tool.Erase("B");
    // Erasing a key that is already gone changes nothing.
    tool.Erase("B");
    EXPECT_EQ(tool.GetKeys(), (std::vector<std::string>{"C", "New"}));
    tool.Clear();
    EXPECT_TRUE(tool.GetKeys().empty());
}

TEST(ExpPackAddressBook, AddReplacesAndAbsentKeysReadEmpty)
{
    Kite::ExpPackAddressBook book;
    book.Add("K", "i", "d", "in", "out");
    // The second Add replaces the entry as a whole: its empty intro overwrites "in" instead of
    // leaving it. The arguments are the key, images, design, intro and outro, in that order.
    book.Add("K", "i2", "d2", "", "out2");
    EXPECT_EQ(book.GetImages("K"), "i2");
    EXPECT_EQ(book.GetDesign("K"), "d2");
    EXPECT_EQ(book.GetIntro("K"), "");
    EXPECT_EQ(book.GetOutro("K"), "out2");
    // Keys respect case, so "k" is absent and reads empty.
    EXPECT_EQ(book.GetImages("k"), "");
}

// Mounting on the published interface cannot be undone, so the packed half runs in a child.
TEST(ExpPackFilesPacked, NumberedFilesAreFoundInsideMainPak)
{
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    root.Write("src/" + PackPath(1), PackFile(1, "One"));
    root.Write("src/" + PackPath(2), PackFile(2, "Two"));
    root.Write("src/" + PackPath(5), PackFile(5, "Five"));
    root.Write("src/P/L.xml", "<Level/>");
    const TestSupport::ChildResult built =
        TestSupport::RunChild(DULCETTA3_PAKBUILD, {"src", "main.pak"}, {}, root.Path(), 30000);
    ASSERT_TRUE(built.mFinished && built.mExitCode == 0) << built.mOutput;
    // With the loose sources gone, the packs can be found nowhere but in main.pak.
    fs::remove_all("src");

    // Runs in the child process, where the exit code carries the result, so the mount and the
    // comparison are folded into one bool. _Exit ends the child at once, without running static
    // destructors or exit handlers.
    const auto loadMounted = [] {
        bool same = Kite::GetPakInterface()->AddPakFile("main.pak");
        LevelManager manager;
        manager.LoadExpansionPacks();
        // The numbers 1, 2 and 5 leave a gap here too, so the search inside the pack must go on
        // past 3 and 4 just as it does on disk.
        const std::vector<std::string> expected = {"One", "Two", "Five"};
        same = same && Names(manager.mPackTemplates) == expected;
        std::_Exit(same ? 0 : 1);
    };
    EXPECT_EXIT(loadMounted(), ::testing::ExitedWithCode(0), "");
}

} // namespace
