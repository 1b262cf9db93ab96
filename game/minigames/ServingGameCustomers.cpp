// The serving game's customers as the customer manager has them.
#include "game/minigames/ServingGameCustomers.h"

#include "game/app/LevelManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/Zozu.h"

namespace Kite {

namespace {

// Gives the methods below the one CustomerManager, fetched anew on each call, so this class keeps
// no state of its own. What a method changes here is changed for the manager's other users too.
CustomerManager& Manager()
{
    return *CustomerManager::Instance();
}

// The braces hand the four values over by position, so their order must stay point, work spot,
// draw layer.
CustomerManager::SpotPoint ToSpotPoint(const ServingGameCustomers::Spot& spot)
{
    return CustomerManager::SpotPoint{spot.x, spot.y, spot.workSpot, spot.layer};
}

// Copies a customer's cakes into plain id and kind lists. Order items that are not Zozu objects
// fail the cast and are skipped, so one customer may add several entries or none.
void AppendOrders(Customer& customer, std::vector<ServingGameCustomers::OrderedCake>& out)
{
    for (const std::shared_ptr<Treat>& item : customer.GetOrderItems()) {
        auto* cake = dynamic_cast<Zozu*>(item.get());
        if (cake == nullptr)
            continue;
        ServingGameCustomers::OrderedCake ordered;
        for (const auto id : cake->GetElementIds())
            ordered.ids.push_back(id);
        for (const auto kind : cake->GetElementKinds())
            ordered.kinds.push_back(kind);
        out.push_back(std::move(ordered));
    }
}

} // namespace

void ServingGameCustomers::Update()
{
    Manager().Update();
}

int ServingGameCustomers::FloorCount()
{
    return static_cast<int>(Manager().mFloor.size());
}

// The result is one flat list with no mark of whose cake is whose. With customer A and partner B
// ahead of customer C, it holds A's cakes, then B's, then C's; null places on the floor add
// nothing.
std::vector<ServingGameCustomers::OrderedCake> ServingGameCustomers::FloorOrders()
{
    std::vector<OrderedCake> orders;
    // A copy: nothing of the floor changes while it is read, but the list is the manager's.
    const std::deque<Customer*> floor = Manager().mFloor;
    for (Customer* customer : floor) {
        if (customer == nullptr)
            continue;
        AppendOrders(*customer, orders);
        if (Customer* partner = customer->GetPartner())
            AppendOrders(*partner, orders);
    }
    return orders;
}

bool ServingGameCustomers::OfferTreat(Treat* cake, int* hearts, Point* centre, bool* heartLost)
{
    return Manager().OfferTreat(cake, hearts, centre, heartLost);
}

void ServingGameCustomers::RemoveAllCustomers()
{
    Manager().RemoveAllCustomers(nullptr);
}

bool ServingGameCustomers::LoadBubbleResources()
{
    return Manager().LoadBubbleResources();
}

void ServingGameCustomers::HoldArrivals()
{
    // This only raises the flag; no method of this class lowers it again.
    Manager().mArrivalsHeld = true;
}

void ServingGameCustomers::SetServingGame(ServingGameLink* game)
{
    Manager().SetServingGame(game);
}

int ServingGameCustomers::ScheduledCount()
{
    return static_cast<int>(Manager().mSchedule.size());
}

void ServingGameCustomers::SetScheduledOrders(const std::vector<ZozuDescriptor*>& orders)
{
    Manager().SetScheduledOrders(orders);
}

void ServingGameCustomers::PrepareScheduledCustomers()
{
    Manager().PrepareScheduledCustomers();
}

void ServingGameCustomers::ResetOrderLists()
{
    Manager().ResetOrderLists();
}

void ServingGameCustomers::AddSpot(SpotTable table, const Spot& spot)
{
    // Spots are appended, so the order of the calls fixes each spot's index in its table. A value
    // outside the enum matches no case and adds nothing.
    CustomerManager& manager = Manager();
    switch (table) {
    case CUSTOMER_SPOTS:
        manager.mCustomerSpots.push_back(ToSpotPoint(spot));
        break;
    case DOUBLE_CUSTOMER_SPOTS:
        manager.mDoubleCustomerSpots.push_back(ToSpotPoint(spot));
        break;
    case MONEY_SPOTS:
        manager.mMoneySpots.push_back(ToSpotPoint(spot));
        break;
    case BOX_SPOTS:
        manager.mBoxSpots.push_back(ToSpotPoint(spot));
        break;
    }
}

void ServingGameCustomers::AddOrderSpot(const Spot& spot, bool flip, const Point& bubble)
{
    CustomerManager& manager = Manager();
    // The three lists run in parallel: entry n of each describes the same order spot. Each call
    // must therefore append to all three, or later flips and bubbles would belong to the wrong
    // spot.
    manager.mOrderSpots.push_back(ToSpotPoint(spot));
    manager.mOrderFlips.push_back(flip);
    manager.mBubblePoints.push_back(bubble);
}

int ServingGameCustomers::MaxCustomers()
{
    // This is the limit set for the floor, not the number standing there, which FloorCount gives.
    return Manager().mFloorLimit;
}

int ServingGameCustomers::MaxLayers()
{
    // The layer limit is the level's, so it comes from the level manager and not from the customer
    // manager.
    return LevelManager::Instance()->GetCurrentMaxLayers();
}

} // namespace Kite
