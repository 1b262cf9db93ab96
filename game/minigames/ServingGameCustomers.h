#pragma once

#include "framework/graphics/Point.h"

#include <vector>

namespace Kite {

class ServingGameLink;
class Treat;
class ZozuDescriptor;

// What the serving game asks of the customers: their per-update step, the orders standing on
// the floor, the offer of a finished cake, and the schedule and the spots of its round. The
// default forwards to the customer manager; tests put a scripted floor in its place.
class ServingGameCustomers
{
public:
    // One ordered cake: its element ids and kinds (0 layer, 1 frosting), bottom first.
    struct OrderedCake
    {
        std::vector<int> ids;
        std::vector<int> kinds;
    };
    // One place of the shop layout: point, work-spot index, draw layer.
    struct Spot
    {
        int x = 0;
        int y = 0;
        int workSpot = -1;
        int layer = 0;
    };
    enum SpotTable
    {
        CUSTOMER_SPOTS,
        DOUBLE_CUSTOMER_SPOTS,
        MONEY_SPOTS,
        BOX_SPOTS,
    };

    virtual ~ServingGameCustomers() = default;

    // --- The floor while the round runs ---
    virtual void Update();
    virtual int FloorCount();
    // Every ordered cake of the floor, in floor order, each partner's after its customer's.
    virtual std::vector<OrderedCake> FloorOrders();
    // The first customer that takes the cake gives its hearts, centre and heart-lost flag.
    virtual bool OfferTreat(Treat* cake, int* hearts, Point* centre, bool* heartLost);
    virtual void RemoveAllCustomers();
    virtual bool LoadBubbleResources();
    virtual void HoldArrivals();
    // The game that loses a life for a customer leaving unserved; null for none.
    virtual void SetServingGame(ServingGameLink* game);

    // --- The round's schedule and spots ---
    virtual int ScheduledCount();
    virtual void SetScheduledOrders(const std::vector<ZozuDescriptor*>& orders);
    virtual void PrepareScheduledCustomers();
    virtual void ResetOrderLists();
    virtual void AddSpot(SpotTable table, const Spot& spot);
    // An order spot, with its flip and the point of its bubble.
    virtual void AddOrderSpot(const Spot& spot, bool flip, const Point& bubble);
    virtual int MaxCustomers();
    virtual int MaxLayers();
};

} // namespace Kite
