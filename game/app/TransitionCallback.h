#pragma once

namespace Kite {

class Transitions;

// What a transition reports to its owner: the moment the old picture is fully covered, and
// its end, each with the screen kind to go to (18 keeps the screen) and the transition. The
// transition still marks itself after the finished report, so the owner must not delete it
// inside the call.
class TransitionCallback
{
public:
    virtual ~TransitionCallback() = default;
    virtual void TransitionCovered(int nextScreen, Transitions* transition) = 0;
    virtual void TransitionFinished(int nextScreen, Transitions* transition) = 0;
};

} // namespace Kite
