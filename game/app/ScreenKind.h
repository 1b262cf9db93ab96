#pragma once

namespace Kite {

// The game's screen kinds 0 to 15. As a request 16 means the next screen of the flow and 17
// the screen of the current flow state; 18 is what a transition passes to keep its screen.
// In the screen manager's kind fields 16 means none.
using ScreenKind = int;
constexpr ScreenKind kScreenMainMenu = 0;
constexpr ScreenKind kScreenGame = 1;
constexpr ScreenKind kScreenShop = 2;
constexpr ScreenKind kScreenMap = 3;
constexpr ScreenKind kScreenCloset = 4;
constexpr ScreenKind kScreenRoruzEVeda = 5;
constexpr ScreenKind kScreenVuzevOdado = 6;
constexpr ScreenKind kScreenCopyZozu = 7;
constexpr ScreenKind kScreenWeddingZozu = 8;
constexpr ScreenKind kScreenTrophyRoom = 9;
constexpr ScreenKind kScreenTransition = 10;
constexpr ScreenKind kScreenECard = 11;
constexpr ScreenKind kScreenShopTutorial = 12;
constexpr ScreenKind kScreenGameTutorial = 13;
constexpr ScreenKind kScreenGallery = 14;
constexpr ScreenKind kScreenExpPackComics = 15;
constexpr int kScreenKindCount = 16;
constexpr ScreenKind kScreenKindNone = 16;
constexpr ScreenKind kScreenNextInFlow = 16;
constexpr ScreenKind kScreenCurrentFlowState = 17;
constexpr ScreenKind kScreenKeep = 18;

// The two movie screens, which load at activation and keep the sound effects playing.
inline bool IsMovieKind(ScreenKind kind)
{
    return kind == kScreenTransition || kind == kScreenShopTutorial;
}

} // namespace Kite
