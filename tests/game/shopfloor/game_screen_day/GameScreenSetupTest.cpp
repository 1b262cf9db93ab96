// The set-up of a shop day on the game screen: what the load builds on the sample shop, the
// machines placed on their spots, the spots handed to the managers, the tutorial's own
// set-up, the music of the first day and the effects switch.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"
#include "tests/support/OverlaidDataRoot.h"

#include "game/app/GameApp.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/PowerUpPictureIds.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <cmath>

namespace GameScreenDayTests {
namespace {

using Dulcetta3HelperLib::LayeredDrawList;
using GameScreenSetupTest = GameScreenDayTest;

// Keeps the commands whose text begins with "PAUSE,", in the order they were sent. Repeats are
// kept too, so a test can compare the exact sequence. rfind with position 0 can only match at the
// start, which makes it a prefix test: "PLAY,MUSIC_OTHER_FIRST,ITER" is dropped.
std::vector<std::string> PauseCommands(const std::vector<std::string>& commands)
{
    std::vector<std::string> pauses;
    for (const std::string& command : commands)
        if (command.rfind("PAUSE,", 0) == 0)
            pauses.push_back(command);
    return pauses;
}

// The bind point is an index into the screen's mWorkSpots and is not checked here, so a test can
// pass -1 or an index past the end on purpose. Descriptor 0 is the template that the valid
// placements of these tests use.
Kite::EquipmentPlacement Placement(const std::string& type, int bindPoint, int descriptor = 0)
{
    Kite::EquipmentPlacement placement;
    placement.type = type;
    placement.descriptor = descriptor;
    placement.bindPoint = bindPoint;
    return placement;
}

// The allowed list may mix the SPOT_ kinds with equipment kinds, and one spot may carry several.
// The nearest nodes matter for customer spots and x1/y1 for the bubble of an order spot; the
// defaults leave them out for the other kinds.
Kite::WorkSpot Spot(int x, int y, int layer, std::vector<int> allowed,
                    std::vector<int> nearest = {}, bool flip = false, int x1 = 0, int y1 = 0)
{
    Kite::WorkSpot spot;
    spot.x = x;
    spot.y = y;
    spot.layer = layer;
    spot.allowedKinds = std::move(allowed);
    spot.nearest = std::move(nearest);
    spot.flip = flip;
    spot.x1 = x1;
    spot.y1 = y1;
    return spot;
}

TEST_F(GameScreenSetupTest, TheRequestedDayIsBuiltOnTheSampleShopAndShown)
{
    // A fatal check, because everything below reads mScreen; a day that failed to open must stop
    // the test here instead of being dereferenced.
    ASSERT_NE(OpenDay(1), nullptr);
    EXPECT_TRUE(mScreen->IsSceneLoaded());
    EXPECT_EQ(mScreen->mSceneName, "GameScreen");
    EXPECT_EQ(mScreen->mSceneFolder, "Sweetville");
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 1);

    // The counters of the day, started from the sub-level.
    EXPECT_EQ(mScreen->mLevelHud.mDayNumber, 1);
    EXPECT_EQ(mScreen->mLevelHud.mGoal, kGoal);
    EXPECT_EQ(mScreen->mLevelHud.mSuperGoal, kSuperGoal);
    EXPECT_EQ(mScreen->mLevelHud.mTotalSeconds, kDaySeconds);
    EXPECT_FLOAT_EQ(mScreen->mEndOfDayWait, 0.0f);
    // "Cash:" reads the day's starting balance before the first payment.
    EXPECT_EQ(mScreen->mLevelHud.mNetText, "0");

    // The head-up strip and the closed sign in the overlay.
    for (const char* id : {"ID_IMAGE_HUD", "ID_IMAGE_CLOSED"}) {
        // The count is checked before the lookup because operator[] would insert an empty entry
        // for a missing id, and the layer would then be asked for a null object.
        ASSERT_EQ(mScreen->mNamedObjects.count(id), 1u) << id;
        EXPECT_EQ(mScreen->mDrawList.GetLayer(mScreen->mNamedObjects[id].get()),
                  LayeredDrawList::kOverlayLayer)
            << id;
    }

    // The sample shop's four machines stand on their spots, in the manager's list and drawn.
    const std::vector<Kite::Equipment*>& machines = Kite::EquipmentManager::Instance()->machines;
    // The kinds are collected and sorted, so the check does not depend on the order in which the
    // machines were placed. The expected list must therefore stand in ascending order of the kind
    // constants, or the comparison fails even with the right machines.
    std::vector<int> kinds;
    for (Kite::Equipment* machine : machines) {
        kinds.push_back(machine->GetType());
        EXPECT_TRUE(mScreen->mDrawList.Contains(machine));
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{Kite::kEquipmentOven, Kite::kEquipmentDisplayCase,
                                       Kite::kEquipmentPhone, Kite::kEquipmentTrash}));

