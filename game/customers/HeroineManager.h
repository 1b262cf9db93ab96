#pragma once

namespace Kite {

// The heroine: her person on the shop floor and the queue of her actions.
class HeroineManager
{
public:
    static HeroineManager* Instance();

    HeroineManager();
    ~HeroineManager();
    HeroineManager(const HeroineManager&) = delete;
    HeroineManager& operator=(const HeroineManager&) = delete;

    // Empties the action queue and resets the action state; done before every screen switch.
    void ResetActions();
};

extern HeroineManager* gHeroineManager;

} // namespace Kite
