// The copying game built with the real pointer in a window under the X server: the stand-alone
// game's first day, its start dialog pressed, then the sample model built from the shelves
// with clicks and drags (two layers, the frosting dragged on, a stroke of stamps, two
// decorations) and STOP pressed; the result, read back from the X server once its zoom has
// ended, scores above half and offers all three buttons.
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/PointerSteps.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/minigames/CopyZozu.h"
#include "game/shopfloor/CustomClock.h"
#include "game/toolkit/PixelCollision.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kite::Point;
using Shelf = Kite::CreateZozuBase;
using CopyZozuBuildTests::OpaquePoint;
using CopyZozuBuildTests::ShelfCakePoint;
using CopyZozuBuildTests::ShelfPoint;

// The pointer is parked here before the result is captured, so that it is in the same place in
// each picture. With a y of 20, the same x is where right clicks put held items away.
constexpr int kRestX = 795;
constexpr int kRestY = 595;

Kite::CopyZozu* ShownGame()
{
    // Null while another screen or none is current, so the script can simply ask again at the next
    // update.
    return dynamic_cast<Kite::CopyZozu*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
}

bool ZoomedIn(const Kite::DialogHandle& dialog)
{
    // False without a dialog and also during its opening zoom; the script waits for this before it
    // clicks a dialog's button or takes the picture.
    return dialog && !dialog->mZoomingIn;
}

// The point itself when the cake is opaque there, else the cake's opaque point nearest its
// middle.
Point OnCakeOr(Kite::CopyZozu& game, Point p)
{
    return game.mPlayerZozu->HitTestPixel(p.mX, p.mY, 0, -1) ? p : OpaquePoint(*game.mPlayerZozu);
}

// The mouse point that shows the model's record at its place on the player's cake: the
// carried picture of that size centred on the mouse, the tube's nozzle for a stamp.
Point MouseFor(const Kite::ZozuElement& record, int w, int h, bool stamp)
{
    // The 90 and 42 take the record's offsets to the screen. A record with ox 50 and oy 60 and a
    // picture of 40 by 30 gives (160, 117), and as a stamp (209, 157).
    const int x = 90 + record.ox + w / 2 + (stamp ? 49 : 0);
    const int y = 42 + record.oy + h / 2 + (stamp ? 40 : 0);
    return Point(x, y);
}

