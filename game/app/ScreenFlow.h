#pragma once

#include "game/app/ScreenKind.h"

namespace Kite {

// A state of the career flow: 0 to 24, 25 none.
using ScreenFlowId = int;
constexpr ScreenFlowId kScreenFlowMainMenu = 0;
constexpr ScreenFlowId kScreenFlowGameTutorial = 8;
constexpr ScreenFlowId kScreenFlowGameTutorial2 = 9;
constexpr ScreenFlowId kScreenFlowNone = 25;

// Where the player stands in the story's sequence of screens, and the story flags that steer
// the next step. The first eight flags are saved with a slot, in this order.
class ScreenFlow
{
public:
    static ScreenFlow* Instance();

    // Sets the start values and publishes the global pointer.
    void Init();

    // previous := current, current := id, for an id below 25 that differs from the current
    // state; anything else changes nothing.
    void SetState(ScreenFlowId id);
    // The state's name; "SCREEN_NULL" for the unnamed states and every id above 23.
    static const char* GetStateName(ScreenFlowId id);
    // The screen kind that shows a state; the movie screen for every state without one.
    static ScreenKind GetScreenKind(ScreenFlowId id);

    // One step of the story in the career (and every mode but the two below), in an
    // expansion pack, and for a mini-game started from the main menu. The last two leave the
    // previous state alone.
    void AdvanceCareer();
    void AdvanceExpPack();
    void AdvanceStandaloneMiniGame();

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

private:
    // previous := current, current := next.
    void MoveTo(ScreenFlowId next);
    // The step out of the map (2, 3) or the era intro (4) once a new era is not due.
    ScreenFlowId NextAfterArrival() const;
    // The state after the map or the era intro for a player who is not new.
    ScreenFlowId NextForReturningPlayer() const;
};

extern ScreenFlow* gScreenFlow;

} // namespace Kite
