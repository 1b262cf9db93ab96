/*
 * Fills a player profile with test data, compares two profiles value by value, moves whole files
 * to and from disk as bytes, and prepares the player manager for tests that save. A typical round
 * trip fills a profile, has the manager save and load it, and hands the loaded and the expected
 * profile to the comparison, which passes each slot record on to the record comparison. The
 * fixture works on process-wide singletons, so its settings reach code that never sees the fixture
 * object.
 */
#pragma once

#include "tests/support/PlacementFields.h"
#include "tests/support/TempFolder.h"

#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/LocalDate.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace SaveSlotsTests {

// A profile with every saved field away from its default.
inline void FillEverything(Kite::Player& player, const std::string& name)
{
    // A field lost on the way through a save comes back with its default, so the loss only shows
    // in a comparison if the value set here is a different one. A new saved field needs a line
    // here and one in the matching comparison.
    player.name = name;
    player.trophies = {1, 5, 29};
    player.customerTutorials = {3, 0};
    player.visitedAreas = {2, 4};
    player.nonShownTrophies = {5};
    player.roruzEVedaFirstTime = false;
    player.vuzevOdadoFirstTime = false;
    player.copyZozuFirstTime = false;
    player.trophyRoomFirstTime = false;
    player.closetFirstTime = false;
    player.eCardFirstTime = false;
    player.weddingZozuFirstTime = false;
    player.firstBreakTime = false;
    player.firstSugarRush = false;
    player.firstLightningFeet = false;
    player.roruzEVedaWon = true;
    player.vuzevOdadoWon = true;
    player.copyZozuWon = true;
    // The first name holds an ampersand and double quotes, so special characters have to survive
    // the save too. Each pass makes its own cake, so the two list entries do not share one object.
    for (const char* cakeName : {"Rose & \"Lily\"", ""}) {
        auto cake = std::make_shared<Kite::ZozuElements>();
        cake->name = cakeName;
        cake->time = 45;
        cake->width = 502;
        cake->height = 380;
        cake->Add(0, 3, -10, 20, 1.5f);
        cake->Add(4, 29, 0, 0, 0.5f);
        player.weddingCakes.push_back(cake);
    }
    player.comics = {"pack1_page2", "intro"};

    // One record is filled once and stored four times: as the auto save, in career slots 3 and 8,
    // and in pack slot 3. Only the slot, the game mode and the money change in between.
    Kite::SaveSlotRecord record;
    record.money = 1234;
    record.points = -5;
    record.currentLevel = 3;
    record.currentSubLevel = 4;
    record.levelName = "Harbour <Front>";
    record.equipment = {{"EQUIPMENT_OVEN", 2, 7, 1}, {"EQUIPMENT_FRIDGE", 0, 0, 4}};
    record.cakes.emplace_back(2, Kite::ZozuIdList{1, 255, 0}, Kite::ZozuIdList{0, 1, 2});
    record.lastShopScreenLocation = "Harbour";
    record.lastOutfit = "MintMeadow";
    record.shoes = "Sandals";
    record.powerUps = {"SugarRush", ""};
    // Read back shifted by one place or in reverse, these flags would give a different list.
    record.flowFlags = {false, true, false, true, true, false, true, true};
    record.levelHistory = {0, 2, 3};
    (*record.finishedMiniGames)[0] = {1, 2};
    (*record.finishedMiniGames)[2] = {0};
    (*record.askedMiniGames)[1] = {3};
    (*record.superGoals)[3] = {0, 5, 11};
    record.gameMode = "MODE_CAREER";
    // Three different numbers, so swapping two of these fields on the way through a save is
    // noticed.
    record.usingSR = 1;
    record.usingST = 2;
    record.usingLF = 3;
    // Stored before a slot number is assigned, so the auto save keeps the record's default slot.
    player.autoSave = record;
    player.hasAutoSave = true;
    record.slot = 3;
    player.careerSlots.push_back(record);
    record.slot = 8;
    record.gameMode = "MODE_STAND_MINIGAME";
    player.careerSlots.push_back(record);
    // Slot number 3 now occurs in both lists. The pack record differs in mode and has 77 money
    // instead of 1234, so a mix-up between the lists shows.
    record.slot = 3;
    record.gameMode = "MODE_EXP_PACK";
    record.money = 77;
    player.packSlots.push_back(record);
}

// Uses only EXPECT checks, so one run reports every differing field and the caller carries on.
inline void ExpectSameRecord(const Kite::SaveSlotRecord& a, const Kite::SaveSlotRecord& b)
{
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.currentLevel, b.currentLevel);
    EXPECT_EQ(a.currentSubLevel, b.currentSubLevel);
    EXPECT_EQ(a.levelName, b.levelName);
    // All four fields: the placements' own equality ignores the step and the work spot.
    EXPECT_EQ(TestSupport::PlacementFields(a.equipment), TestSupport::PlacementFields(b.equipment));
    EXPECT_EQ(a.cakes.size(), b.cakes.size());
    // Bounded by both sizes: with 2 cakes against 1, the size check above fails and the loop still
    // compares just the first pair.
    for (size_t i = 0; i < a.cakes.size() && i < b.cakes.size(); ++i)
        EXPECT_TRUE(a.cakes[i] == b.cakes[i]) << i;
    EXPECT_EQ(a.lastShopScreenLocation, b.lastShopScreenLocation);
    EXPECT_EQ(a.lastOutfit, b.lastOutfit);
    EXPECT_EQ(a.shoes, b.shoes);
    EXPECT_EQ(a.powerUps, b.powerUps);
    EXPECT_EQ(a.flowFlags, b.flowFlags);
    EXPECT_EQ(a.levelHistory, b.levelHistory);
    // These three are dereferenced to compare contents rather than addresses, so they must be set
    // in both records.
    EXPECT_EQ(*a.finishedMiniGames, *b.finishedMiniGames);
    EXPECT_EQ(*a.superGoals, *b.superGoals);
    EXPECT_EQ(*a.askedMiniGames, *b.askedMiniGames);
    EXPECT_EQ(a.gameMode, b.gameMode);
    EXPECT_EQ(a.usingSR, b.usingSR);
    EXPECT_EQ(a.usingST, b.usingST);
    EXPECT_EQ(a.usingLF, b.usingLF);
}