TEST(CopyZozuBuildWindow, TheSampleModelBuiltWithThePointerScoresAboveHalf)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    // The profile is written before the application runs, because the script later selects it by
    // name.
    app.WriteProfileSave("Mia", false);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    TestSupport::PointerSteps steps;
    // Used twice: -1 until the start dialog is clicked and 0 after it, then set back to -1 to
    // count the updates after the last step.
    int waited = -1;
    bool requested = false;
    Kite::CopyZozu* game = nullptr;
    // The score and the button count start at -1, so a run that never reaches the result fails
    // both expectations.
    int score = -1;
    int buttons = -1;

    // Takes a function and not a point, because some places do not exist yet when the steps are
    // listed: the cake is null until its first layer is put down.
    const auto click = [&app](std::function<Point()> at) {
        return TestSupport::ClickAction(app, at);
    };
    const auto moveTo = [&app](std::function<Point()> at) {
        return TestSupport::MoveAction(app, at);
    };
    // For steps such as moves, which leave nothing in the game's state to wait for.
    const auto always = TestSupport::AlwaysDone;
    const auto rightClick = [&app](Point p) {
        return TestSupport::PointerAction(app, p, " click 3");
    };

    // Built once the round runs, from where the shelves and the model's parts are.
    const auto buildSteps = [&] {
        // The steps run long after this lambda has returned. They may capture g by reference,
        // since it names the game object itself, but points and ids made here have to be captured
        // by value.
        Kite::CopyZozu& g = *game;
        const auto& model = g.mModelElements.elements;
        const Point cakeMiddle(255, 300);
        const auto onCake = [&g] { return OpaquePoint(*g.mPlayerZozu); };
        // Each step has a name, an action and the condition that shows the game has taken it in.
        // The selection is checked so that the next step does not start with an empty hand.
        steps.Add({"take the first layer", click([&g] { return ShelfCakePoint(g.mZozuShelf, 0); }),
                   [&g] { return g.mSelection[Shelf::SELECT_ZOZU] == 0; }});
        steps.Add({"carry it", moveTo([=] { return cakeMiddle; }), always});
        // This click creates the player's cake; the steps that use onCake depend on it and have to
        // come later.
        steps.Add({"put it down", click([=] { return cakeMiddle; }),
                   [&g] { return g.mPlayerZozu != nullptr; }});
        steps.Add({"take the second layer", click([&g] { return ShelfCakePoint(g.mZozuShelf, 1); }),
                   [&g] { return g.mSelection[Shelf::SELECT_ZOZU] == 1; }});
        steps.Add({"carry it", moveTo(onCake), always});
        steps.Add({"put it on", click(onCake), [&g] { return g.mPlayerZozu->CountLayers() == 2; }});
        steps.Add({"drag the frosting on",
                   [&app, &g] {
                       const Point from = ShelfPoint(g.mFrostingShelf, 0, true);
                       // Into the middle of the layers.
                       Kite::ZozuCreate& cake = *g.mPlayerZozu;
                       // The bounds are relative to the cake, so its position is added: a cake at
                       // 100 with opaque pixels from 20 to 180 has its middle at 200.
                       const Dulcetta3HelperLib::OpaqueBounds b = cake.GetOpaqueBounds();
                       const Point to(static_cast<int>(cake.mX) + (b.mLeft + b.mRight) / 2,
                                      static_cast<int>(cake.mY) + (b.mTop + b.mBottom) / 2);
                       app.DragFromTo(from.mX, from.mY, to.mX, to.mY);
                   },
                   [&g] {
                       // Both halves are needed: the frosting is on top and the drag has let go,
                       // so the tube can be taken next.
                       return g.mPlayerZozu->GetTopElementKind() == Kite::kZozuFrosting &&
                              g.mHeldItem == nullptr;
                   }});
        steps.Add({"take the tube", click([&g] { return ShelfPoint(g.mTubeShelf, 0); }),
                   [&g] { return g.mSelection[Shelf::SELECT_TUBE] == 0; }});
        std::vector<Point> stamps;
        std::vector<Point> decorations;
        std::vector<int> decorationIds;
        // Stamps and decorations are sorted out in the model's order, which makes the first and
        // last stamp the ends of the stroke.
        for (const Kite::ZozuElement& record : model) {
            if (record.type == 2)
                stamps.push_back(Point(90 + record.ox, 42 + record.oy));
            // The id is used as an index into the shelf, so a decoration the shelf does not hold
            // is left out.
            if (record.type == 3 && static_cast<size_t>(record.id) < g.mDecorationShelf.size()) {
                auto& shelfItem = *g.mDecorationShelf[record.id];
                decorations.push_back(
                    MouseFor(record, shelfItem.GetWidth(), shelfItem.GetHeight(), false));
                decorationIds.push_back(record.id);
            }
        }
        // A stroke needs two ends; with fewer stamps the step is left out.
        if (stamps.size() >= 2) {
            const Point first = stamps.front();
            const Point last = stamps.back();
            steps.Add({"pipe the stroke",
                       [&app, &g, first, last] {
                           // Along the model's row when the cake is there, else from the
                           // cake's middle.
                           const Point from = OnCakeOr(g, first);
                           // The stroke keeps the model's length but runs level from wherever it
                           // starts: with stamps from 200 to 260 and a start at 210 it ends at
                           // 270.
                           const Point to(from.mX + last.mX - first.mX, from.mY);
                           // The 49 and 40 are the nozzle offset that MouseFor adds for a stamp. A
                           // start at (210, 300) puts the mouse at (267, 348).
                           app.DragFromTo(from.mX + 8 + 49, from.mY + 8 + 40, to.mX + 8 + 49,
                                          to.mY + 8 + 40);
                       },
                       [&g] { return !g.mTubeContents[0].empty(); }});
        }
        // The tube has to leave the hand before a decoration can be taken.
        steps.Add({"put the tube away", rightClick(Point(kRestX, 20)),
                   [&g] { return g.mHeldItem == nullptr; }});
        for (size_t i = 0; i < decorations.size(); ++i) {
            // Copies for the lambdas below, which run after this loop has ended.
            const int id = decorationIds[i];
            const Point at = decorations[i];
            steps.Add({"take a decoration",
                       click([&g, id] { return ShelfPoint(g.mDecorationShelf, id); }),
                       [&g, id] { return g.mSelection[Shelf::SELECT_DECORATION] == id; }});
            steps.Add({"carry it", moveTo([&g, at] { return OnCakeOr(g, at); }), always});
            const size_t before = i;
            // Counts the decoration records on the player's cake: the first pass waits for one,
            // the second for two.
            steps.Add({"put it on", click([&g, at] { return OnCakeOr(g, at); }), [&g, before] {
                           int placed = 0;
                           for (const auto& r : g.mPlayerElements.elements)
                               placed += r.type == 3;
                           return placed == static_cast<int>(before) + 1;
                       }});
            // Empties the hand, so that the next decoration or STOP starts without a held item.
            steps.Add({"put it away", rightClick(Point(kRestX, 20)),
                       [&g] { return g.mHeldItem == nullptr; }});
        }
        steps.Add({"press STOP",
                   [&app, &g] {
                       const Kite::DU3Button& stop = *g.mStartStopButton;
                       app.ClickAt(stop.mX + stop.mWidth / 2, stop.mY + stop.mHeight / 2);
                   },
                   [&g] { return g.mFinished || ZoomedIn(g.mWinDialog); }});
        steps.Add({"rest the pointer", moveTo([] { return Point(kRestX, kRestY); }),
                   [&g] { return ZoomedIn(g.mWinDialog); }});
    };

    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        // The script runs again at each update and mostly returns early to wait, so this limit is
        // what ends a run that is stuck, and it names the step.
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped at step " + std::to_string(steps.Current()));
        // Tested ahead of the game's state, so the run ends as soon as the picture has been
        // stored.
        if (app.mShots.count("result") != 0)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        if (!requested) {
            Kite::Player* player = players->SelectPlayer("Mia");
            if (player == nullptr)
                return app.Fail("the saved profile was not read");
            player->copyZozuFirstTime = false;
            if (!Kite::LevelManager::Instance()->SetGameMode(Kite::kGameModeStandaloneMiniGame, 1,
                                                             18, 0))
                return app.Fail("the copying game's stand-alone day is missing");
            // The same 1 and 18 as given to SetGameMode, set before the screen is requested.
            players->SetCurrentProgress(1, 18);
            app.PushFocus(true);
            Kite::ScreenManager::Instance()->RequestScreen(Kite::kScreenCopyZozu);
            requested = true;
            return;
        }
        game = ShownGame();
        if (game == nullptr)
            return;
        // An empty list means that the round has not begun: first the start dialog is clicked,
        // once, then the script waits for the shelves to be usable.
        if (steps.Empty()) {
            if (ZoomedIn(game->mStartDialog) && waited < 0) {
                const Kite::DU3Dialog& start = *game->mStartDialog.Get();
                const Kite::DU3Button& button = *start.mButtons.front();
                // The button's place is relative to its dialog, so both are added: a dialog at 200
                // with a button at 50 that is 100 wide is clicked at 300.
                app.ClickAt(start.mX + button.mX + button.mWidth / 2,
                            start.mY + button.mY + button.mHeight / 2);
                waited = 0;
                return;
            }
            // The steps read the model and the shelves when they are built, so this waits until
            // the round runs, the dialog is gone, the clock is shown and STOP can be pressed.
            if (!game->mRunning || game->mStartDialog || game->mClock == nullptr ||
                game->mClock->mState != Kite::CustomClock::STATE_SHOWN ||
                game->mStartStopButton->mDisabled)
                return;
            buildSteps();
            waited = -1;
            return;
        }
        if (steps.Finished()) {
            waited = waited < 0 ? 0 : waited;
            // Gives the result 30 more updates before it is read. Testing for exactly 30 asks for
            // the picture once, although this branch is still reached until the picture is there.
            if (++waited == 30) {
                score = game->mTotalScore;
                buttons = 0;
                for (const auto& button : game->mWinDialog->mButtons)
                    buttons += button->mVisible ? 1 : 0;
                app.Capture("result");
            }
            return;
        }
        // The pointer's pace follows the machine's speed, and so would the round's seconds:
        // the level clock is held still while the cake is built, so that the result shows the
        // same time on every machine.
        game->mLevelHud.mTickCounter = 0;
        // Describes the game for the message of a step that gets stuck: the selections, the held
        // item's place, the number of records and whether the item touches the cake.
        steps.Run(app, [game] {
            std::string state = " (selections";
            for (const int selected : game->mSelection)
                state += " " + std::to_string(selected);
            if (game->mHeldItem != nullptr)
                state += ", held at " + std::to_string(int(game->mHeldItem->mX)) + ", " +
                         std::to_string(int(game->mHeldItem->mY));
            state += ", " + std::to_string(game->mPlayerElements.elements.size()) + " records";
            // The collision test needs both pictures, so it is left out while either is missing.
            if (game->mHeldItem != nullptr && game->mPlayerZozu != nullptr)
                state += Dulcetta3HelperLib::CheckPixelCollision(game->mHeldItem.get(),
                                                                 game->mPlayerZozu)
                             ? ", touching"
                             : ", not touching";
            return state + ")";
        });
    };
    app.RunToTheEnd();
    EXPECT_GT(score, 50);
    EXPECT_EQ(buttons, 3);
    const auto shot = app.mShots.find("result");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the result";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/copy_zozu_result.png");
}

} // namespace