    // The other spots with their managers.
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    EXPECT_EQ(customers->mCustomerSpots.size(), 2u);
    EXPECT_EQ(customers->mMoneySpots.size(), 2u);
    EXPECT_EQ(customers->mOrderSpots.size(), 2u);
    EXPECT_EQ(Kite::EquipmentManager::Instance()->orderPhoneX, 760);
    EXPECT_EQ(Kite::EquipmentManager::Instance()->boxPhoneY, 340);

    // The power-ups were read, the hint's layout and the logos' pictures loaded.
    EXPECT_EQ(mScreen->mNamedObjects.count(Kite::kSugarBarPictureId), 1u);
    ASSERT_NE(mScreen->mHintTemplate, nullptr);
    EXPECT_GT(mScreen->mGoalLogo.mWidth, 0);
    EXPECT_FALSE(mScreen->mGoalShown);

    // The clock goes out of sight until the first running update.
    ASSERT_NE(mScreen->mClock, nullptr);
    // Passes in two situations: the clock has not started, or it has started but is in another
    // state than shown. Only a clock that is both started and shown fails.
    EXPECT_FALSE(mScreen->mClock->mStarted &&
                 mScreen->mClock->mState == Kite::CustomClock::STATE_SHOWN);

    // The attachment: the menu button over its picture, and the day may run.
    EXPECT_TRUE(mScreen->mScreenActive);
    ASSERT_NE(mScreen->mMenuButton, nullptr);
    const Kite::DU3Button& menu = *mScreen->mMenuButton;
    // The cast also covers a missing picture: operator[] then yields an empty entry, the cast of
    // its null pointer gives null, and the next check stops the test before the picture is used.
    auto* menuImage = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(
        mScreen->mNamedObjects["ID_IMAGE_MENU"].get());
    ASSERT_NE(menuImage, nullptr);
    // The button must use the very frame image of the menu picture, and below its width is
    // compared with the picture's own, so exchanging the picture does not break the test. The
    // position is fixed at (714, 6).
    EXPECT_EQ(menu.mButtonImage, menuImage->GetFrameImage(0, 0));
    EXPECT_EQ(menu.mX, 714);
    EXPECT_EQ(menu.mY, 6);
    EXPECT_EQ(menu.mWidth, menuImage->GetWidth());
    EXPECT_EQ(menu.mId, Kite::GameScreen::kMenuButtonId);
    EXPECT_TRUE(mScreen->HasWidget(mScreen->mMenuButton.get()));
}

TEST_F(GameScreenSetupTest, ANewScreenStartsTheCustomerManagersDay)
{
    // The manager is shared by all screens, so values from an earlier day could leak into the next
    // one. Each field gets a value unlike its start value first; otherwise the checks would pass
    // even if nothing were reset.
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    customers->mClock = 42.0f;
    customers->mNextIndex = 3;
    customers->mArrivalsHeld = true;
    customers->mFloor.push_back(nullptr); // only the list is emptied: nothing is deleted
    {
        // Only the constructor runs here: the screen is neither loaded nor shown, so the reset of
        // the manager and the field values below must come from construction alone. The block ends
        // the screen's life before the fixture is torn down.
        Kite::GameScreen screen;
        EXPECT_FLOAT_EQ(customers->mClock, 0.0f);
        EXPECT_EQ(customers->mNextIndex, 0);
        EXPECT_FALSE(customers->mArrivalsHeld);
        EXPECT_TRUE(customers->mFloor.empty());
        // The fields start as a day without anything of its own.
        EXPECT_EQ(screen.mPlayField, Kite::Rect(0, 0, 800, 560));
        EXPECT_EQ(screen.mSpecialUpState, Kite::GameScreen::kSpecialUpIdle);
        EXPECT_FLOAT_EQ(screen.mSpecialUpDuration, 20.0f);
        EXPECT_FLOAT_EQ(screen.mUpgradeInfoDelay, 0.5f);
        EXPECT_EQ(screen.mHighlightTimer.mPeriod, 1);
        EXPECT_EQ(screen.mMenuButton, nullptr);
        EXPECT_EQ(screen.mMicrowave, nullptr);
        EXPECT_FALSE(screen.mScreenActive);
    }
}

