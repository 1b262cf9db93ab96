// What the customer takes from the heroine: the menu, cakes, drinks and cookies.
#include "game/app/SoundCommand.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/Drink.h"
#include "game/customers/TreatKind.h"
#include "game/customers/UniqueCustomerData.h"
#include "game/customers/Zozu.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kMostHearts = 5;

} // namespace

// ---- The menu ----

void Customer::GiveMenu()
{
    const int state = GetState();
    if (tapOnly || state == AWAY1 || state == AWAY2)
        return;
    // A held customer withdraws its request, but menuPending is not cleared, so a menu it was
    // waiting for is still due.
    if (IsHeld()) {
        menuRequested = false;
        return;
    }
    menuPending = false;
    SetState(MENU, true);
    // With 4 hearts and a menu value of 2, the sum of 6 is cut to 5.
    hearts = std::min(hearts + templ.menu, kMostHearts);
    PlayStateAnimation(MENU, true);
    if (partner != nullptr)
        partner->GiveMenu();
    StopAttachedEffect();
    SoundCommand("PLAY,SOUND_CUSTOMER_MENU,ITER");
    NotifyServed();
}

// Sets both flags as if the customer had asked, then takes the normal path, which can still
// refuse: a customer that is held, tap-only or walking out does not enter MENU here.
void Customer::ForceMenu()
{
    menuPending = true;
    menuRequested = true;
    GiveMenu();
}

// Gives the menu's hearts and settles its flags without entering MENU, so there is no reading
// time, sound or change for the partner.
void Customer::ApplyMenuBonus()
{
    hearts += templ.menu;
    menuPending = false;
    menuRequested = true;
    SetHearts(hearts);
}

// ---- Treats ----

bool Customer::TakeTreat(Treat* treat)
{
    if (treat == nullptr)
        return false;
    // Runs before the state checks, so the effect stops even when the treat is then refused.
    StopAttachedEffect();
    const int state = GetState();
    if (state == AWAY1 || state == AWAY2)
        return false;
    const int type = treat->GetTreatType();
    bool taken = false;
    // Cookies are tested before the menu, so they are taken even while the customer waits for it
    // or reads it.
    if (type == kTreatCookie) {
        taken = TakeCookie(treat);
    } else if (menuPending || state == MENU) {
        return false;
    } else if (type == kTreatCake) {
        // The cast gives null when the object does not match its treat type, and TakeZozu refuses
        // null; drinks work the same way.
        taken = TakeZozu(dynamic_cast<Zozu*>(treat));
    } else if (type == kTreatDrink) {
        taken = TakeDrink(dynamic_cast<Drink*>(treat));
    }
    if (!taken)
        return false;
    NotifyServed();
    uniqueData->OnServed();
    SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
    // The last item goes into the box; only a cake is boxed with the box animation.
    if (IsOrderComplete() && bubble != nullptr) {
        bubble->SetBoxedTreat(treat);
        if (type == kTreatCake)
            bubble->StartBoxing();
    }
    AddHeartTime();
    return true;
}

// Offers the cake to the partner first through the same method. If the partner takes it, the price
// goes to the partner's orderValue, which GetPayment adds to the leader's.
bool Customer::TakeZozu(Zozu* cake)
{
    const int state = GetState();
    if (cake == nullptr || IsHeld() || state == AWAY1 || state == AWAY2)
        return false;
    if (partner != nullptr && partner->TakeZozu(cake)) {
        // The partner keeps the cake's value; the pair's patience gains the partner's hearts.
        hearts += partner->TreatHearts();
    } else {
        // Any cake will do here: it stands for the first wanted cake or, when none is left, for
        // the drink. With nothing left to want it is refused.
        if (acceptAnything) {
            if (!wantedCakes.empty()) {
                wantedCakes.erase(wantedCakes.begin());
                orderServed = true;
            } else if (wantedDrink != nullptr) {
                wantedDrink.reset();
            } else {
                return false;
            }
        } else {
            const auto equal =
                std::find_if(wantedCakes.begin(), wantedCakes.end(),
                             [cake](const std::shared_ptr<Treat>& wanted) {
                                 const auto* wantedCake = dynamic_cast<const Zozu*>(wanted.get());
                                 return wantedCake != nullptr && wantedCake->EqualsIfPresent(cake);
                             });
            if (equal == wantedCakes.end())
                return false;
            // Removes a single match, so two equal cakes have to be served one by one.
            wantedCakes.erase(equal);
        }
        // Checked after the removal, so the pair's last item earns no hearts: going from 2 items
        // to 1 does, from 1 to 0 does not.
        if (GetTotalOrderItemCount() > 0)
            hearts += TreatHearts();
        orderValue += cake->GetPrice();
        if (wantedCakes.empty())
            orderServed = true;
    }
    hearts = std::min(hearts, kMostHearts);
    // Pleased once over the base state, or, when the pair wants no cake any more, shown as
    // the last reaction before leaving.
    const bool keep = partner == nullptr || !wantedCakes.empty() || !partner->wantedCakes.empty();
    if (leader == nullptr)
        SetState(HAPPY, keep);
    if (partner != nullptr)
        partner->SetState(HAPPY, keep);
    return true;
}

