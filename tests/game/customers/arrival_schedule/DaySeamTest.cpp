// The level manager schedules the sample day of the built data root through its customer seam
// into the customer manager, and the day's file reads the schedule back through it.
#include "tests/support/GameTestApplication.h"
#include "tests/support/RunUntilHandedOver.h"
#include "tests/support/TestMachine.h"

#include "game/app/CustomerSeam.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Kite::ScheduledCustomerDescription;

// Every arrival kind a level designer writes into a day, read as the game reads its days.
std::unique_ptr<Kite::SubLevel> MixedArrivalsDay(Kite::LevelManager& levels)
{
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/levels/MixedArrivalsDay.xml";
    return levels.ReadSubLevelFile(path.c_str());
}

TEST(DaySeam, TheSampleDaysArrivalsAreScheduledAndDescribedBack)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());

    TestSupport::TestMachine phone(Kite::kEquipmentPhone);
    Kite::EquipmentManager::Instance()->machines = {&phone};
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    ASSERT_TRUE(levels->SetGameMode(Kite::kGameModeCareer, 0, 0, 0)) << "Sweetville's first day";
    // In the stead of Sweetville's day, as the level manager makes a day current: a designer's
    // day of every arrival kind.
    const std::unique_ptr<Kite::SubLevel> mixed = MixedArrivalsDay(*levels);
    ASSERT_NE(mixed, nullptr);
    levels->mCurrentSubLevel = mixed.get();
    levels->Customers().SetOrderForExistingZozu(mixed->orderForExistingZozu);
    levels->CreateSubLevelCustomers();

    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    EXPECT_EQ(customers->mFloorLimit, 3);
    EXPECT_EQ(customers->mOrderForExistingZozu, 30);
    ASSERT_EQ(customers->mSchedule.size(), 3u);

    Kite::CustomerSeam& seam = levels->Customers();
    ScheduledCustomerDescription lily;
    ASSERT_TRUE(seam.DescribeScheduledCustomer(0, lily));
    EXPECT_EQ(lily.name, "Customer_Lily");
    EXPECT_EQ(lily.arrivalTime, 2);
    EXPECT_EQ(lily.difficulty, 0);
    EXPECT_EQ(lily.cake, 1);
    EXPECT_TRUE(lily.firstDrink.given);
    EXPECT_EQ(lily.firstDrink.id, 0);
    EXPECT_FALSE(lily.isDouble);
    EXPECT_FALSE(lily.isPhone);
    Kite::Customer& first = *customers->mSchedule[0];
    EXPECT_EQ(first.GetOrderLayers2(), 2);
    EXPECT_TRUE(first.HasOrderDescriptor1());
    EXPECT_EQ(first.GetMultiOrderCount(), 1) << "its extra order";

    ScheduledCustomerDescription pair;
    ASSERT_TRUE(seam.DescribeScheduledCustomer(1, pair));
    EXPECT_EQ(pair.name, "Customer_Bruno");
    EXPECT_EQ(pair.arrivalTime, 25);
    EXPECT_EQ(pair.difficulty, 1);
    EXPECT_EQ(pair.cake, 2);
    EXPECT_EQ(pair.firstDrink.id, 2);
    EXPECT_TRUE(pair.isDouble);
    EXPECT_EQ(pair.partnerName, "Customer_Lily");
    EXPECT_EQ(pair.partnerZozu, 0);
    EXPECT_TRUE(pair.partnerDrink.given);
    EXPECT_EQ(pair.partnerDrink.id, 0);
    Kite::Customer* partner = customers->mSchedule[1]->GetPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->GetMultiOrderCount(), 1) << "the pair's extra order";

    ScheduledCustomerDescription call;
    ASSERT_TRUE(seam.DescribeScheduledCustomer(2, call));
    EXPECT_TRUE(call.isPhone);
    EXPECT_EQ(call.name, "Phone");
    EXPECT_EQ(call.arrivalTime, 40);
    EXPECT_EQ(call.cake, 2);
    EXPECT_FALSE(seam.DescribeScheduledCustomer(3, call));

    // Without the phone the call is dropped.
    Kite::EquipmentManager::Instance()->machines.clear();
    levels->CreateSubLevelCustomers();
    EXPECT_EQ(customers->mSchedule.size(), 2u);

    seam.RemoveAllCustomers();
    EXPECT_TRUE(customers->mSchedule.empty());
    EXPECT_TRUE(customers->mArrivalTimes.empty());
    levels->mCurrentSubLevel = nullptr;
    levels->mCurrentLevel = nullptr;
    customers->mFloorLimit = 4;
    customers->mOrderForExistingZozu = 20;
}

// The pair of the mixed day carries one later order: once served, the pair orders again
// instead of leaving with nothing wanted.
TEST(DaySeam, TheSampleDaysPairOrdersAgainWhenServed)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());

    // Customers reach the floor's cakes as in the program.
    Kite::InstallCustomerFloorSeam();
    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    equipment->machines.clear();
    // The cakes and frostings the day's oven and froster would allow.
    equipment->AddAllowedCakes({0});
    equipment->AddAllowedFrostings({0});
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    ASSERT_TRUE(levels->SetGameMode(Kite::kGameModeCareer, 0, 0, 0)) << "Sweetville's first day";
    // In the stead of Sweetville's day, as the level manager makes a day current: a designer's
    // day of every arrival kind.
    const std::unique_ptr<Kite::SubLevel> mixed = MixedArrivalsDay(*levels);
    ASSERT_NE(mixed, nullptr);
    levels->mCurrentSubLevel = mixed.get();
    levels->Customers().SetOrderForExistingZozu(mixed->orderForExistingZozu);
    levels->CreateSubLevelCustomers();
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    ASSERT_EQ(customers->mSchedule.size(), 2u);
    Kite::Customer& leader = *customers->mSchedule[1];
    ASSERT_NE(leader.GetPartner(), nullptr);

    EXPECT_TRUE(leader.SetAnimationState(Kite::AWAY1, true));
    EXPECT_NE(leader.GetState(), Kite::GONE);
    EXPECT_EQ(leader.GetTotalOrderItemCount(), 2) << "two one-layer cakes";
    EXPECT_FALSE(leader.HasMultiOrders());

    equipment->ClearAllowedTreats();
    Kite::SetCustomerFloorServices(nullptr);
    levels->Customers().RemoveAllCustomers();
    levels->mCurrentSubLevel = nullptr;
    levels->mCurrentLevel = nullptr;
    customers->mFloorLimit = 4;
    customers->mOrderForExistingZozu = 20;
}

} // namespace
