/*
 * Passes the tutorial steps' window requests straight on to the tutorial screen, which the caller
 * first fetches here and hands back by reference.
 */
#include "game/shopfloor/TutorialScreenSeam.h"

#include "game/shopfloor/CurrentGameScreen.h"
#include "game/shopfloor/GameTutorialScreen.h"

namespace Kite {

GameTutorialScreen* TutorialScreenSeam::CurrentTutorialScreen()
{
    // The cast gives null for another kind of screen, so callers must test the result before
    // dereferencing it.
    return dynamic_cast<GameTutorialScreen*>(CurrentGameScreen());
}

void TutorialScreenSeam::ShowTutorialWindow(GameTutorialScreen& screen, int windowId,
                                            const std::string& text)
{
    screen.ShowTutorialWindow(windowId, text);
}

void TutorialScreenSeam::CloseTutorialWindow(GameTutorialScreen& screen, int windowId)
{
    screen.CloseTutorialWindow(windowId);
}

void TutorialScreenSeam::SkipTutorial(GameTutorialScreen& screen)
{
    screen.SkipTutorial();
}

} // namespace Kite
