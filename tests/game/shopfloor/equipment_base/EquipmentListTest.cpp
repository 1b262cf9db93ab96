// The equipment manager's list of the day's machines.
#include "tests/support/GameTestApplication.h"
#include "tests/support/MakeCurrent.h"
#include "tests/support/TestMachine.h"
#include "tests/support/TestScreen.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::EquipmentManager;

// A machine that logs its deletion.
class LoggedMachine : public TestSupport::TestMachine
{
public:
    // The log is kept by reference and belongs to the fixture, so a machine must be deleted while
    // the fixture still exists.
    LoggedMachine(int kind, std::vector<int>& deleted) : TestMachine(kind), mDeleted(deleted) {}
    // This body runs before the base class is destroyed, so the kind can still be read.
    ~LoggedMachine() override { mDeleted.push_back(kind); }

private:
    std::vector<int>& mDeleted;
};

class EquipmentList : public ::testing::Test
{
protected:
    // The manager is shared by all tests, so its list is emptied here to keep one test's machines
    // out of the next.
    ~EquipmentList() override { mManager->machines.clear(); }

    void Fill()
    {
        // The oven comes twice, at 0 and 2, so a lookup by kind has two candidates and must pick
        // the first.
        for (int kind : {Kite::kEquipmentOven, Kite::kEquipmentFroster, Kite::kEquipmentOven})
            mManager->machines.push_back(new LoggedMachine(kind, mDeleted));
    }

    EquipmentManager* mManager = EquipmentManager::Instance();
    std::vector<int> mDeleted;
};

TEST_F(EquipmentList, LookupsAnswerTheFirstOfAKind)
{
    Fill();
    EXPECT_EQ(mManager->GetEquipmentByType(Kite::kEquipmentOven), mManager->machines[0]);
    EXPECT_EQ(mManager->GetEquipmentByType(Kite::kEquipmentFroster), mManager->machines[1]);
    EXPECT_EQ(mManager->GetEquipmentByType(Kite::kEquipmentTV), nullptr);

    // Every machine is made clickable first, so that the reset has something to change.
    for (Kite::Equipment* machine : mManager->machines)
        machine->SetClickable(true);
    mManager->ResetClickable();
    for (Kite::Equipment* machine : mManager->machines)
        EXPECT_FALSE(machine->mClickable);

    mManager->DeleteAllEquipment();
    EXPECT_EQ(mDeleted.size(), 3u) << "without a current screen each is deleted directly";
    EXPECT_TRUE(mManager->machines.empty());
}

// A headless game whose screen manager shows a test screen.
class EquipmentListOnScreen : public EquipmentList
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        mApp.Init();
        ASSERT_FALSE(mApp.mResourceError);
        Kite::gScreenManager = mScreens;
        Kite::ScreenFlow::Instance()->Init();
        ASSERT_TRUE(mScreens->LoadScreensDefinition());
        mApp.GetWidgetManager()->AddWidget(mScreens);
        mScreen = new TestSupport::TestScreen();
        TestSupport::MakeCurrent(mScreen, mApp);
    }
    void TearDown() override
    {
        mScreens->SetScreenFactory(nullptr);
        mScreens->DestroyAllScreens();
        // Deletions put off by the application are carried out here, while mApp still exists. It
        // is destroyed before the base fixture.
        mApp.ProcessDeferredDeletes();
        Kite::ScreenFlow::Instance()->Init();
    }

    TestSupport::GameTestApplication mApp{DULCETTA3_BUILT_DATA_ROOT};
    Kite::ScreenManager* mScreens = Kite::ScreenManager::Instance();
    TestSupport::TestScreen* mScreen = nullptr;
};

TEST_F(EquipmentListOnScreen, TheCurrentScreensDrawListDeletesWhatItHolds)
{
    Fill();
    // Machines 0 and 2 go on the draw list and machine 1 does not, so DeleteAllEquipment meets
    // both kinds in one pass.
    mScreen->mDrawList.Add(mManager->machines[0], 0);
    mScreen->mDrawList.Add(mManager->machines[2], 1);
    // The pointer is kept aside because the manager's list is empty after the deletion.
    Kite::Equipment* notShown = mManager->machines[1];

    mManager->DeleteAllEquipment();
    // Three entries mean that each machine was deleted exactly once, whether shown or not. The
    // froster in the middle shows that the order of the list was kept.
    EXPECT_EQ(mDeleted, (std::vector<int>{Kite::kEquipmentOven, Kite::kEquipmentFroster,
                                          Kite::kEquipmentOven}));
    EXPECT_TRUE(mManager->machines.empty());
    EXPECT_FALSE(mScreen->mDrawList.Contains(notShown));
}

} // namespace
