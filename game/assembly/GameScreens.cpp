/*
 * Connects each screen kind with a function that makes its screen. The table pairs a kind with one
 * instance of the Make template, and AddGameScreens registers every row with the factory. No
 * screen is constructed during registration; that happens when a maker is called.
 */
#include "game/assembly/GameScreens.h"

#include "game/app/ScreenFactory.h"
#include "game/ecard/ECard.h"
#include "game/minigames/CopyZozu.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/minigames/VuzevOdado.h"
#include "game/minigames/WeddingZozu.h"
#include "game/screens/ClosetScreen.h"
#include "game/screens/ExpPackComicsScreen.h"
#include "game/screens/Gallery.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapScreen.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/ShopTutorialScreen.h"
#include "game/screens/TransitionScreen.h"
#include "game/screens/TrophyRoomScreen.h"
#include "game/shopfloor/GameTutorialScreen.h"
#include "game/shopfloor/Scene.h"

namespace Kite {

namespace {

// Each screen class gets its own function of this one signature, so that all fit in the table. The
// class needs a default constructor and must convert to ManagedScreen; the caller receives the new
// object as a plain pointer.
template <typename ScreenClass> ManagedScreen* Make()
{
    return new ScreenClass();
}

struct ScreenEntry
{
    ScreenKind mKind;
    ManagedScreen* (*mMake)();
};

// A new screen needs its row here, or the factory is given no maker for its kind.
const ScreenEntry kGameScreens[] = {
    {kScreenMainMenu, Make<MainMenu>},
    {kScreenGame, Make<GameScreen>},
    {kScreenShop, Make<ShopScreen>},
    {kScreenMap, Make<MapScreen>},
    {kScreenCloset, Make<ClosetScreen>},
    {kScreenRoruzEVeda, Make<RoruzEVeda>},
    {kScreenVuzevOdado, Make<VuzevOdado>},
    {kScreenCopyZozu, Make<CopyZozu>},
    {kScreenWeddingZozu, Make<WeddingZozu>},
    {kScreenTrophyRoom, Make<TrophyRoomScreen>},
    {kScreenTransition, Make<TransitionScreen>},
    {kScreenECard, Make<ECard>},
    {kScreenShopTutorial, Make<ShopTutorialScreen>},
    {kScreenGameTutorial, Make<GameTutorialScreen>},
    {kScreenGallery, Make<Gallery>},
    {kScreenExpPackComics, Make<ExpPackComicsScreen>},
    {kScreenKindNone, Make<Scene>},
};

} // namespace

void AddGameScreens(ScreenFactory& factory)
{
    for (const ScreenEntry& entry : kGameScreens)
        factory.SetMaker(entry.mKind, entry.mMake);
}

} // namespace Kite
