/*
 * Checks what a customer takes from its template, which stored values it refuses, who deletes whom
 * in a leader and partner pair, and how holds and wait times are reported. The tests build
 * customers from the fixture's Template(), change a few fields first where needed, and read inner
 * state through ProbeCustomer. A customer and the record behind GetUniqueData() are checked
 * together, because setters on the customer also change that record. Pairs are linked by calling
 * SetPartner on the leader, and a partner that isn't on the heap must be marked with
 * SetNotOwnedByPartner before its leader dies.
 */
#include "tests/game/customers/customer_core/CustomerFixture.h"

#include "game/customers/UniqueCustomerData.h"

namespace CustomerCoreTest {
namespace {

using CustomerConstructionTest = CustomerFixture;

TEST_F(CustomerConstructionTest, StartsFromItsTypeWithoutAState)
{
    Kite::CustomerTemplate type = Template();
    type.itGannibal = true;
    type.customerTutorial = 4;
    ProbeCustomer customer(type);
    EXPECT_EQ(customer.GetHearts(), 3);
    EXPECT_FLOAT_EQ(customer.heartTimer, 2.0f);
    EXPECT_EQ(customer.GetState(), Kite::NONE);
    EXPECT_EQ(customer.GetPreviousState(), Kite::NONE);
    EXPECT_TRUE(customer.stateQueue.empty());
    // The menu is still to come but hasn't been asked for, so the two flags differ from the start.
    EXPECT_TRUE(customer.IsMenuPending());
    EXPECT_FALSE(customer.menuRequested);
    EXPECT_TRUE(customer.IsFirstTime());
    EXPECT_TRUE(customer.IsGannibal());
    EXPECT_EQ(customer.GetName(), "Customer_Test");
    EXPECT_EQ(customer.GetTVChannel(), 1);
    EXPECT_EQ(customer.GetTutorialId(), 4);
    EXPECT_EQ(customer.GetSpotIndex(), 0);
    EXPECT_EQ(customer.GetOrderItemCount(), 0);
    EXPECT_FALSE(customer.HasWaited());
    EXPECT_EQ(customer.GetPartner(), nullptr);
    EXPECT_EQ(customer.GetLeader(), nullptr);
    ASSERT_NE(customer.GetUniqueData(), nullptr);
    // The record points back to the customer it was made for.
    EXPECT_EQ(customer.GetUniqueData()->owner, &customer);
}

// Setters drop a bad value without any error and keep the one before it, so each good value is
// stored first where there is one to keep.
TEST_F(CustomerConstructionTest, IgnoresInvalidStoredValues)
{
    ProbeCustomer customer(Template());
    customer.SetSpotIndex(3);
    customer.SetSpotIndex(-1);
    EXPECT_EQ(customer.GetSpotIndex(), 3);
    customer.SetOrderLayers1(2);
    // Zero is refused as well as negative numbers: the first count stays at 2, and the second,
    // never set to a valid value, stays at its initial 0.
    customer.SetOrderLayers1(0);
    customer.SetOrderLayers2(-4);
    EXPECT_EQ(customer.GetOrderLayers1(), 2);
    EXPECT_EQ(customer.GetOrderLayers2(), 0);
    // A leader deletes its partner, so a customer linked to itself would be deleted from its own
    // destructor.
    customer.SetPartner(&customer);
    customer.SetLeader(&customer);
    EXPECT_EQ(customer.GetPartner(), nullptr);
    EXPECT_EQ(customer.GetLeader(), nullptr);
    customer.SetOrderDrink(nullptr);
    EXPECT_EQ(customer.GetOrderDrink(), nullptr);
    EXPECT_FALSE(customer.WantsTreat(nullptr));
}

TEST_F(CustomerConstructionTest, KeepsWhatTheManagerStores)
{
    ProbeCustomer customer(Template());
    customer.SetNodeIds({4, 7});
    customer.SetTapState(true, 9);
    customer.SetStateOffset(Kite::IDLE_NEXT, Kite::Point(3, 4));
    // Unlike the offset for IDLE_NEXT, which is read back under IDLE, an offset for EATING isn't
    // kept and reads as 0.
    customer.SetStateOffset(Kite::EATING, Kite::Point(8, 8));
    customer.SetXY(12, 34);
    // Both variables start with values other than the stored ones, so the checks fail if
    // GetTapState leaves either untouched.
    bool tapOnly = false;
    int tapValue = 0;
    customer.GetTapState(tapOnly, tapValue);
    int x = 0;
    int y = 0;
    customer.GetXY(x, y);
    EXPECT_EQ(customer.GetNodeIds(), (std::vector<int>{4, 7}));
    EXPECT_TRUE(tapOnly);
    EXPECT_EQ(tapValue, 9);
    EXPECT_EQ(customer.GetStateOffset(Kite::IDLE).mX, 3);
    EXPECT_EQ(customer.GetStateOffset(Kite::EATING).mX, 0);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

TEST_F(CustomerConstructionTest, LeaderDeletesItsPartnerUnlessMarked)
{
    int deaths = 0;
    {
        // Made with new because the leader deletes it at the end of this block. The two deaths
        // counted are the partner's and the leader's.
        auto* owned = new CountedCustomer(Template(), deaths);
        CountedCustomer leader(Template(), deaths);
        leader.SetPartner(owned);
        EXPECT_EQ(owned->GetLeader(), &leader);
    }
    EXPECT_EQ(deaths, 2);

    deaths = 0;
    CountedCustomer marked(Template(), deaths);
    // This partner is a local variable, so a delete by the leader would destroy it twice. Just the
    // leader's death is counted, as the marked customer is still alive at the check.
    marked.SetNotOwnedByPartner();
    {
        CountedCustomer leader(Template(), deaths);
        leader.SetPartner(&marked);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(CustomerConstructionTest, PartnerTakesOverAcceptingAnything)
{
    // The partner outlives its leader, which does not own it.
    ProbeCustomer partner(Template());
    // Declared after the partner, so it is destroyed first.
    ProbeCustomer leader(Template());
    partner.SetNotOwnedByPartner();
    leader.SetPartner(&partner);
    EXPECT_FALSE(partner.IsAcceptingAnything());
    EXPECT_EQ(partner.GetLeader(), &leader);
}

TEST_F(CustomerConstructionTest, BehaviourFlagsComeFromTheType)
{
    Kite::CustomerTemplate type = Template();
    type.isVIP = true;
    type.isDCWatcher = true;
    // One number does two jobs: being non-zero it sets the kMutator flag, and its value is the
    // target reported below.
    type.isMutator = 6;
    ProbeCustomer customer(type);
    Kite::UniqueCustomerData& data = *customer.GetUniqueData();
    EXPECT_EQ(data.flags, Kite::UniqueCustomerData::kVIP | Kite::UniqueCustomerData::kDCWatcher |
                              Kite::UniqueCustomerData::kMutator);
    EXPECT_TRUE(customer.IsDisplayCaseWatcher());
    EXPECT_EQ(customer.GetMutatorTarget(), 6);
    EXPECT_TRUE(customer.HasSpecialBehaviour());
    EXPECT_TRUE(data.HasTimedBehaviour());

    Kite::CustomerTemplate plain = Template();
    plain.isIdiot = true;
    // A new template replaces the flags instead of adding to them: the three from before are gone
    // and kIdiot is left, which doesn't count as special behaviour.
    customer.SetTemplate(plain);
    EXPECT_EQ(data.flags, Kite::UniqueCustomerData::kIdiot);
    EXPECT_TRUE(customer.IsIdiot());
    EXPECT_FALSE(customer.HasSpecialBehaviour());
}

TEST_F(CustomerConstructionTest, WaitTimesIgnoreNegativeValues)
{
    ProbeCustomer customer(Template());
    const std::shared_ptr<Kite::StatusFlags> status = customer.GetUniqueData()->GetStatus();
    EXPECT_FLOAT_EQ(status->stealDuration, 8.0f);
    // Also sets the record's stealDuration, which goes from 8 to 5. The negative value that
    // follows changes neither.
    customer.SetMenuWaitTime(5.0f);
    customer.SetMenuWaitTime(-1.0f);
    customer.SetOrderWaitTime(3.0f);
    customer.SetOrderWaitTime(-2.0f);
    EXPECT_FLOAT_EQ(customer.GetMenuWaitTime(), 5.0f);
    EXPECT_FLOAT_EQ(status->stealDuration, 5.0f);
    EXPECT_FLOAT_EQ(customer.GetOrderWaitTime(), 3.0f);

    status->stealElapsed = 2.0f;
    status->held = true;
    // Puts the record back to its starting values, with stealDuration at 8 again, but leaves the
    // customer's own menu wait time at 5.
    customer.GetUniqueData()->Reset();
    EXPECT_FLOAT_EQ(status->stealDuration, 8.0f);
    EXPECT_FLOAT_EQ(status->stealElapsed, 0.0f);
    EXPECT_FALSE(status->held);
    EXPECT_FLOAT_EQ(customer.GetMenuWaitTime(), 5.0f);
}

TEST_F(CustomerConstructionTest, HoldsAreNotReportedWhileWalkingOut)
{
    auto customer = Make();
    Want(*customer);
    customer->Hold();
    EXPECT_TRUE(customer->IsHeld());
    EXPECT_FALSE(customer->IsHolding());
    // Walking out hides the hold from IsHeld without ending it. IsHeldRaw goes on reporting it
    // until Release is called.
    customer->SetAnimationState(Kite::AWAY2, false);
    EXPECT_FALSE(customer->IsHeld());
    EXPECT_TRUE(customer->IsHeldRaw());
    customer->Release();
    EXPECT_FALSE(customer->IsHeldRaw());

    Kite::CustomerTemplate vipType = Template();
    vipType.isVIP = true;
    ProbeCustomer vip(vipType);
    // The same call shows up differently by type: a VIP reports IsHolding and not IsHeld, the
    // reverse of the plain customer above.
    vip.Hold();
    EXPECT_TRUE(vip.IsHolding());
    EXPECT_FALSE(vip.IsHeld());
}

} // namespace
} // namespace CustomerCoreTest
