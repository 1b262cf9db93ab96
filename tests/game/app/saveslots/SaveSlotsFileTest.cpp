// The save-slots file in both forms: what a profile writes reads back the same, the reader's
// edge cases, failed reads that change nothing, the exact bytes, and unsafe or unreadable
// files.
#include "tests/game/app/saveslots/SaveSlotsFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangGuard.h"
#include "tests/support/WorkingDataFolder.h"
#include "tests/support/XmlShapes.h"

#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"

#include <tinyxml2.h>

namespace {

using namespace SaveSlotsTests;

// A name with a two-byte UTF-8 letter and the characters XML has to escape. The space after \xAB
// also ends the hex escape, which would otherwise swallow a following hex digit.
const char* const kName = "Zo\xC3\xAB & \"Jo\" <3";

// Writes a small document as the plain file and reads it.
bool ReadPlainText(Kite::PlayerManager* players, const std::string& text)
{
    // Neither the disk nor the keystream is involved here. The document owns the elements that the
    // second step reads, so it has to live until that step is done, and a text that does not parse
    // is never applied.
    tinyxml2::XMLDocument document;
    return Kite::PlayerManager::ParseSlotsText(text, document) &&
           players->ApplySlotsDocument(document);
}

// Joins the save fixture with a bool parameter, so each test of this class runs once per form;
// true selects the plain one.
class SaveSlotsForms : public SaveSlotsTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SaveSlotsForms, EveryFieldOfAProfileRoundTrips)
{
    // The plain form is written below the current folder, so a temporary folder is made current
    // before anything is saved. The check after it stops the test from writing its save somewhere
    // else.
    TestSupport::WorkingDataFolder root;
    ASSERT_TRUE(root.IsCurrent());
    mPlayers->mPlainSave = GetParam();
    Kite::Player* other = mPlayers->AddPlayer("Other");
    FillEverything(*mPlayers->AddPlayer(kName), kName);
    // The second profile is selected, so a reader that simply took the first one as current would
    // fail below.
    mPlayers->SelectPlayer(kName);
    mPlayers->SetHighDetail(true);
    Kite::HSDB* scores = mPlayers->GetHSDB();
    const char* const names[] = {kName, "B", "C", "D"};
    for (int table = 0; table < 4; ++table) {
        // Each table gets its own name and two scores, for example 400 and 3 in table 3, so tables
        // that were swapped or merged on the way would show.
        scores->AddScore(names[table], 100 * (table + 1), table, 0);
        scores->AddScore("Low", table, table, 0);
    }
    other->trophies = {7};
    ASSERT_TRUE(mPlayers->Save());
    // The profiles have to leave memory first, or the checks below could pass on what was never
    // read from the file.
    Forget();
    ASSERT_TRUE(mPlayers->Load());

    ASSERT_EQ(mPlayers->GetPlayers().size(), 2u);
    EXPECT_EQ(mPlayers->GetPlayers()[0]->name, "Other");
    EXPECT_EQ(mPlayers->GetPlayers()[0]->trophies, (std::vector<int>{7}));
    // The expectation is filled by the same helper as the saved profile, so a value set there is
    // compared without being repeated here.
    Kite::Player expected;
    FillEverything(expected, kName);
    ExpectSameSavedProfile(*mPlayers->GetPlayers()[1], expected);
    // Pointers are compared: the current player must be the very object in the list, not a copy
    // with the same name.
    EXPECT_EQ(mPlayers->GetCurrentPlayer(), mPlayers->GetPlayers()[1].get());
    EXPECT_TRUE(mPlayers->GetHighDetail());
    for (int table = 0; table < 4; ++table) {
        const Kite::HighScoreTable& list = scores->GetLocalTable(table);
        ASSERT_EQ(list.size(), 2u) << table;
        EXPECT_EQ(list[0]->playerName, names[table]);
        EXPECT_EQ(list[0]->scores, 100 * (table + 1));
        // AddScore is given no date and stamps the score itself, so these values hold only while
        // the local date is fixed.
        EXPECT_EQ(list[0]->day, 24);
        EXPECT_EQ(list[0]->month, 12);
        EXPECT_EQ(list[0]->year, 2026);
        EXPECT_EQ(list[1]->playerName, "Low");
    }
}

