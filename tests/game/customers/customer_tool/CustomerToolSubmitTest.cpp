// Handing a generated day to the customer manager: the old schedule and floor go first, a
// showing scene lets its removed customers go at once, the most-layers setting follows the
// tool's, and each entry with a customer type becomes one scheduled customer.
#include "CustomerToolFixture.h"

#include "tests/support/HeadlessScreens.h"
#include "tests/support/MakeCurrent.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/TestScreen.h"

#include <string>

namespace CustomerToolTests {
namespace {

using Strings = std::vector<std::string>;

class CustomerToolSubmitTest : public CustomerToolTest
{
protected:
    void SetUp() override
    {
        CustomerToolTest::SetUp();
        mServices.AddTemplate(1, "Customer_Lily", 4.0f, 0, 0);
        mServices.AddTemplate(2, "Customer_Bruno", 4.0f, 0, 0);
        mTool.SetCustomerIds({1, 2, 99});
        mTool.ResolveCustomerTypes();
        mServices.mCalls.clear();
    }
};

TEST_F(CustomerToolSubmitTest, EachEntryWithATypeIsScheduledAfterTheOldScheduleIsCleared)
{
    mTool.SetMaxLayers(2);
    mTool.mArrivals = {
        {1, 7, -3.7f, false, false, -1, 2}, {99, 9, 12.9f, false, true, 2, 1},
        {2, 9, 0.0f, true, true, 1, -1},    {2, 7, 30.5f, false, true, 0, 0},
        {1, -3, 4.0f, true, false, -1, 1},
    };
    mTool.SubmitArrivals();

    EXPECT_EQ(mServices.mCalls,
              (Strings{"RemoveAllCustomers", "ClearArrivalTimes", "SetMostLayers 2",
                       "ScheduleCustomer Customer_Lily", "ScheduleCustomer Customer_Bruno",
                       "ScheduleCustomer Customer_Lily"}))
        << "the entry of type 99 is skipped, and the partner that would arrive with it";
    ASSERT_EQ(mServices.mScheduled.size(), 3u);
    // Delays truncated to whole seconds. The difficulty value is twice the table's id, so
    // that the schedule, which takes the table of half the value, uses the table the tool
    // estimated with.
    const Submitted wants[] = {
        {"Customer_Lily", false, -1, 14, -3, 2, false},
        {"Customer_Bruno", true, 0, 14, 30, 0, false},
        {"Customer_Lily", false, -1, -6, 4, 1, true},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectScheduled(mServices.mScheduled[i], wants[i]);
    }
}

// A phone order is made with the difficulty table of its own id, and walks in with nobody: the
// customer drawn as its pair comes on its own, where it would otherwise be the caller's partner
// and never appear.
TEST_F(CustomerToolSubmitTest, APhoneOrderTakesItsOwnDifficultyAndNeverFormsAPair)
{
    mServices.AddTemplate(3, "Phone", 4.0f, 0, 0);
    mTool.SetCustomerIds({1, 3});
    mTool.ResolveCustomerTypes();
    mTool.SetMaxLayers(2);
    mTool.mArrivals = {
        {3, 2, 1.0f, false, false, -1, 1}, {1, 2, 0.0f, true, false, -1, 2},
        {1, 1, 5.0f, false, false, -1, 1}, {3, 1, 0.0f, true, false, -1, 2},
        {1, 1, 5.0f, false, false, -1, 1}, {1, 2, 0.0f, true, false, -1, 2},
    };
    mTool.SubmitArrivals();
    ASSERT_EQ(mServices.mScheduled.size(), 6u);
    const Submitted wants[] = {
        {"Phone", false, -1, 2, 1, 1, false},         {"Customer_Lily", false, -1, 4, 0, 2, false},
        {"Customer_Lily", false, -1, 2, 5, 1, false}, {"Phone", false, -1, 1, 0, 2, false},
        {"Customer_Lily", false, -1, 2, 5, 1, false}, {"Customer_Lily", false, -1, 4, 0, 2, true},
    };
    for (size_t i = 0; i < std::size(wants); ++i) {
        SCOPED_TRACE(i);
        ExpectScheduled(mServices.mScheduled[i], wants[i]);
    }
}

TEST_F(CustomerToolSubmitTest, TheMostLayersSettingFollowsOnlyOneToThreeLayers)
{
    for (int layers : {0, 1, 2, 3, 4, 9}) {
        SCOPED_TRACE(layers);
        mServices.mCalls.clear();
        mTool.mMaxLayers = layers;
        mTool.SubmitArrivals();
        const Strings expected = layers >= 1 && layers <= 3
                                     ? Strings{"SetMostLayers " + std::to_string(layers)}
                                     : Strings{};
        EXPECT_EQ(mServices.CallsStartingWith("SetMostLayers"), expected);
    }
}

// A screen that notes in the services' log when its queued removals and deletions run.
template <typename Base> class FlushRecording : public Base
{
public:
    explicit FlushRecording(Strings& log) : mLog(log) {}
    void ApplyPendingRemovals() override
    {
        mLog.push_back("ApplyPendingRemovals");
        Base::ApplyPendingRemovals();
    }
    void DeletePendingObjects() override
    {
        mLog.push_back("DeletePendingObjects");
        Base::DeletePendingObjects();
    }

private:
    Strings& mLog;
};

// The same, with a headless game whose screen manager shows the test's screen.
class CustomerToolOnScreenTest : public CustomerToolSubmitTest
{
protected:
    void SetUp() override
    {
        CustomerToolSubmitTest::SetUp();
        mGame.Start();
        mTool.SetMaxLayers(2);
        mTool.mArrivals = {{1, 7, 1.0f, false, false, -1, 2}};
    }

    TestSupport::HeadlessScreens mGame{DULCETTA3_BUILT_DATA_ROOT};
};

TEST_F(CustomerToolOnScreenTest, AShowingSceneFlushesItsQueuesBeforeTheNewCustomers)
{
    TestSupport::MakeCurrent(new FlushRecording<TestSupport::RecordingScene>(mServices.mCalls),
                             mGame.app);
    mServices.mCalls.clear();
    mTool.SubmitArrivals();
    EXPECT_EQ(mServices.mCalls, (Strings{"RemoveAllCustomers", "ClearArrivalTimes",
                                         "ApplyPendingRemovals", "DeletePendingObjects",
                                         "SetMostLayers 2", "ScheduleCustomer Customer_Lily"}));
}

TEST_F(CustomerToolOnScreenTest, AnotherScreenIsLeftAlone)
{
    TestSupport::MakeCurrent(new FlushRecording<TestSupport::TestScreen>(mServices.mCalls),
                             mGame.app);
    mServices.mCalls.clear();
    mTool.SubmitArrivals();
    EXPECT_EQ(mServices.mCalls, (Strings{"RemoveAllCustomers", "ClearArrivalTimes",
                                         "SetMostLayers 2", "ScheduleCustomer Customer_Lily"}));
}

} // namespace
} // namespace CustomerToolTests
