// The sample pack's comics screen in a real window under the X server, brought up through the
// screen manager as a started pack brings it up: page 1's picture read back from the X server
// against its golden, a real click (xdotool) that cross-fades to page 2, and a click on page 2
// that ends the strip and hands over to the map.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/screens/ExpPackComicsScreen.h"
#include "game/screens/PlaceholderScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

enum class Step
{
    Menu,
    Comics,
    Page1,
    Fading,
    Page2,
    Leaving,
    Done,
};

TEST(ComicsWindow, TheSamplePackIntroTurnsItsPagesAndGoesOnToTheMap)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    // A flat main menu; the comics and the map are the game's own.
    screens->SetScreenFactory([](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind == Kite::kScreenMainMenu)
            return new Kite::PlaceholderScreen("MainMenu", Kite::Color(176, 214, 240));
        return nullptr;
    });

    TestSupport::ScriptedWindowGame app;
    Step step = Step::Menu;
    int counted = 0;
    bool fadeSeen = false;
    bool mapShown = false;
    int flowState = -1;
    Kite::ScreenKind requested = Kite::kScreenKindNone;
    auto idle = [&] {
        return screens->mBuildingKind == Kite::kScreenKindNone &&
               screens->mPendingKind == Kite::kScreenKindNone &&
               screens->GetNewScreen() == nullptr && Kite::gLoadingAnimation == nullptr;
    };
    app.mScript = [&] {
        // The subject is the comics screen, not the title before the menu.
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        auto* comics = dynamic_cast<Kite::ExpPackComicsScreen*>(screens->GetCurrentScreen());
        switch (step) {
        case Step::Menu: {
            if (screens->GetCurrentScreen() == nullptr || !idle())
                return;
            // The main menu starts the pack: its level in mode 4, a player new to its story.
            Kite::LevelManager* levels = Kite::LevelManager::Instance();
            std::shared_ptr<Kite::Level> pack;
            const int id = levels->FindExpPackByTitle("Sugar Island", pack);
            if (!levels->SetGameMode(Kite::kGameModeExpPack, id, 0, 0) ||
                levels->GetCurrentLevelName() != "Pack1")
                return app.Fail("the sample pack is not the current level");
            Kite::Player* player = Kite::PlayerManager::Instance()->AddPlayer("Comics reader");
            if (player == nullptr)
                return app.Fail("no player");
            player->flowFlags[Kite::kFlowFlagIsItANewGame] = true;
            screens->RequestScreen(Kite::kScreenExpPackComics);
            step = Step::Comics;
            return;
        }
        case Step::Comics:
            if (comics == nullptr || !idle() || comics->mTransition != nullptr)
                return;
            if (comics->GetPageCount() != 2)
                return app.Fail("the intro has " + std::to_string(comics->GetPageCount()) +
                                " pages");
            if (++counted < 10)
                return;
            app.Capture("page 1");
            step = Step::Page1;
            return;
        case Step::Page1:
            // Beside the buttons: the click turns the page.
            app.ClickAt(400, 300);
            step = Step::Fading;
            return;
        case Step::Fading:
            if (comics == nullptr)
                return app.Fail("the comics went before page 2");
            if (comics->mFading)
                fadeSeen = true;
            if (comics->mCurrentPage != 1 || comics->mFading)
                return;
            app.ClickAt(400, 300);
            step = Step::Page2;
            return;
        case Step::Page2:
            if (screens->mPendingKind == Kite::kScreenKindNone && comics != nullptr)
                return;
            flowState = Kite::ScreenFlow::Instance()->mCurrent;
            requested = screens->mPendingKind != Kite::kScreenKindNone ? screens->mPendingKind
                                                                       : screens->mBuildingKind;
            step = Step::Leaving;
            return;
        case Step::Leaving:
            if (!idle())
                return;
            mapShown = screens->GetCurrentScreen() != nullptr &&
                       screens->GetCurrentScreen() == screens->GetScreenOfKind(Kite::kScreenMap);
            step = Step::Done;
            [[fallthrough]];
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_EQ(step, Step::Done);
    EXPECT_TRUE(fadeSeen) << "the click did not cross-fade";
    EXPECT_EQ(flowState, 3);
    EXPECT_EQ(requested, Kite::kScreenMap);
    EXPECT_TRUE(mapShown);
    const auto shot = app.mShots.find("page 1");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of page 1";
    TestSupport::ExpectMatchesGolden(*shot->second, "comics/window_page1.png");
}

} // namespace
