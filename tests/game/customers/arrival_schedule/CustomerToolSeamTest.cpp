// The customer tool's services as the game installs them: each reaches the manager that
// answers it.
#include "tests/game/customers/arrival_schedule/ScheduleFixture.h"

#include "game/app/ZozuDescriptor.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerTool.h"

namespace {

using namespace ArrivalScheduleTest;

// The fixture installs the tool's services once the base fixture has filled the manager with types
// and tables, and takes them away before the base empties it again. Each test calls through
// Services() and then checks mManager or mMachines directly, so a service wired to the wrong place
// shows up as a difference between the two.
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
    // The shop has only an oven and a drink machine, so asking for a phone gives null rather than
    // some other machine.
    EXPECT_EQ(Services().GetEquipmentByType(Kite::kEquipmentPhone), nullptr);
}

TEST_F(CustomerToolSeamTest, RecordsAndTheScheduleAreTheCustomerManagers)
{
    EXPECT_EQ(Services().FindTemplate(kRoseId), mManager->FindTemplate(kRoseId).get());
    EXPECT_EQ(Services().FindTemplate(77), nullptr);
    EXPECT_EQ(Services().FindDifficulty(3), mManager->FindDifficulty(3).get());

    Services().ScheduleCustomer(nullptr, {true, 1}, "Rose", 2, 4, 1, false, false, -1, 0, 0);
    // The first flag after the cake makes Tom a partner: he joins Rose, who was scheduled just
    // before, so two calls leave one schedule entry.
    Services().ScheduleCustomer(nullptr, {}, "Tom", 0, 4, 1, true, false, -1, 0, 0);
    ASSERT_EQ(mManager->mSchedule.size(), 1u);
    EXPECT_EQ(Last().GetTemplate().descriptor, "Rose");
    EXPECT_NE(Last().GetPartner(), nullptr);

    // The due times go, and the tool's most layers hold until the schedule is emptied.
    Services().ClearArrivalTimes();
    EXPECT_TRUE(mManager->mArrivalTimes.empty());
    Services().SetMostLayers(2);
    EXPECT_EQ(mManager->mMostLayers, 2);

    Services().RemoveAllCustomers();
    EXPECT_TRUE(mManager->mSchedule.empty());
    EXPECT_TRUE(mManager->mArrivalTimes.empty());
    EXPECT_EQ(mManager->mMostLayers, 0);
}

TEST_F(CustomerToolSeamTest, AToolsDayReachesTheScheduleWithItsTablesAndWholePairsOnly)
{
    Kite::CustomerTool tool;
    tool.SetMaxLayers(2);
    // Ids are turned into records by the next call, which has to come before the arrivals are
    // submitted. Id 99 stays without one.
    tool.SetCustomerIds({kLilyId, kRoseId, 99});
    tool.ResolveCustomerTypes();
    // Type 99 has no record: its entry is skipped, and so is the partner that would have
    // arrived with it.
    tool.mArrivals = {
        {kLilyId, 3, 0.0f, false, false, -1, 1},
        {99, 1, 5.0f, false, false, -1, 1},
        {kRoseId, 1, 0.0f, true, false, -1, 1},
        {kRoseId, 1, 6.0f, false, false, -1, 1},
    };
    // An arrival's second number reaches the tables undivided: Lily's 3 picks table 3 and gives 3
    // + 2 = 5 hearts, where an ordinary difficulty of 3 would be halved to table 1 and give 4. The
    // skipped entry leaves no due time either, so only 0 and 6 remain.
    tool.SubmitArrivals();

    ASSERT_EQ(mManager->mSchedule.size(), 2u);
    Kite::Customer& lily = *mManager->mSchedule[0];
    Kite::Customer& rose = *mManager->mSchedule[1];
    EXPECT_EQ(lily.GetTemplate().descriptor, "Lily");
    EXPECT_EQ(lily.GetPartner(), nullptr);
    EXPECT_EQ(rose.GetTemplate().descriptor, "Rose");
    // Table 3 gives two hearts more, table 1 one.
    EXPECT_EQ(lily.GetTemplate().heartStart, 5);
    EXPECT_EQ(rose.GetTemplate().heartStart, 4);
    EXPECT_EQ(mManager->mArrivalTimes, (std::vector<float>{0.0f, 6.0f}));
    EXPECT_EQ(mManager->mMostLayers, 2);
}

} // namespace
