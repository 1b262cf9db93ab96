// The player profile: history, progress tables, slots, wedding cakes, the closet, the reset of
// a new game; and the plain-name check for names that become folders.
#include "framework/util/PathUtils.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveDomain.h"
#include "game/app/ScreenManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

// Builds named cakes for the profile tests below. Most of these work on a bare Player, changing
// its fields or calling its methods and checking what is left; the slot tests first add a player
// to the shared PlayerManager and work on its current player. The XML tests load from or save to
// tinyxml2 elements held in memory. The last test covers the folder-name check.
Kite::ZozuElementsPtr Cake(const std::string& name)
{
    auto cake = std::make_shared<Kite::ZozuElements>();
    cake->name = name;
    return cake;
}

TEST(PlayerProfile, TheHistoryKeepsEachLevelOnceInOrder)
{
    Kite::Player player;
    EXPECT_TRUE(player.AddLevelToHistory(4));
    EXPECT_TRUE(player.AddLevelToHistory(2));
    EXPECT_FALSE(player.AddLevelToHistory(4));
    EXPECT_EQ(player.GetLevelHistory(), (std::vector<int>{4, 2}));
    // Positions count from 0 in order of arrival, so index 1 holds level 2. An index outside the
    // list gives -1 on either side.
    EXPECT_EQ(player.GetLevelHistoryAt(1), 2);
    EXPECT_EQ(player.GetLevelHistoryAt(2), -1);
    EXPECT_EQ(player.GetLevelHistoryAt(-1), -1);
    EXPECT_EQ(player.FindInLevelHistory(2), 1);
    // A caller has to compare the result with the entry count, not with -1, to see that the level
    // is absent.
    EXPECT_EQ(player.FindInLevelHistory(9), 2) << "absent: the entry count";
}

TEST(PlayerProfile, TheCurrentLevelIndexFallsBackToTheLastEntry)
{
    Kite::Player player;
    // With an empty history there is no last entry to fall back to, so the index is -1 and no
    // level counts as reached.
    EXPECT_EQ(player.GetCurrentLevelIndex(), -1);
    bool isCurrent = false;
    EXPECT_FALSE(player.IsLevelReached(0, isCurrent));
    // Reached is decided by position in this list, not by level number. With level 1 current at
    // index 1, level 3 at index 0 is reached, while level 5 at index 2 is not.
    player.levelHistory = {3, 1, 5};
    player.currentLevel = 1;
    EXPECT_EQ(player.GetCurrentLevelIndex(), 1);
    EXPECT_TRUE(player.IsLevelReached(1, isCurrent));
    EXPECT_TRUE(isCurrent);
    EXPECT_TRUE(player.IsLevelReached(3, isCurrent));
    EXPECT_FALSE(isCurrent);
    EXPECT_FALSE(player.IsLevelReached(5, isCurrent)) << "after the current one";
    // Level 8 is not among the three entries, so the index is 3 - 1 = 2.
    player.currentLevel = 8;
    EXPECT_EQ(player.GetCurrentLevelIndex(), 2) << "not in the history: the last index";
}

TEST(PlayerProfile, AllSuperGoalsNeedFourteenInEachOfSixLevels)
{
    Kite::Player player;
    // Levels 0 to 4 get all 14 days and level 5 only 13, which leaves the total one short.
    for (int level = 0; level <= 5; ++level)
        for (int day = 0; day < (level == 5 ? 13 : 14); ++day)
            player.AddSuperGoal(level, day);
    // Day 0 is already recorded for level 5. The repeat must not count, or 13 days would pass for
    // 14.
    player.AddSuperGoal(5, 0);
    EXPECT_EQ(player.GetSuperGoalCount(5), 13);
    EXPECT_FALSE(player.AreAllSuperGoalsDone());
    player.AddSuperGoal(5, 13);
    EXPECT_TRUE(player.AreAllSuperGoalsDone());
    EXPECT_TRUE(player.HasSuperGoal(2, 7));
    // Level 6 was never given a goal. The queries must look it up without the map's operator[],
    // which would insert an empty entry.
    EXPECT_FALSE(player.HasSuperGoal(6, 0));
    EXPECT_EQ(player.GetSuperGoalCount(6), 0);
    EXPECT_TRUE(player.GetSuperGoals(6).empty());
    EXPECT_EQ(player.superGoals->count(6), 0u) << "a query adds no entry";
}

