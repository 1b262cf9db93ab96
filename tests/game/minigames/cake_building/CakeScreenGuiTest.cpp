// The wedding-cake screen kind brought up by the screen manager in the game's real window, as a
// test screen on the cake-building base: the sample background with its side picture and the
// mirrored copy, and the fixture cake at the cake area, read back from the X server.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestCakeScreen.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/app/ZozuElements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(CakeScreenWindow, TheWeddingCakeScreenShowsItsBackgroundAndTheFixtureCake)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ZozuElements cake;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(
        cake, std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/description.xml", ""));
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::TestCakeScreen* shown = nullptr;
    screens->SetScreenFactory([&](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenWeddingZozu)
            return nullptr;
        shown = new TestSupport::TestCakeScreen;
        shown->mShownCake = cake;
        return shown;
    });

    TestSupport::ScriptedWindowGame app;
    bool requested = false;
    int shownFrames = 0;
    app.mScript = [&] {
        if (!requested) {
            TestSupport::SkipTitleOnceLoaded(app);
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            Kite::Player* player = players->AddPlayer("Bride");
            if (player == nullptr)
                return app.Fail("no player");
            players->mCurrent = player;
            player->trophies = {5};
            screens->RequestScreen(Kite::kScreenWeddingZozu);
            requested = true;
            return;
        }
        if (!TestSupport::ShownLongEnough(app, shown, "cake screen", shownFrames))
            return;
        if (!shown->IsBaseLoaded())
            return app.Fail("the sample wedding-cake folder did not load");
        // The entry transition plays over the screen until it ends.
        for (Kite::Widget* widget : app.GetWidgetManager()->mWidgets)
            if (dynamic_cast<Kite::Transitions*>(widget) != nullptr)
                return;
        app.Capture("cake screen");
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    const auto shot = app.mShots.find("cake screen");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the cake screen";
    TestSupport::ExpectMatchesGolden(*shot->second, "cakebuilding/cake_screen.png");
}

} // namespace
