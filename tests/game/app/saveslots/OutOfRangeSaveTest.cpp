// Saves whose values lie outside what the installed game holds (a level or a day that is not
// there, a trophy the game never awards, an outfit the closet does not have, money it cannot
// show), read by the real player manager over the shipped levels: each value is brought into
// range with one log line naming the save's line, and Continue resumes a day that exists.
#include "tests/game/app/BuiltDataRootFixture.h"
#include "tests/game/app/saveslots/SaveSlotsFixture.h"
#include "tests/support/CapturedLog.h"

#include "framework/util/PathUtils.h"
#include "game/app/Level.h"
#include "game/app/SubLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the profile holds once read and its automatic save resumed.
struct Resumed
{
    int level;
    int day;
    std::vector<int> history;
    int money;
    std::vector<int> trophies;
    std::string outfit;
};

struct OutOfRange
{
    const char* name;
    const char* player;   // attributes of the "Player" element, on line 2
    const char* autoSave; // attributes of the "AutoSaveSlot" element, on line 3
    const char* logged;   // "<line>: <text>", after "Save slots file, line "; empty for none
    Resumed resumed;
};

constexpr const char* kCareer = "gameMode=\"MODE_CAREER\" ";

class OutOfRangeSaveTest : public TestSupport::BuiltDataRootFixture
{
protected:
    void SetUp() override
    {
        BuiltDataRootFixture::SetUp();
        Kite::AllowReadingFolder(mFolder.Path());
        ASSERT_TRUE(mLevels->LoadLevelsDefinition());
    }

    // The level manager outlives the test: nothing may point into the lists read here.
    void TearDown() override
    {
        mLevels->mCurrentLevel = nullptr;
        mLevels->mCurrentSubLevel = nullptr;
        mLevels->ClearLevelLists();
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        while (!players->GetPlayers().empty())
            players->DeletePlayer(players->GetPlayers().front().get());
        BuiltDataRootFixture::TearDown();
    }

    // The save as the game keeps it (scrambled), one profile with its automatic save.
    std::string WriteSave(const OutOfRange& c)
    {
        std::string text = std::string("<Players currentPlayer=\"Tess\">\n<Player name=\"Tess\" ") +
                           c.player + ">\n<AutoSaveSlot " + kCareer + c.autoSave +
                           "/>\n</Player>\n</Players>\n";
        Kite::PlayerManager::ApplySaveKeystream(text);
        const std::string path = mFolder.File("SaveSlots.du3");
        SaveSlotsTests::WriteFile(path, text);
        return path;
    }

    Kite::LevelManager* mLevels = Kite::LevelManager::Instance();
    TestSupport::TempFolder mFolder;
};