TEST(PlayerProfile, ASlotSavedTwiceKeepsOneRecordAndPackSlotsAreApart)
{
    Kite::PlayerManager::Instance()->AddPlayer("Anna");
    Kite::Player& player = *Kite::PlayerManager::Instance()->GetCurrentPlayer();
    player.gameMode = "MODE_CAREER";
    player.money = 10;
    EXPECT_TRUE(player.SaveToSlot(3));
    // Saving to a slot that has a record replaces it: one entry remains and its money goes from 10
    // to 20.
    player.money = 20;
    EXPECT_TRUE(player.SaveToSlot(3));
    ASSERT_EQ(player.careerSlots.size(), 1u);
    EXPECT_EQ(player.careerSlots[0].slot, 3);
    EXPECT_EQ(player.careerSlots[0].money, 20);
    EXPECT_TRUE(player.IsGameInProgress());

    // The mode at the time of saving chooses the list, so slot number 3 can exist once in
    // careerSlots and once in packSlots.
    player.gameMode = "MODE_EXP_PACK";
    player.money = 30;
    EXPECT_TRUE(player.SaveToSlot(3));
    ASSERT_EQ(player.packSlots.size(), 1u);
    EXPECT_EQ(player.packSlots[0].money, 30);
    EXPECT_EQ(player.careerSlots[0].money, 20) << "career slot 3 untouched";
    EXPECT_FALSE(player.SaveToSlot(9));
    // The result tells the cases apart: 1 for a slot number that saving refuses too, 2 for a valid
    // slot without a record, 3 for a missing pack. A successful load returns 0.
    EXPECT_EQ(player.LoadSlot(9, false), 1);
    EXPECT_EQ(player.LoadSlot(4, false), 2);
    EXPECT_EQ(player.LoadSlot(3, true), 3) << "the pack of the record is not installed";
    EXPECT_EQ(player.money, 30) << "the copied fields stay";
}

TEST(PlayerProfile, SavingTakesCopiesOfTheProgressTables)
{
    Kite::PlayerManager::Instance()->AddPlayer("Anna");
    Kite::Player& player = *Kite::PlayerManager::Instance()->GetCurrentPlayer();
    (*player.finishedMiniGames)[1] = {2};
    ASSERT_TRUE(player.SaveToSlot(0));
    // Copying a record copies its pointers to the tables, not the tables themselves.
    const Kite::SaveSlotRecord copy = player.careerSlots[0];
    EXPECT_EQ(copy.finishedMiniGames, player.careerSlots[0].finishedMiniGames)
        << "copies of a record share its tables";
    // This compares pointers. The save must have made a table of its own, or the push below would
    // also change the saved progress from {2} to {2, 3}.
    EXPECT_NE(copy.finishedMiniGames, player.finishedMiniGames);
    (*player.finishedMiniGames)[1].push_back(3);
    EXPECT_EQ((*copy.finishedMiniGames)[1], (std::vector<int>{2}));

    player.gameMode = "UNKNOWN";
    // Slot 1 is saved after 3 was added, so its record holds {2, 3}, while slot 0 still holds {2}.
    ASSERT_TRUE(player.SaveToSlot(1));
    // Loading has to copy the tables as well. If the player shared them with the record, the 4
    // pushed after the load would end up in slot 1.
    EXPECT_EQ(player.LoadSlot(1, false), 0);
    EXPECT_EQ(Kite::LevelManager::Instance()->mGameMode, Kite::kGameModeCareer)
        << "an unknown mode runs as a career";
    // With no level in the history there is no layer to ask for, so the request stays at -1.
    EXPECT_EQ(Kite::ScreenManager::Instance()->mRequestedLayer, -1) << "an empty history";
    (*player.finishedMiniGames)[1].push_back(4);
    EXPECT_EQ((*player.careerSlots[1].finishedMiniGames)[1], (std::vector<int>{2, 3}));
}

