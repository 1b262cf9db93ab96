#pragma once

#include "game/dialogs/DialogHandle.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/TimerCounter.h"

#include <memory>
#include <string>

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3DialogTemplate;

// A day on the shop floor. For now it loads and draws as every scene does, and shows the
// hints the floor asks for.
class GameScreen : public Scene
{
public:
    static constexpr int HINT_DIALOG_ID = 3456;
    static constexpr const char* kHintTemplateFile =
        "Resources/Dialogs/TutorialDialogs/Tutorial.xml";

    GameScreen();
    ~GameScreen() override;

    // --- Hints ---
    // Replaces any hint shown by a box at (x, y) holding `text`, sized to the text, for
    // `timeMs` (at least 300 ms).
    virtual void ShowHint(int x, int y, std::string text, int timeMs, bool modal);
    // Counts the shown hint's time and closes it when it is over; true while one is shown.
    virtual bool UpdateHint();
    // Replaces any arrow shown by the shop's tutorial arrow at (x, y), turned by `direction`
    // eighths of a turn (0 to 7), for 4 s. Nothing without the shop's arrow picture.
    virtual void ShowTutorialArrow(int x, int y, int direction);
    // Counts the arrow's time, deletes it when it is over and updates one still shown; true
    // while one is shown.
    virtual bool UpdateTutorialArrow();

    // The layout of the hint box; none until the day's set-up loads it.
    std::shared_ptr<DU3DialogTemplate> mHintTemplate;
    DialogHandle mHintBox;
    Dulcetta3HelperLib::TimerCounter mHintTimer;
    // Not in the draw list: the screen updates and draws it itself.
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mTutorialArrow;
    Dulcetta3HelperLib::TimerCounter mArrowTimer;
};

} // namespace Kite
