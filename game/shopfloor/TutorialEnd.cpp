/*
 * Asks the screen seam to skip the tutorial; without a current tutorial screen the step just
 * completes.
 */
#include "game/shopfloor/TutorialEnd.h"

#include "game/shopfloor/TutorialManager.h"
#include "game/shopfloor/TutorialScreenSeam.h"

namespace Kite {

void TutorialEnd::Execute()
{
    TutorialScreenSeam& screens = TutorialManager::Instance()->Screen();
    if (GameTutorialScreen* screen = screens.CurrentTutorialScreen())
        screens.SkipTutorial(*screen);
    Complete();
}

} // namespace Kite
