#pragma once

namespace Kite {

// What a transition reports to its owner: the moment the old picture is fully covered, and
// its end with the screen kind to go to (18 keeps the screen).
class TransitionCallback
{
public:
    virtual ~TransitionCallback() = default;
    virtual void TransitionCovered(int nextScreen) = 0;
    virtual void TransitionFinished(int nextScreen) = 0;
};

} // namespace Kite
