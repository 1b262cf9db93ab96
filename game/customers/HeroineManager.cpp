#include "game/customers/HeroineManager.h"

namespace Kite {

HeroineManager* gHeroineManager = nullptr;

HeroineManager* HeroineManager::Instance()
{
    static HeroineManager manager;
    return &manager;
}

HeroineManager::HeroineManager()
{
    gHeroineManager = this;
}

HeroineManager::~HeroineManager()
{
    if (gHeroineManager == this)
        gHeroineManager = nullptr;
}

void HeroineManager::ResetActions() {}

} // namespace Kite