TEST_P(SaveSlotsForms, ANewRecordRoundTrips)
{
    TestSupport::WorkingDataFolder root;
    mPlayers->mPlainSave = GetParam();
    Kite::Player* player = mPlayers->AddPlayer("New");
    // The record is left as it was constructed. Its defaults must survive the file, and they are
    // not always what a missing attribute gives: the level starts at -1, for instance.
    player->careerSlots.emplace_back();
    // A profile without an automatic save gets no element for it, as the exact bytes further down
    // show, so the flag must be on for the default record to reach the file.
    player->hasAutoSave = true;
    ASSERT_TRUE(mPlayers->Save());
    Forget();
    ASSERT_TRUE(mPlayers->Load());
    ASSERT_EQ(mPlayers->GetPlayers().size(), 1u);
    const Kite::Player& read = *mPlayers->GetPlayers()[0];
    ASSERT_EQ(read.careerSlots.size(), 1u);
    const Kite::SaveSlotRecord fresh;
    ExpectSameRecord(read.careerSlots[0], fresh);
    ExpectSameRecord(read.autoSave, fresh);
    EXPECT_EQ(read.careerSlots[0].currentLevel, -1);
    // The storage is held through a pointer, which must be set after reading even when there is
    // nothing in it.
    EXPECT_TRUE(read.careerSlots[0].finishedMiniGames->empty());
    // A new profile's first-time flags are all on and stay on.
    EXPECT_TRUE(read.roruzEVedaFirstTime && read.trophyRoomFirstTime && read.firstSugarRush);
    EXPECT_FALSE(read.roruzEVedaWon);
}

// The parameter only picks the form. The returned words become part of the test names, so they may
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, SaveSlotsForms, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Plain" : "Scrambled"; });

TEST_F(SaveSlotsTest, NoProfilesGiveOnlyTheScores)
{
    // The four score tables are written even when they are empty, so a file without any profile
    // still has this fixed frame.
    const std::string text = mPlayers->PrintSlotsFile(true);
    EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n"
                    "<Players HD=\"true\" slotVersion=\"\" currentPlayer=\"\">\n"
                    "    <HighScores>\n"
                    "        <CareerMode/>\n"
                    "        <CopyZozu/>\n"
                    "        <RoruzEVeda/>\n"
                    "        <VuzevOdado/>\n"
                    "    </HighScores>\n"
                    "</Players>\n");
    // This profile is not in the text, so its disappearance shows that reading replaces the list
    // rather than adding to it.
    mPlayers->AddPlayer("X");
    ASSERT_TRUE(ReadPlainText(mPlayers, text));
    EXPECT_TRUE(mPlayers->GetPlayers().empty());
    // The empty currentPlayer matches nobody. The pointer must then be null and not keep pointing
    // to the removed profile.
    EXPECT_EQ(mPlayers->GetCurrentPlayer(), nullptr);
}

