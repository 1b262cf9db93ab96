// What the heroine does at a customer once she has walked there: serve what she carries, offer
// a cookie or the menu, take the money.
#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDayScreen.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/SugarRushAction.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"

#include <cstdint>
#include <memory>

namespace Kite {

namespace {

// An item a customer took is the shop's to dispose of: out of the screen's draw list and
// deleted, or deleted directly when no list holds it.
void DisposeOfServed(std::unique_ptr<Treat> item)
{
    CustomerDayScreen* day = CurrentDayScreen();
    if (day != nullptr && day->RemoveAndDelete(item.get())) {
        (void)item.release();
        return;
    }
    item.reset();
}

void Serve(PersonTamsel& heroine, Customer& customer)
{
    Treat* held = heroine.heldTreat.get();
    if (held == nullptr)
        return;
    if (!customer.TakeTreat(held)) {
        SoundCommand("PLAY,SOUND_WRONG,ITER");
        return;
    }
    DisposeOfServed(heroine.TakeHeldTreat());
}

// A cookie when she carries one (a refused cookie stays with her), else the menu.
void CookieOrMenu(PersonTamsel& heroine, Customer& customer)
{
    Treat* held = heroine.heldTreat.get();
    if (held != nullptr && held->GetTreatType() == kTreatCookie) {
        if (customer.TakeTreat(held))
            heroine.TakeHeldTreat().reset();
        return;
    }
    customer.GiveMenu();
    if (CustomerDayScreen* day = CurrentDayScreen())
        day->OnSugarRushAction(ACTION_MENUS_GIVEN);
}

// The customer's payment into the day's money; a customer who pays nothing still leaves.
void TakeMoney(Customer& customer)
{
    const int amount = customer.GetPayment();
    CustomerDayScreen* day = CurrentDayScreen();
    if (day == nullptr)
        return;
    if (amount > 0) {
        day->AddMoney(static_cast<uint16_t>(amount));
        day->OnSugarRushAction(ACTION_MONEY_TAKEN);
    }
    customer.Pay();
}

} // namespace

void HeroineManager::PerformCustomerAction(const TMMessage& message)
{
    Customer* customer = message.customer;
    if (customer == nullptr)
        return;
    // The check mark the click set goes now that she has come.
    customer->SetClickable(false);
    switch (message.action) {
    case kMessageActionClick:
        Serve(*heroine, *customer);
        break;
    case kMessageActionMenu:
        CookieOrMenu(*heroine, *customer);
        break;
    case kMessageActionTakeMoney:
        TakeMoney(*customer);
        break;
    default:
        break;
    }
}

} // namespace Kite