TEST_F(GameScreenSetupTest, WithoutAPlayerTheDayIsBuiltWithoutItsCounters)
{
    // The player has to be gone before the day is opened, since the load itself synchronises with
    // the player. Afterwards the total stays at 0 seconds instead of kDaySeconds, while the
    // customer spots are handed out as usual.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    ASSERT_NE(OpenDay(), nullptr);
    EXPECT_FALSE(mScreen->SyncEquipmentWithPlayer());
    EXPECT_EQ(mScreen->mLevelHud.mTotalSeconds, 0);
    EXPECT_TRUE(mScreen->mScreenActive);
    EXPECT_EQ(Kite::CustomerManager::Instance()->mCustomerSpots.size(), 2u);
}

TEST_F(GameScreenSetupTest, LeavingTheDayDeletesItsMachinesAndCustomersAndTheScreen)
{
    ASSERT_NE(OpenDay(), nullptr);
    // Guards the check after leaving: an empty machine list proves a deletion only if there was
    // something in it before.
    ASSERT_FALSE(Kite::EquipmentManager::Instance()->machines.empty());
    LeaveDay();
    EXPECT_TRUE(Kite::EquipmentManager::Instance()->machines.empty());
    EXPECT_TRUE(Kite::CustomerManager::Instance()->mFloor.empty());
    // The cast gives null both when there is no current screen and when the current one is of
    // another type, so either outcome counts as having left the day.
    EXPECT_EQ(dynamic_cast<Kite::GameScreen*>(mScreens->GetCurrentScreen()), nullptr);
}

// A day that was loaded but never shown (another request came first) leaves no machine
// behind: the day then shown holds only its own, each one on its screen.
TEST_F(GameScreenSetupTest, ADayLoadedButNeverShownLeavesNoMachinesToTheNextDay)
{
    // The request is written into the screen manager by hand and the screen is created and
    // prepared step by step, because OpenDay would also show it. This stops at the state the test
    // needs: machines built, screen still pending.
    mScreens->mRequestedLevelId = mLevel->GetId();
    mScreens->mRequestedSubLevel = 0;
    mScreens->mBuildingKind = Kite::kScreenGame;
    mScreens->CreatePendingScreen();
    ASSERT_NE(dynamic_cast<Kite::GameScreen*>(mScreens->GetNewScreen()), nullptr);
    // Loaded as its loader would leave it, and not yet shown when the next day is requested.
    mScreens->PrepareScreen(true);
    mScreens->GetNewScreen()->mLoaded = true;
    // Counted while the unshown day is still pending. Sub-level 0 here and sub-level 1 below must
    // build the same number for the later comparison to hold. With four machines each, a leftover
    // set would give 8 instead of 4.
    const size_t dayMachines = Kite::EquipmentManager::Instance()->machines.size();
    // Without any machines in the first day there would be nothing to leave behind, and the test
    // would pass without testing anything.
    ASSERT_GT(dayMachines, 0u);

    ASSERT_NE(OpenDay(1), nullptr);
    const std::vector<Kite::Equipment*>& machines = Kite::EquipmentManager::Instance()->machines;
    EXPECT_EQ(machines.size(), dayMachines);
    for (Kite::Equipment* machine : machines)
        EXPECT_TRUE(mScreen->mDrawList.Contains(machine));
}

TEST_F(GameScreenSetupTest, TheSampleCuckooIsAnAnimation)
{
    ASSERT_NE(OpenDay(), nullptr);
    Dulcetta3HelperLib::ImageObjectCompound cuckoo;
    // The load answers with the name of the object it read, so this one comparison covers both
    // that the file was read and that it holds the expected object.
    EXPECT_EQ(cuckoo.LoadFromXml(Kite::GameScreen::kCuckooFile), "Cuckoo");
    ASSERT_EQ(cuckoo.GetAnimationCount(), 1);
    EXPECT_EQ(cuckoo.mChildrenById.count("ID_CUCKOO"), 1u);
}

// Opens a real day to get the work spots of the sample layout, then clears away what that day
// placed and sent. Machines, sounds and the microwave pointer seen in the tests then come from
// their own call to PlaceEquipment.
class PlaceEquipmentTest : public GameScreenDayTest
{
protected:
    // The base set-up must run first, as OpenDay relies on the fixture. If the day does not open,
    // the fatal failure in SetUp keeps GoogleTest from running the test body.
    void SetUp() override
    {
        GameScreenDayTest::SetUp();
        ASSERT_NE(OpenDay(), nullptr);
        // The day's own machines go; the test places its own.
        Kite::EquipmentManager::Instance()->DeleteAllEquipment();
        // The machines have just been deleted, so a pointer kept from the day's own placing could
        // dangle. Null is also the start value that the test without a microwave expects to find
        // unchanged.
        mScreen->mMicrowave = nullptr;
        // Taking the commands empties the record, so the pauses sent while the day was opening do
        // not show up in the lists compared later.
        TakeCommands();
    }
};