TEST_F(SaveSlotsTest, TheReaderKeepsEveryProfileAndTheLastOfAName)
{
    // Two profiles share the name of the current player. Both stay in the list, but the name
    // resolves to the later one, the one with trophy 2.
    std::string text = "<Players currentPlayer=\"Twin\">";
    text += "<Player name=\"Twin\" trophies=\"1\"/><Player name=\"Twin\" trophies=\"2\"/>";
    for (int i = 0; i < 8; ++i)
        text += "<Player name=\"P" + std::to_string(i) + "\"/>";
    text += "</Players>";
    ASSERT_TRUE(ReadPlainText(mPlayers, text));
    // The two twins and P0 to P7 make ten.
    ASSERT_EQ(mPlayers->GetPlayers().size(), 10u);
    ASSERT_NE(mPlayers->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(mPlayers->GetCurrentPlayer()->trophies, (std::vector<int>{2}));
    // Ten profiles are the most AddPlayer allows; beyond that it returns null, so a caller has to
    // check the result before using it.
    EXPECT_EQ(mPlayers->AddPlayer("Eleventh"), nullptr);
    EXPECT_FALSE(mPlayers->GetHighDetail()) << "a missing HD turns the detail off";
}

TEST_F(SaveSlotsTest, APlainFileWithAByteOrderMarkReads)
{
    TestSupport::WorkingDataFolder root;
    mPlayers->mPlainSave = true;
    // The three bytes in front are the UTF-8 byte order mark, which an editor may add when the
    // file is changed by hand.
    root.Write("Save/PlayerSlots.xml",
               "\xEF\xBB\xBF<?xml version=\"1.0\"?><Players HD=\"true\" currentPlayer=\"A\">"
               "<Player name=\"A\"/></Players>");
    ASSERT_TRUE(mPlayers->Load());
    ASSERT_NE(mPlayers->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(mPlayers->GetCurrentPlayer()->name, "A");
    // The game's own plain file has none.
    ASSERT_TRUE(mPlayers->Save());
    // The file must begin with the declaration itself, so the mark that was read is not carried
    // over into the next save.
    EXPECT_EQ(ReadFile("Save/PlayerSlots.xml").substr(0, 5), "<?xml");
}

TEST_F(SaveSlotsTest, SlotElementsByTheirOwnModeAndTheFlagDefaults)
{
    // The mode of each element decides its list: ids 1 and 12 go to the career slots and id 2 to
    // the pack slots. The last element has id 1 again and, as a tutorial, also belongs to the
    // career list, where it replaces the first one in place. That leaves two career slots and one
    // pack slot.
    ASSERT_TRUE(ReadPlainText(
        mPlayers,
        "<Players><Player name=\"A\" closetFirstTime=\"FALSE\">"
        "<SaveSlot id=\"1\" gameMode=\"MODE_CAREER\"/>"
        "<SaveSlot id=\"2\" gameMode=\"MODE_EXP_PACK\"/>"
        "<SaveSlot id=\"12\" gameMode=\"MODE_CAREER\" curLevel=\"0x10\">"
        "<GameLogicParams IsGameComplete=\"true\"/>"
        "<FinishedMiniGames><MiniGame historyStep=\"4\" done=\"\"/>"
        "<MiniGame historyStep=\"1\" done=\"1\"/><MiniGame historyStep=\"1\" done=\"2;3\"/>"
        "</FinishedMiniGames></SaveSlot>"
        "<SaveSlot id=\"1\" gameMode=\"MODE_TUTORIAL\" money=\" 42x\"/>"
        "</Player></Players>"));
    const Kite::Player& player = *mPlayers->GetPlayers()[0];
    EXPECT_FALSE(player.roruzEVedaFirstTime) << "absent: false";
    EXPECT_TRUE(player.trophyRoomFirstTime) << "absent: true";
    EXPECT_TRUE(player.closetFirstTime) << "only \"false\" is false";
    ASSERT_EQ(player.careerSlots.size(), 2u);
    ASSERT_EQ(player.packSlots.size(), 1u);
    EXPECT_EQ(player.packSlots[0].slot, 2);
    EXPECT_EQ(player.careerSlots[0].gameMode, "MODE_TUTORIAL") << "slot 1 replaced";
    // The text is " 42x": the leading blank is skipped and reading stops at the x.
    EXPECT_EQ(player.careerSlots[0].money, 42);
    EXPECT_EQ(player.careerSlots[0].currentSubLevel, 0) << "absent: 0";
    const Kite::SaveSlotRecord& twelve = player.careerSlots[1];
    EXPECT_EQ(twelve.slot, 12) << "kept, and written back";
    // The text is "0x10": reading stops at the x, so the result is 0 and not 16.
    EXPECT_EQ(twelve.currentLevel, 0) << "read like atoi";
    // Only IsGameComplete is in the document; the other seven flags are defaults. The members do
    // not stand in the order of the written attributes: here the first four and the seventh are
    // true, while in the text below it is the first three, the fifth and the sixth. Compare by
    // name when changing either.
    EXPECT_EQ(twelve.flowFlags,
              (Kite::FlowFlags{true, true, true, true, false, false, true, false}));
    // Step 1 appears twice and the later list, 2 and 3, wins. Step 4 has an empty list, which is
    // kept in memory but dropped when the slot is written.
    EXPECT_EQ(*twelve.finishedMiniGames, (Kite::SubLevelStorage{{1, {2, 3}}, {4, {}}}));

    const std::string written = mPlayers->PrintSlotsFile(true);
    EXPECT_NE(written.find("<SaveSlot id=\"12\""), std::string::npos);
    EXPECT_EQ(written.find("historyStep=\"4\""), std::string::npos) << "empty entries go";
    EXPECT_NE(written.find("<GameLogicParams IsFirsTimeAtLocation=\"true\" IsGameComplete=\"true\" "
                           "IsItANewGame=\"true\" IsLocationComplete=\"false\" "
                           "NeedGameTutorial=\"true\" NeedShopTutorial=\"true\" "
                           "NeedGameTutorial2=\"false\" FunnyReplaingGame=\"false\"/>"),
              std::string::npos);
}

TEST_F(SaveSlotsTest, FailedReadsChangeNothing)
{
    mPlayers->AddPlayer("Kept")->trophies = {4};
    mPlayers->GetHSDB()->AddScore("Kept", 10, 0, 0);
    mPlayers->SetHighDetail(true);
    // The plain print covers the profiles, the scores and the detail setting, so one comparison
    // with it shows whether a failed read touched any of them.
    const std::string before = mPlayers->PrintSlotsFile(true);
    const std::string good = mPlayers->PrintSlotsFile(false);
    // The compact text scrambled with the pack key in place of the save key.
    std::string otherKey = good;
    // The keystream undoes itself when applied a second time, so this turns the scrambled copy
    // back into the compact text, ready for the other key.
    Kite::PlayerManager::ApplySaveKeystream(otherKey);
    uint32_t state[4];
    // The state has to be seeded before it is used. The call after it works in place, with the
    // same buffer as source and target.
    Kite::PakKeystreamSeed(state);
    auto* data = reinterpret_cast<unsigned char*>(otherKey.data());
    Kite::GetPakInterface()->ApplyKeystream(data, data, static_cast<int>(otherKey.size()), state);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"another key", otherKey},
        {"17 MiB", std::string(17u << 20, 'x')},
    };
    for (const auto& c : cases) {
        WriteFile(SavePath(), c.bytes);
        EXPECT_FALSE(mPlayers->Load()) << c.what;
        EXPECT_EQ(mPlayers->PrintSlotsFile(true), before) << c.what;
    }
    // A missing file counts as a failed read and not as an empty save, so the profiles in memory
    // stay here too.
    std::filesystem::remove(SavePath());
    EXPECT_FALSE(mPlayers->Load()) << "missing";
    EXPECT_EQ(mPlayers->PrintSlotsFile(true), before);
}

