#include "game/shopfloor/TutorialScreenSeam.h"

#include "game/shopfloor/CurrentGameScreen.h"
#include "game/shopfloor/GameTutorialScreen.h"

namespace Kite {

GameTutorialScreen* TutorialScreenSeam::CurrentTutorialScreen()
{
    return dynamic_cast<GameTutorialScreen*>(CurrentGameScreen());
}

// Waiting for the tutorial screen's window operations (see the header).
void TutorialScreenSeam::ShowTutorialWindow(GameTutorialScreen&, int, const std::string&) {}

void TutorialScreenSeam::CloseTutorialWindow(GameTutorialScreen&, int) {}

void TutorialScreenSeam::SkipTutorial(GameTutorialScreen&) {}

} // namespace Kite
