/*
 * Steps through the story as a state machine over numbered states. One table gives each state's
 * name and another its screen kind, while the Advance methods choose the next state from the
 * current one, the previous one and the story flags. The career steps go through MoveTo, which
 * records where the player came from, and several states use that to go back. Leaving a state
 * often clears or sets a flag that later steps read, so a changed transition can affect others
 * further on.
 */
#include "game/app/ScreenFlow.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

namespace Kite {

// Null until Init runs; Instance gives the object at any time.
ScreenFlow* gScreenFlow = nullptr;

namespace {

const char* const kStateNames[] = {
    "SCREEN_MAIN_MENU",
    "SCREEN_GAME_INTRO_CUT_SCENE",
    "SCREEN_MAP_SCREEN",
    "SCREEN_PROGRESS_SCREEN",
    "SCREEN_ERA_INTRO_CUT_SCENE",
    "SCREEN_SHOP_SCREEN_TUTORIAL",
    "SCREEN_SHOP_SCREEN",
    "SCREEN_CLOSET_SCREEN",
    "SCREEN_GAMEPLAY_TUTORIAL",
    "SCREEN_GAMEPLAY_TUTORIAL2",
    "SCREEN_GAME_SCREEN",
    "SCREEN_ERA_OUTRO_CUT_SCENE",
    "SCREEN_NULL",
    "SCREEN_WEDDING_ZOZU_INTRO",
    "SCREEN_NULL",
    "SCREEN_MINIGAME_WEDDING_ZOZU_CREATOR",
    "SCREEN_GAME_OUTRO_CUT_SCENE",
    "SCREEN_CREDITS",
    "SCREEN_MINIGAME_SERV_O_RAMA",
    "SCREEN_MINIGAME_CAKEY_MAKEY",
    "SCREEN_MINIGAME_COPY_CAKES",
    "SCREEN_ECARD_SCREEN",
    "SCREEN_NULL",
    "SCREEN_GALLERY",
};
// 24 names cover states 0 to 23, so state 24 has a screen but no name of its own.
constexpr int kNamedStates = sizeof(kStateNames) / sizeof(kStateNames[0]);

// The screen of each state 0 to 24; the movie screen plays the states without one.
const ScreenKind kStateKinds[] = {
    kScreenMainMenu,      kScreenTransition,   kScreenMap,        kScreenMap,
    kScreenTransition,    kScreenShopTutorial, kScreenShop,       kScreenCloset,
    kScreenGameTutorial,  kScreenGameTutorial, kScreenGame,       kScreenTransition,
    kScreenTransition,    kScreenTransition,   kScreenTransition, kScreenWeddingZozu,
    kScreenTransition,    kScreenTransition,   kScreenRoruzEVeda, kScreenVuzevOdado,
    kScreenCopyZozu,      kScreenECard,        kScreenTrophyRoom, kScreenGallery,
    kScreenExpPackComics,
};
// Taken from the table, so GetScreenKind's range check follows when a row is added.
constexpr int kMappedStates = sizeof(kStateKinds) / sizeof(kStateKinds[0]);

} // namespace

ScreenFlow* ScreenFlow::Instance()
{
    static ScreenFlow flow;
    return &flow;
}

void ScreenFlow::Init()
{
    *this = ScreenFlow();
    // The assignment above has put every flag back to its start value, with the main menu as
    // current state and no previous one.
    gScreenFlow = this;
}

void ScreenFlow::SetState(ScreenFlowId id)
{
    // Setting the present state again must not touch mPrevious: it would become equal to mCurrent,
    // and states that lead back to the previous one would return to themselves.
    if (id < 0 || id >= kScreenFlowNone || id == mCurrent)
        return;
    MoveTo(id);
}

const char* ScreenFlow::GetStateName(ScreenFlowId id)
{
    if (id < 0 || id >= kNamedStates)
        return "SCREEN_NULL";
    return kStateNames[id];
}

ScreenKind ScreenFlow::GetScreenKind(ScreenFlowId id)
{
    if (id < 0 || id >= kMappedStates)
        return kScreenTransition;
    return kStateKinds[id];
}

// The argument is a copy, so MoveTo(mPrevious) swaps the two: from previous 6 and current 7 it
// gives current 6 and previous 7.
void ScreenFlow::MoveTo(ScreenFlowId next)
{
    mPrevious = mCurrent;
    mCurrent = next;
}

// The shop tutorial goes before the second game tutorial; with neither due, the shop is next.
ScreenFlowId ScreenFlow::NextForReturningPlayer() const
{
    if (NeedShopTutorial)
        return 5;
    return NeedGameTutorial2 ? 9 : 6;
}

ScreenFlowId ScreenFlow::NextAfterArrival() const
{
    // A new game skips the shop: it goes to the first tutorial, then to the second if that is due,
    // or else straight to play.
    if (IsItANewGame && NeedGameTutorial)
        return 8;
    if (IsItANewGame)
        return NeedGameTutorial2 ? 9 : 10;
    return NextForReturningPlayer();
}

void ScreenFlow::AdvanceCareer()
{
    switch (mCurrent) {
    case 1:
        MoveTo(2);
        break;
    case 2:
    case 3:
        // The era intro comes first at a new location; state 4 then makes the choice that is
        // skipped here.
        MoveTo(IsFirsTimeAtLocation ? 4 : NextAfterArrival());
        break;
    case 4:
        // An intro started from the gallery returns there and leaves the story's course alone.
        if (mPrevious == 23)
            MoveTo(23);
        else if (IsItANewGame)
            MoveTo(NeedGameTutorial ? 8 : 10);
        else
            MoveTo(NextForReturningPlayer());
        break;
    case 5:
        NeedShopTutorial = false;
        MoveTo(6);
        break;
    case 6:
        NeedShopTutorial = false;
        MoveTo(10);
        break;
    // The closet goes back to whichever state opened it.
    case 7:
        NeedShopTutorial = false;
        MoveTo(mPrevious);
        break;
    case 8:
        NeedGameTutorial = false;
        MoveTo(10);
        break;
    case 9:
        NeedGameTutorial2 = false;
        MoveTo(6);
        break;
    case 10:
        // Cleared on leaving play, so the later step from state 3 does not show the era intro
        // again.
        IsFirsTimeAtLocation = false;
        MoveTo(IsLocationComplete ? 11 : 3);
        break;
    case 11: {
        // Checked before any flag changes: an outro replayed from the gallery must not mark a new
        // location.
        if (mPrevious == 23) {
            MoveTo(23);
            break;
        }
        const Player* player =
            gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
        // Makes the next step out of the map go to the era intro.
        IsFirsTimeAtLocation = true;
        // A finished game takes precedence over the five-level check. Without a current player
        // that check counts as not met.
        if (IsGameComplete)
            MoveTo(13);
        else if (player != nullptr && player->HasFiveLevelsInHistory())
            MoveTo(12);
        else
            MoveTo(2);
        break;
    }
    case 12:
        MoveTo(2);
        break;
    case 13:
        MoveTo(15);
        break;
    case 14:
        MoveTo(0);
        break;
    case 15:
    case 21:
        // Used up by one step: the creator leads to state 14 once, and afterwards back to where it
        // was opened.
        if (FinaleAfterCreator) {
            FinaleAfterCreator = false;
            MoveTo(14);
        } else {
            MoveTo(mPrevious);
        }
        break;
    case 16:
        MoveTo(23);
        break;
    case 17:
    case 22:
    case 23:
        MoveTo(0);
        break;
    case 18:
    case 19:
    case 20:
        MoveTo(IsLocationComplete ? 2 : 3);
        break;
    default:
        // The main menu, the pack comics and anything past them stay where they are.
        break;
    }
}

// Play and state 3 alternate, with the shop (6) between them unless the game is new: 3, 6, 10, 3.
// Once IsGameComplete is set, 10 leads to the comics (24) and those to the main menu.
void ScreenFlow::AdvanceExpPack()
{
    switch (mCurrent) {
    case 2:
    case 3:
        mCurrent = IsItANewGame ? 10 : 6;
        break;
    case 6:
        mCurrent = 10;
        break;
    case 10:
        mCurrent = IsGameComplete ? 24 : 3;
        break;
    case 24:
        mCurrent = IsGameComplete ? 0 : 3;
        break;
    default:
        break;
    }
}

// States 18 to 20 stay put, so asking for the next screen gives the same mini-game again. State 21
// goes back to the previous state, and the rest lead to the main menu.
void ScreenFlow::AdvanceStandaloneMiniGame()
{
    switch (mCurrent) {
    case 18:
    case 19:
    case 20:
        break;
    case 21:
        mCurrent = mPrevious;
        break;
    default:
        mCurrent = 0;
        break;
    }
}

} // namespace Kite
