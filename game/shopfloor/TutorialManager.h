#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class TutorialManager;
extern TutorialManager* gTutorialManager;

// The in-level tutorial's steps and hints.
class TutorialManager : public ManagerSingleton<TutorialManager, &gTutorialManager>
{
};

} // namespace Kite
