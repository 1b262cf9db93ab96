// The level manager on levels made in memory, with recording seams: selecting levels and days
// in every mode, preparing a day, going on to the next day and to the end of the story, the
// arguments that schedule a day's customers, and the queries.
#include "tests/support/RecordingLevelSeams.h"

#include "game/app/DoubleCustomerAppear.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/PhoneCall.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::Level;
using Kite::LevelManager;
using Kite::SubLevel;
using Kite::ZozuDescriptor;
using Kite::ZozuIdList;
using Log = std::vector<std::string>;

// Wraps a shape list in a descriptor of its own. The schedule test gives each arrival a different
// one-number shape, so a look that lands on the wrong customer shows up as a wrong number.
std::unique_ptr<ZozuDescriptor> Look(ZozuIdList shape)
{
    return std::make_unique<ZozuDescriptor>(shape);
}

// A day whose fourth constructor argument is the customer limit and whose fifth is the layer
// limit, 3, which GetCurrentMaxLayers returns later. The number is not a constructor argument and
// must be set afterwards, because days are found by it. The day has no arrivals until a test adds
// them.
std::unique_ptr<SubLevel> Day(int number, int maxCustomers = 2)
{
    auto day = std::make_unique<SubLevel>(100, 200, 60, maxCustomers, 3);
    day->number = number;
    return day;
}

// A level of that id with days 0 to dayCount - 1 in layer 0 and one day in layer 1.
std::shared_ptr<Level> MakeLevel(int id, int dayCount)
{
    auto level = std::make_shared<Level>(id);
    level->name = "Level" + std::to_string(id);
    for (int n = 0; n < dayCount; ++n)
        level->AddSubLevel(0, Day(n));
    // Layer 1 holds a single day, so day 0 of layer 1 is at once the last day of its layer and of
    // the level. The tests use it to reach the end of a location in one selection.
    level->AddSubLevel(1, Day(0));
    return level;
}

// Gives each test a manager with filled lists and recording seams, so a test selects a level,
// clears the log and compares the calls of the next step. The ids differ between the lists (0 and
// 1, 10, 20, 30), so the current level's id alone tells which list a mode searched.
class LevelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager.mCareerLevels = {MakeLevel(0, 3), MakeLevel(1, 5)};
        mManager.mMiniGameLevels = {MakeLevel(10, 1)};
        mManager.mTutorialLevels = {MakeLevel(20, 2)};
        mManager.mPackLevels = {MakeLevel(30, 2)};
        // The screen flow is a singleton that outlives the fixture. It is reset before and after
        // each test, so that completion flags set here reach no other test.
        Kite::ScreenFlow::Instance()->Init();
    }
    void TearDown() override { Kite::ScreenFlow::Instance()->Init(); }

    Log& CallLog() { return mSeams.mLog; }

    LevelManager mManager;
    // Declared after the manager because it is built from a reference to it; members are destroyed
    // in reverse order, so the seams also go first.
    TestSupport::RecordingLevelSeams mSeams{mManager};
};

