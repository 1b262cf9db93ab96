// The player's profile taken onto a scene before a day and written back after it.
#include "tests/game/shopfloor/scene_day/SceneDayFixture.h"
#include "tests/support/PlacementFields.h"
#include "tests/support/TempFolder.h"

#include "game/app/ImageManager.h"
#include "game/customers/CustomerManager.h"

#include <fstream>

namespace SceneDayTests {
namespace {

using TestSupport::PlacementFields;

using Kite::EquipmentPlacement;
using Placements = std::vector<EquipmentPlacement>;

// The values after the type are the upgrade step, the descriptor and the bind point: this oven has
// step 0, descriptor 1 and stands at point 3.
const EquipmentPlacement kOven{"EQUIPMENT_OVEN", 0, 1, 3};
const EquipmentPlacement kTrash{"EQUIPMENT_TRASH", 0, 0, 5};

using SceneSyncTest = SceneDayTest;

// The fresh player has no machines and no stored location. The layout's machines therefore go into
// the profile, and the same list is kept as the snapshot beside the money of that moment.
TEST_F(SceneSyncTest, AFirstVisitGivesThePlayerTheLayoutsMachinesAndASnapshotOfThem)
{
    mScene->mEquipmentPlacements = {kOven, kTrash};
    mPlayer->money = 40;
    ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
    EXPECT_EQ(PlacementFields(mPlayer->equipment), PlacementFields(Placements{kOven, kTrash}));
    EXPECT_EQ(PlacementFields(mPlayer->equipmentSnapshot),
              PlacementFields(Placements{kOven, kTrash}));
    EXPECT_EQ(mPlayer->moneySnapshot, 40);
    EXPECT_EQ(mScene->mResultMoney, 40);
}

// A machine matches when both type and descriptor agree, and only its upgrade step is carried
// over. The oven keeps the layout's point 3, not the player's 9, but gets step 2. The froster has
// no partner in the layout and is dropped. The trash has descriptor 4 against 0, so its step 1 is
// lost.
TEST_F(SceneSyncTest, ANewLocationCarriesMatchingUpgradesAndDropsTheRestAndTheOutfit)
{
    EquipmentPlacement upgradedOven = kOven;
    upgradedOven.upgradeStep = 2;
    upgradedOven.bindPoint = 9;
    const EquipmentPlacement froster{"EQUIPMENT_FROSTER", 1, 0, 4};
    // Same type, other template: not the same machine.
    EquipmentPlacement otherTrash = kTrash;
    otherTrash.descriptor = 4;
    otherTrash.upgradeStep = 1;
    // The player's list is in another order than the layout's, so the result also shows that the
    // layout's order is kept.
    mPlayer->equipment = {froster, otherTrash, upgradedOven};
    mPlayer->lastShopScreenLocation = "Oldtown";
    mPlayer->lastOutfit = "Apron";
    mScene->mEquipmentPlacements = {kOven, kTrash};

    ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
    EquipmentPlacement expectedOven = kOven;
    expectedOven.upgradeStep = 2;
    EXPECT_EQ(PlacementFields(mScene->mEquipmentPlacements),
              PlacementFields(Placements{expectedOven, kTrash}));
    EXPECT_EQ(PlacementFields(mPlayer->equipment), PlacementFields(mScene->mEquipmentPlacements));
    EXPECT_EQ(PlacementFields(mPlayer->equipmentSnapshot),
              PlacementFields(mScene->mEquipmentPlacements));
    EXPECT_EQ(mPlayer->lastOutfit, "");
    EXPECT_EQ(mScene->mOutfitName, "");
}

// The loader hands a career day its location's name as the scene folder; the location is the
// text id of the level's screen. Where the two differ, a stored day must still be the same
// location on the next day: its machines and outfit stay.
TEST_F(SceneSyncTest, ADayStoredWhereTheFolderIsNotTheTextIdIsTheSameLocationNextDay)
{
    TestSupport::TempFolder folder;
    {
        // The inner block closes the stream, which puts the whole definition on disk before the
        // screen manager reads it.
        std::ofstream definition(folder.File("Screens_definition.xml"));
        definition << "<Screens><Screen id=\"0\" name=\"Sweetville\" strID=\"SweetvilleShop\"/>"
                      "</Screens>";
    }
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    ASSERT_TRUE(screens->LoadScreensDefinition(folder.File("Screens_definition.xml")));
    mScene->mSceneFolder = screens->GetScreenName(0);
    EquipmentPlacement movedOven = kOven;
    // The oven is moved from point 3 to 7 to tell the stored machine from the layout's. If the
    // next day were taken for a new location, the oven would be back at 3 and the outfit would be
    // empty.
    movedOven.bindPoint = 7;
    mPlayer->equipment = {kTrash};
    mScene->mEquipmentPlacements = {movedOven, kTrash};
    mScene->mOutfitName = "Apron";
    mScene->StoreGameState();

    // The scene gets the layout's own machines again, as it would hold them before the next day's
    // sync.
    mScene->mEquipmentPlacements = {kOven, kTrash};
    ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
    EXPECT_EQ(PlacementFields(mScene->mEquipmentPlacements),
              PlacementFields(Placements{movedOven, kTrash}));
    EXPECT_EQ(mScene->mOutfitName, "Apron");
}

// The player's list replaces the layout's as a whole: the layout's oven is not added to the single
// trash. No snapshot is taken either, unlike on a first visit.
TEST_F(SceneSyncTest, TheSameLocationOrNoneStoredTakesThePlayersMachines)
{
    for (const std::string location : {"Sweetville", ""}) {
        SCOPED_TRACE(location);
        mPlayer->equipment = {kTrash};
        mPlayer->equipmentSnapshot.clear();
        mPlayer->lastShopScreenLocation = location;
        mPlayer->lastOutfit = "Apron";
        mScene->mEquipmentPlacements = {kOven, kTrash};
        ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
        EXPECT_EQ(PlacementFields(mScene->mEquipmentPlacements),
                  PlacementFields(Placements{kTrash}));
        EXPECT_TRUE(mPlayer->equipmentSnapshot.empty());
        EXPECT_EQ(mScene->mOutfitName, "Apron");
    }
}

// A text in the profile wins over the layout even when it gives no shoes: "7" with layout 3 ends
// at 0, not 3, and so does "-1" with layout 2. Only an empty text lets the layout decide.
TEST_F(SceneSyncTest, ShoesComeFromTheProfileElseTheLayoutAndAboveFourAreNone)
{
    struct Case
    {
        std::string shoes;
        uint8_t layoutShoes;
        uint8_t expected;
    };
    for (const Case& c :
         {Case{"7", 3, 0}, Case{"", 3, 3}, Case{"2", 3, 2}, Case{"", 0, 0}, Case{"-1", 2, 0}}) {
        SCOPED_TRACE("shoes \"" + c.shoes + "\" layout " + std::to_string(c.layoutShoes));
        mPlayer->shoes = c.shoes;
        mScene->mLayoutShoesIndex = c.layoutShoes;
        ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
        EXPECT_EQ(mScene->mShoesIndex, c.expected);
    }
}

TEST_F(SceneSyncTest, PowerUpChargesAreCountedUpToFourAndTheCustomersDayStartsAfresh)
{
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    // These three values stand for a day already under way, so that the zeros checked below must
    // come from the sync.
    customers->mClock = 12.5f;
    customers->mNextIndex = 3;
    customers->mArrivalsHeld = true;
    // The list holds "BREAK_TIME" three times and "LIGHTNING_FEET" once, in mixed order. "SUGAR"
    // counts for neither of them.
    mPlayer->powerUps = {"BREAK_TIME", "LIGHTNING_FEET", "BREAK_TIME", "SUGAR", "BREAK_TIME"};
    ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
    EXPECT_EQ(mScene->mBreakTime.mLevel, 3);
    EXPECT_EQ(mScene->mBreakTime.mPartsShown, 4);
    EXPECT_EQ(mScene->mLightningFeet.mLevel, 1);
    EXPECT_EQ(customers->mClock, 0.0f);
    EXPECT_EQ(customers->mNextIndex, 0);
    EXPECT_FALSE(customers->mArrivalsHeld);
    EXPECT_TRUE(customers->mFloor.empty());

    // Six charges stop at level 4. The lightning feet fall from 1 to 0, so the count starts anew
    // with each sync and does not add to the last one, and a power-up without charges is shown
    // grey.
    mPlayer->powerUps.assign(6, "BREAK_TIME");
    ASSERT_TRUE(mScene->SyncEquipmentWithPlayer());
    EXPECT_EQ(mScene->mBreakTime.mLevel, 4);
    EXPECT_EQ(mScene->mLightningFeet.mLevel, 0);
    EXPECT_EQ(mScene->mLightningFeet.mHighlightMode,
              Dulcetta3HelperLib::ImageObject::HIGHLIGHT_GRAY);
}

TEST_F(SceneSyncTest, WhileRecordingNothingIsReconciledOrCounted)
{
    mPlayer->powerUps = {"BREAK_TIME"};
    mScene->mEquipmentPlacements = {kOven};
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->BeginRecording();
    // The result is kept and asserted only after the recording has ended. A failing ASSERT leaves
    // the test at once and would otherwise leave the shared image manager recording for the tests
    // that follow.
    const bool synced = mScene->SyncEquipmentWithPlayer();
    mScene->StoreGameState();
    images->SetRecording(false);
    images->EndRecording();
    ASSERT_TRUE(synced);
    EXPECT_TRUE(mPlayer->equipment.empty());
    EXPECT_EQ(mScene->mBreakTime.mLevel, 0);
    EXPECT_EQ(mPlayer->lastShopScreenLocation, "");
    EXPECT_EQ(mPlayer->powerUps, Strings{"BREAK_TIME"});
}

// The sync fails before it touches the shoes index, which stays 2, while storing returns quietly.
// The player is handed back to the manager before the profile is read.
TEST_F(SceneSyncTest, WithoutAPlayerNothingIsTakenOrStored)
{
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    mScene->mShoesIndex = 2;
    EXPECT_FALSE(mScene->SyncEquipmentWithPlayer());
    EXPECT_EQ(mScene->mShoesIndex, 2);
    mScene->StoreGameState();
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    EXPECT_EQ(mPlayer->lastShopScreenLocation, "");
}

// Money and points at load 100 and 50; the day's result money 30 and earnings 45.
struct StoreCase
{
    // The name the scene stores under. Together with the won flag and the mode it decides what
    // reaches the profile.
    std::string scene;
    bool won;
    Kite::GameMode mode;
    int money;
    int points;
    // Whether mini game 7 is in the player's finished list afterwards.
    bool bookedMiniGame;
    // The length of the profile's power-up list afterwards: two break times and one lightning feet
    // give 3, and 0 means the list was emptied.
    size_t powerUps;
};

// The profile starts each case with 7 and 8, so these numbers mean "left alone". A won career day
// gives 100 + 30 = 130 money and 50 + 45 = 95 points. The shop stores the result money 30 by
// itself. A won standalone game puts the 30 on the points instead, 50 + 30 = 80, and leaves the
// money.
TEST_F(SceneSyncTest, StoringBySceneNameWonAndMode)
{
    const StoreCase cases[] = {
        {"GameScreen", true, Kite::kGameModeCareer, 130, 95, false, 3},
        {"GameScreen", false, Kite::kGameModeCareer, 7, 8, false, 3},
        {"ShopScreen", false, Kite::kGameModeCareer, 30, 8, false, 3},
        {"ClosetScreen", true, Kite::kGameModeCareer, 7, 8, false, 3},
        {"CopyZozu", true, Kite::kGameModeMiniGame, 130, 8, true, 3},
        {"CopyZozu", false, Kite::kGameModeMiniGame, 7, 8, false, 0},
        // The serving game's screen books its day under its own name.
        {"RoruzEVeda", true, Kite::kGameModeMiniGame, 130, 8, true, 3},
        {"ZuravUzar", true, Kite::kGameModeMiniGame, 130, 95, false, 3},
        {"VuzevOdado", true, Kite::kGameModeStandaloneMiniGame, 7, 80, false, 0},
        {"VuzevOdado", false, Kite::kGameModeStandaloneMiniGame, 7, 8, false, 0},
    };
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mCurrentSubLevel = mDays->GetSubLevel(0, 1);
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.scene + (c.won ? " won" : " lost") + " mode " + std::to_string(c.mode));
        levels->mGameMode = c.mode;
        mPlayer->money = 7;
        mPlayer->points = 8;
        mPlayer->finishedMiniGames->clear();
        mPlayer->SetCurrentLevel(2);
        mPlayer->currentSubLevel = 0;
        mScene->mSceneName = c.scene;
        mScene->mLevelWon = c.won;
        // The values at load differ from the profile's 7 and 8 on purpose: a sum built on the
        // profile would give 37, not 130.
        mScene->mPlayerMoneyAtLoad = 100;
        mScene->mPlayerPointsAtLoad = 50;
        mScene->mResultMoney = 30;
        mScene->mResultEarned = 45;
        mScene->mEquipmentPlacements = {kOven};
        mScene->mOutfitName = "Apron";
        mScene->mShoesIndex = 4;
        mScene->mBreakTime.SetPoints(2, false);
        mScene->mLightningFeet.SetPoints(1, false);

