// A whole shop day in the game's real window: the first day of the sample career, shortened to
// 12 seconds without customers, requested as the map requests it for a new player. The start
// dialog once it has zoomed in, then, after a real click on its button and one on the news of
// the level's special upgrade, the day running out to the closed sign and the lose dialog,
// each read back from the X server against its golden.
// The heroine's outfits are left out of the root, so that she draws nothing.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TempFolder.h"

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/ImageObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The sample root as the build lays it (the sample content and what the generators wrote),
// with the first day at 12 seconds and no customers, and no outfits.
void LayOutDayRoot(const fs::path& root)
{
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(root);
    fs::copy(DULCETTA3_DATA_SOURCE, root, options);
    fs::copy(DULCETTA3_GENERATED_DATA, root, options);
    std::ofstream(root / "Resources/Levels/Career/Sweetville/Day0.xml", std::ios::binary)
        << ("<?xml version=\"1.0\"?>\n"
            "<SubLevel backeryGoal=\"150\" backerySuperGoal=\"250\" time=\"12\" maxCustomers=\"2\" "
            "maxLayers=\"1\">\n"
            "  <SubLevelName>DAY_SWEETVILLE_0_NAME</SubLevelName>\n"
            "  <AddTreats>\n"
            "    <Cakes AllowCakes=\"0\"/>\n"
            "    <Frosts AllowFrosts=\"0\"/>\n"
            "  </AddTreats>\n"
            "</SubLevel>\n");
    fs::remove_all(root / "Resources/Tamsel/Apron");
    fs::remove_all(root / "Resources/Tamsel/Casual");
}

Kite::GameScreen* ShownDay()
{
    return dynamic_cast<Kite::GameScreen*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
}

bool ZoomedIn(const Kite::DialogHandle& dialog)
{
    return dialog && !dialog->mZoomingIn;
}

TEST(GameScreenDayWindow, TheDayStartsRunsOutClosesAndIsLost)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / "root";
    LayOutDayRoot(root);

    TestSupport::ScriptedWindowGame app(root.string());
    bool requested = false;
    bool clicked = false;
    bool informed = false;
    bool lost = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the day did not come to its end");
        if (app.mShots.count("closed_lost") != 0)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        if (!requested) {
            requested = true;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            players->mCurrent = players->AddPlayer("Dana");
            screens->mRequestedLevelId = 0;
            screens->mRequestedSubLevel = 0;
            screens->RequestScreen(Kite::kScreenGame);
            return;
        }
        Kite::GameScreen* day = ShownDay();
        if (day == nullptr)
            return;
        if (app.mShots.count("start") == 0) {
            if (ZoomedIn(day->mStartDialog))
                app.Capture("start");
            return;
        }
        if (!clicked) {
            if (!ZoomedIn(day->mStartDialog) || day->mStartDialog->mButtons.empty())
                return app.Fail("the start dialog has no button to press");
            const Kite::DU3Dialog& start = *day->mStartDialog.Get();
            const Kite::DU3Button& button = *start.mButtons.front();
            app.ClickAt(start.mX + button.mX + button.mWidth / 2,
                        start.mY + button.mY + button.mHeight / 2);
            clicked = true;
            return;
        }
        // The first day of the level tells of its special upgrade; a click closes the news.
        if (!informed && ZoomedIn(day->mInfoDialog) && !day->mInfoDialog->mButtons.empty()) {
            const Kite::DU3Dialog& info = *day->mInfoDialog.Get();
            const Kite::DU3Button& button = *info.mButtons.front();
            app.ClickAt(info.mX + button.mX + button.mWidth / 2,
                        info.mY + button.mY + button.mHeight / 2);
            informed = true;
            return;
        }
        const Dulcetta3HelperLib::ImageObject& sign = *day->mNamedObjects.at("ID_IMAGE_CLOSED");
        if (!lost && ZoomedIn(day->mLoseDialog) && static_cast<int>(sign.mX) == 694 &&
            sign.mPath.empty()) {
            lost = true;
            app.Capture("closed_lost");
        }
    };
    app.RunToTheEnd();
    const auto start = app.mShots.find("start");
    ASSERT_NE(start, app.mShots.end()) << "no picture of the day's start";
    TestSupport::ExpectMatchesGolden(*start->second, "gamescreen/start.png");
    const auto closed = app.mShots.find("closed_lost");
    ASSERT_NE(closed, app.mShots.end()) << "no picture of the day's end";
    TestSupport::ExpectMatchesGolden(*closed->second, "gamescreen/closed_lost.png");
}

} // namespace