// A save crowded with attributes, well within the save's size limit, is refused at once (the
// parser alone would take minutes), logged, and changes nothing; a bound for a hang, not a
// timing.
TEST_F(SaveSlotsTest, ASaveCrowdedWithAttributesIsRefusedWithoutStalling)
{
    mPlayers->AddPlayer("Kept");
    const std::string before = mPlayers->PrintSlotsFile(true);
    // Each element stays below the limit of 1024 attributes, but together they have 400,000, so
    // only the limit on the total can refuse them. The other case breaks the limit for a single
    // element.
    const std::string manyElements = TestSupport::CrowdedElements(400, 1000);
    const struct
    {
        const char* mName;
        std::string mText;
        std::string mLogged;
    } cases[] = {
        {"one element of 200,000", "<root>" + TestSupport::CrowdedXml(200000) + "</root>",
         "Save slots file, line 1: element <e> has more than 1024 attributes"},
        {"400 elements of 1,000", "<root>" + manyElements + "</root>",
         "Save slots file, line 1: too many attributes in all"},
    };
    for (const auto& c : cases) {
        // The guard lives for one round of the loop and carries the name of its case, so each case
        // has its own bound.
        const TestSupport::HangGuard guard(c.mName);
        std::string bytes = c.mText;
        // Load unscrambles what it reads. The text must be scrambled here, or it would be refused
        // as unreadable before its attributes are ever counted.
        Kite::PlayerManager::ApplySaveKeystream(bytes);
        WriteFile(SavePath(), bytes);
        TestSupport::CapturedLog log;
        EXPECT_FALSE(mPlayers->Load()) << c.mName;
        EXPECT_EQ(mPlayers->PrintSlotsFile(true), before) << c.mName;
        EXPECT_NE(log.Text().find(c.mLogged), std::string::npos) << c.mName << ": " << log.Text();
    }
}