// With no level selected the queries answer with fixed values: -1 for the id and the number, an
// empty name, 0 layers and false for the rest. Scheduling customers must return before it reaches
// a seam, which the empty log shows.
TEST_F(LevelManagerTest, QueriesBeforeAnySelection)
{
    EXPECT_EQ(mManager.GetCurrentLevelId(), -1);
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), -1);
    EXPECT_EQ(mManager.GetCurrentLevelName(), "");
    EXPECT_EQ(mManager.GetCurrentMaxLayers(), 0);
    SubLevel copy;
    EXPECT_FALSE(mManager.CopyCurrentSubLevel(copy));
    EXPECT_FALSE(mManager.IsLastSubLevel());
    EXPECT_FALSE(mManager.IsFinalSubLevel());
    EXPECT_FALSE(mManager.GoToNextSubLevel(Kite::kGameModeCareer));
    mManager.CreateSubLevelCustomers();
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(LevelManagerTest, AnUnknownIdSelectsTheLastLevel)
{
    // No career level has the id 42, so the search falls back to the last one in the list, id 1.
    // Day 4 exists only there, since level 0 stops at day 2.
    EXPECT_TRUE(mManager.SetCurrentLevel(mManager.mCareerLevels, 42, 4, 0));
    EXPECT_EQ(mManager.GetCurrentLevelId(), 1);
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), 4);
    EXPECT_EQ(mManager.GetCurrentLevelName(), "Level1");
    EXPECT_EQ(mManager.GetCurrentMaxLayers(), 3);

    // The level changes even when its day is not found; the day stays.
    EXPECT_FALSE(mManager.SetCurrentLevel(mManager.mCareerLevels, 0, 7, 0));
    // After a failed call the level and the day can belong to different levels: the level is now
    // 0, while day 4 is still the one from level 1. A caller must check the result before using
    // both together.
    EXPECT_EQ(mManager.GetCurrentLevelId(), 0);
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), 4);
    EXPECT_FALSE(mManager.SetCurrentLevel(mManager.mCareerLevels, 0, 0, 5));
    EXPECT_FALSE(mManager.SetCurrentLevel(mManager.mCareerLevels, 0, 0, -1));
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), 4);

    // An empty list has no last level to fall back to, so here even the current level is left
    // alone.
    Kite::LevelList none;
    EXPECT_FALSE(mManager.SetCurrentLevel(none, 0, 0, 0));
    EXPECT_EQ(mManager.GetCurrentLevelId(), 0);
}

// Selecting a day hands its settings to the seams in a fixed order. The whole log is compared, so
// an extra, missing or moved call fails the test; clearing the treats has to come before adding
// the day's own.
TEST_F(LevelManagerTest, TheDayIsPreparedInOrder)
{
    auto day = Day(0);
    day->orderForExistingZozu = 30;
    day->AddAllowedZozu(2);
    day->AddAllowedFrosting(1);
    mManager.mMiniGameLevels[0]->layers[0][0] = std::move(day);
    mSeams.mPlayers.mCompleted = {0, 1};

    ASSERT_TRUE(mManager.SetCurrentLevel(mManager.mMiniGameLevels, 10, 0, 0));
    EXPECT_EQ(CallLog(), (Log{"SetOrderForExistingZozu 30", "FilterTemplatesForLevel 2",
                              "LoadSpecialEquipmentTemplates", "ClearAllowedTreats",
                              "AddAllowedCakes", "AddAllowedFrostings"}));
    // The values added to the day arrive unchanged: the allowed number 2 among the cakes and 1
    // among the frostings.
    EXPECT_EQ(mSeams.mEquipment.mCakes, (std::vector<int>{2}));
    EXPECT_EQ(mSeams.mEquipment.mFrostings, (std::vector<int>{1}));
}

