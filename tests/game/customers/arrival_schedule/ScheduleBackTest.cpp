// What happens to the schedule once it is built: the storage budget, the description for the
// day's file, and the follow-ups the level manager gives the customer scheduled last.
#include "tests/game/customers/arrival_schedule/ScheduleFixture.h"
#include "tests/support/ScriptedCustomer.h"

#include "game/app/MultiOrder.h"
#include "game/app/ZozuDescriptor.h"

namespace {

using namespace ArrivalScheduleTest;
using Kite::DrinkRequest;

// Covers the schedule after arrivals have been added to it. Queue() puts scripted customers
// straight into the manager for the trimming test, while the other tests build the schedule with
// the fixture's Schedule() and then read it through Describe() or look at the customers
// themselves. Both ways share the one manager, so a test that fills the schedule several times has
// to empty it in between.
class ScheduleBackTest : public ScheduleFixture
{
protected:
    // The starting values are ones that no test schedules, so a field that still holds "unset", -9
    // or 77 after the call was not written by the manager.
    struct Description
    {
        std::string name = "unset";
        std::string partnerName = "unset";
        int difficulty = -9;
        bool hasPartner = false;
        bool isPhone = false;
        DrinkRequest drink{true, 77};
        DrinkRequest partnerDrink{true, 77};
        int delay = -9;
        int zozu = -9;
        int partnerZozu = -9;
    };
    // Returns false when the index lies outside the schedule.
    bool Describe(int index, Description& out)
    {
        return mManager->DescribeScheduledCustomer(
            index, out.name, out.partnerName, out.difficulty, out.hasPartner, out.isPhone,
            out.drink, out.partnerDrink, out.delay, out.zozu, out.partnerZozu);
    }
    // A scripted customer of the named type, marked as wanting a stored cake or not.
    void Queue(const std::string& descriptor, bool marked)
    {
        Kite::CustomerTemplate type = TestSupport::ScriptedCustomer::Template();
        type.descriptor = descriptor;
        auto customer =
            std::make_shared<TestSupport::ScriptedCustomer>(TestSupport::CustomerScript{}, type);
        customer->SetStoredZozuMark(marked, marked ? 1 : 0);
        // Pushing the customer directly skips the type lookup, the phone check and the due time
        // that ScheduleCustomer handles, so the due time is added by hand below.
        mManager->mSchedule.push_back(customer);
        mManager->AddArrivalTime(1.0f);
    }
    std::vector<std::string> Scheduled() const
    {
        std::vector<std::string> names;
        for (const auto& customer : mManager->mSchedule)
            names.push_back(customer->GetTemplate().descriptor);
        return names;
    }
};

// The walk goes from front to back and each marked customer uses up one unit of the budget. With a
// budget of 1, A uses it; after that plain, B, C, D and the marked Phone are dropped, and only the
// unmarked Phone stays. The budgets fit one plus half the store's places, rounded down: 0 places
// give 1, 2 give 2 and 5 give 3.
TEST_F(ScheduleBackTest, TheStoreBudgetKeepsOnlyAsManyStoredCakeWishesAsItHasRoomFor)
{
    using Names = std::vector<std::string>;
    const struct
    {
        const char* what;
        int kind;
        int places;
        Names kept;
    } cases[] = {
        {"no store gives a budget of 1", Kite::kEquipmentNull, 0, {"A", "Phone"}},
        {"a display case of 2 places gives 2",
         Kite::kEquipmentDisplayCase,
         2,
         {"A", "plain", "B", "Phone"}},
        {"a fridge of 5 places gives 3",
         Kite::kEquipmentFridge,
         5,
         {"A", "plain", "B", "C", "Phone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mManager->RemoveAllCustomers(nullptr);
        Kite::EquipmentManager::Instance()->machines.clear();
        // The oven's four places are there in every case and do not raise the budget; only the
        // store's places do.
        AddMachine(Kite::kEquipmentOven, 4);
        if (c.kind != Kite::kEquipmentNull)
            AddMachine(c.kind, c.places);
        Queue("A", true);
        Queue("plain", false);
        Queue("B", true);
        Queue("C", true);
        Queue("Phone", false);
        Queue("D", true);
        Queue("Phone", true);
        mManager->TrimScheduleToCapacity();
        EXPECT_EQ(Scheduled(), c.kept);
        // Trimming shortens the schedule but not the list of due times, so the two no longer have
        // the same length afterwards.
        EXPECT_EQ(mManager->mArrivalTimes.size(), 7u) << "the due times stay";
    }

    // Nothing marks a scheduled customer, so the walk keeps everyone.
    mManager->RemoveAllCustomers(nullptr);
    // The fridge of the last case is still in the shop, so the budget is 3. Five unmarked
    // customers are more than that, yet none uses any of it.
    for (int n = 0; n < 5; ++n)
        Schedule("Lily");
    mManager->TrimScheduleToCapacity();
    EXPECT_EQ(mManager->mSchedule.size(), 5u);
}

TEST_F(ScheduleBackTest, DescriptionsGiveBackSinglesDoublesAndPhoneOrders)
{
    AddMachine(Kite::kEquipmentPhone);
    Schedule("Lily", 3, 2, 1, {true, 0});
    Schedule("Rose", 1, 5, 2, {true, 2});
    // Tom joins Rose and gets no index of his own, so five calls make four entries and the phone
    // order is at index 2.
    Schedule("Tom", 0, 5, 0, {true, 1}, -1, true);
    Schedule("Phone", 2, 7, 3);
    Schedule("Tom", 0, 0, 1);
    ASSERT_EQ(mManager->mSchedule.size(), 4u);

    Description single;
    ASSERT_TRUE(Describe(0, single));
    EXPECT_EQ(single.name, "Lily");
    EXPECT_EQ(single.difficulty, 3);
    EXPECT_EQ(single.delay, 2);
    EXPECT_EQ(single.zozu, 1);
    EXPECT_FALSE(single.isPhone);
    EXPECT_EQ(single.drink.given, true);
    EXPECT_EQ(single.drink.id, 0);
    EXPECT_FALSE(single.hasPartner);
    // Without a partner the cake is still written, as 0 instead of the preset -9, while the
    // partner's name and drink are left untouched.
    EXPECT_EQ(single.partnerZozu, 0);
    EXPECT_EQ(single.partnerName, "unset");
    EXPECT_EQ(single.partnerDrink.id, 77) << "left as the caller set it";

    Description pair;
    ASSERT_TRUE(Describe(1, pair));
    EXPECT_EQ(pair.name, "Rose");
    // The description gives the delay as it was scheduled, not the running sum: Rose is due at 2 +
    // 5 = 7 but is described with 5, and the call after her with 7 rather than 14.
    EXPECT_EQ(pair.delay, 5);
    EXPECT_EQ(pair.zozu, 2);
    EXPECT_EQ(pair.drink.id, 2);
    EXPECT_TRUE(pair.hasPartner);
    EXPECT_EQ(pair.partnerName, "Tom");
    EXPECT_EQ(pair.partnerZozu, 0);
    EXPECT_EQ(pair.partnerDrink.given, true);
    EXPECT_EQ(pair.partnerDrink.id, 1);

    Description call;
    ASSERT_TRUE(Describe(2, call));
    EXPECT_EQ(call.name, "Phone");
    EXPECT_TRUE(call.isPhone);
    EXPECT_EQ(call.difficulty, 2);
    EXPECT_EQ(call.delay, 7);
    EXPECT_EQ(call.zozu, 3);
    EXPECT_EQ(call.drink.id, 77) << "a phone order fills nothing else";
    EXPECT_FALSE(call.hasPartner);

    Description last;
    ASSERT_TRUE(Describe(3, last));
    EXPECT_EQ(last.delay, 0);
    EXPECT_EQ(last.drink.given, false);
    EXPECT_EQ(last.drink.id, -1);

    Description none;
    EXPECT_FALSE(Describe(4, none));
    // One past the end and a negative index are both refused.
    EXPECT_FALSE(Describe(-1, none));
}

TEST_F(ScheduleBackTest, FollowUpsReachTheCustomerScheduledLastAndNoneAfterADroppedEntry)
{
    auto second = std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{1});
    auto extra = std::make_shared<Kite::ZozuDescriptor>(Kite::ZozuIdList{0});
    Schedule("Lily");
    mManager->SetLastOrderDescriptor2(second);
    mManager->SetLastSecondZozu(2);
    mManager->AddLastExtraOrder(1, 0, extra, nullptr, {true, 1});
    Kite::Customer& lily = *mManager->mSchedule[0];
    EXPECT_TRUE(lily.HasOrderDescriptor2());
    EXPECT_EQ(lily.GetOrderLayers2(), 2);
    EXPECT_EQ(lily.GetMultiOrderCount(), 1);

    Schedule("Rose");
    // A partner counts as the customer scheduled last, so the follow-up below goes to Tom and not
    // to Rose, whose entry he belongs to.
    Schedule("Tom", 0, 0, 0, {}, -1, true);
    mManager->AddLastExtraOrder(1, 1, nullptr, nullptr, {});
    Kite::Customer& rose = *mManager->mSchedule[1];
    ASSERT_NE(rose.GetPartner(), nullptr);
    EXPECT_EQ(rose.GetPartner()->GetMultiOrderCount(), 1) << "the partner was scheduled last";
    EXPECT_EQ(rose.GetMultiOrderCount(), 0);

    // A dropped entry: its follow-ups and its partner reach nobody, not the customer before.
    Schedule("Tom");
    // No type has this name. The drop also clears the memory of the last customer; otherwise the
    // calls below would change Tom, who is still at the back of the schedule.
    Schedule("Nobody");
    mManager->SetLastOrderDescriptor2(second);
    mManager->SetLastSecondZozu(3);
    mManager->AddLastExtraOrder(1, 0, extra, nullptr, {});
    Schedule("Rose", 0, 0, 0, {}, -1, true);
    // Lily, Rose with her partner, and the single Tom. Neither Nobody nor the second Rose, who had
    // no one to join, was added.
    ASSERT_EQ(mManager->mSchedule.size(), 3u);
    Kite::Customer& tom = *mManager->mSchedule[2];
    EXPECT_FALSE(tom.HasOrderDescriptor2());
    EXPECT_EQ(tom.GetOrderLayers2(), 0);
    EXPECT_EQ(tom.GetMultiOrderCount(), 0);
    EXPECT_EQ(tom.GetPartner(), nullptr);
}

} // namespace
