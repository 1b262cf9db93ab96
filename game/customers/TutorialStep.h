#pragma once

namespace Kite {

// A step of the in-level tutorial that waits on a customer or a machine: the customer or
// machine tells it once the wait is over.
class TutorialStep
{
public:
    virtual ~TutorialStep() = default;

    // Ends the step, which lets the tutorial go on to the next one.
    virtual void Complete() = 0;
};

} // namespace Kite