// The cases share one manager and run in order, because the last one depends on the one before:
// mode 5 has no list, so the selection fails and the pack level 30 stays current. Modes 1 and 3
// both find level 10 in the mini-game list.
TEST_F(LevelManagerTest, EachModeSelectsFromItsList)
{
    const struct
    {
        int mode;
        int levelId;
        bool selected;
        int currentId;
    } cases[] = {{0, 1, true, 1},   {1, 10, true, 10}, {2, 20, true, 20},
                 {3, 10, true, 10}, {4, 30, true, 30}, {5, 0, false, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(mManager.SetGameMode(c.mode, c.levelId, 0, 0), c.selected) << c.mode;
        // The mode is stored even when the selection fails, which is why the name after the loop
        // is MODE_NULL.
        EXPECT_EQ(mManager.mGameMode, c.mode);
        EXPECT_EQ(mManager.GetCurrentLevelId(), c.currentId) << c.mode;
    }
    EXPECT_EQ(LevelManager::GetModeName(mManager.mGameMode), "MODE_NULL");

    // Only the career gives the player its level.
    CallLog().clear();
    // The arguments are mode, level id, day and layer. In career mode the player's level is set
    // after the day is prepared, so it is the last entry; in pack mode the log ends with the last
    // step of the preparation.
    ASSERT_TRUE(mManager.SetGameMode(0, 0, 1, 0));
    EXPECT_EQ(CallLog().back(), "SetCurrentCareerLevel 0");
    CallLog().clear();
    ASSERT_TRUE(mManager.SetGameMode(4, 30, 1, 0));
    EXPECT_EQ(CallLog().back(), "AddAllowedFrostings");
}

TEST_F(LevelManagerTest, ModeNamesAndLevelNames)
{
    const char* const names[] = {"MODE_CAREER",         "MODE_MINIGAME", "MODE_TUTORIAL",
                                 "MODE_STAND_MINIGAME", "MODE_EXP_PACK", "MODE_NULL"};
    // Names and numbers convert both ways for 0 to 5. Outside that range the name is MODE_NULL,
    // and a text that matches no name exactly parses as 5: case counts and a trailing space is not
    // trimmed.
    for (int mode = 0; mode <= 5; ++mode) {
        EXPECT_EQ(LevelManager::GetModeName(mode), names[mode]);
        EXPECT_EQ(LevelManager::ParseModeName(names[mode]), mode);
    }
    EXPECT_EQ(LevelManager::GetModeName(-1), "MODE_NULL");
    EXPECT_EQ(LevelManager::GetModeName(9), "MODE_NULL");
    EXPECT_EQ(LevelManager::ParseModeName("mode_career"), 5);
    EXPECT_EQ(LevelManager::ParseModeName("MODE_CAREER "), 5);
    EXPECT_EQ(LevelManager::ParseModeName(""), 5);

    // The arguments are level id, then mode. Unlike a selection, this query has no fallback to the
    // last level: id 9 gives an empty name. Mode 3 gives an empty name too, although selecting in
    // mode 3 uses the mini-game list.
    EXPECT_EQ(mManager.GetLevelName(1, 0), "Level1");
    EXPECT_EQ(mManager.GetLevelName(10, 1), "Level10");
    EXPECT_EQ(mManager.GetLevelName(20, 2), "Level20");
    EXPECT_EQ(mManager.GetLevelName(30, 4), "Level30");
    EXPECT_EQ(mManager.GetLevelName(10, 3), "");
    EXPECT_EQ(mManager.GetLevelName(0, 5), "");
    EXPECT_EQ(mManager.GetLevelName(9, 0), "");
}

TEST_F(LevelManagerTest, GoingOnToTheNextDay)
{
    auto* flow = Kite::ScreenFlow::Instance();
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 2, 0));
    // Set by hand so that the check below proves the step to the next day clears it.
    flow->IsLocationComplete = true;
    CallLog().clear();
    ASSERT_TRUE(mManager.GoToNextSubLevel(0));
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), 3);
    EXPECT_FALSE(flow->IsItANewGame);
    EXPECT_FALSE(flow->IsLocationComplete);
    EXPECT_FALSE(flow->IsFirsTimeAtLocation);
    // The player's progress takes the level id and then the new day: from day 2 of level 1 it
    // becomes 1 and 3. The screen manager is asked for the same pair, in the unchanged layer 0.
    EXPECT_EQ(CallLog().back(), "SetCurrentProgress 1 3");
    auto* screens = Kite::ScreenManager::Instance();
    EXPECT_EQ(screens->mRequestedLevelId, 1);
    EXPECT_EQ(screens->mRequestedSubLevel, 3);
    EXPECT_EQ(screens->mRequestedLayer, 0);
}

