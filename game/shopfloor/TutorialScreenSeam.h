#pragma once

#include <string>

namespace Kite {

class GameTutorialScreen;

// What the tutorial's steps ask of the tutorial screen: the current screen when it is the
// tutorial screen, and its hint windows and its skip. The tutorial manager holds one; tests
// put a recording one in its place.
//
// The three window calls are the tutorial screen's operations of the same names.
class TutorialScreenSeam
{
public:
    virtual ~TutorialScreenSeam() = default;

    // The screen manager's current screen when it is a tutorial screen; null otherwise.
    virtual GameTutorialScreen* CurrentTutorialScreen();
    // Opens the window `windowId` (the layout hint of that id).
    virtual void ShowTutorialWindow(GameTutorialScreen& screen, int windowId,
                                    const std::string& text);
    virtual void CloseTutorialWindow(GameTutorialScreen& screen, int windowId);
    // Closes every window and fades out to the career flow's next screen.
    virtual void SkipTutorial(GameTutorialScreen& screen);
};

} // namespace Kite
