// The customer tool's services as the game installs them: each reaches the manager that
// answers it.
#include "tests/game/customers/arrival_schedule/ScheduleFixture.h"

#include "game/app/ZozuDescriptor.h"
#include "game/assembly/CustomerToolSeam.h"

namespace {

using namespace ArrivalScheduleTest;

class CustomerToolSeamTest : public ScheduleFixture
{
public:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        Kite::InstallCustomerToolSeam();
    }
    void TearDown() override
    {
        Kite::SetCustomerToolServices(nullptr);
        ScheduleFixture::TearDown();
    }
    static Kite::CustomerToolServices& Services() { return Kite::GetCustomerToolServices(); }
};

TEST_F(CustomerToolSeamTest, TheMachinesAreTheEquipmentManagers)
{
    AddMachine(Kite::kEquipmentOven);
    AddMachine(Kite::kEquipmentDrinkMachine);
    mMachines[0]->workTime = 3.5f;
    const std::vector<Kite::Equipment*> machines = Services().GetMachines();
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0], mMachines[0].get());
    EXPECT_EQ(Services().GetMachineKind(machines[1]), Kite::kEquipmentDrinkMachine);
    EXPECT_EQ(Services().GetMachineWorkTime(machines[0]), 3.5f);
    EXPECT_EQ(Services().GetEquipmentByType(Kite::kEquipmentDrinkMachine), mMachines[1].get());
    EXPECT_EQ(Services().GetEquipmentByType(Kite::kEquipmentPhone), nullptr);
}

TEST_F(CustomerToolSeamTest, RecordsAndTheScheduleAreTheCustomerManagers)
{
    EXPECT_EQ(Services().FindTemplate(kRoseId), mManager->FindTemplate(kRoseId).get());
    EXPECT_EQ(Services().FindTemplate(77), nullptr);
    EXPECT_EQ(Services().FindDifficulty(3), mManager->FindDifficulty(3).get());

    Services().ScheduleCustomer(nullptr, {true, 1}, "Rose", 2, 4, 1, false, false, -1, 0, 0);
    Services().ScheduleCustomer(nullptr, {}, "Tom", 0, 4, 1, true, false, -1, 0, 0);
    ASSERT_EQ(mManager->mSchedule.size(), 1u);
    EXPECT_EQ(Last().GetTemplate().descriptor, "Rose");
    EXPECT_NE(Last().GetPartner(), nullptr);

    // The manager keeps its due times with its schedule and takes the most layers from the day.
    Services().ClearArrivalTimes();
    Services().SetMostLayers(2);
    EXPECT_EQ(mManager->mArrivalTimes, std::vector<float>{4.0f});

    Services().RemoveAllCustomers();
    EXPECT_TRUE(mManager->mSchedule.empty());
    EXPECT_TRUE(mManager->mArrivalTimes.empty());
}

} // namespace