// Every case starts on day 0 of layer 1, the last day, so going on returns false and completes the
// location. Career completes the game at 6 completed levels but not at 5. The pack and the
// stand-alone mini-game complete it with none, and the tutorial does not complete it. Only career
// and pack record the level as played.
TEST_F(LevelManagerTest, TheLastDayEndsTheLocationAndTheSixthEndsTheStory)
{
    const struct
    {
        int mode;
        int levelId;
        size_t completed;
        bool gameComplete;
        bool recorded;
    } cases[] = {{0, 1, 5, false, true},
                 {0, 1, 6, true, true},
                 {4, 30, 0, true, true},
                 {3, 10, 0, true, false},
                 {2, 20, 0, false, false}};
    auto* flow = Kite::ScreenFlow::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The flow is shared by all cases; without the reset a completed game from one case could
        // still be set in the tutorial case, which expects false.
        flow->Init();
        // Only the number of entries varies here; each entry is the id 0.
        mSeams.mPlayers.mCompleted.assign(c.completed, 0);
        ASSERT_TRUE(mManager.SetGameMode(c.mode, c.levelId, 0, 1));
        CallLog().clear();
        EXPECT_FALSE(mManager.GoToNextSubLevel(c.mode));
        EXPECT_TRUE(flow->IsLocationComplete);
        EXPECT_TRUE(flow->IsFirsTimeAtLocation);
        EXPECT_FALSE(flow->IsItANewGame);
        EXPECT_EQ(flow->IsGameComplete, c.gameComplete);
        // The emptiness check must come first, because back() on an empty vector is undefined.
        const bool recorded =
            !CallLog().empty() && CallLog().back() == "AddLevelPlayed " + std::to_string(c.levelId);
        EXPECT_EQ(recorded, c.recorded);
    }
    // Without a player nothing is recorded.
    mSeams.mPlayers.mHasPlayer = false;
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 0, 1));
    // The selection itself writes to the log, so it is cleared to leave only what going on adds.
    CallLog().clear();
    EXPECT_FALSE(mManager.GoToNextSubLevel(0));
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(LevelManagerTest, IsLastSubLevelAndIsFinalSubLevel)
{
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 4, 0));
    EXPECT_TRUE(mManager.IsLastSubLevel());
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 3, 0));
    EXPECT_FALSE(mManager.IsLastSubLevel());

    // The final day: the last of the last layer, once every career level is completed.
    mSeams.mPlayers.mCompleted = {0, 1};
    // Day 0 is the only day of layer 1, and layer 1 is the last layer of level 1.
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 0, 1));
    EXPECT_TRUE(mManager.IsFinalSubLevel());
    // Only the player's completed levels change, with no new selection, so the answer is worked
    // out afresh on each call. Level 1 is missing here, hence false.
    mSeams.mPlayers.mCompleted = {0};
    EXPECT_FALSE(mManager.IsFinalSubLevel());
    // Both levels are completed again, so the false that follows comes from the layer alone: day 4
    // is the last of layer 0, but not of the last layer.
    mSeams.mPlayers.mCompleted = {0, 1};
    ASSERT_TRUE(mManager.SetGameMode(0, 1, 4, 0));
    EXPECT_FALSE(mManager.IsFinalSubLevel());
}

