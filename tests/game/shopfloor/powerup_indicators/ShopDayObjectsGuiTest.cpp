// The objects of a shop day in the game's real window under the X server: the sugar bar empty,
// half full and full, the break-time icon without charges and with three, the clock at the
// start of a 10-second day and a quarter of it later, and three cakes, drawn by a screen of
// their own that the screen manager brings up in place of the main menu, read back from the X
// server against their golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/ShopDayPictures.h"
#include "tests/support/TestScreen.h"

#include "game/app/ImageManager.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ScreenManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/Zozu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The objects, made on the application's display once the game runs, each placed where the
// screen draws it.
struct ShopDayObjects
{
    ShopDayObjects()
    {
        const Kite::Color colors[] = {{0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
        const float fills[] = {0.0f, 0.5f, 1.0f};
        for (int n = 0; n < 3; ++n) {
            Kite::SugarRash& bar = mBars[n];
            mPictures.SetUpRush(bar);
            bar.SetAlpha(255);
            bar.SetColor(colors[n].mRed, colors[n].mGreen, colors[n].mBlue, colors[n].mAlpha);
            bar.SetFill(fills[n]);
            bar.SetPosition(20, 20 + 30 * n, true);
        }
        for (int n = 0; n < 2; ++n) {
            mPictures.SetUpBreakTime(mCharges[n], 10, 3 * n);
            mCharges[n].SetPosition(20 + 60 * n, 120, true);
        }
        for (int n = 0; n < 2; ++n) {
            Kite::CustomClock& clock = mClocks[n];
            mPictures.SetUpClock(clock);
            clock.SetPosition(320 + 80 * n, 20, false);
            clock.Start(10);
            for (int update = 0; update < 1000 && clock.mState != Kite::CustomClock::STATE_SHOWN;
                 ++update)
                clock.Update(Kite::Rect(0, 0, 800, 600));
            // The second a quarter of the day on.
            for (int update = 0; update < 250 * n; ++update)
                clock.Update(Kite::Rect(0, 0, 800, 600));
        }
        mCatalogues = TestSupport::ShopDayPictures::LoadCakeCatalogues();
        Kite::gCakesConfig = Kite::CakesConfig();
        mCakes.push_back(std::make_unique<Kite::Zozu>(0, 20, 200));
        mCakes.push_back(std::make_unique<Kite::Zozu>(Kite::ZozuIdList{0, 0, 1, 1},
                                                      Kite::ZozuIdList{0, 1, 0, 1}));
        mCakes.push_back(std::make_unique<Kite::Zozu>(Kite::ZozuIdList{0, 0, 1, 1, 0},
                                                      Kite::ZozuIdList{0, 1, 0, 1, 2}));
        for (int n = 1; n < 3; ++n)
            mCakes[n]->SetPosition(20 + 80 * n, 200, true);
    }

    void Draw(Kite::Graphics* g)
    {
        for (Kite::SugarRash& bar : mBars)
            bar.Draw(g);
        for (Kite::BreakTime& charges : mCharges)
            charges.Draw(g);
        for (Kite::CustomClock& clock : mClocks)
            clock.Draw(g);
        for (const std::unique_ptr<Kite::Zozu>& cake : mCakes)
            cake->Draw(g);
    }

    TestSupport::ShopDayPictures mPictures;
    Kite::SugarRash mBars[3];
    Kite::BreakTime mCharges[2];
    Kite::CustomClock mClocks[2];
    std::vector<std::unique_ptr<Kite::Zozu>> mCakes;
    bool mCatalogues = false;
};

// Fills itself with its colour, then draws the objects once they are made.
class ShopDayScreen : public TestSupport::TestScreen
{
public:
    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        if (mObjects)
            mObjects->Draw(g);
    }

    std::unique_ptr<ShopDayObjects> mObjects;
};

TEST(ShopDayObjectsWindow, TheIndicatorsClocksAndCakesShowAsDrawnInMemory)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    ShopDayScreen* shown = nullptr;
    screens->SetScreenFactory([&shown](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        shown = new ShopDayScreen;
        return shown;
    });

    TestSupport::ScriptedWindowGame app;
    int counted = 0;
    bool captured = false;
    bool catalogues = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the objects' screen never settled");
        if (captured) {
            // The picture is read back: the objects go while their display is there.
            shown->mObjects.reset();
            return app.QuitNow();
        }
        const bool idle = screens->mBuildingKind == Kite::kScreenKindNone &&
                          screens->mPendingKind == Kite::kScreenKindNone &&
                          screens->GetNewScreen() == nullptr && Kite::gLoadingAnimation == nullptr;
        if (shown == nullptr || screens->GetCurrentScreen() != shown || !idle)
            return;
        if (!shown->mObjects) {
            shown->mObjects = std::make_unique<ShopDayObjects>();
            catalogues = shown->mObjects->mCatalogues;
        }
        if (++counted < 10)
            return;
        app.Capture("objects");
        captured = true;
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    TestSupport::ShopDayPictures::ClearCakeCatalogues();
    EXPECT_TRUE(catalogues);
    const auto shot = app.mShots.find("objects");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the objects";
    TestSupport::ExpectMatchesGolden(*shot->second, "shopday/canvas_objects.png");
}

} // namespace
