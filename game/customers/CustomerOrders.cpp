// What the customer orders, how it asks for it, and what it pays.
#include "framework/app/Random.h"
#include "game/app/MultiOrder.h"
#include "game/app/SoundCommand.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/AttachedEffect.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/Drink.h"
#include "game/customers/TreatKind.h"
#include "game/customers/TutorialStep.h"
#include "game/customers/Zozu.h"

namespace Kite {

namespace {

// Zero covers both a null pointer and a treat that is not a Zozu; Reorder reads it as no cake to
// replace.
int LayersOf(const std::shared_ptr<Treat>& cake)
{
    const auto* zozu = dynamic_cast<const Zozu*>(cake.get());
    return zozu != nullptr ? zozu->CountLayers() : 0;
}

int DrinkIdOf(Treat* treat)
{
    auto* drink = dynamic_cast<Drink*>(treat);
    return drink != nullptr ? drink->GetId() : -1;
}

} // namespace

// ---- Building the order ----

int Customer::GetOrderItemCount()
{
    // Counts what is still owed, not what was ordered: serving erases from wantedCakes and resets
    // wantedDrink, so the number falls to 0.
    return static_cast<int>(wantedCakes.size()) + (wantedDrink != nullptr ? 1 : 0);
}

// Counts for the pair from either side. It adds the members' own counts instead of calling itself
// on them, so a leader and follower that point at each other do not recurse.
int Customer::GetTotalOrderItemCount()
{
    int count = GetOrderItemCount();
    if (partner != nullptr)
        count += partner->GetOrderItemCount();
    if (leader != nullptr)
        count += leader->GetOrderItemCount();
    return count;
}

// A stored order comes first, even for 0 layers. With nothing stored and layers below 1 the result
// is null, which AddOrderZozu accepts.
std::shared_ptr<Zozu> Customer::StoredOrRandomCake(int layers)
{
    CustomerFloorServices& floor = GetCustomerFloorServices();
    std::shared_ptr<Zozu> cake = floor.TakeStoredZozuOrder(IsDisplayCaseWatcher());
    if (cake == nullptr && layers >= 1)
        cake = floor.GenerateRandomZozu(layers);
    return cake;
}

// Adds at most one cake and, unless direct, also builds the wanted drink, so a call with a null
// cake still has work to do.
void Customer::AddOrderZozu(std::shared_ptr<Zozu>& cake, bool direct)
{
    if (GetTotalOrderItemCount() > 2)
        return;
    if (direct) {
        drinkWanted = false;
        if (cake != nullptr)
            wantedCakes.push_back(cake);
        return;
    }
    if (drinkWanted && wantedDrink == nullptr) {
        CustomerFloorServices& floor = GetCustomerFloorServices();
        const int drinkId = floor.GetDrinkMachineValue(drinkChoice);
        if (drinkId != -1) {
            auto drink = std::make_unique<Drink>(drinkId);
            // SetOrderDrink takes over the pointer, so the unique_ptr must release it or the drink
            // would be deleted twice.
            SetOrderDrink(drink.release());
            if (GetTotalOrderItemCount() >= 2)
                return;
        } else if (cake == nullptr) {
            // The machine lacks the drink: a cake is ordered in its place.
            cake = floor.TakeStoredZozuOrder(IsDisplayCaseWatcher());
            // Say a 2-layer cake is ordered with a drink the machine lacks: GenerateOrder's first
            // call adds the cake, and the second, with no cake of its own and none stored, orders
            // a one-layer cake here.
            if (cake == nullptr)
                cake = floor.GenerateRandomZozu(1);
        }
    }
    if (cake == nullptr)
        return;
    if (GetTotalOrderItemCount() < 2)
        wantedCakes.push_back(cake);
    if (wantedCakes.size() == 1)
        orderLayers1 = cake->CountLayers();
    else
        orderLayers2 = cake->CountLayers();
}

// Takes ownership of the raw pointer: a cake that AddOrderZozu does not keep is deleted when owned
// goes out of scope.
void Customer::AddOrderItem(Zozu* cake, bool direct)
{
    std::shared_ptr<Zozu> owned(cake);
    AddOrderZozu(owned, direct);
}

// Takes ownership of the treat. The picture is a separate Drink with the same id, so it outlasts
// wantedDrink, which TakeDrink resets on serving.
void Customer::SetOrderDrink(Treat* treat)
{
    if (treat == nullptr)
        return;
    wantedDrink.reset(treat);
    wantedDrinkPicture = std::make_shared<Drink>(DrinkIdOf(treat));
}

void Customer::ClearOrderDrink()
{
    wantedDrink.reset();
    wantedDrinkPicture.reset();
}

// Drops this customer's cakes only; its drink and the partner's order stay, so the pair may still
// have items open.
void Customer::CancelOrderCakes()
{
    orderServed = true;
    wantedCakes.clear();
}

void Customer::SetOrderDescriptor1(std::shared_ptr<ZozuDescriptor> descriptor)
{
    orderDescriptor1 = std::move(descriptor);
}

void Customer::SetOrderDescriptor2(std::shared_ptr<ZozuDescriptor> descriptor)
{
    orderDescriptor2 = std::move(descriptor);
}

// Zero and negative counts are ignored, so an earlier count stays.
void Customer::SetOrderLayers1(int layers)
{
    if (layers > 0)
        orderLayers1 = layers;
}

void Customer::SetOrderLayers2(int layers)
{
    if (layers > 0)
        orderLayers2 = layers;
}

void Customer::SetDrinkChoice(bool wanted, int choice)
{
    drinkWanted = wanted;
    drinkChoice = choice;
}

void Customer::GetStoredZozuMark(bool& mark, int& value)
{
    mark = storedZozuMark;
    value = storedZozuValue;
}

void Customer::SetStoredZozuMark(bool mark, int value)
{
    storedZozuMark = mark;
    storedZozuValue = value;
}

// Replaces the order of this customer alone. hearts and orderValue are left as they are, so what
// was served from an earlier order still counts in the payment. A null or empty order leaves the
// customer wanting nothing.
void Customer::SetOrder(std::shared_ptr<MultiOrder>& order)
{
    wantedCakes.clear();
    wantedDrink.reset();
    drinkWanted = false;
    drinkChoice = -1;
    orderDescriptor1.reset();
    orderDescriptor2.reset();
    orderLayers1 = 0;
    orderLayers2 = 0;
    leaveWhenServed = false;
    orderServed = false;
    if (order == nullptr)
        return;
    const bool wantsDrink = order->drinkID != -1;
    if (order->firstZozu < 1 && order->secondZozu < 1 && order->firstDescriptor == nullptr &&
        order->secondDescriptor == nullptr && !wantsDrink)
        return;
    if (order->firstDescriptor != nullptr)
        orderDescriptor1 = order->firstDescriptor;
    else if (order->firstZozu > 0)
        orderLayers1 = order->firstZozu;
    // The second place goes to the descriptor, else the drink, else the layers. For layers 3 and 2
    // with drink 1 and no descriptors, orderLayers1 is 3, drinkChoice is 1 and the 2 is ignored.
    if (order->secondDescriptor != nullptr) {
        orderDescriptor2 = order->secondDescriptor;
    } else if (wantsDrink) {
        drinkWanted = true;
        drinkChoice = order->drinkID;
    } else if (order->secondZozu > 0) {
        orderLayers2 = order->secondZozu;
    }
    GenerateOrder();
}

// AddOrderZozu is called even with a null cake, because the drink is built there. For a lone
// customer's cake and drink, the first call places both when the machine has the drink.
void Customer::GenerateOrder()
{
    CustomerFloorServices& floor = GetCustomerFloorServices();
    std::shared_ptr<Zozu> first = orderDescriptor1 != nullptr
                                      ? floor.GenerateZozu(*orderDescriptor1)
                                      : StoredOrRandomCake(orderLayers1);
    AddOrderZozu(first, false);
    std::shared_ptr<Zozu> second = orderDescriptor2 != nullptr
                                       ? floor.GenerateZozu(*orderDescriptor2)
                                       : StoredOrRandomCake(orderLayers2);
    AddOrderZozu(second, false);
}

// Stops at the first descriptor that yields no cake, while a cake added before it stays in the
// order. Without descriptors it returns true and adds nothing.
bool Customer::BuildOrderFromDescriptors()
{
    for (const std::shared_ptr<ZozuDescriptor>* descriptor :
         {&orderDescriptor1, &orderDescriptor2}) {
        if (*descriptor == nullptr)
            continue;
        std::shared_ptr<Zozu> cake = GetCustomerFloorServices().GenerateZozu(**descriptor);
        if (cake == nullptr)
            return false;
        AddOrderZozu(cake, false);
    }
    return true;
}

void Customer::Reorder()
{
    SetLoop(stateQueue.size() <= 1);
    // While the menu is still pending, neither this customer's order nor the partner's is replaced
    // from here.
    if (menuPending)
        return;
    if (partner != nullptr)
        partner->Reorder();
    if (drinkWanted && drinkChoice != -1)
        drinkChoice = Rand() % 3;
    // The layers must be read before the clear. If cakes of 3 and 1 layers were ordered and the
    // first is served, the counts become 1 and 0, so one cake is replaced.
    orderLayers1 = wantedCakes.size() > 0 ? LayersOf(wantedCakes[0]) : 0;
    orderLayers2 = wantedCakes.size() > 1 ? LayersOf(wantedCakes[1]) : 0;
    wantedCakes.clear();
    // The braced list copies both counts, so AddOrderZozu may overwrite orderLayers1 and
    // orderLayers2 during the loop.
    for (const int layers : {orderLayers1, orderLayers2}) {
        if (layers == 0)
            continue;
        std::shared_ptr<Zozu> cake = StoredOrRandomCake(layers);
        AddOrderZozu(cake, false);
    }
    SetState(MENU, true);
    // SetState plays the menu animation, so the idle one has to come after it. Only the picture
    // changes: in MENU, UpdateCustomer still runs menuTimer down.
    PlayStateAnimation(IDLE, false);
    StopAndRewind();
    SetLoop(false);
    if (partner != nullptr) {
        partner->SetState(MENU, true);
        partner->PlayStateAnimation(IDLE, false);
        partner->StopAndRewind();
        partner->SetLoop(false);
        partner->mPlaying = true;
    }
    mPlaying = true;
}

// Recurses into the partner, so a chain of partners must not lead back here. Unlike
// CancelOrderCakes it leaves orderServed alone.
void Customer::ClearOrder()
{
    wantedCakes.clear();
    wantedDrink.reset();
    if (partner != nullptr)
        partner->ClearOrder();
}

// Looks from the leader to the partner only: a follower asked directly answers without its
// leader's items.
bool Customer::IsOrderComplete()
{
    const auto wantsNothing = [](Customer& customer) {
        return customer.wantedCakes.empty() && customer.wantedDrink == nullptr;
    };
    return wantsNothing(*this) && (partner == nullptr || wantsNothing(*partner));
}

bool Customer::WantsDrink(int id)
{
    return wantedDrink != nullptr && DrinkIdOf(wantedDrink.get()) == id;
}

// Only answers and takes nothing. A cookie is welcome whatever the order is; cakes and drinks are
// matched against this customer, then its partner.
bool Customer::WantsTreat(Treat* treat)
{
    if (treat == nullptr)
        return false;
    Customer* const customers[] = {this, partner};
    switch (treat->GetTreatType()) {
    case kTreatCookie:
        return true;
    case kTreatCake: {
        const auto* cake = dynamic_cast<const Zozu*>(treat);
        for (Customer* customer : customers) {
            if (customer == nullptr)
                continue;
            for (const std::shared_ptr<Treat>& wanted : customer->wantedCakes) {
                const auto* wantedCake = dynamic_cast<const Zozu*>(wanted.get());
                if (wantedCake != nullptr && wantedCake->EqualsIfPresent(cake))
                    return true;
            }
        }
        return false;
    }
    case kTreatDrink: {
        const int id = DrinkIdOf(treat);
        for (Customer* customer : customers)
            if (customer != nullptr && customer->WantsDrink(id))
                return true;
        return false;
    }
    default:
        return false;
    }
}

// ---- Later orders ----

void Customer::AddMultiOrder(int layers1, int layers2, std::shared_ptr<ZozuDescriptor>& descriptor1,
                             std::shared_ptr<ZozuDescriptor>& descriptor2,
                             const DrinkRequest& drink)
{
    if (layers1 <= 0 && layers2 <= 0 && descriptor1 == nullptr && descriptor2 == nullptr &&
        !drink.given)
        return;
    auto order = std::make_shared<MultiOrder>();
    order->firstZozu = layers1;
    order->secondZozu = layers2;
    order->firstDescriptor = descriptor1;
    order->secondDescriptor = descriptor2;
    // SetOrder reads -1 as no drink, so the id counts only together with the given flag.
    order->drinkID = drink.given ? drink.id : -1;
    multiOrders.push_back(std::move(order));
}

int Customer::GetMultiOrderCount()
{
    return static_cast<int>(multiOrders.size());
}

bool Customer::HasMultiOrders()
{
    return !multiOrders.empty() || (partner != nullptr && !partner->multiOrders.empty());
}

// Both queues advance together, whichever of them supplied the order.
void Customer::PopMultiOrder()
{
    if (!multiOrders.empty())
        multiOrders.pop_front();
    if (partner != nullptr && !partner->multiOrders.empty())
        partner->multiOrders.pop_front();
}

std::shared_ptr<MultiOrder> Customer::GetNextMultiOrder()
{
    return multiOrders.empty() ? nullptr : multiOrders.front();
}

// SetAnimationState calls this when a served customer is about to walk out; true makes it stay for
// the next order instead.
bool Customer::StartNextMultiOrder()
{
    if (!HasMultiOrders())
        return false;
    // A pair's later orders are queued with its partner: the leader orders them for the pair.
    std::shared_ptr<MultiOrder> next = GetNextMultiOrder();
    if (next == nullptr && partner != nullptr)
        next = partner->GetNextMultiOrder();
    SetOrder(next);
    PopMultiOrder();
    return true;
}

// ---- Payment ----

int Customer::GetPayment()
{
    // Pay sets paid, so the sum has to be asked for before that.
    if (paid)
        return 0;
    ClampHearts();
    // The hearts are clamped first because they multiply the tip. With a tip of 5, 3 hearts and
    // order values of 40 and 20, the pair pays 5 * 3 + 40 + 20 = 75.
    int payment = templ.tip * hearts + orderValue;
    if (partner != nullptr)
        payment += partner->orderValue;
    lastPayment = payment;
    return payment;
}

// A follower without a partner keeps the amount 0, which is not shown, so a pair gets one figure,
// from its leader.
void Customer::ShowPaymentFlying()
{
    int amount = 0;
    if (partner != nullptr)
        amount = templ.tip * hearts + partner->orderValue + orderValue;
    else if (leader == nullptr)
        amount = templ.tip * hearts + orderValue;
    ShowFlyingAmount(amount);
}

// LeaveAngry passes a loss as a negative amount, so only zero is skipped.
void Customer::ShowFlyingAmount(int amount)
{
    if (amount == 0)
        return;
    GetCustomerFloorServices().ShowFlyingMoney(static_cast<int>(mX) + GetWidth() / 2,
                                               static_cast<int>(mY) + GetHeight() / 2, amount);
}

void Customer::Pay()
{
    if (paid)
        return;
    StopAttachedEffect();
    if (leader == nullptr)
        ShowPaymentFlying();
    if (GetState() == GONE)
        SoundCommand("PLAY,SOUND_MONEY,ITER");
    // Members are still used below, so this call must not destroy the customer on the spot.
    GetCustomerFloorServices().RemoveCustomer(this);
    paid = true;
    // The tutorial's customer step ends with the first customer that pays.
    if (TutorialStep* step = tutorialStep) {
        // Cleared before Complete runs, so that a call back into this customer finds no step to
        // finish again.
        tutorialStep = nullptr;
        step->Complete();
    }
}

} // namespace Kite
