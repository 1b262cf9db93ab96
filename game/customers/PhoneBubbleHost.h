#pragma once

#include <memory>

namespace Kite {

class Treat;

// What a telephone's order bubble asks of the telephone that owns it: the order it shows, the
// caller's patience, whether the heroine has been sent, whether a click counts now, and the
// hit test of the telephone itself. The bubble posts the telephone's request on a click and
// tells it when the box animation of a delivered order has run its time.
class PhoneBubbleHost
{
public:
    virtual ~PhoneBubbleHost() = default;

    // The ordered treat; empty while no order is open.
    virtual std::shared_ptr<Treat> GetOrderTreat() = 0;
    // Hearts left to the caller.
    virtual int GetHearts() = 0;
    // 0 while the caller is asking, 1 while the order is shown.
    virtual int GetPhase() = 0;
    // The heroine has been sent to the telephone.
    virtual bool IsMarked() = 0;
    // A click on the bubble may post the telephone's request now.
    virtual bool AcceptsClick() = 0;
    // Posts the telephone's request to the heroine.
    virtual void PostRequest() = 0;
    // Whether the point lies on the telephone (the image object's hit test).
    virtual bool HitTest(int x, int y) = 0;
    // The box animation of the delivered order has ended; called once per boxing.
    virtual void OnBoxingFinished() = 0;
};

} // namespace Kite