TEST_F(PlaceEquipmentTest, MachinesAreCentredOnTheirSpotsAndTheLastMicrowaveIsKept)
{
    // Spot 0 (100, 180), spot 3 (460, 330) in layer 1, spot 5 (460, 180): the sample layout's.
    const Kite::WorkSpot spot0 = mScreen->mWorkSpots[0];
    const Kite::WorkSpot spot3 = mScreen->mWorkSpots[3];
    const Kite::WorkSpot spot5 = mScreen->mWorkSpots[5];
    // The count itself is the first index past the end, as the last valid one is spotCount - 1.
    // Together with -1 it tests both edges of the range.
    const int spotCount = static_cast<int>(mScreen->mWorkSpots.size());
    // Seven placements, of which three are dropped: the one past the end, the one at -1 and the
    // one with template 77. A bad entry must not stop those after it, so four machines remain, on
    // spots 5, 5, 3 and 0.
    mScreen->mEquipmentPlacements = {
        Placement("EQUIPMENT_MICROVAWE", 5),
        Placement("EQUIPMENT_OVEN", spotCount), // no such spot
        Placement("EQUIPMENT_OVEN", -1),
        Placement("EQUIPMENT_OVEN", 0, 77), // no such template
        Placement("EQUIPMENT_TRASH", 5),    // a second machine on the microwave's spot
        Placement("EQUIPMENT_DISPLAYCASE", 3),
        Placement("EQUIPMENT_MICROVAWE", 0),
    };
    ASSERT_TRUE(mScreen->PlaceEquipment());

    const std::vector<Kite::Equipment*>& machines = Kite::EquipmentManager::Instance()->machines;
    ASSERT_EQ(machines.size(), 4u);
    // The spots of the accepted placements in placement order, so that index i matches
    // machines[i]. Spot 5 stands twice because a spot already taken does not refuse a second
    // machine.
    const std::vector<Kite::WorkSpot> spots{spot5, spot5, spot3, spot0};
    for (size_t i = 0; i < machines.size(); ++i) {
        Kite::Equipment* machine = machines[i];
        // The half size is an integer division done before the conversion to float. For example, a
        // machine 75 wide on a spot at x 100 stands at 100 - 37 = 63, not at 62.5.
        EXPECT_EQ(machine->mX, static_cast<float>(spots[i].x - machine->GetWidth() / 2)) << i;
        EXPECT_EQ(machine->mY, static_cast<float>(spots[i].y - machine->GetHeight() / 2)) << i;
        // The position must have no fractional part, whatever the parity of the picture's size.
        EXPECT_EQ(std::trunc(machine->mX), machine->mX) << i;
        EXPECT_EQ(mScreen->mDrawList.GetLayer(machine), spots[i].layer) << i;
    }
    EXPECT_EQ(machines[0]->GetType(), Kite::kEquipmentMicrowave);
    EXPECT_EQ(machines[3]->GetType(), Kite::kEquipmentMicrowave);
    // Both microwaves stay in the manager's list, but the screen's pointer follows the later
    // placement, the one on spot 0.
    EXPECT_EQ(mScreen->mMicrowave, machines[3]);

    // SOUND_TRASH belongs to the trash, and the four after it close the list in the next test as
    // well, whatever was placed. No oven sound appears, which shows that the three refused ovens
    // paused nothing.
    EXPECT_EQ(PauseCommands(TakeCommands()),
              (std::vector<std::string>{"PAUSE,SOUND_TRASH", "PAUSE,SOUND_EQUIPMENT_BUTTON",
                                        "PAUSE,SOUND_ZOZU_PICKUP", "PAUSE,SOUND_ZOZU_PLACE",
                                        "PAUSE,SOUND_CUSTOMER_MENU"}));
}

