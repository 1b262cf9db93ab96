#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class TutorialElement;
class TutorialManager;
extern TutorialManager* gTutorialManager;

// The in-level tutorial's steps and hints.
class TutorialManager : public ManagerSingleton<TutorialManager, &gTutorialManager>
{
public:
    // The step being run (not owned); null when none. A machine holding a step completes it
    // when it is used, which clears this.
    TutorialElement* currentStep = nullptr;
};

} // namespace Kite
