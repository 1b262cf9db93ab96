#include "game/customers/CustomerManager.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerDayScreen.h"

#include <cstdlib>
#include <string>

namespace Kite {

namespace {

// Flying money rises in the layer over the customers and their bubbles.
constexpr int kFlyingMoneyLayer = 9;

} // namespace

void CustomerManager::ShowFlyingMoney(float x, float y, int amount)
{
    CustomerDayScreen* day = CurrentDayScreen();
    if (!day)
        return;
    // The magnitude as a wider type, so that the most negative int reads right.
    const long long magnitude = std::llabs(static_cast<long long>(amount));
    const std::string text = (amount < 0 ? "-$" : "$") + std::to_string(magnitude);
    day->SpawnFlyingMoney(x, y, text, kFlyingMoneyLayer, true);
}

void CustomerManager::NotifyCustomersOfTV(int channel, int upgradeStep)
{
    for (Customer* customer : mFloor)
        customer->OnTVChannel(channel, upgradeStep);
}

} // namespace Kite
