#pragma once

#include "game/customers/CustomerTemplate.h"
#include "game/customers/PhoneBubbleHost.h"
#include "game/shopfloor/Equipment.h"

#include <memory>

namespace Kite {

class Bubble;
class Zozu;

// The shop's telephone. A caller's turn hands it the caller's customer type and the ordered
// cake, and it rings; a click answers it: an order bubble shows the cake at the shop's
// phone-order point and the caller's patience runs down in hearts. A second click sends the
// heroine over with what she carries; the right cake is paid with its price plus a tip per
// heart left. When the hearts run out first the order is lost and the cake's price is
// charged. A call that is not answered stops ringing after its last ring but keeps its order.
//
// The phone works (`working`) exactly while it rings. It owns its bubble until it hands it
// to the screen's deferred deletion, and it keeps none of the items it is given.
class Phone : public Equipment, public PhoneBubbleHost
{
public:
    Phone(int upgradeStep, int bindPoint);
    ~Phone() override;

    // --- Machine overrides ---
    void Draw(Graphics* g) override;
    // The base update, then the caller's patience.
    void Update(const Rect& viewport) override;
    bool OnMouseDown(int x, int y, int button) override;
    bool OnMouseMove(int x, int y) override;
    // The rings of the current call.
    void AdvanceWork(float seconds) override;
    // Takes the delivery: true only for a cake equal to the open order. The item stays the
    // caller's to dispose of, accepted or not.
    bool PutTreat(Treat* item, int place) override;
    // The machine's own hit test; the order bubble asks it too.
    bool HitTest(int x, int y) override;

    // --- Its own operations ---
    virtual void DrawIdle(Graphics* g);
    virtual void DrawRinging(Graphics* g);
    // A new call with its cake; false, and nothing changed, while the phone rings.
    virtual bool StartRinging(std::shared_ptr<Zozu> cake);
    virtual void SetOrder(std::shared_ptr<Zozu> cake);
    virtual std::shared_ptr<Zozu> GetOrder();
    // Sends the heroine over with the item she carries.
    virtual void RequestDelivery();
    // The current screen's draw list, directly; nothing without a screen.
    virtual void AddToScreen(Dulcetta3HelperLib::ImageObject* object, int layer);
    // The current screen's deferred deletion; nothing without a screen.
    virtual void RemoveFromScreen(Dulcetta3HelperLib::ImageObject* object);
    virtual bool HasOpenOrder();
    virtual void SetCaller(const CustomerTemplate& callerType);
    int GetHearts() override;
    virtual int GetWaitState();
    virtual void RemoveBubble();
    virtual void SetBubbleZozuOffset(int x, int y);
    // Books `result` into the current game screen's counters and shows it flying.
    virtual void ApplyResult();
    virtual int GetResult();

    // --- What the order bubble asks ---
    std::shared_ptr<Treat> GetOrderTreat() override;
    int GetPhase() override;
    bool IsMarked() override;
    bool AcceptsClick() override;
    void PostRequest() override;
    void OnBoxingFinished() override;

    int ringCount = 0;
    int maxRings = 5;
    float ringPeriod = 4.0f;
    float ringTimer = 0.0f;
    Bubble* bubble = nullptr;
    std::shared_ptr<Zozu> order;
    bool orderOpen = false;
    CustomerTemplate caller;
    int hearts = 1;
    // 0 the grace period before the hearts run, 1 the hearts running down, 2 no wait.
    int waitState = 2;
    float waitTimer = 0.0f;
    int bubbleZozuOffsetX = 0;
    int bubbleZozuOffsetY = 0;
    // The money of the last finished order: positive earned, negative lost.
    int result = 0;

private:
    // Silent, at the first ring, showing the resting picture.
    void StopRinging();
    // Answers the kept call: the order opens and its bubble shows.
    void Answer();
    Bubble* MakeOrderBubble();
};

} // namespace Kite
