#pragma once

namespace Kite {

// A state of the career flow: 0 to 24, 25 none.
using ScreenFlowId = int;
constexpr ScreenFlowId kScreenFlowMainMenu = 0;
constexpr ScreenFlowId kScreenFlowNone = 25;

// Where the player stands in the story's sequence of screens, and the story flags that steer
// the next step. The first eight flags are saved with a slot, in this order.
class ScreenFlow
{
public:
    static ScreenFlow* Instance();

    // Sets the start values and publishes the global pointer.
    void Init();

    bool IsFirsTimeAtLocation = true;
    bool IsItANewGame = true;
    bool NeedShopTutorial = false;
    bool NeedGameTutorial = true;
    bool NeedGameTutorial2 = false;
    bool IsLocationComplete = false;
    bool IsGameComplete = false;
    bool FunnyReplaingGame = false;
    // Set by the wedding-cake creator; not saved.
    bool FinaleAfterCreator = false;
    ScreenFlowId mCurrent = kScreenFlowMainMenu;
    ScreenFlowId mPrevious = kScreenFlowNone;
};

extern ScreenFlow* gScreenFlow;

} // namespace Kite
