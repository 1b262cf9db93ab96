// The sample catalogues drawn in a real window under the X server: every cookie
// and drink as the treat the heroine carries, and the first picture of every
// cake layer, decoration and frosting variant, in a grid on a test screen
// standing for the main menu, read back against its golden.
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/app/ScreenManager.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/TreatCatalogues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 98;
constexpr int kCellHeight = 90;
constexpr int kLeft = 10;
constexpr int kTop = 30;

// The catalogues' pictures and treats, one a cell, row by row: cake layers,
// decorations, frosting variants (each frosting on each cake layer), drinks,
// cookies.
class TreatGridScreen : public TestSupport::TestScreen
{
public:
    TreatGridScreen() { mColor = Kite::Color(236, 228, 214); }

    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        // The treats' canvases are made on the main thread, at the first drawing.
        if (mTreats.empty())
            MakeTreats();
        int cell = 0;
        for (Kite::Image* picture : Pictures()) {
            if (picture != nullptr) {
                const auto [x, y] = CellOrigin(cell, picture->GetWidth(), picture->GetHeight());
                g->DrawImage(picture, x, y);
            }
            ++cell;
        }
        for (const auto& treat : mTreats) {
            const auto [x, y] = CellOrigin(cell++, treat->GetWidth(), treat->GetHeight());
            treat->SetPosition(x, y, true);
            treat->Update(Kite::Rect(0, 0, mWidth, mHeight));
            treat->Draw(g);
        }
    }

private:
    static std::vector<Kite::Image*> Pictures()
    {
        std::vector<Kite::Image*> pictures;
        for (Kite::TreatInfoTable* table : {&Kite::gCakesInfo, &Kite::gDecorInfo})
            for (size_t id = 0; id < table->entries.size(); ++id)
                pictures.push_back(table->GetImage(static_cast<int>(id), 0, -1));
        for (size_t id = 0; id < Kite::gFrostInfo.entries.size(); ++id)
            for (size_t variant = 0; variant < Kite::gFrostInfo.variantNames.size(); ++variant)
                pictures.push_back(
                    Kite::gFrostInfo.GetImage(static_cast<int>(id), 0, static_cast<int>(variant)));
        return pictures;
    }

    void MakeTreats()
    {
        for (size_t id = 0; id < Kite::gDrinksInfo.entries.size(); ++id)
            mTreats.push_back(std::make_unique<Kite::Drink>(static_cast<int>(id)));
        for (size_t id = 0; id < Kite::gCookiesInfo.entries.size(); ++id)
            mTreats.push_back(std::make_unique<Kite::Cookie>(static_cast<int>(id)));
    }

    // The top left corner of a picture of that size centred in the cell.
    static std::pair<int, int> CellOrigin(int cell, int width, int height)
    {
        return {kLeft + (cell % kColumns) * kCellWidth + (kCellWidth - width) / 2,
                kTop + (cell / kColumns) * kCellHeight + (kCellHeight - height) / 2};
    }

    std::vector<std::unique_ptr<Kite::Treat>> mTreats;
};

TEST(TreatCatalogueWindow, TheSampleTreatsDrawInAGrid)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    bool loaded = false;
    screens->SetScreenFactory([&loaded](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        // The game runs in its data root by now.
        loaded = Kite::gCakesInfo.Load(nullptr, Kite::kCakesInfoFile) &&
                 Kite::gFrostInfo.Load(&Kite::gCakesInfo, Kite::kFrostInfoFile) &&
                 Kite::gDecorInfo.Load(nullptr, Kite::kDecorInfoFile) &&
                 Kite::gDrinksInfo.Load(nullptr, Kite::kDrinksInfoFile) &&
                 Kite::gCookiesInfo.Load(nullptr, Kite::kCookiesInfoFile);
        return new TreatGridScreen();
    });

    TestSupport::ScriptedWindowGame app;
    int shown = 0;
    bool captured = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the grid was never shown");
        if (app.mShots.count("grid") != 0)
            return app.QuitNow();
        const bool idle = TestSupport::ScreensSettled();
        if (captured || !idle ||
            dynamic_cast<TreatGridScreen*>(screens->GetCurrentScreen()) == nullptr)
            return;
        // A few frames for the entry transition to finish.
        if (++shown < 60)
            return;
        app.Capture("grid");
        captured = true;
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(loaded);
    const auto shot = app.mShots.find("grid");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the grid";
    TestSupport::ExpectMatchesGolden(*shot->second, "treats/catalogue_grid.png");
}

} // namespace