TEST_F(SaveSlotsTest, TheExactBytesOfBothForms)
{
    Kite::Player* player = mPlayers->AddPlayer("Ann");
    player->trophies = {2, 3};
    player->AddComic("c1");
    mPlayers->GetHSDB()->AddScore("Ann", 50, 1, 0);
    // The detail setting is part of the file, so it is set explicitly before the bytes are
    // compared.
    mPlayers->SetHighDetail(false);
    const std::string plain = mPlayers->PrintSlotsFile(true);
    // Attribute names, their odd spellings, their order and the four-space indent are all pinned.
    // Existing saves use these names, so correcting a spelling would make the reader miss the old
    // value. Empty lists are still written, as empty attributes.
    EXPECT_EQ(plain,
              "<?xml version=\"1.0\"?>\n"
              "<Players HD=\"false\" slotVersion=\"\" currentPlayer=\"Ann\">\n"
              "    <Player name=\"Ann\" trophies=\"2,3\" customerTutorials=\"\" visitedAreas=\"\" "
              "nonShowedTrophies=\"\" serveORameFirstTime=\"true\" vuzevOdadoFirstTime=\"true\" "
              "copyZozuFirstTime=\"true\" trophyRoomFirstTime=\"true\" closetFirstTime=\"true\" "
              "eCardFirstTime=\"true\" wedingZozuFirstTime=\"true\" firstBreakTime=\"true\" "
              "firstShugarRush=\"true\" firstLightningFeat=\"true\" zuraVUzarWon=\"false\" "
              "vuzevOdadoWon=\"false\" copyZozuWon=\"false\">\n"
              "        <Comics key=\"c1\"/>\n"
              "    </Player>\n"
              "    <HighScores>\n"
              "        <CareerMode/>\n"
              "        <CopyZozu>\n"
              "            <Score playerName=\"Ann\" scores=\"50\" day=\"24\" month=\"12\" "
              "year=\"2026\"/>\n"
              "        </CopyZozu>\n"
              "        <RoruzEVeda/>\n"
              "        <VuzevOdado/>\n"
              "    </HighScores>\n"
              "</Players>\n");
    const std::string scrambled = mPlayers->PrintSlotsFile(false);
    std::string compact = scrambled;
    // Applying the keystream again to a copy gives the text back, while the scrambled bytes are
    // kept for the check at the end.
    Kite::PlayerManager::ApplySaveKeystream(compact);
    // The content is the same as in the plain form, but without indentation or line breaks, the
    // last one included.
    EXPECT_EQ(compact,
              "<?xml version=\"1.0\"?><Players HD=\"false\" slotVersion=\"\" currentPlayer=\"Ann\">"
              "<Player name=\"Ann\" trophies=\"2,3\" customerTutorials=\"\" visitedAreas=\"\" "
              "nonShowedTrophies=\"\" serveORameFirstTime=\"true\" vuzevOdadoFirstTime=\"true\" "
              "copyZozuFirstTime=\"true\" trophyRoomFirstTime=\"true\" closetFirstTime=\"true\" "
              "eCardFirstTime=\"true\" wedingZozuFirstTime=\"true\" firstBreakTime=\"true\" "
              "firstShugarRush=\"true\" firstLightningFeat=\"true\" zuraVUzarWon=\"false\" "
              "vuzevOdadoWon=\"false\" copyZozuWon=\"false\"><Comics key=\"c1\"/></Player>"
              "<HighScores><CareerMode/><CopyZozu><Score playerName=\"Ann\" scores=\"50\" "
              "day=\"24\" month=\"12\" year=\"2026\"/></CopyZozu><RoruzEVeda/><VuzevOdado/>"
              "</HighScores></Players>")
        << "one block, no header and no terminator";
    // The first bytes on the disk pin the save key.
    const unsigned char expected[8] = {0x2F, 0x3F, 0x65, 0xCB, 0x44, 0x44, 0xA9, 0x91};
    // The eight bytes fall within the XML declaration, which does not depend on the profiles, so
    // they change only with the keystream or the declaration. The length is passed because the
    // array has no terminator.
    EXPECT_EQ(scrambled.substr(0, 8), std::string(reinterpret_cast<const char*>(expected), 8));
}

