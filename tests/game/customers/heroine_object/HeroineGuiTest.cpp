// The sample heroine in a real window under the X server: dressed in the outfit "Casual" with the
// green shoes on a walk line of three nodes over a flat floor, handed the sample cookie, she
// walks east along the first leg and is stopped at a fixed update; the window is read back
// against its golden.
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/app/ScreenManager.h"
#include "game/customers/Cookie.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/TreatCatalogues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Updates of her walk before she is stopped: 20 steps of 7 pixels at the green shoes' speed.
constexpr int kWalkUpdates = 40;

class HeroineWalkScreen : public TestSupport::TestScreen
{
public:
    HeroineWalkScreen() { mColor = Kite::Color(214, 226, 236); }

    void Update() override
    {
        TestScreen::Update();
        if (!mStart || mWalked >= kWalkUpdates)
            return;
        if (!mHeroine)
            Dress();
        mHeroine->Update(Kite::Rect(0, 0, 800, 600));
        ++mWalked;
    }

    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        // The floor she walks on.
        g->SetColor(Kite::Color(236, 222, 196));
        g->FillRect(0, 300, mWidth, 300);
        if (mHeroine)
            mHeroine->Draw(g);
    }

    bool mStart = false;
    int mWalked = 0;
    bool mDressed = false;

private:
    // As a shop screen dresses her, on the main thread, where the cookie makes its canvas.
    void Dress()
    {
        mHeroine = std::make_unique<Kite::PersonTamsel>();
        mDressed = Kite::gCookiesInfo.Load(nullptr, Kite::kCookiesInfoFile) &&
                   mHeroine->LoadConfig("Resources/Tamsel/Casual") &&
                   mHeroine->LoadPlateConfig("Resources/Tamsel/Casual");
        mHeroine->ShowEffect(0);
        mDressed = mDressed && mHeroine->LoadShoesAnimation("Resources/Tamsel//Shoes/Green.xml");
        mHeroine->ShowEffect(2);
        mHeroine->PlaceAtDefaultPoint(
            {Kite::Point(200, 420), Kite::Point(400, 420), Kite::Point(600, 420)},
            {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
        mDressed =
            mDressed && mHeroine->PickUpTreat(new Kite::Cookie(0)) && mHeroine->WalkToNode(1);
    }

    std::unique_ptr<Kite::PersonTamsel> mHeroine;
};

TEST(HeroineWindow, SheWalksCarryingACookie)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    HeroineWalkScreen* screen = nullptr;
    screens->SetScreenFactory([&screen](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        screen = new HeroineWalkScreen();
        return screen;
    });

    TestSupport::ScriptedWindowGame app;
    int stopped = 0;
    int shown = 0;
    bool dressed = false;
    app.mScript = [&] {
        // She starts once the entry transition has finished.
        if (!TestSupport::ShownLongEnough(app, screen, "walk", shown))
            return;
        screen->mStart = true;
        if (screen->mWalked >= kWalkUpdates && ++stopped == 10) {
            dressed = screen->mDressed;
            app.Capture("walk");
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(dressed);
    const auto shot = app.mShots.find("walk");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of her walk";
    TestSupport::ExpectMatchesGolden(*shot->second, "heroine/walking_carrying.png");
}

} // namespace
