#include "game/shopfloor/TutorialManager.h"

namespace Kite {

TutorialManager* gTutorialManager = nullptr;

} // namespace Kite