TEST_F(PlaceEquipmentTest, EachKindPausesItsOwnSoundsInOrder)
{
    // Seven different kinds on seven different spots. The bind points are deliberately not
    // ascending (8 before 4, 7 before 6), so the sounds can be seen to follow the order of the
    // placements and not that of the spots.
    mScreen->mEquipmentPlacements = {
        Placement("EQUIPMENT_OVEN", 0),
        Placement("EQUIPMENT_FROSTER", 1),
        Placement("EQUIPMENT_DECORATOR", 2),
        Placement("EQUIPMENT_DRINKMACHINE", 8),
        Placement("EQUIPMENT_TV", 4),
        Placement("EQUIPMENT_PHONE", 7),
        Placement("EQUIPMENT_REFREDGERATOR", 6),
    };
    ASSERT_TRUE(mScreen->PlaceEquipment());
    EXPECT_EQ(Kite::EquipmentManager::Instance()->machines.size(), 7u);
    // The sequence is compared exactly, repeats included: SOUND_FROSTER is expected twice, so
    // equal pauses are not merged. The last four come once after all the machines, not once per
    // machine.
    EXPECT_EQ(PauseCommands(TakeCommands()),
              (std::vector<std::string>{"PAUSE,SOUND_OVEN_OPEN", "PAUSE,SOUND_OVEN_READY",
                                        "PAUSE,SOUND_OVEN_RUNNING", "PAUSE,SOUND_OVEN_FIRE",
                                        "PAUSE,SOUND_FROSTER", "PAUSE,SOUND_FROSTER",
                                        "PAUSE,SOUND_DRINKMACHINE", "PAUSE,SOUND_TV1",
                                        "PAUSE,SOUND_TV2", "PAUSE,SOUND_TV3", "PAUSE,SOUND_TV4",
                                        "PAUSE,ZVYAK_ZVYAK", "PAUSE,SOUND_PHONEORDER",
                                        "PAUSE,SOUND_EQUIPMENT_BUTTON", "PAUSE,SOUND_ZOZU_PICKUP",
                                        "PAUSE,SOUND_ZOZU_PLACE", "PAUSE,SOUND_CUSTOMER_MENU"}));
    // No microwave is in the list, so the pointer must still be the null left by SetUp.
    EXPECT_EQ(mScreen->mMicrowave, nullptr);
}

TEST_F(PlaceEquipmentTest, WithoutPlacementsOrSpotsNothingIsBuiltAndTheAllowedTreatsAreEmptied)
{
    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    // The order of the two passes matters: the second one empties mWorkSpots for good, so the pass
    // that needs the spots has to come first.
    for (const bool spotsLeft : {true, false}) {
        SCOPED_TRACE(spotsLeft ? "no placements" : "no spots");
        // Filled anew in each pass, so that the empty list checked below can only come from
        // PlaceEquipment, which has to clear it even when it builds nothing and returns false.
        equipment->AddAllowedCakes({0, 1});
        if (spotsLeft)
            mScreen->mEquipmentPlacements.clear();
        else {
            // A valid placement is put back, so that in this pass the missing spots are the only
            // reason for building nothing.
            mScreen->mEquipmentPlacements = {Placement("EQUIPMENT_OVEN", 0)};
            mScreen->mWorkSpots.clear();
        }
        EXPECT_FALSE(mScreen->PlaceEquipment());
        EXPECT_TRUE(equipment->machines.empty());
        EXPECT_TRUE(equipment->GetAllowedCakes().empty());
        EXPECT_TRUE(PauseCommands(TakeCommands()).empty());
    }
}