TEST(PlayerProfile, WeddingCakesAtMostFiveAndUniqueNames)
{
    Kite::Player player;
    // The sixth cake, F, is dropped without an error.
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        player.AddWeddingZozu(Cake(name));
    ASSERT_EQ(player.GetWeddingCakes().size(), 5u);
    // A rename to a name used by another cake fails and changes neither cake.
    EXPECT_FALSE(player.RenameWeddingZozuAt(0, "B"));
    EXPECT_EQ(player.GetWeddingZozu(0)->name, "A");
    EXPECT_EQ(player.GetWeddingZozu(1)->name, "B");
    // Index 5 is one past the last of the five cakes. The free name Z does not help.
    EXPECT_FALSE(player.RenameWeddingZozuAt(5, "Z"));
    EXPECT_TRUE(player.RenameWeddingZozuAt(0, "Z"));
    // Renaming by name fails for two separate reasons: no cake has the old name, or the new name
    // is taken.
    EXPECT_FALSE(player.RenameWeddingZozu("Nope", "Y"));
    EXPECT_FALSE(player.RenameWeddingZozu("Z", "C"));
    EXPECT_TRUE(player.RenameWeddingZozu("Z", "Y"));
    EXPECT_EQ(player.GetWeddingZozu(0)->name, "Y");
    EXPECT_EQ(player.GetWeddingZozu(7), nullptr);

    // This is a separate object that merely shares the name C with the one in the list. Deleting
    // by name must clear the current cake as well, so the match goes by name, not by pointer.
    player.currentWeddingZozu = Cake("C");
    EXPECT_TRUE(player.DeleteWeddingZozuNamed("C"));
    EXPECT_EQ(player.currentWeddingZozu, nullptr);
    EXPECT_FALSE(player.HasWeddingZozuNamed("C"));
    EXPECT_FALSE(player.DeleteWeddingZozuNamed("C"));
}

TEST(PlayerProfile, AProfileReadsAtMostFiveWeddingCakesTheFirstInOrder)
{
    // Seven designs are written, two more than the limit, so the load has to stop after E instead
    // of keeping all or the last five.
    std::string xml = "<Player name=\"Lea\"><WeddingZozu>";
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        xml += std::string("<ZozuDescription name=\"") + name + "\"/>";
    xml += "</WeddingZozu></Player>";
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    Kite::Player player;
    player.Load(document.RootElement(), Kite::SaveDomain());
    ASSERT_EQ(player.GetWeddingCakes().size(), 5u);
    // 'A' + i gives the names A to E, which checks the order as well as the count.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(player.GetWeddingZozu(i)->name, std::string(1, static_cast<char>('A' + i)));
    // The list is full: a new design is refused as for a profile that saved five.
    player.AddWeddingZozu(Cake("H"));
    EXPECT_EQ(player.GetWeddingCakes().size(), 5u);
}

TEST(PlayerProfile, TheClosetGrowsToTheBoxAndRoundTrips)
{
    Kite::Player player;
    // The first number is the box index. Adding to box 4 of an empty closet creates boxes 0 to 4,
    // the first four empty.
    player.AddDress(4, "Gala");
    ASSERT_EQ(player.closet.size(), 5u);
    EXPECT_TRUE(player.closet[3].empty());
    EXPECT_EQ(player.closet[4], (std::vector<std::string>{"Gala"}));
    // A dress already in the box, a negative box and an empty name are each ignored.
    player.AddDress(4, "Gala");
    player.AddDress(-1, "X");
    player.AddDress(0, "");
    EXPECT_EQ(player.closet[4].size(), 1u);
    EXPECT_TRUE(player.closet[0].empty());
    player.AddDress(0, "Casual");
    player.AddDress(0, "Beach");

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* parent = document.NewElement("Closet");
    document.InsertEndChild(parent);
    player.SaveCloset(parent);
    // The second argument asks for compact output, without line breaks or indentation, so the text
    // can be compared as one string.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    // ClosetSize counts the boxes, not the dresses. Empty boxes are written too, since a box is
    // known only by its position; without them Gala would move from box 4 to box 1.
    EXPECT_STREQ(printer.CStr(),
                 "<Closet><DressCloset ClosetSize=\"5\"><DressClosetBox><Dress Name=\"Casual\"/>"
                 "<Dress Name=\"Beach\"/></DressClosetBox><DressClosetBox/><DressClosetBox/>"
                 "<DressClosetBox/><DressClosetBox><Dress Name=\"Gala\"/></DressClosetBox>"
                 "</DressCloset></Closet>");

    Kite::Player other;
    // Saving and loading take the same parent element; the DressCloset element lies below it.
    other.LoadCloset(parent);
    EXPECT_EQ(other.closet, player.closet);
    std::vector<std::string> box = {"untouched"};
    // Box 5 is past the end, so the caller's list is left as it was. A valid box replaces the
    // list, which is why "untouched" is gone afterwards.
    other.GetClosetBox(5, box);
    EXPECT_EQ(box, (std::vector<std::string>{"untouched"}));
    other.GetClosetBox(0, box);
    EXPECT_EQ(box, (std::vector<std::string>{"Casual", "Beach"}));
    other.ResetCloset();
    // A reset closet is not empty: it has one box with the outfit Casual.
    EXPECT_EQ(other.closet, (std::vector<std::vector<std::string>>{{"Casual"}}));
}

