// The level designer's customer tool on a real day: its key opens the dialog only in
// level-design mode, the dialog shows the sub-level's values, and its confirmation writes them
// back into the sub-level and replaces the day's schedule by the tool's.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"
#include "tests/support/TempFolder.h"

#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/CustomerToolServices.h"
#include "game/dialogs/CTDialog.h"
#include "game/toolkit/DU3Edit.h"

namespace GameScreenDayTests {
namespace {

// Both tests open the day, press the key through the screen's KeyDown, then read or fill the
// dialog's edit fields and answer it by calling OnDialogButton with the dialog's id. The mode
// comes from an environment variable held by a ScopedEnv, so that object has to be alive when the
// key is pressed. Results are read from the first day of the fixture's level and from the shared
// CustomerManager.
constexpr int kF8 = 0x77;

class GameScreenCustomerToolTest : public GameScreenDayTest
{
protected:
    void SetUp() override
    {
        GameScreenDayTest::SetUp();
        Kite::InstallCustomerToolSeam();
    }
    void TearDown() override
    {
        // Cleared before the base teardown, which still has to leave the day and unload the
        // screen.
        Kite::SetCustomerToolServices(nullptr);
        GameScreenDayTest::TearDown();
    }

    // Null when no dialog is open and also when the handle holds a dialog of another class, so a
    // null check covers both.
    Kite::CTDialog* ToolDialog()
    {
        return dynamic_cast<Kite::CTDialog*>(mScreen->mCustomerToolDialog.Get());
    }
    void Type(Kite::CTDialog& dialog, int field, const std::string& text)
    {
        dialog.GetEdit(field)->SetText(text, true);
    }

    // A member, so the folder outlives the ScopedEnv objects in the test bodies that carry its
    // path.
    TestSupport::TempFolder mDesignFolder;
};

TEST_F(GameScreenCustomerToolTest, TheKeyOpensTheDialogOnlyInLevelDesignMode)
{
    ASSERT_NE(OpenDay(), nullptr);
    {
        // Overridden here as well, so that a value from the surrounding environment cannot open
        // the dialog. The block ends before the second override begins.
        TestSupport::ScopedEnv off(Kite::kLevelDesignDirVariable, "");
        mScreen->KeyDown(kF8);
        EXPECT_EQ(ToolDialog(), nullptr);
    }
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    mScreen->KeyDown(kF8);
    Kite::CTDialog* dialog = ToolDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetEdit(Kite::CTDialog::kGoal)->mString, std::to_string(kGoal));
    EXPECT_EQ(dialog->GetEdit(Kite::CTDialog::kSuperGoal)->mString, std::to_string(kSuperGoal));
    EXPECT_EQ(dialog->GetEdit(Kite::CTDialog::kSeconds)->mString, std::to_string(kDaySeconds));
    EXPECT_FALSE(dialog->GetEdit(Kite::CTDialog::kCustomerIds)->mString.empty())
        << "every type of the shipped customers is offered";

    // Cancel leaves the day as it was.
    const size_t scheduled = Kite::CustomerManager::Instance()->mSchedule.size();
    mScreen->OnDialogButton(Kite::CTDialog::kId, Kite::CTDialog::kCancelButton);
    EXPECT_EQ(ToolDialog(), nullptr);
    EXPECT_EQ(Day(0)->backeryGoal, kGoal);
    EXPECT_EQ(Kite::CustomerManager::Instance()->mSchedule.size(), scheduled);
}

TEST_F(GameScreenCustomerToolTest, TheDayItMakesReplacesTheScheduleAndTheSubLevelKeepsTheValues)
{
    ASSERT_NE(OpenDay(), nullptr);
    TestSupport::ScopedEnv on(Kite::kLevelDesignDirVariable, mDesignFolder.Path());
    mScreen->KeyDown(kF8);
    Kite::CTDialog* dialog = ToolDialog();
    ASSERT_NE(dialog, nullptr);
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    // The last customer type of the shipped ones that is not the phone order.
    const auto found = std::find_if(customers->mTemplates.rbegin(), customers->mTemplates.rend(),
                                    [](const auto& t) { return t->descriptor != "Phone"; });
    ASSERT_NE(found, customers->mTemplates.rend());
    // The copied pointer keeps the type alive for the checks below, whatever making the day does
    // to the template list.
    const std::shared_ptr<Kite::CustomerTemplate> type = *found;
    // 400, the amount the schedule is expected to aim at, lies midway between these goals: (300 +
    // 500) / 2.
    Type(*dialog, Kite::CTDialog::kGoal, "300");
    Type(*dialog, Kite::CTDialog::kSuperGoal, "500");
    Type(*dialog, Kite::CTDialog::kSeconds, "90");
    Type(*dialog, Kite::CTDialog::kMaxLayers, "2");
    // A single id is listed, so each scheduled customer has to be of this type.
    Type(*dialog, Kite::CTDialog::kCustomerIds, std::to_string(type->id));
    mScreen->OnDialogButton(Kite::CTDialog::kId, Kite::CTDialog::kMakeDayButton);
    EXPECT_EQ(ToolDialog(), nullptr);

    EXPECT_EQ(Day(0)->backeryGoal, 300);
    EXPECT_EQ(Day(0)->backerySuperGoal, 500);
    EXPECT_EQ(Day(0)->time, 90);
    EXPECT_EQ(Day(0)->maxLayers, 2);
    // Fatal, because the loop below would pass without checking anything on an empty schedule.
    ASSERT_FALSE(customers->mSchedule.empty()) << "a day aiming at 400 has customers";
    for (const std::shared_ptr<Kite::Customer>& customer : customers->mSchedule)
        EXPECT_EQ(customer->GetTemplate().id, type->id);
    EXPECT_EQ(customers->mArrivalTimes.size(), customers->mSchedule.size());
    EXPECT_EQ(customers->mMostLayers, 2);
}

} // namespace
} // namespace GameScreenDayTests
