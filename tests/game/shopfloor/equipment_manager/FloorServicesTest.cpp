// The customer manager's flying money and its telling the floor of the TV.
#include "tests/game/shopfloor/equipment_manager/EquipmentManagerFixture.h"
#include "tests/support/ScriptedCustomer.h"

#include "game/customers/CustomerManager.h"
#include "game/toolkit/FlyingMoney.h"

#include <climits>
#include <string>
#include <vector>

namespace EquipmentManagerTest {
namespace {

using FloorServices = EquipmentManagerFixture;

// The three states of the current screen are tried in order: none, one that is not a game screen,
// and the game screen. Only the last may collect money, so the list is checked empty before the
// switch.
TEST_F(FloorServices, FlyingMoneyShowsTheSignedAmountOnTheGameScreenOnly)
{
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    customers->ShowFlyingMoney(1, 2, 5); // no screen yet
    ASSERT_NE(SwitchTo(3), nullptr);
    customers->ShowFlyingMoney(1, 2, 5);
    EXPECT_TRUE(dynamic_cast<Kite::Screen*>(mScreens->GetCurrentScreen())->mFlyingMoney.empty())
        << "not a game screen";

    auto* screen = dynamic_cast<Kite::GameScreen*>(SwitchTo(Kite::kScreenGame));
    ASSERT_NE(screen, nullptr);
    // The sign goes before the dollar sign, so -5 reads "-$5". INT_MIN has no positive counterpart
    // in an int, so its digits cannot come from negating it as an int.
    const std::pair<int, const char*> amounts[] = {
        {25, "$25"}, {-5, "-$5"}, {0, "$0"}, {INT_MIN, "-$2147483648"}};
    for (auto [amount, text] : amounts)
        customers->ShowFlyingMoney(40.5f, 60.25f, amount);
    ASSERT_EQ(screen->mFlyingMoney.size(), std::size(amounts));
    ASSERT_EQ(screen->mPendingAdds.size(), std::size(amounts));
    for (size_t i = 0; i < std::size(amounts); ++i) {
        EXPECT_EQ(screen->mFlyingMoney[i]->mText, amounts[i].second);
        EXPECT_FLOAT_EQ(screen->mFlyingMoney[i]->mX, 40.5f);
        EXPECT_FLOAT_EQ(screen->mFlyingMoney[i]->mY, 60.25f);
        EXPECT_EQ(screen->mPendingAdds[i].second, 9) << "over the customers";
    }
}

TEST_F(FloorServices, EveryFloorCustomerHearsTheTVsChannelAndStep)
{
    TestSupport::ScriptedCustomer first;
    TestSupport::ScriptedCustomer second;
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    // This call falls before the customers join the floor, so "2 0" must be missing from both logs
    // below.
    customers->NotifyCustomersOfTV(2, 0); // an empty floor
    customers->mFloor = {&first, &second};
    customers->NotifyCustomersOfTV(3, 1);
    customers->NotifyCustomersOfTV(0, 1);
    // The manager is a singleton and outlives this test, while its floor holds plain pointers to
    // two locals. Clearing it here keeps those pointers from dangling.
    customers->mFloor.clear();
    for (const auto* customer : {&first, &second})
        EXPECT_EQ(customer->CallsOf("OnTVChannel"),
                  (std::vector<std::string>{"OnTVChannel 3 1", "OnTVChannel 0 1"}));
}

} // namespace
} // namespace EquipmentManagerTest
