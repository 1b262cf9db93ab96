#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class HeroineManager;
extern HeroineManager* gHeroineManager;

// The heroine: her person on the shop floor and the queue of her actions.
class HeroineManager : public ManagerSingleton<HeroineManager, &gHeroineManager>
{
public:
    // Empties the action queue and resets the action state; done before every screen switch.
    void ResetActions();
};

} // namespace Kite