TEST_F(GameScreenSetupTest, WorkSpotsGoToTheirManagersInListAndKindOrder)
{
    ASSERT_NE(OpenDay(), nullptr);
    using Screen = Kite::GameScreen;
    // The six spots have indices 0 to 5, and their coordinates and layers all differ, so a swapped
    // field or a wrong index shows up in the tables. Spots 0, 3, 4 and 5 carry two kinds each, to
    // check that a spot reaches every table it belongs to.
    mScreen->mWorkSpots = {
        Spot(10, 20, 3, {Screen::SPOT_CUSTOMER, Screen::SPOT_MONEY}, {1, 2}),
        Spot(30, 40, 4, {Screen::SPOT_ORDER}, {}, true, 35, 45),
        Spot(50, 60, 5, {Screen::SPOT_ORDER_PHONE}, {}, true),
        Spot(70, 80, 6, {Screen::SPOT_BOX_PHONE, Screen::SPOT_CAKEBOX}),
        Spot(90, 100, 7, {Kite::kEquipmentOven, Screen::SPOT_DOUBLE_CUSTOMER}, {4}),
        Spot(110, 120, 8, {Screen::SPOT_ORDER, Screen::SPOT_CUSTOMER}, {5}),
    };
    // Opening the day has already filled the managers' tables from the sample layout. The expected
    // tables below hold only the new spots, so this call has to replace the old entries and not
    // append to them.
    mScreen->DistributeWorkSpots();

    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    // Flattens a table to rows of x, y, work spot index and layer, so that whole tables compare
    // with one equality. The row {110, 120, 5, 8} is the last spot of the list, index 5 in layer
    // 8.
    const auto points = [](const std::vector<Kite::CustomerManager::SpotPoint>& table) {
        std::vector<std::vector<int>> values;
        for (const auto& point : table)
            values.push_back({point.x, point.y, point.workSpot, point.layer});
        return values;
    };
    using Points = std::vector<std::vector<int>>;
    // The rows follow the order of the spot list. The last spot names its order kind before its
    // customer kind, yet it appears in both tables after the earlier spots.
    EXPECT_EQ(points(customers->mCustomerSpots), (Points{{10, 20, 0, 3}, {110, 120, 5, 8}}));
    EXPECT_EQ(points(customers->mMoneySpots), (Points{{10, 20, 0, 3}}));
    EXPECT_EQ(points(customers->mDoubleCustomerSpots), (Points{{90, 100, 4, 7}}));
    EXPECT_EQ(points(customers->mOrderSpots), (Points{{30, 40, 1, 4}, {110, 120, 5, 8}}));
    EXPECT_EQ(points(customers->mBoxSpots), (Points{{70, 80, 3, 6}}));
    // Customer and double-customer spots share one node table, in the order met.
    EXPECT_EQ(customers->mSpotNodes, (std::vector<std::vector<int>>{{1, 2}, {4}, {5}}));
    // One flag for each order spot, parallel to mOrderSpots: true from spot 1, false from spot 5.
    // The flip of spot 2 does not belong here; it goes to the equipment manager as phoneFlipped.
    EXPECT_EQ(customers->mOrderFlips, (std::vector<bool>{true, false}));
    // Also one entry for each order spot. The first is taken from the spot's x1 and y1, (35, 45),
    // and not from its own position (30, 40).
    ASSERT_EQ(customers->mBubblePoints.size(), 2u);
    EXPECT_EQ(customers->mBubblePoints[0].mX, 35);
    EXPECT_EQ(customers->mBubblePoints[0].mY, 45);

    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    // The phone spots fill single fields instead of tables: spot 2 gives the order phone its
    // place, layer and flip, spot 3 the box phone its place. Spot 3 is a cake box spot as well and
    // therefore stands in mBoxSpots too.
    EXPECT_EQ(equipment->orderPhoneX, 50);
    EXPECT_EQ(equipment->orderPhoneY, 60);
    EXPECT_EQ(equipment->phoneLayer, 5);
    EXPECT_TRUE(equipment->phoneFlipped);
    EXPECT_EQ(equipment->boxPhoneX, 70);
    EXPECT_EQ(equipment->boxPhoneY, 80);
}

// The in-level tutorial's set-up, as the tutorial screen will ask for it: the scene's tutorial
// flag set in the construction. It notes which of the two player set-ups ran.
class TutorialDayScreen : public Kite::GameScreen
{
public:
    // The base constructor has already finished when this body runs, so the flag affects what
    // happens from the load onwards, not the construction of the base.
    TutorialDayScreen() { mTutorial = true; }
    // The recording before the load synchronises the scene too; only the load's own calls
    // count.
    void LoadResources(const std::string& screenName, const std::string& levelScreenName) override
    {
        // Cleared before the base load and not after it, so that a synchronisation made by the
        // load itself stays visible to the test.
        mSynced = false;
        Kite::GameScreen::LoadResources(screenName, levelScreenName);
    }
    bool SyncEquipmentWithPlayer() override
    {
        // Notes the call and passes it on, so the screen behaves as without the override. The base
        // class reaches this through virtual dispatch.
        mSynced = true;
        return Kite::GameScreen::SyncEquipmentWithPlayer();
    }
    bool SetupHeroine(std::string sceneName, std::string sceneFolder) override
    {
        // Both arguments are joined with a space, so the test checks them in one comparison:
        // "GameScreen Sweetville". The string stays empty if the set-up was never called.
        mHeroineSetUp = sceneName + " " + sceneFolder;
        return Kite::GameScreen::SetupHeroine(sceneName, sceneFolder);
    }
    bool mSynced = false;
    std::string mHeroineSetUp;
};

class TutorialSetupTest : public GameScreenDayTest
{
protected:
    // The fixture's hook for the screen of the day: OpenDay then builds the recording screen,
    // which the cast at the start of the test confirms.
    Kite::GameScreen* MakeGameScreen() override { return new TutorialDayScreen; }
};

