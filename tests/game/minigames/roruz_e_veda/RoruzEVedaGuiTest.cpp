// The serving game in the game's real window with the real customers: a new player starts the
// stand-alone game's first day as the main menu's button does, a real click answers the start
// dialog and, once the first customer stands at the counter with her order, two more clicks
// stack the two belt cakes the order needs. Ten updates after the serve, with the payment on
// its way, the window is read back against its golden. The game keeps to the frame time, so
// the script steps the belt itself with one smooth update after each update.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/minigames/RoruzEVeda.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Updates after the serve before the picture: the payment text is on its way up.
constexpr int kUpdatesAfterServe = 10;
// Updates between moving the pointer and clicking, so that the carried cake has followed it.
constexpr int kSettleUpdates = 5;
// Updates to wait for a click to land before it is sent again.
constexpr int kClickPatience = 60;

Kite::RoruzEVeda* ShownGame()
{
    return dynamic_cast<Kite::RoruzEVeda*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
}

bool ZoomedIn(const Kite::DialogHandle& dialog)
{
    return dialog && !dialog->mZoomingIn;
}

// A whole, unserved belt cake of (layer, frosting) that a click can reach: inside the window,
// away from its edges and from the trash, and not `besides`; null for none.
Kite::Zozu* FindCake(Kite::RoruzEVeda& game, int layer, int frosting, const Kite::Zozu* besides)
{
    for (Kite::Zozu* cake : game.GetEntries()) {
        if (cake == nullptr || cake == besides || cake->mFadingOut || cake->mAlpha < 255 ||
            game.mBeltDrawList.GetLayer(cake) < 0)
            continue;
        const Kite::ZozuIdList ids = cake->GetElementIds();
        if (ids.size() != 2 || ids[0] != layer || ids[1] != frosting)
            continue;
        const Kite::Point centre = cake->GetOpaqueCenter();
        const bool nearTrash = centre.mX > 190 && centre.mX < 350 && centre.mY > 290;
        if (centre.mX > 60 && centre.mX < 740 && centre.mY > 250 && centre.mY < 550 && !nearTrash)
            return cake;
    }
    return nullptr;
}

TEST(RoruzEVedaWindow, TheFirstCustomerIsServedTheCakeStackedOnTheBelt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    // The customers reach the game's managers as in the program.
    Kite::InstallCustomerFloorSeam();
    TestSupport::ScriptedWindowGame app;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    enum Stage
    {
        kRequest,
        kStartDialog,
        kWaitForOrder,
        kPick,
        kDrop,
        kServed,
    };
    Stage stage = kRequest;
    // Updates since the last click or pointer move; the first click goes at once.
    int waited = kClickPatience;
    std::vector<int> order;
    int servedAt = -1;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the first customer was never served");
        if (app.mShots.count("served") != 0)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        if (stage == kRequest) {
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            Kite::Player* player = players->AddPlayer("Server");
            players->mCurrent = player;
            player->roruzEVedaFirstTime = false;
            if (!Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeStandaloneMiniGame, 0,
                                                             18, 0))
                return app.Fail("no first day of the stand-alone serving game");
            players->SetCurrentProgress(0, 0);
            Kite::SRand(3);
            screens->RequestScreen(Kite::kScreenRoruzEVeda);
            stage = kStartDialog;
            return;
        }
        Kite::RoruzEVeda* game = ShownGame();
        if (game == nullptr || game->mTransition != nullptr)
            return;
        if (!game->IsGameLoaded())
            return app.Fail("the serving game did not load");
        app.GetWidgetManager()->UpdateFrameSmooth(1.0f);
        ++waited;
        switch (stage) {
        case kStartDialog: {
            if (game->mStartDialogShown && !game->mStartDialog) {
                stage = kWaitForOrder;
                return;
            }
            if (!ZoomedIn(game->mStartDialog) || waited < kClickPatience)
                return;
            if (game->mStartDialog->mButtons.empty())
                return app.Fail("the start dialog has no button to press");
            const Kite::DU3Dialog& start = *game->mStartDialog.Get();
            const Kite::DU3Button& button = *start.mButtons.front();
            app.ClickAt(start.mX + button.mX + button.mWidth / 2,
                        start.mY + button.mY + button.mHeight / 2);
            waited = 0;
            return;
        }
        case kWaitForOrder: {
            // The first customer stands at the counter once her order's bubble shows.
            if (Kite::CustomerManager::Instance()->mBubbles.empty())
                return;
            const auto orders = game->Customers().FloorOrders();
            if (orders.empty() || orders.front().ids.size() != 4)
                return app.Fail("the first customer ordered no two-layer cake");
            order = orders.front().ids;
            // The top layer is carried onto the bottom one.
            Kite::Zozu* bottom = FindCake(*game, order[0], order[1], nullptr);
            Kite::Zozu* top = FindCake(*game, order[2], order[3], bottom);
            if (bottom == nullptr || top == nullptr)
                return;
            const Kite::Point at = top->GetOpaqueCenter();
            app.ClickAt(at.mX, at.mY);
            stage = kPick;
            waited = 0;
            return;
        }
        case kPick:
            if (game->mCarriedZozu != nullptr) {
                stage = kDrop;
                waited = kClickPatience;
            } else if (waited > kClickPatience) {
                // The click missed the moving cake: look again.
                stage = kWaitForOrder;
            }
            return;
        case kDrop: {
            if (game->mLevelHud.mMoneyEarned > 0) {
                stage = kServed;
                servedAt = app.mUpdateCount;
                return;
            }
            if (game->mCarriedZozu == nullptr)
                return app.Fail("the carried cake left the hand unserved");
            Kite::Zozu* bottom = FindCake(*game, order[0], order[1], nullptr);
            if (bottom == nullptr)
                return;
            const Kite::Point at = bottom->GetOpaqueCenter();
            // The pointer goes over the cake first, so that the carried one follows it there.
            if (waited >= kClickPatience) {
                app.MoveTo(at.mX, at.mY);
                waited = 0;
            } else if (waited == kSettleUpdates) {
                app.ClickAt(at.mX, at.mY);
            }
            return;
        }
        case kServed:
            if (app.mUpdateCount - servedAt == kUpdatesAfterServe)
                app.Capture("served");
            return;
        default:
            return;
        }
    };
    app.RunToTheEnd();
    Kite::SetCustomerFloorServices(nullptr);
    EXPECT_EQ(stage, kServed);
    const auto shot = app.mShots.find("served");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the serve";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/roruz_served.png");
}

} // namespace
