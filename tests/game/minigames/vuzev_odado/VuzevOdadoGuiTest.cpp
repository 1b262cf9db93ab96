// The boxing game in a real window under the X server, on the built data root: a new player
// starts the stand-alone game's first day as the main menu's button does; real clicks answer
// the first-time help and the start dialog, stack three equal pieces of the seeded first batch
// into a cake and drop it on the box hole. Ten updates later, the money text on its way, the
// window read back from the X server matches its golden. The game turns refresh pacing off,
// so the script steps the belt itself with one smooth update after each update, except while
// a click is on its way: the pieces then stand where the click aims. The belt runs at the
// fastest speed a day can set, so that a set is out of the oven after a few hundred updates.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/minigames/VuzevOdado.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSeed = 7;
// Updates a click or a pointer move may take to arrive.
constexpr int kClickBound = 3000;
// Updates between the boxing drop and the picture.
constexpr int kAfterBoxing = 10;
constexpr int kBeltLayer = 4;
constexpr float kFastestBelt = 20 * 0.25f;

enum class Step
{
    Menu,
    Game,
    Help,
    Start,
    Belt,
    OverSecond,
    OntoSecond,
    PickThird,
    PickCake,
    OverHole,
    OntoHole,
    Boxed,
};

bool ZoomedIn(const Kite::DialogHandle& dialog)
{
    return dialog && !dialog->mZoomingIn && !dialog->mButtons.empty();
}

// The centre of the dialog's first button.
Kite::Point FirstButton(const Kite::DU3Dialog& dialog)
{
    const Kite::DU3Button& button = *dialog.mButtons.front();
    return Kite::Point(dialog.mX + button.mX + button.mWidth / 2,
                       dialog.mY + button.mY + button.mHeight / 2);
}

// Three equal pieces shown on the open belt, the first one found furthest along.
bool FindSet(Kite::VuzevOdado& game, std::array<Kite::Zozu*, 3>& set)
{
    std::vector<Kite::Zozu*> shown;
    for (Kite::Zozu* piece : game.GetEntries())
        if (piece != nullptr && game.mBeltDrawList.GetLayer(piece) == kBeltLayer)
            shown.push_back(piece);
    for (Kite::Zozu* first : shown) {
        size_t found = 0;
        for (Kite::Zozu* piece : shown)
            if (found < 3 && piece->EqualsIfPresent(first))
                set[found++] = piece;
        if (found == 3)
            return true;
    }
    return false;
}

// Whether the carried cake has followed the pointer to (x, y) and been laid out there.
bool CarriedAt(const Kite::VuzevOdado& game, Kite::Point at)
{
    const Kite::Zozu* cake = game.mCarriedZozu;
    return cake != nullptr && static_cast<int>(cake->mX) + cake->mGrabX == at.mX &&
           static_cast<int>(cake->mY) + cake->mGrabY == at.mY &&
           static_cast<int>(cake->mDrawnRect.mX) == static_cast<int>(cake->mX) &&
           static_cast<int>(cake->mDrawnRect.mY) == static_cast<int>(cake->mY);
}

