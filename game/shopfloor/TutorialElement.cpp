/*
 * Ends a step without destroying it; the manager's lists own it.
 */
#include "game/shopfloor/TutorialElement.h"

#include "game/shopfloor/TutorialManager.h"

namespace Kite {

void TutorialElement::Complete()
{
    TutorialManager::Instance()->currentStep = nullptr;
}

} // namespace Kite