TEST_F(OutOfRangeSaveTest, EachValueIsBroughtIntoRangeOnceAndContinueResumesADayThatExists)
{
    const OutOfRange cases[] = {
        {"a location the game does not have",
         "trophies=\"1\"",
         "curLevel=\"99\" curSubLevel=\"2\" levelHistory=\"0,1\" money=\"300\"",
         "3: <AutoSaveSlot> \"curLevel\" is \"99\", no career level: read as 1",
         {1, 2, {0, 1}, 300, {1}, ""}},
        {"a day of -1",
         "trophies=\"1\"",
         "curLevel=\"2\" curSubLevel=\"-1\" levelHistory=\"0,1,2\" money=\"300\"",
         "3: <AutoSaveSlot> \"curSubLevel\" is \"-1\", no day of level 2: read as 0",
         {2, 0, {0, 1, 2}, 300, {1}, ""}},
        {"a day past the location's last",
         "trophies=\"1\"",
         "curLevel=\"0\" curSubLevel=\"7\" levelHistory=\"0\" money=\"300\"",
         "3: <AutoSaveSlot> \"curSubLevel\" is \"7\", no day of level 0: read as 0",
         {0, 0, {0}, 300, {1}, ""}},
        {"a trophy the game never awards",
         "trophies=\"1,100000\"",
         "curLevel=\"0\" curSubLevel=\"1\" levelHistory=\"0\" money=\"300\"",
         "2: <Player> \"trophies\" is \"1,100000\": 100000 is no trophy, left out",
         {0, 1, {0}, 300, {1}, ""}},
        {"an outfit the closet does not have",
         "trophies=\"1\"",
         "curLevel=\"0\" curSubLevel=\"1\" levelHistory=\"0\" money=\"300\" "
         "lastTamselCloth=\"Ballgown\"",
         "3: <AutoSaveSlot> \"lastTamselCloth\" is \"Ballgown\", no outfit of the closet: read "
         "as none (the location's own)",
         {0, 1, {0}, 300, {1}, ""}},
        {"a level history with a location the game does not have",
         "trophies=\"1\"",
         "curLevel=\"0\" curSubLevel=\"1\" levelHistory=\"0;99\" money=\"300\" "
         "lastTamselCloth=\"Sweetville\"",
         "3: <AutoSaveSlot> \"levelHistory\" is \"0;99\": 99 is no career level, left out",
         {0, 1, {0}, 300, {1}, "Sweetville"}},
        {"money with an exponent",
         "trophies=\"1\"",
         "curLevel=\"0\" curSubLevel=\"1\" levelHistory=\"0\" money=\"1e39\"",
         "3: <AutoSaveSlot> \"money\" is \"1e39\", not a number: read as 1",
         {0, 1, {0}, 1, {1}, ""}},
        {"money below nothing",
         "trophies=\"1\"",
         "curLevel=\"0\" curSubLevel=\"1\" levelHistory=\"0\" money=\"-250\"",
         "3: <AutoSaveSlot> \"money\" is \"-250\", out of range: read as 0",
         {0, 1, {0}, 0, {1}, ""}},
        // Values within range give no log line; a game that is over, or not yet at a location,
        // stays at level -1.
        {"a game under way",
         "trophies=\"\"",
         "curLevel=\"5\" curSubLevel=\"4\" levelHistory=\"0,1,2,3,4,5\" money=\"999999999\" "
         "lastTamselCloth=\"Wedding\"",
         "",
         {5, 4, {0, 1, 2, 3, 4, 5}, 999999999, {}, "Wedding"}},
        {"a new game not yet at a location",
         "trophies=\"12\"",
         "curLevel=\"-1\" curSubLevel=\"0\" levelHistory=\"\" money=\"0\"",
         "",
         {-1, 0, {}, 0, {12}, ""}},
        {"a finished game",
         "trophies=\"1,12,29\"",
         "curLevel=\"-1\" curSubLevel=\"-1\" levelHistory=\"0,1,2,3,4,5\" money=\"0\"",
         "",
         {-1, -1, {0, 1, 2, 3, 4, 5}, 0, {1, 12, 29}, ""}},
    };
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    for (const OutOfRange& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSave(c);
        TestSupport::CapturedLog log;
        ASSERT_TRUE(players->ReadSlotsFile(path.c_str()));
        EXPECT_EQ(log.Text(), *c.logged == '\0'
                                  ? std::string()
                                  : "Save slots file, line " + std::string(c.logged) + "\n");

        Kite::Player* player = players->GetCurrentPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->HasAutoSave());
        const Resumed& resumed = c.resumed;
        EXPECT_EQ(player->trophies, resumed.trophies);
        mLevels->mCurrentLevel = nullptr;
        mLevels->mCurrentSubLevel = nullptr;
        player->LoadAutoSave();
        EXPECT_EQ(player->GetCurrentLevel(), resumed.level);
        EXPECT_EQ(player->currentSubLevel, resumed.day);
        EXPECT_EQ(player->GetLevelHistory(), resumed.history);
        EXPECT_EQ(player->money, resumed.money);
        EXPECT_EQ(player->lastOutfit, resumed.outfit);
        if (resumed.level < 0)
            continue;
        // Continue resumes that location's day: the map has a current location to lead to.
        ASSERT_NE(mLevels->mCurrentLevel, nullptr);
        ASSERT_NE(mLevels->mCurrentSubLevel, nullptr);
        EXPECT_EQ(mLevels->mCurrentLevel->GetId(), resumed.level);
        EXPECT_EQ(mLevels->mCurrentSubLevel->number, resumed.day);
    }
}

} // namespace