TEST_F(SaveSlotsTest, AnUnsafeFolderNameReadsEmpty)
{
    // These values must be single folder names. A path that climbs, a name with a separator and a
    // bare ".." are all blanked, while Summer and Red pass. The manual slot and the automatic one
    // are both tried, since each is read from its own element.
    ASSERT_TRUE(ReadPlainText(
        mPlayers, "<Players><Player name=\"A\">"
                  "<SaveSlot id=\"1\" lastTamselCloth=\"../../etc\" "
                  "lastShopScreenLocation=\"a/b\" TamselShoes=\"Red\"/>"
                  "<AutoSaveSlot lastTamselCloth=\"Summer\" lastShopScreenLocation=\"..\"/>"
                  "</Player></Players>"));
    const Kite::Player& player = *mPlayers->GetPlayers()[0];
    EXPECT_EQ(player.careerSlots[0].lastOutfit, "");
    EXPECT_EQ(player.careerSlots[0].lastShopScreenLocation, "");
    EXPECT_EQ(player.careerSlots[0].shoes, "Red") << "the rest of the record is kept";
    EXPECT_EQ(player.autoSave.lastOutfit, "Summer");
    EXPECT_EQ(player.autoSave.lastShopScreenLocation, "");
}

TEST_F(SaveSlotsTest, AnUnreadableFileIsKeptAsideBeforeTheNextSave)
{
    WriteFile(SavePath(), "damaged bytes");
    // A failed read leaves the file where it is; it is the next save that moves it aside, so the
    // player's old data is not overwritten.
    EXPECT_FALSE(mPlayers->Load());
    EXPECT_TRUE(mPlayers->GetPlayers().empty());
    mPlayers->AddPlayer("New");
    ASSERT_TRUE(mPlayers->Save());
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), "damaged bytes");
    // If the second save moved the file again, the good save just written would replace the
    // damaged bytes that were kept.
    ASSERT_TRUE(mPlayers->Save());
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), "damaged bytes") << "moved once";
    // Reading back from an empty memory shows that the new save stands at the usual path and is
    // valid.
    Forget();
    ASSERT_TRUE(mPlayers->Load());
    EXPECT_EQ(mPlayers->GetPlayers().size(), 1u);
}

TEST_F(SaveSlotsTest, PlainModeMakesItsFolder)
{
    TestSupport::WorkingDataFolder root;
    // The plain form has its own place, a Save folder below the current one, so the temporary root
    // must already be current when Save runs.
    mPlayers->mPlainSave = true;
    mPlayers->AddPlayer("A");
    ASSERT_TRUE(mPlayers->Save());
    // The path is joined without a separator, so it relies on Path() ending in one.
    EXPECT_EQ(ReadFile(root.Path() + "Save/PlayerSlots.xml"), mPlayers->PrintSlotsFile(true));
}

} // namespace
