#include "game/customers/HeroineManager.h"

namespace Kite {

HeroineManager* gHeroineManager = nullptr;

void HeroineManager::ResetActions() {}

} // namespace Kite
