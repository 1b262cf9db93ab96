/*
 * Plays the customers' side of the serving game against a floor the test lays out in mFloor. The
 * game reads the orders, offers cakes and gets back hearts and a position, while matched orders
 * vanish from the floor. The test can change the floor directly or from the hook run in Update.
 * Setup calls only store or log what they were given and leave the floor alone.
 */
#pragma once

// A scripted floor for the serving game: customers with their ordered cakes, hearts,
// heart-lost flags and centres. A cake offered goes to the first customer one of whose
// ordered cakes has the same element ids and kinds; that ordered cake is then taken. Every
// call is recorded by name.
#include "game/customers/Zozu.h"
#include "game/minigames/ServingGameCustomers.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

class FakeServingCustomers : public Kite::ServingGameCustomers
{
public:
    struct FloorCustomer
    {
        std::vector<OrderedCake> orders;
        int hearts = 3;
        bool heartLost = false;
        Kite::Point centre{400, 200};
        // Its partner's orders follow its own in the floor's orders.
        std::vector<OrderedCake> partnerOrders;
    };

    // A two-layer order: layer, frosting, layer, frosting.
    static OrderedCake TwoLayers(int layer1, int frosting1, int layer2, int frosting2)
    {
        // Ids and kinds run in parallel, kind 0 for a layer and 1 for frosting: TwoLayers(3, 7, 4,
        // 8) gives ids 3, 7, 4, 8 and kinds 0, 1, 0, 1.
        return OrderedCake{{layer1, frosting1, layer2, frosting2}, {0, 1, 0, 1}};
    }

    void Update() override
    {
        ++mUpdates;
        // The hook is optional, and calling an empty std::function would throw. It gets this
        // object, so it can add or remove customers mid-run.
        if (mOnUpdate)
            mOnUpdate(*this);
    }
    int FloorCount() override { return static_cast<int>(mFloor.size()); }
    std::vector<OrderedCake> FloorOrders() override
    {
        std::vector<OrderedCake> orders;
        for (const FloorCustomer& customer : mFloor) {
            // A customer with two orders and a partner with one give three entries before the next
            // customer's, so the list can be longer than FloorCount.
            orders.insert(orders.end(), customer.orders.begin(), customer.orders.end());
            orders.insert(orders.end(), customer.partnerOrders.begin(),
                          customer.partnerOrders.end());
        }
        return orders;
    }
    bool OfferTreat(Kite::Treat* treat, int* hearts, Kite::Point* centre, bool* heartLost) override
    {
        mLog.push_back("OfferTreat");
        // A null treat ends here as well as one that is no Zozu; the outputs stay unwritten
        // whenever the result is false.
        auto* cake = dynamic_cast<Kite::Zozu*>(treat);
        if (cake == nullptr)
            return false;
        // Copied into plain int vectors to compare with an order; a match needs the same ids and
        // kinds in the same sequence.
        const auto elementIds = cake->GetElementIds();
        const std::vector<int> ids(elementIds.begin(), elementIds.end());
        std::vector<int> kinds;
        for (const auto kind : cake->GetElementKinds())
            kinds.push_back(static_cast<int>(kind));
        for (FloorCustomer& customer : mFloor)
            for (auto order = customer.orders.begin(); order != customer.orders.end(); ++order)
                if (order->ids == ids && order->kinds == kinds) {
                    // Erasing invalidates the iterator, so the search must end here, which also
                    // limits one cake to one order.
                    customer.orders.erase(order);
                    *hearts = customer.hearts;
                    *centre = customer.centre;
                    *heartLost = customer.heartLost;
                    ++mServed;
                    return true;
                }
        return false;
    }
    void RemoveAllCustomers() override { mLog.push_back("RemoveAllCustomers"); }
    bool LoadBubbleResources() override
    {
        mLog.push_back("LoadBubbleResources");
        return true;
    }
    // Kept as a flag, with no line in mLog.
    void HoldArrivals() override { mArrivalsHeld = true; }
    void SetServingGame(Kite::ServingGameLink* game) override { mGame = game; }
    // Scripted on its own; SetScheduledOrders does not change it.
    int ScheduledCount() override { return mScheduledCount; }
    void SetScheduledOrders(const std::vector<Kite::ZozuDescriptor*>& orders) override
    {
        mLog.push_back("SetScheduledOrders " + std::to_string(orders.size()));
        mScheduledOrders.clear();
        // Copied by value, so the caller's descriptors need not outlive the call; a null entry is
        // not allowed.
        for (const Kite::ZozuDescriptor* order : orders)
            mScheduledOrders.push_back(*order);
    }
    void PrepareScheduledCustomers() override { mLog.push_back("PrepareScheduledCustomers"); }
    void ResetOrderLists() override { mLog.push_back("ResetOrderLists"); }
    void AddSpot(SpotTable table, const Spot& spot) override { mSpots.push_back({table, spot}); }
    void AddOrderSpot(const Spot& spot, bool flip, const Kite::Point& bubble) override
    {
        // The three lists grow together, so one index finds an order spot, its flip and its
        // bubble.
        mOrderSpots.push_back(spot);
        mOrderFlips.push_back(flip);
        mBubbles.push_back(bubble);
    }
    int MaxCustomers() override { return 4; }
    int MaxLayers() override { return 2; }

    std::vector<FloorCustomer> mFloor;
    std::vector<std::string> mLog;
    std::function<void(FakeServingCustomers&)> mOnUpdate;
    int mUpdates = 0;
    int mServed = 0;
    int mScheduledCount = 0;
    bool mArrivalsHeld = false;
    Kite::ServingGameLink* mGame = nullptr;
    std::vector<Kite::ZozuDescriptor> mScheduledOrders;
    std::vector<std::pair<SpotTable, Spot>> mSpots;
    std::vector<Spot> mOrderSpots;
    std::vector<bool> mOrderFlips;
    std::vector<Kite::Point> mBubbles;
};

} // namespace TestSupport