bool Customer::TakeDrink(Drink* drink)
{
    const int state = GetState();
    if (IsHeld() || drink == nullptr || state == AWAY1 || state == AWAY2)
        return false;
    if (acceptAnything) {
        if (partner != nullptr && partner->TakeDrink(drink))
            return true;
        if (!wantedCakes.empty()) {
            orderServed = true;
            wantedCakes.erase(wantedCakes.begin());
            if (GetTotalOrderItemCount() > 0)
                SetHearts(hearts + 1);
        } else if (wantedDrink != nullptr) {
            wantedDrink.reset();
            SetState(DRINKING, true);
            if (GetTotalOrderItemCount() > 0)
                SetHearts(hearts + 1);
        }
        return true;
    }
    const int id = drink->GetId();
    // The leader takes its partner's drink itself: price, hearts and the drinking state go to the
    // leader, and the payment sums both values anyway.
    if (partner != nullptr && partner->WantsDrink(id)) {
        // The price must be read before the reset, which leaves the pointer null.
        orderValue += partner->wantedDrink->GetPrice();
        partner->wantedDrink.reset();
        if (wantedDrink == nullptr && wantedCakes.empty() && partner->wantedCakes.empty()) {
            orderServed = true;
            leaveWhenServed = true;
        }
        if (GetTotalOrderItemCount() > 0)
            SetHearts(hearts + 1);
        SetState(DRINKING, true);
        return true;
    }
    if (!WantsDrink(id))
        return false;
    orderValue += wantedDrink->GetPrice();
    wantedDrink.reset();
    if (GetTotalOrderItemCount() > 0)
        SetHearts(hearts + 1);
    SetState(DRINKING, true);
    // Only when the whole pair has nothing left is leaveWhenServed set. LeaveServed then sends the
    // leader out through AWAY1, even in mini-game mode, where the customer would otherwise be
    // queued for removal.
    if (wantedCakes.empty()) {
        if (partner == nullptr) {
            orderServed = true;
            leaveWhenServed = true;
            SetState(DRINKING, true);
        } else if (partner->wantedCakes.empty() && partner->wantedDrink == nullptr) {
            orderServed = true;
            leaveWhenServed = true;
        }
    }
    return true;
}

// Works on patience only: the order and orderValue stay untouched, so a cookie never completes an
// order or adds to its price.
bool Customer::TakeCookie(Treat* treat)
{
    const int state = GetState();
    if (treat == nullptr || state == AWAY1 || state == AWAY2 || state == GONE)
        return false;
    // The customer may ask for the menu again.
    if (menuPending && menuRequested)
        menuRequested = false;
    // Two heart periods: one for the cookie's hearts, one more after the cap.
    hearts += TreatHearts();
    AddHeartTime();
    ClampHearts();
    AddHeartTime();
    if (leader == nullptr)
        SetState(EATING, true);
    // The partner reacts to the same cookie; nothing here keeps the pointer or frees it.
    if (partner != nullptr)
        partner->TakeCookie(treat);
    return true;
}

void Customer::AcceptAnything()
{
    // A follower goes by its leader's kind, so both members of a pair get the same answer.
    const bool idiot = leader != nullptr ? leader->IsIdiot() : IsIdiot();
    if (idiot)
        return;
    if (partner != nullptr)
        partner->AcceptAnything();
    menuPending = false;
    menuRequested = true;
    const int state = GetState();
    // TakeTreat refuses cakes and drinks in MENU, so that state has to end. IDLE_FREED takes
    // effect at once, whereas SetState(IDLE) would only start idleTimer.
    if (state == MENU || state == IDLE_NEXT)
        SetState(IDLE_FREED, false);
    acceptAnything = true;
}

} // namespace Kite