TEST_F(TutorialSetupTest, TheTutorialReadsNoPowerUpsAndSetsUpTheHeroineInsteadOfThePlayer)
{
    ASSERT_NE(OpenDay(), nullptr);
    auto* tutorial = dynamic_cast<TutorialDayScreen*>(mScreen);
    ASSERT_NE(tutorial, nullptr);
    // These two lines belong together: the load must skip the player's synchronisation and call
    // the heroine's set-up in its place.
    EXPECT_FALSE(tutorial->mSynced);
    EXPECT_EQ(tutorial->mHeroineSetUp, "GameScreen Sweetville");
    // The same picture is expected once on an ordinary day, so its absence shows that the
    // power-ups were not read.
    EXPECT_EQ(mScreen->mNamedObjects.count(Kite::kSugarBarPictureId), 0u);
    // Without the synchronisation the counters are not started.
    EXPECT_EQ(mScreen->mLevelHud.mTotalSeconds, 0);
    // The sample shop's first tutorial layout is read.
    EXPECT_TRUE(mScreen->IsSceneLoaded());
    EXPECT_EQ(mScreen->mTutorialHints.size(), 3u);
    ASSERT_EQ(mScreen->mNamedObjects.count("ID_IMAGE_CLOSED"), 1u);
    EXPECT_EQ(mScreen->mDrawList.GetLayer(mScreen->mNamedObjects["ID_IMAGE_CLOSED"].get()),
              Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    EXPECT_NE(mScreen->mHintTemplate, nullptr);
    EXPECT_NE(mScreen->mClock, nullptr);
    EXPECT_TRUE(mScreen->mScreenActive);
}

TEST_F(GameScreenSetupTest, TheFirstDayOfALevelPlaysItsMusicOnceFirst)
{
    struct Case
    {
        int subLevel;
        std::string music;
    };
    // Sub-level 0 is the first day and gets the name with "_FIRST"; sub-level 1 gets the plain
    // name.
    for (const Case& c :
         {Case{0, "PLAY,MUSIC_SHOP_SCREEN_FIRST,ITER"}, Case{1, "PLAY,MUSIC_SHOP_SCREEN,ITER"}}) {
        SCOPED_TRACE(c.subLevel);
        // Empties the record before each opening, so that music started in an earlier pass cannot
        // satisfy the check.
        TakeCommands();
        ASSERT_NE(OpenDay(c.subLevel), nullptr);
        EXPECT_TRUE(Sent(c.music));
    }
    // A named music on the first day gets the same ending.
    Day(1)->number = 0;
    // The open day is still sub-level 1 from the last pass. With its number changed to 0 it counts
    // as the first day at the moment of playing, without being opened again, so MUSIC_OTHER
    // becomes MUSIC_OTHER_FIRST.
    mScreen->PlaySoundOnce("MUSIC_OTHER");
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PLAY,MUSIC_OTHER_FIRST,ITER"}));
}

TEST_F(GameScreenSetupTest, HerShoesOfLevelTwoBlinkThoughTheScreenIsNotCurrentYet)
{
    Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
    ASSERT_NE(heroine, nullptr);
    struct Case
    {
        std::string shoes;
        bool blink;
    };
    for (const Case& c : {Case{"2", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.shoes);
        // Cleared in each pass: otherwise the true left by level "2" could carry over into the
        // pass for level "1", which expects false.
        heroine->shoeBlink = false;
        // The shoes are set before the day opens, because opening it is what reads them into
        // mShoesIndex and decides on the blinking.
        mPlayer->shoes = c.shoes;
        ASSERT_NE(OpenDay(), nullptr);
        EXPECT_EQ(mScreen->mShoesIndex, std::stoi(c.shoes));
        EXPECT_EQ(heroine->shoeBlink, c.blink);
    }
}

TEST_F(GameScreenSetupTest, TheEffectsSwitchTakesTheHeroinesShoeEffectAwayAndBack)
{
    ASSERT_NE(OpenDay(), nullptr);
    Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
    ASSERT_NE(heroine, nullptr);
    Kite::GameApp* app = Kite::gGameApp;
    ASSERT_NE(app, nullptr);
    // Switched on first, so the effect is asked for in a known state whatever the setting was
    // before the test.
    app->SetTransitionsEnabled(true);
    heroine->ShowEffect(4);
    // Remembers whether an effect was really made. The last check compares with this instead of
    // demanding one, so the test holds in both cases.
    const bool hadEffect = heroine->shoeEffect != nullptr;

    app->SetTransitionsEnabled(false);
    EXPECT_EQ(heroine->shoeEffect, nullptr);
    EXPECT_EQ(heroine->trailEffect, nullptr);
    // Only the effect objects go; the speed level of 4 has to survive the switch, so that she has
    // the same level when the effects return.
    EXPECT_EQ(heroine->speedLevel, 4);

    app->SetTransitionsEnabled(true);
    EXPECT_EQ(heroine->speedLevel, 4);
    EXPECT_EQ(heroine->shoeEffect != nullptr, hadEffect);
}

// The three special upgrades' image lists of the fixtures, laid over the built root; the
// screen's loading of them is reached through a screen that shows it.
class SpecialUpgradeListsRoot
{
protected:
    // The overlay has to exist for as long as the fixture uses its path. Held in a base class, it
    // can be built before the fixture and destroyed after it.
    TestSupport::OverlaidDataRoot mRoot{"gamescreen/special_upgrade_lists"};
};

// The using-declaration makes the inherited function public for the tests. They call it through
// the class name, so no screen has to be built to load a list.
class ListLoadingScreen : public Kite::GameScreen
{
public:
    using Kite::GameScreen::LoadSpecialUpgradeImageList;
};

// The order of the bases matters: they are constructed from left to right, so mRoot exists when
// its path is passed to GameScreenDayTest. As a member of this class it would be constructed only
// after both bases, and the path would be read too early.
class SpecialUpgradeListTest : protected SpecialUpgradeListsRoot, public GameScreenDayTest
{
protected:
    SpecialUpgradeListTest() : GameScreenDayTest(mRoot.Path()) {}

    // The shops whose list is loaded, of "JP", "RF" and "FU".
    static std::vector<std::string> LoadedLists()
    {
        // Each list is recognised by one picture that carries the shop's name, such as
        // ID_TEST_SPECIAL_UP_RF. The result is in the fixed order JP, RF, FU, whatever the order
        // of loading.
        std::vector<std::string> loaded;
        for (const char* name : {"JP", "RF", "FU"})
            if (Kite::ImageManager::Instance()->FindImage(std::string("ID_TEST_SPECIAL_UP_") +
                                                          name) != nullptr)
                loaded.push_back(name);
        return loaded;
    }
    // Asks for all three lists to be unloaded, whether or not they are loaded, so a test can start
    // from none without knowing what ran before.
    static void UnloadLists()
    {
        for (const char* name : {"JP", "RF", "FU"})
            Kite::ImageManager::Instance()->UnloadImageList(
                (std::string("Resources/Equipment/SpecialUpgrades/") + name + ".xml").c_str());
    }
};

TEST_F(SpecialUpgradeListTest, OnlyAnExactShopNameLoadsItsList)
{
    struct Case
    {
        std::string levelScreenName;
        std::vector<std::string> loaded;
    };
    // Besides the three exact names come the near misses: lower case, a longer name that begins
    // with a valid one, the empty name and the sample shop's own. None of these may load anything,
    // so neither a prefix match nor ignoring case would pass.
    const Case cases[] = {
        {"RF", {"RF"}}, {"JP", {"JP"}}, {"FU", {"FU"}},     {"rf", {}},
        {"RFX", {}},    {"", {}},       {"Sweetville", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.levelScreenName + "\"");
        // Without this the lists would pile up: after "RF", the case "JP" would find both JP and
        // RF loaded and fail.
        UnloadLists();
        ListLoadingScreen::LoadSpecialUpgradeImageList(c.levelScreenName);
        EXPECT_EQ(LoadedLists(), c.loaded);
    }
}

TEST_F(SpecialUpgradeListTest, LeavingTheDayUnloadsTheBubblesAndEverySpecialUpgradeList)
{
    ASSERT_NE(OpenDay(), nullptr);
    // Shows that the bubbles are loaded while the day is open, so that their absence at the end
    // can be put down to leaving it.
    EXPECT_NE(Kite::ImageManager::Instance()->FindImage("BUBBLE_SINGLE"), nullptr);
    for (const char* name : {"JP", "RF", "FU"})
        ListLoadingScreen::LoadSpecialUpgradeImageList(name);
    // The lists were loaded by hand, as the name Sweetville loads none. All three must be there
    // before the day is left, or the empty result below would prove nothing.
    ASSERT_EQ(LoadedLists().size(), 3u);
    LeaveDay();
    EXPECT_TRUE(LoadedLists().empty());
    EXPECT_EQ(Kite::ImageManager::Instance()->FindImage("BUBBLE_SINGLE"), nullptr);
}

} // namespace
} // namespace GameScreenDayTests