// Every field is first given a value that differs from its reset state, or one that must survive,
// and a single ResetProgress call follows. A new profile field needs a decision here on whether it
// belongs to the game or to the player.
TEST(PlayerProfile, ANewGameResetsTheGameFieldsOnly)
{
    Kite::Player player;
    player.money = 5;
    player.points = 6;
    player.currentLevel = 3;
    player.currentSubLevel = 7;
    player.gameInProgress = true;
    player.levelName = "L";
    player.lastShopScreenLocation = "Shop";
    player.lastOutfit = "Summer";
    player.shoes = "Red";
    player.equipment.push_back({"EQUIPMENT_OVEN", 1, 2, 3});
    player.cakes.emplace_back(1, Kite::ZozuIdList{1}, Kite::ZozuIdList{0});
    player.powerUps = {"SR"};
    player.levelHistory = {1, 3};
    (*player.finishedMiniGames)[0] = {1};
    (*player.superGoals)[0] = {1};
    (*player.askedMiniGames)[0] = {1};
    player.flowFlags = {false, false, false, false, true, true, true, true};
    player.firstSugarRush = player.firstBreakTime = player.firstLightningFeet = false;
    player.currentWeddingZozu = Cake("W");
    player.roruzEVedaFirstTime = player.copyZozuFirstTime = player.vuzevOdadoFirstTime = false;
    player.trophies = {2};
    player.careerSlots.emplace_back();
    player.closetFirstTime = false;
    player.closet = {{"Casual"}};

    player.ResetProgress();
    EXPECT_EQ(player.money, 0);
    EXPECT_EQ(player.points, 0);
    EXPECT_EQ(player.currentSubLevel, 0);
    EXPECT_FALSE(player.gameInProgress);
    // The joined text is empty only if all four strings are.
    EXPECT_EQ(player.levelName + player.lastShopScreenLocation + player.lastOutfit + player.shoes,
              "");
    EXPECT_TRUE(player.equipment.empty() && player.cakes.empty() && player.powerUps.empty());
    EXPECT_TRUE(player.levelHistory.empty());
    EXPECT_TRUE(player.finishedMiniGames->empty() && player.superGoals->empty() &&
                player.askedMiniGames->empty());
    // Flags 0 to 3 turn on and 5 to 7 turn off. Flag 4 is the second game tutorial, which
    // StartNewGame also keeps.
    EXPECT_EQ(player.flowFlags,
              (Kite::FlowFlags{true, true, true, true, true, false, false, false}))
        << "flag 4 keeps its value";
    EXPECT_TRUE(player.firstSugarRush && player.firstBreakTime && player.firstLightningFeet);
    EXPECT_EQ(player.currentWeddingZozu, nullptr);
    EXPECT_TRUE(player.roruzEVedaFirstTime && player.copyZozuFirstTime &&
                player.vuzevOdadoFirstTime);
    // What stays.
    EXPECT_EQ(player.currentLevel, 3);
    EXPECT_EQ(player.trophies, (std::vector<int>{2}));
    EXPECT_EQ(player.careerSlots.size(), 1u);
    EXPECT_FALSE(player.closetFirstTime);
    EXPECT_EQ(player.closet.size(), 1u);
}

TEST(PathUtils, IsPlainNameAcceptsOneFolderNameOnly)
{
    EXPECT_FALSE(Kite::IsPlainName(""));
    EXPECT_FALSE(Kite::IsPlainName("."));
    EXPECT_FALSE(Kite::IsPlainName(".."));
    // Both slashes are refused on every platform, so a name cannot reach into another folder.
    EXPECT_FALSE(Kite::IsPlainName("a/b"));
    EXPECT_FALSE(Kite::IsPlainName("a\\b"));
    // The length must be given, because a plain literal would end at the null and test "a", which
    // is a valid name.
    EXPECT_FALSE(Kite::IsPlainName(std::string("a\0b", 3)));
    EXPECT_TRUE(Kite::IsPlainName("Casual"));
    // Only the exact names "." and ".." are refused; leading dots alone are allowed.
    EXPECT_TRUE(Kite::IsPlainName("..x"));
}

} // namespace
