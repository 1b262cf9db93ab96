#pragma once

#include "game/customers/TutorialStep.h"

namespace Kite {

// One step of the in-level tutorial's script. The tutorial manager runs one step at a time:
// it executes the step when it starts, ticks it on every update while it is current, and
// starts the next one once the step has completed.
class TutorialElement : public TutorialStep
{
public:
    // What the step does when it starts.
    virtual void Execute() {}
    // Called on every update after Execute while the step is current.
    virtual void Tick() {}
    // Ends the step: the manager's current step is cleared, which lets the next one start.
    void Complete() override;
};

} // namespace Kite