TEST(VuzevOdadoWindow, ThreeEqualPiecesStackedAndDroppedOnTheBoxHoleFlyIntoTheBox)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;

    Step step = Step::Menu;
    std::function<bool()> awaited;
    std::string awaitedWhat;
    int waited = 0;
    int boxedUpdates = 0;
    std::array<Kite::Zozu*, 3> set{};
    Kite::Point aim;
    // The belt is held until `done` holds; then the script goes on with `next`.
    auto await = [&](const std::string& what, Step next, std::function<bool()> done) {
        awaitedWhat = what;
        awaited = std::move(done);
        waited = 0;
        step = next;
    };
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        if (app.mShots.count("boxed") != 0)
            return app.QuitNow();
        if (awaited) {
            if (!awaited()) {
                if (++waited > kClickBound)
                    return app.Fail("never came: " + awaitedWhat);
                return;
            }
            awaited = nullptr;
        }
        auto* game = dynamic_cast<Kite::VuzevOdado*>(screens->GetCurrentScreen());
        if (step > Step::Game && game == nullptr)
            return app.Fail("the game went away in step " + std::to_string(int(step)));
        switch (step) {
        case Step::Menu: {
            if (!app.mLoaded || screens->GetCurrentScreen() == nullptr ||
                !TestSupport::ScreensSettled() || app.GetTitleScreen() != nullptr)
                return;
            // No window manager gives the window the focus under Xvfb.
            app.PushFocus(true);
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            players->mCurrent = players->AddPlayer("Vera");
            if (players->mCurrent == nullptr)
                return app.Fail("no player");
            // The main menu's button for the game.
            if (!Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeStandaloneMiniGame, 2,
                                                             18, 0))
                return app.Fail("no stand-alone day 18 of mini-game 2");
            players->SetCurrentProgress(2, 0);
            screens->RequestScreen(Kite::kScreenVuzevOdado);
            step = Step::Game;
            return;
        }
        case Step::Game:
            if (game == nullptr || !TestSupport::ScreensSettled() || game->mTransition != nullptr)
                return;
            if (!game->IsGameLoaded())
                return app.Fail("the game did not load");
            // The fastest belt a day can ask for ("time" 20): the set comes out in a few hundred
            // updates, each of which the window draws.
            game->mBeltSpeed = kFastestBelt;
            step = Step::Help;
            return;
        case Step::Help:
            // A new player is shown the help first.
            if (!ZoomedIn(game->mFirstTimeDialog))
                return app.Fail("no first-time help");
            aim = FirstButton(*game->mFirstTimeDialog.Get());
            app.ClickAt(aim.mX, aim.mY);
            return await("the help's answer", Step::Start,
                         [game] { return !game->mFirstTimeDialog; });
        case Step::Start:
            if (!ZoomedIn(game->mStartDialog))
                return;
            aim = FirstButton(*game->mStartDialog.Get());
            app.ClickAt(aim.mX, aim.mY);
            return await("the start dialog's answer", Step::Belt, [game] {
                if (game->mStartDialog)
                    return false;
                Kite::SRand(kSeed);
                return true;
            });
        case Step::Belt:
            app.GetWidgetManager()->UpdateFrameSmooth(1.0f);
            if (!FindSet(*game, set))
                return;
            aim = set[0]->GetOpaqueCenter();
            app.ClickAt(aim.mX, aim.mY);
            return await("the first piece in the hand", Step::OverSecond,
                         [game, &set] { return game->mCarriedZozu == set[0]; });
        case Step::OverSecond:
            aim = set[1]->GetOpaqueCenter();
            app.MoveTo(aim.mX, aim.mY);
            return await("the carried piece over the second", Step::OntoSecond,
                         [game, &aim] { return CarriedAt(*game, aim); });
        case Step::OntoSecond: {
            app.ClickAt(aim.mX, aim.mY);
            const bool third = game->mCarriedZozu == set[2];
            const int layers = third ? 3 : 2;
            return await("a stack of " + std::to_string(layers),
                         third ? Step::PickCake : Step::PickThird, [game, &set, layers] {
                             return game->mCarriedZozu == nullptr &&
                                    set[1]->CountLayers() == layers;
                         });
        }
        case Step::PickThird:
            aim = set[2]->GetOpaqueCenter();
            app.ClickAt(aim.mX, aim.mY);
            return await("the third piece in the hand", Step::OverSecond,
                         [game, &set] { return game->mCarriedZozu == set[2]; });
        case Step::PickCake:
            aim = set[1]->GetOpaqueCenter();
            app.ClickAt(aim.mX, aim.mY);
            return await("the cake in the hand", Step::OverHole,
                         [game, &set] { return game->mCarriedZozu == set[1]; });
        case Step::OverHole: {
            auto& hole = *game->mNamedObjects.at("ID_IMAGE_BOX_HOLE");
            aim = Kite::Point(static_cast<int>(hole.mX) + hole.GetWidth() / 2,
                              static_cast<int>(hole.mY) + hole.GetHeight() / 2);
            app.MoveTo(aim.mX, aim.mY);
            return await("the cake over the box hole", Step::OntoHole,
                         [game, &aim] { return CarriedAt(*game, aim); });
        }
        case Step::OntoHole:
            app.ClickAt(aim.mX, aim.mY);
            return await("the cake boxed", Step::Boxed, [game] {
                return game->mCarriedZozu == nullptr && game->mBoxFlights.size() == 1;
            });
        case Step::Boxed:
            app.GetWidgetManager()->UpdateFrameSmooth(1.0f);
            if (++boxedUpdates == kAfterBoxing)
                app.Capture("boxed");
            return;
        }
    };
    app.RunToTheEnd();
    const auto shot = app.mShots.find("boxed");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the boxed cake";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/vuzev_odado_boxed.png");
}

} // namespace