TEST_F(LevelManagerTest, LayerMinusOneIsAbsent)
{
    EXPECT_FALSE(mManager.SetGameMode(0, 0, 0, -1));
    EXPECT_EQ(mManager.GetCurrentLevelId(), 0);
    EXPECT_EQ(mManager.GetCurrentSubLevelNumber(), -1);
    EXPECT_EQ(mManager.GetCurrentMaxLayers(), 0);
    EXPECT_FALSE(mManager.IsLastSubLevel());
    mSeams.mPlayers.mCompleted = {0, 1};
    EXPECT_FALSE(mManager.IsFinalSubLevel());
    // The layers are a map keyed by number, and looking up -1 with operator[] would insert an
    // empty layer. The count still being 2 shows that neither the selection nor the queries did
    // so.
    EXPECT_EQ(mManager.mCareerLevels[0]->GetLayerCount(), 2);
    // A failed selection prepares no day and does not give the player its level.
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(LevelManagerTest, AZeroMaxCustomersLeavesTheLimit)
{
    // The day is replaced before the selection, because the manager keeps a plain pointer to the
    // current day and would otherwise still point at the old one.
    mManager.mCareerLevels[0]->layers[0][0] = Day(0, 0);
    ASSERT_TRUE(mManager.SetGameMode(0, 0, 0, 0));
    CallLog().clear();
    mManager.CreateSubLevelCustomers();
    EXPECT_EQ(CallLog(), (Log{"RemoveAllCustomers", "TrimScheduleToCapacity",
                              "SetCurrentCareerLevel 0", "SetCurrentSubLevel 0"}));
    // -1 is the value the recorder holds while no limit has been set.
    EXPECT_EQ(mSeams.mCustomers.mMaxCustomers, -1);
}

// A day with a single customer (two extra orders), a double arrival and a phone order.
std::unique_ptr<SubLevel> ScheduleDay()
{
    auto day = Day(0, 4);
    // The arguments are name, difficulty, arrival time, cake, second cake, drink given, drink id
    // and the two looks. The drink id 0 is a real id; whether a drink is given is told by the
    // flag.
    auto single = std::make_unique<Kite::SingleCustomerAppear>("Lily", 2, 5, 1, 2, true, 0,
                                                               Look({1}), Look({2}));
    single->SetExecuteTime1(2.5f);
    single->SetExecuteTime2(4.0f);
    Kite::MultiOrder order;
    order.firstZozu = 1;
    order.secondZozu = -1;
    order.firstDescriptor = Look({3});
    single->AddMultiOrder(order);
    // The order is copied when added, so this changes only the second one: the first keeps -1 and
    // has no drink, the second gets drink 2.
    order.drinkID = 2;
    single->AddMultiOrder(order);
    day->AddArrival(std::move(single));

    // One entry for two customers: Bruno with difficulty 1 and Lily with 3, both arriving at 7 and
    // sharing the two execute times set below.
    auto pair = std::make_unique<Kite::DoubleCustomerAppear>("Bruno", 1, "Lily", 3, 7, 2, 1, false,
                                                             true, 2, Look({4}), Look({5}), -1);
    pair->SetExecuteTime1(3.0f);
    pair->SetExecuteTime2(6.0f);
    // Starts from a fresh order, so the look and the drink of the earlier one are not carried
    // along. The numbers 2 and 9 tell the entry's own orders from the partner's.
    order = Kite::MultiOrder();
    order.firstZozu = 2;
    pair->AddMultiOrder(order);
    order.firstZozu = 9;
    pair->AddPartnerMultiOrder(order);
    day->AddArrival(std::move(pair));

    // Arrival time 9, difficulty 1, cake 3. The execute time and the extra order set below do not
    // reach the schedule: the phone customer is expected with times of 0 and no extra orders.
    auto phone = std::make_unique<Kite::PhoneCall>(9, 1, 3, Look({6}));
    phone->SetExecuteTime1(4.0f);
    phone->AddMultiOrder(order);
    day->AddArrival(std::move(phone));

    // A second cake of 0 is not given.
    day->AddArrival(std::make_unique<Kite::SingleCustomerAppear>("Bruno", 0, 11, 1, 0, false, -1,
                                                                 nullptr, nullptr));
    return day;
}

TEST_F(LevelManagerTest, TheDaysArrivalsScheduleTheirCustomers)
{
    mManager.mCareerLevels[0]->layers[0][0] = ScheduleDay();
    ASSERT_TRUE(mManager.SetGameMode(0, 0, 0, 0));
    CallLog().clear();
    mManager.CreateSubLevelCustomers();
    // The calls with Last in their name apply to the customer scheduled just before, so each must
    // come ahead of the next ScheduleCustomer. The double entry schedules twice, which makes five
    // customers out of four arrivals.
    EXPECT_EQ(CallLog(),
              (Log{"RemoveAllCustomers", "SetMaxCustomers 4", "ScheduleCustomer Lily",
                   "SetLastOrderDescriptor2", "SetLastSecondZozu 2", "AddLastExtraOrder",
                   "AddLastExtraOrder", "ScheduleCustomer Bruno", "ScheduleCustomer Lily",
                   "AddLastExtraOrder", "ScheduleCustomer Phone", "ScheduleCustomer Bruno",
                   "TrimScheduleToCapacity", "SetCurrentCareerLevel 0", "SetCurrentSubLevel 0"}));

    const auto& scheduled = mSeams.mCustomers.mScheduled;
    ASSERT_EQ(scheduled.size(), 5u);
    const struct
    {
        const char* name;
        int difficulty;
        int time;
        int cake;
        bool partner;
        int secondZozu;
        bool drinkGiven;
        int drinkId;
        ZozuIdList look;
        float executeTime1;
        float executeTime2;
    } expected[] = {
        {"Lily", 2, 5, 1, false, 2, true, 0, {1}, 2.5f, 4.0f},
        {"Bruno", 1, 7, 2, false, 1, false, -1, {4}, 3.0f, 6.0f},
        {"Lily", 3, 7, 0, true, -1, true, 2, {5}, 3.0f, 6.0f},
        {"Phone", 1, 9, 3, false, -1, false, -1, {6}, 0.0f, 0.0f},
        {"Bruno", 0, 11, 1, false, 0, false, -1, {}, 0.0f, 0.0f},
    };
    for (size_t n = 0; n < scheduled.size(); ++n) {
        SCOPED_TRACE(n);
        const auto& s = scheduled[n];
        const auto& e = expected[n];
        EXPECT_EQ(s.name, e.name);
        EXPECT_EQ(s.difficulty, e.difficulty);
        EXPECT_EQ(s.arrivalTime, e.time);
        EXPECT_EQ(s.cake, e.cake);
        EXPECT_EQ(s.partner, e.partner);
        EXPECT_FALSE(s.kindThree);
        EXPECT_EQ(s.secondZozu, e.secondZozu);
        EXPECT_EQ(s.drink.given, e.drinkGiven);
        EXPECT_EQ(s.drink.id, e.drinkId);
        // A customer without a look compares as an empty list, so the fourth arrival, made with
        // null descriptors, needs no separate check.
        EXPECT_EQ(s.descriptor ? s.descriptor->shape : ZozuIdList{}, e.look);
        EXPECT_FLOAT_EQ(s.executeTime1, e.executeTime1);
        EXPECT_FLOAT_EQ(s.executeTime2, e.executeTime2);
    }
    // The customers own copies of the entry's looks.
    const SubLevel* day = mManager.mCurrentSubLevel;
    // The shapes were found equal in the loop, so different pointers mean that the look was copied
    // and not shared.
    EXPECT_NE(scheduled[0].descriptor.get(), day->GetArrival(0)->GetZozuDescriptor().get());
    ASSERT_NE(scheduled[0].descriptor2, nullptr);
    EXPECT_EQ(scheduled[0].descriptor2->shape, (ZozuIdList{2}));
    EXPECT_EQ(scheduled[0].setSecondZozu, 2);
    // -100 marks a customer for whom the setter was not called, which keeps it apart from a second
    // cake that was set to 0 or -1.
    EXPECT_EQ(scheduled[4].setSecondZozu, -100);

    // The single's extra orders, with a drink only where drinkID is not -1; the double's
    // partner takes the entry's own extra orders, its first customer none.
    ASSERT_EQ(scheduled[0].extraOrders.size(), 2u);
    EXPECT_EQ(scheduled[0].extraOrders[0].firstZozu, 1);
    EXPECT_EQ(scheduled[0].extraOrders[0].secondZozu, -1);
    EXPECT_EQ(scheduled[0].extraOrders[0].first->shape, (ZozuIdList{3}));
    EXPECT_EQ(scheduled[0].extraOrders[0].second, nullptr);
    EXPECT_FALSE(scheduled[0].extraOrders[0].drink.given);
    EXPECT_TRUE(scheduled[0].extraOrders[1].drink.given);
    EXPECT_EQ(scheduled[0].extraOrders[1].drink.id, 2);
    EXPECT_TRUE(scheduled[1].extraOrders.empty());
    ASSERT_EQ(scheduled[2].extraOrders.size(), 1u);
    EXPECT_EQ(scheduled[2].extraOrders[0].firstZozu, 2);
    EXPECT_TRUE(scheduled[3].extraOrders.empty());
}

TEST_F(LevelManagerTest, AMiniGameDayIsNotRecordedInThePlayer)
{
    ASSERT_TRUE(mManager.SetGameMode(1, 10, 0, 0));
    CallLog().clear();
    mManager.CreateSubLevelCustomers();
    // The limit of 2 is the default of Day. No career level or day is passed to the player at the
    // end, as a career day would do.
    EXPECT_EQ(CallLog(),
              (Log{"RemoveAllCustomers", "SetMaxCustomers 2", "TrimScheduleToCapacity"}));
    mSeams.mPlayers.mHasPlayer = false;
    ASSERT_TRUE(mManager.SetGameMode(0, 0, 0, 0));
    CallLog().clear();
    mManager.CreateSubLevelCustomers();
    // Career mode without a player still schedules the day, but stops after the trim.
    EXPECT_EQ(CallLog().back(), "TrimScheduleToCapacity");
}

} // namespace