        mScene->StoreGameState();
        EXPECT_EQ(mPlayer->money, c.money);
        EXPECT_EQ(mPlayer->points, c.points);
        EXPECT_EQ(mPlayer->finishedMiniGames->count(7) == 1, c.bookedMiniGame);
        EXPECT_EQ(mPlayer->lastShopScreenLocation, "Sweetville");
        EXPECT_EQ(PlacementFields(mPlayer->equipment), PlacementFields(Placements{kOven}));
        EXPECT_EQ(mPlayer->lastOutfit, "Apron");
        EXPECT_EQ(mPlayer->shoes, "4");
        // The power-up list is not reset between cases. The 0 after a lost mini game therefore
        // shows that the three entries of the case before were removed.
        EXPECT_EQ(mPlayer->powerUps.size(), c.powerUps);
        const bool standalone = c.mode == Kite::kGameModeStandaloneMiniGame;
        // A standalone game moves the player to level 7, sub-level 1, whether it is won or lost.
        // The other modes keep the 2 and 0 set above.
        EXPECT_EQ(mPlayer->GetCurrentLevel(), standalone ? 7 : 2);
        EXPECT_EQ(mPlayer->currentSubLevel, standalone ? 1 : 0);
    }
    // The last case was a standalone game, so the list is empty here. The career store that
    // follows must write it from the charges still on the scene, break times first, although the
    // day is not won.
    EXPECT_EQ(mPlayer->powerUps, Strings{});
    levels->mGameMode = Kite::kGameModeCareer;
    mScene->mSceneName = "GameScreen";
    mScene->StoreGameState();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(mPlayer->powerUps, (Strings{"BREAK_TIME", "BREAK_TIME", "LIGHTNING_FEET"}));
}

// The tutorial leaves the "3" in the profile. Outside it, index 0 is written as an empty text and
// not as "0", and the sync reads an empty text as leave to take the layout's shoes.
TEST_F(SceneSyncTest, TheTutorialStoresNothingAndShoesZeroStoreAnEmptyText)
{
    mPlayer->shoes = "3";
    mScene->mTutorial = true;
    mScene->StoreGameState();
    EXPECT_EQ(mPlayer->shoes, "3");
    mScene->mTutorial = false;
    mScene->mShoesIndex = 0;
    mScene->StoreGameState();
    EXPECT_EQ(mPlayer->shoes, "");
}

} // namespace
} // namespace SceneDayTests
