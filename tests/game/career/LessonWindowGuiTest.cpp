// The first lesson in the game's real window, followed hint by hint with the real pointer: the
// lesson player of the headless tests decides, and each of its presses is a click that
// xdotool sends to the window, one at a time. The customers reach the managers as the
// program's start installs them. The lesson must hand over to the first day, its hints shown
// one after the other and its customer served on the way.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/career/LessonPlayer.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/shopfloor/GameTutorialScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace CareerTests {
namespace {

TEST(LessonWindow, TheFirstLessonIsFollowedWithTheRealPointerAndServesItsCustomer)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::InstallCustomerToolSeam();
    Kite::InstallCustomerFloorSeam();
    TestSupport::ScriptedWindowGame app;
    std::unique_ptr<CareerPlayer> hands;
    std::unique_ptr<LessonPlayer> pupil;
    RunRecord record;
    std::set<const Kite::Customer*> served;
    std::vector<int> hints;
    bool requested = false;
    bool done = false;
    int lastAction = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 120000)
            return app.Fail("the lesson did not lead on to the day");
        if (done)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        if (!requested) {
            requested = true;
            TestSupport::RequestFirstLesson("Dana");
            return;
        }
        Kite::ManagedScreen* current = screens->GetCurrentScreen();
        auto* lesson = dynamic_cast<Kite::GameTutorialScreen*>(current);
        if (lesson == nullptr) {
            done = pupil != nullptr && dynamic_cast<Kite::GameScreen*>(current) != nullptr;
            return;
        }
        if (pupil == nullptr) {
            hands = std::make_unique<CareerPlayer>(*app.GetWidgetManager());
            hands->mPress = [&](Kite::Point at) { app.ClickAt(at.mX, at.mY); };
            pupil = std::make_unique<LessonPlayer>(*hands);
            lastAction = app.mUpdateCount;
        }
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
            if (customer->IsOrderServed())
                served.insert(customer);
        }
        for (const auto& [id, window] : lesson->mTutorialWindows) {
            if (hints.empty() || hints.back() != id)
                hints.push_back(id);
        }
        if (lesson->mFadeOut != nullptr || app.PointerBusy() ||
            app.mUpdateCount - lastAction < kReactionUpdates)
            return;
        const bool acted = lesson->mStartDialog ? hands->AnswerDialog(lesson->mStartDialog)
                                                : pupil->Act(*lesson, record);
        if (acted)
            lastAction = app.mUpdateCount;
    };
    app.RunToTheEnd();
    Kite::SetCustomerFloorServices(nullptr);
    EXPECT_TRUE(done) << "the lesson did not hand over to the day (" << hands->mActions
                      << " clicks sent)";
    EXPECT_FALSE(served.empty()) << "the lesson's customer was never served";
    // Each hint came after the one before it was followed.
    EXPECT_GE(hints.size(), 2u) << "the lesson showed " << hints.size() << " hints";
    for (size_t i = 1; i < hints.size(); ++i)
        EXPECT_GT(hints[i], hints[i - 1]) << "hint " << hints[i] << " came back";
}

} // namespace
} // namespace CareerTests