inline void ExpectSameSavedProfile(const Kite::Player& a, const Kite::Player& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.trophies, b.trophies);
    EXPECT_EQ(a.customerTutorials, b.customerTutorials);
    EXPECT_EQ(a.visitedAreas, b.visitedAreas);
    EXPECT_EQ(a.nonShownTrophies, b.nonShownTrophies);
    EXPECT_EQ(a.roruzEVedaFirstTime, b.roruzEVedaFirstTime);
    EXPECT_EQ(a.vuzevOdadoFirstTime, b.vuzevOdadoFirstTime);
    EXPECT_EQ(a.copyZozuFirstTime, b.copyZozuFirstTime);
    EXPECT_EQ(a.trophyRoomFirstTime, b.trophyRoomFirstTime);
    EXPECT_EQ(a.closetFirstTime, b.closetFirstTime);
    EXPECT_EQ(a.eCardFirstTime, b.eCardFirstTime);
    EXPECT_EQ(a.weddingZozuFirstTime, b.weddingZozuFirstTime);
    EXPECT_EQ(a.firstBreakTime, b.firstBreakTime);
    EXPECT_EQ(a.firstSugarRush, b.firstSugarRush);
    EXPECT_EQ(a.firstLightningFeet, b.firstLightningFeet);
    EXPECT_EQ(a.roruzEVedaWon, b.roruzEVedaWon);
    EXPECT_EQ(a.vuzevOdadoWon, b.vuzevOdadoWon);
    EXPECT_EQ(a.copyZozuWon, b.copyZozuWon);
    // A size mismatch leaves this helper at once, which keeps the index below valid for both
    // lists. The checks further down are then skipped, but the calling test goes on.
    ASSERT_EQ(a.weddingCakes.size(), b.weddingCakes.size());
    for (size_t i = 0; i < a.weddingCakes.size(); ++i)
        EXPECT_TRUE(*a.weddingCakes[i] == *b.weddingCakes[i]) << i;
    EXPECT_EQ(a.comics, b.comics);
    EXPECT_EQ(a.hasAutoSave, b.hasAutoSave);
    // Without an auto save on both sides, whatever the record holds is ignored.
    if (a.hasAutoSave && b.hasAutoSave)
        ExpectSameRecord(a.autoSave, b.autoSave);
    ASSERT_EQ(a.careerSlots.size(), b.careerSlots.size());
    for (size_t i = 0; i < a.careerSlots.size(); ++i)
        ExpectSameRecord(a.careerSlots[i], b.careerSlots[i]);
    ASSERT_EQ(a.packSlots.size(), b.packSlots.size());
    for (size_t i = 0; i < a.packSlots.size(); ++i)
        ExpectSameRecord(a.packSlots[i], b.packSlots[i]);
}

inline std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string,
    // just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes can be read back
    // straight away. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The game's player manager (each test runs in its own process) saving under a temporary
// folder, scrambled unless a test says otherwise, with a fixed date for new scores.
class SaveSlotsTest : public ::testing::Test
{
protected:
    // Profiles already held by the manager stay; a test that needs an empty list calls Forget.
    void SetUp() override
    {
        mPlayers = Kite::PlayerManager::Instance();
        mPlayers->SetSaveBaseForTesting(mFolder.Path() + "Saved Games");
        mPlayers->mPlainSave = false;
        Kite::LevelManager::Instance()->mFocusTest = false;
        Kite::SetLocalDateSourceForTesting([] { return Kite::LocalDate{24, 12, 2026}; });
    }
    // The date source is set outside the fixture object and would otherwise outlast the test.
    void TearDown() override { Kite::SetLocalDateSourceForTesting(nullptr); }

    // Removes every profile and score, as a fresh start would have them.
    void Forget()
    {
        // The list is fetched anew on each pass because deleting changes it; the loop relies on
        // DeletePlayer removing the profile it is given.
        while (!mPlayers->GetPlayers().empty())
            mPlayers->DeletePlayer(mPlayers->GetPlayers().front().get());
        mPlayers->GetHSDB()->ClearLocalTables();
        mPlayers->SetHighDetail(false);
    }

    std::string SavePath() const { return mPlayers->GetSavePath(); }

    // As a member, the folder exists before SetUp runs and until TearDown has finished.
    TestSupport::TempFolder mFolder;
    Kite::PlayerManager* mPlayers = nullptr;
};

} // namespace SaveSlotsTests
