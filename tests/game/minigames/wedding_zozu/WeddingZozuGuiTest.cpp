// The wedding-cake creator with the real pointer in a window under the X server, in the career
// with the ten-trophy profile: the first-time help closed, a cake built from the shelves (a
// layer, a frosting dragged on, a decoration, a trophy from the trophy shelves, a short stroke
// of stamps), the trophy shelves scrolled with the wheel, the window read back; then SAVE, which
// leaves for the e-card screen after the mini-game trophy's popup and hands the player the cake.
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/PointerSteps.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/minigames/WeddingZozu.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Kite::Point;
using Shelf = Kite::CreateZozuBase;
using CopyZozuBuildTests::OpaquePoint;
using CopyZozuBuildTests::ShelfCakePoint;
using CopyZozuBuildTests::ShelfPoint;
using TestSupport::PointerStep;

constexpr const char* kProfile = DULCETTA3_SOURCE_DIR "/tests/fixtures/wedding/profile.xml";
constexpr int kRestX = 795;
constexpr int kRestY = 595;
// Where held items are put away with a right click: on the cake area, on no shelf.
const Point kAside(790, 300);
const Point kCakeMiddle(549, 250);
const Point kOverTheTrophies(130, 200);

Kite::WeddingZozu* ShownCreator()
{
    return dynamic_cast<Kite::WeddingZozu*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
}

int Count(const Kite::ZozuElements& description, int type)
{
    int count = 0;
    for (const Kite::ZozuElement& element : description.elements)
        count += element.type == type ? 1 : 0;
    return count;
}

// What a part of a cake shows: its picture's size, its place and its scale.
struct PartLook
{
    int width;
    int height;
    int x;
    int y;
    float scale;
    bool operator==(const PartLook&) const = default;
};

std::vector<PartLook> Looks(const Kite::ZozuCreate& cake)
{
    std::vector<PartLook> looks;
    for (const auto& part : cake.mParts)
        looks.push_back({part.mImage != nullptr ? part.mImage->GetWidth() : 0,
                         part.mImage != nullptr ? part.mImage->GetHeight() : 0, part.mX, part.mY,
                         part.mScale});
    return looks;
}

// The player's cake rebuilt as the e-card screen rebuilds it, by a base of the creator's folder.
std::vector<PartLook> Rebuilt(const Kite::ZozuElements& description)
{
    Kite::CreateZozuBase renderer;
    renderer.LoadResources(Kite::WeddingZozu::kFolder, Kite::CreateZozuBase::kLoadOnlyMode);
    if (!renderer.IsBaseLoaded())
        return {};
    Kite::ZozuCreate cake(502, 380);
    renderer.BuildZozu(&cake, description);
    return Looks(cake);
}

