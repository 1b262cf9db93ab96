// The map's icons in a real window under the X server, reached as a player reaches them: the
// career in progress continued from the main menu, the view zooming into Sweetville by itself
// and back out with the Back button, then a real click on Sweetville, whose zoomed view is read
// back against its golden, and a click on its playable day, which leaves the map for the next
// screen of the flow.
#include "tests/game/screens/map_screen/MapWindowSetUp.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MapScreen.h"
#include "game/screens/MapScreenElement.h"
#include "game/screens/MapScreenSubLevel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Kite::MapScreenElement;

enum class Step
{
    Menu,
    ClickContinue,
    ZoomedByItself,
    BackOnTheMap,
    ZoomStarting,
    Zooming,
    ClickDay,
    Leaving,
    Done,
};

constexpr int kStillFrames = 5;
// The updates from the start of the zoom to the picture: the door, the zoom, the days'
// appearance and the pulse have all run.
constexpr int kUpdatesToThePicture = 140;

bool HasButton(const Kite::MapScreen& map, int id)
{
    for (const auto& button : map.mButtons) {
        if (button->mId == id)
            return true;
    }
    return false;
}

// The centre of the button of that id, or false without one.
bool ButtonCentre(const Kite::MapScreen& map, int id, int* x, int* y)
{
    for (const auto& button : map.mButtons) {
        if (button->mId == id) {
            *x = button->mX + button->mWidth / 2;
            *y = button->mY + button->mHeight / 2;
            return true;
        }
    }
    return false;
}

TEST(MapIconsWindow, AClickOnTheAreaZoomsIntoItsDaysAndAClickOnTheDayStartsIt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScopedEnv logging("DULCETTA3_LOG", "1");
    TestSupport::CapturedLog log;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(MapTests::WriteCareerSave("Mia"));
    Kite::SRand(1);

    Step step = Step::Menu;
    int still = 0;
    int updates = 0;
    Kite::MapScreen* shownMap = nullptr;
    bool mapLeft = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::ManagedScreen* screen = screens->GetCurrentScreen();
        auto* menu = dynamic_cast<Kite::MainMenu*>(screen);
        auto* map = dynamic_cast<Kite::MapScreen*>(screen);
        // The game runs without refresh pacing: the smooth step stands for one update.
        if (map != nullptr)
            map->UpdateSmooth(1.0f);
        auto* focus = map != nullptr ? dynamic_cast<MapScreenElement*>(map->mZoomFocus) : nullptr;
        switch (step) {
        case Step::Menu: {
            if (menu == nullptr || !TestSupport::ScreensSettled() || !MapTests::MenuReady(*menu))
                return;
            app.PushFocus(true);
            Kite::DU3Button* button = MapTests::ContinueButton(*menu);
            if (button == nullptr || button->mDisabled)
                return app.Fail("no Continue button to press");
            if (++still < kStillFrames)
                return;
            app.ClickAt(button->mX + button->mWidth / 2, button->mY + button->mHeight / 2);
            step = Step::ClickContinue;
            return;
        }
        case Step::ClickContinue:
            // After its pause the map zooms into the location in progress by itself.
            if (map == nullptr || !TestSupport::ScreensSettled() || focus == nullptr ||
                focus->GetMode() != MapScreenElement::kZoomedIn || !HasButton(*map, 2))
                return;
            shownMap = map;
            if (focus->GetId() != 0)
                return app.Fail("the map zoomed into location " + std::to_string(focus->GetId()));
            step = Step::ZoomedByItself;
            return;
        case Step::ZoomedByItself: {
            int x = 0;
            int y = 0;
            if (!ButtonCentre(*map, 2, &x, &y))
                return app.Fail("no Back button in the zoomed view");
            app.ClickAt(x, y);
            step = Step::BackOnTheMap;
            return;
        }
        case Step::BackOnTheMap: {
            if (focus == nullptr || focus->GetMode() != MapScreenElement::kOnMap ||
                focus->mDoorClosing || !HasButton(*map, 0))
                return;
            int x = 0;
            int y = 0;
            focus->GetPosition(&x, &y);
            int w = 0;
            int h = 0;
            focus->GetIconSize(&w, &h);
            app.ClickAt(x + w / 2, y + h / 2);
            step = Step::ZoomStarting;
            return;
        }
        case Step::ZoomStarting:
            if (focus == nullptr || focus->GetMode() != MapScreenElement::kZoomingIn)
                return;
            // The days draw their spin-in times and angles when the zoom ends.
            Kite::SRand(5);
            updates = 0;
            step = Step::Zooming;
            return;
        case Step::Zooming:
            if (++updates < kUpdatesToThePicture)
                return;
            app.Capture("zoomed");
            step = Step::ClickDay;
            return;
        case Step::ClickDay:
            for (const auto& day : focus->mSubLevelIcons) {
                if (day->GetState() == Kite::MapScreenSubLevel::kPlayable) {
                    app.ClickAt(day->mCentreX, day->mCentreY);
                    step = Step::Leaving;
                    return;
                }
            }
            return app.Fail("no playable day in the zoomed view");
        case Step::Leaving:
            if (screen == shownMap || !TestSupport::ScreensSettled())
                return;
            mapLeft = true;
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    EXPECT_TRUE(mapLeft);
    EXPECT_EQ(screens->mRequestedLevelId, 0);
    EXPECT_EQ(screens->mRequestedSubLevel, 1);
    EXPECT_EQ(screens->mRequestedLayer, 0);
    const std::string text = log.Text();
    const std::string line = "Map: day 1 of level 0 chosen, layer 0\n";
    const size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "one line for the one click";
    ASSERT_EQ(app.mShots.count("zoomed"), 1u) << "no picture of the zoomed view";
    TestSupport::ExpectMatchesGolden(*app.mShots["zoomed"], "screens/map_zoomed_in.png");
}

} // namespace