TEST(WeddingZozuWindow, ACakeBuiltWithThePointerGoesToTheECard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(TestSupport::WriteFixtureSave(kProfile));
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::PointerSteps steps;
    bool requested = false;
    int waited = -1;
    Kite::WeddingZozu* game = nullptr;
    Kite::Player* player = nullptr;
    std::vector<PartLook> shown;
    std::vector<PartLook> handedOver;
    bool saved = false;
    int sinceSave = 0;

    const auto click = [&app](std::function<Point()> at) {
        return TestSupport::ClickAction(app, at);
    };
    const auto moveTo = [&app](std::function<Point()> at) {
        return TestSupport::MoveAction(app, at);
    };
    const auto always = TestSupport::AlwaysDone;
    const auto pointer = [&app](Point p, const std::string& then) {
        return TestSupport::PointerAction(app, p, then);
    };

    const auto buildSteps = [&] {
        Kite::WeddingZozu& g = *game;
        const auto onCake = [&g] { return OpaquePoint(*g.mPlayerZozu); };
        const auto held = [&g](int shelf, int index) {
            return [&g, shelf, index] { return g.mSelection[shelf] == index; };
        };
        const auto nothingHeld = [&g] { return g.mHeldItem == nullptr; };
        steps.Add({"close the help",
                   [&app, &g] {
                       const Kite::DU3Dialog& help = *g.mScreenDialog.Get();
                       const Kite::DU3Button& button = *help.mButtons.front();
                       app.ClickAt(help.mX + button.mX + button.mWidth / 2,
                                   help.mY + button.mY + button.mHeight / 2);
                   },
                   [&g] { return !g.mScreenDialog; }});
        steps.Add({"take a layer", click([&g] { return ShelfCakePoint(g.mZozuShelf, 0); }),
                   held(Shelf::SELECT_ZOZU, 0)});
        steps.Add({"carry it", moveTo([] { return kCakeMiddle; }), always});
        steps.Add({"put it down", click([] { return kCakeMiddle; }),
                   [&g] { return g.mPlayerZozu->CountLayers() == 1; }});
        steps.Add({"drag a frosting on",
                   [&app, &g] {
                       const Point from = ShelfPoint(g.mFrostingShelf, 1, true);
                       const Point to = OpaquePoint(*g.mPlayerZozu);
                       app.DragFromTo(from.mX, from.mY, to.mX, to.mY);
                   },
                   [&g] {
                       return g.mPlayerZozu->GetTopElementKind() == Kite::kZozuFrosting &&
                              g.mHeldItem == nullptr;
                   }});
        steps.Add({"take a decoration", click([&g] { return ShelfPoint(g.mDecorationShelf, 1); }),
                   held(Shelf::SELECT_DECORATION, 1)});
        steps.Add({"carry it", moveTo(onCake), always});
        steps.Add({"put it on", click(onCake), [&g] { return Count(g.mDescription, 3) == 1; }});
        steps.Add({"put it away", pointer(kAside, " click 3"), nothingHeld});
        steps.Add({"take a trophy", click([&g] { return OpaquePoint(*g.mTrophyShelf[4]); }),
                   held(Shelf::SELECT_TROPHY, 4)});
        steps.Add({"carry it", moveTo([] { return Point(600, 150); }), always});
        steps.Add({"put it on", click([] { return Point(600, 150); }),
                   [&g] { return Count(g.mDescription, 4) == 1 && g.mHeldItem == nullptr; }});
        steps.Add({"take a tube", click([&g] { return ShelfPoint(g.mTubeShelf, 2); }),
                   held(Shelf::SELECT_TUBE, 2)});
        // The stamps go where the nozzle is, down and to the left of the mouse.
        steps.Add({"pipe a short stroke",
                   [&app] { app.DragFromTo(480 + 57, 120 + 48, 560 + 57, 120 + 48); },
                   // Done once the button is up: the release ends the stroke.
                   [&g] { return g.mTubeContents[2].size() >= 3 && g.mLastStampX == -1; }});
        steps.Add({"put the tube away", pointer(kAside, " click 3"), nothingHeld});
        // One notch a step, so that a step sent once more never scrolls past its mark.
        for (const double value : {10.0, 20.0})
            steps.Add({"scroll down a notch", pointer(kOverTheTrophies, " click 5"),
                       [&g, value] { return g.mTrophyScrollBar->mValue == value; }});
        steps.Add({"scroll up a notch", pointer(kOverTheTrophies, " click 4"),
                   [&g] { return g.mTrophyScrollBar->mValue == 10.0; }});
        steps.Add({"rest the pointer", moveTo([] { return Point(kRestX, kRestY); }), always});
    };

    const auto describe = [&] {
        std::string state = " (selections";
        for (const int selected : game->mSelection)
            state += " " + std::to_string(selected);
        state += ", " + std::to_string(game->mDescription.elements.size()) + " records";
        if (game->mTrophyScrollBar != nullptr)
            state += ", bar at " + std::to_string(game->mTrophyScrollBar->mValue);
        return state + ")";
    };

    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped at step " + std::to_string(steps.Current()));
        if (saved)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        if (!requested) {
            player = players->SelectPlayer("Mia");
            if (player == nullptr || player->trophies.size() != 10)
                return app.Fail("the fixture profile was not read");
            Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
            app.PushFocus(true);
            screens->RequestScreen(Kite::kScreenWeddingZozu);
            requested = true;
            return;
        }
        if (!shown.empty()) {
            // SAVE was pressed: the e-card screen comes after the trophy's popup.
            Kite::ManagedScreen* current = screens->GetCurrentScreen();
            if (current != nullptr && current == screens->GetScreenOfKind(Kite::kScreenECard)) {
                saved = true;
                if (player->currentWeddingZozu != nullptr)
                    handedOver = Rebuilt(*player->currentWeddingZozu);
            } else if (++sinceSave == 600 && current == game && !game->mPendingSave &&
                       game->mFadeOut == nullptr) {
                // The press did not arrive: once more.
                const Kite::DU3Button& save = *game->mSaveButton;
                app.ClickAt(save.mX + save.mWidth / 2, save.mY + save.mHeight / 2);
            }
            return;
        }
        game = ShownCreator();
        if (game == nullptr)
            return;
        if (steps.Empty()) {
            if (game->mScreenDialog && !game->mScreenDialog->mZoomingIn)
                buildSteps();
            return;
        }
        if (!steps.Finished()) {
            steps.Run(app, describe);
            return;
        }
        if (app.mShots.count("built") == 0) {
            if (++waited == 30)
                app.Capture("built");
            return;
        }
        shown = Looks(*game->mPlayerZozu);
        const Kite::DU3Button& save = *game->mSaveButton;
        app.ClickAt(save.mX + save.mWidth / 2, save.mY + save.mHeight / 2);
    };
    app.RunToTheEnd();
    EXPECT_TRUE(saved) << "the e-card screen was not shown";
    // The cake the e-card screen gets, rebuilt as it rebuilds it, shows the same parts.
    EXPECT_GE(shown.size(), 5u);
    EXPECT_EQ(handedOver, shown);
    const auto shot = app.mShots.find("built");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the built cake";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/wedding_window.png");
}

} // namespace
