// Both shipped tutorial lessons played as a new player plays them, by following their hints:
// the story's flow leads into each lesson, and the player answers what the screen shows, one
// action per reaction time (LessonPlayer). A lesson is finished when its last window has gone
// by itself and the flow has moved on to the screen after it.
#include "tests/game/career/LessonPlayer.h"
#include "tests/game/career/ShippedGameTest.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HeadlessScreens.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace CareerTests {
namespace {

// What a lesson came to.
struct LessonRun
{
    // The hint windows in the order they opened.
    std::vector<int> windows;
    std::set<const Kite::Customer*> served;
    int earned = 0;
    int actions = 0;
    int seconds = 0;
};

class TutorialLessonsTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeNewPlayer("Pupil");
    }

    void Tick() override
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        // The hint windows zoom in and out over drawn frames, as every dialog does: a frame
        // every few updates serves them.
        if (++mUpdates % kDrawEvery == 0 || !TestSupport::ScreensSettled()) {
            manager.MarkAllDirty();
            manager.DrawScreen();
        }
        mApp.ProcessDeferredDeletes();
        if (!TestSupport::ScreensSettled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The flow's next screen from `state`, as the map or the era's introduction asks for it.
    Kite::GameTutorialScreen* EnterLesson()
    {
        mScreens->mRequestedLevelId = 0;
        mScreens->mRequestedSubLevel = 0;
        mScreens->mRequestedLayer = 0;
        mScreens->RequestScreen(Kite::kScreenNextInFlow);
        Kite::GameTutorialScreen* lesson = nullptr;
        TickUntil([&] { return (lesson = Current<Kite::GameTutorialScreen>()) != nullptr; }, 3000);
        return lesson;
    }

    // Plays the lesson until it hands over to the next screen, at most ten minutes of game
    // time.
    LessonRun Play(Kite::GameTutorialScreen& lesson)
    {
        CareerPlayer player(*mApp.GetWidgetManager());
        LessonPlayer pupil(player);
        LessonRun run;
        int lastAction = -kReactionUpdates;
        const int bound = 600 * kUpdatesPerSecond;
        int update = 0;
        for (; update < bound; ++update) {
            Tick();
            if (Current<Kite::GameTutorialScreen>() != &lesson &&
                mScreens->GetCurrentScreen() != &lesson)
                break;
            for (const auto& [id, window] : lesson.mTutorialWindows) {
                if (run.windows.empty() || run.windows.back() != id)
                    run.windows.push_back(id);
            }
            for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
                if (customer->IsOrderServed())
                    run.served.insert(customer);
            }
            run.earned = std::max(run.earned, static_cast<int>(lesson.mLevelHud.mMoneyEarned));
            if (lesson.mFadeOut != nullptr || update - lastAction < kReactionUpdates)
                continue;
            if (pupil.Act(lesson, mRecord))
                lastAction = update;
        }
        run.actions = player.mActions;
        run.seconds = update / kUpdatesPerSecond;
        return run;
    }

    RunRecord mRecord;
    int mUpdates = 0;
    static constexpr int kDrawEvery = 5;
};

TEST_F(TutorialLessonsTest, TheFirstLessonIsFinishedByBakingTheLayerAndServingItsCustomer)
{
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
    // A new game after the era's introduction: the first lesson is due.
    flow->mCurrent = 4;
    flow->IsItANewGame = true;
    flow->NeedGameTutorial = true;
    Kite::GameTutorialScreen* lesson = EnterLesson();
    ASSERT_NE(lesson, nullptr) << "the flow did not lead into the first lesson";
    const LessonRun run = Play(*lesson);

    EXPECT_EQ(run.windows, (std::vector<int>{0, 1, 2})) << "the hints did not follow each other";
    EXPECT_EQ(run.served.size(), 1u) << "the lesson's customer was not served";
    EXPECT_GT(run.earned, 0) << "the customer paid nothing";
    Kite::GameScreen* day = nullptr;
    TickUntil([&] { return (day = Current<Kite::GameScreen>()) != nullptr; }, 3000);
    ASSERT_NE(day, nullptr) << "the lesson did not end within " << run.seconds << " s ("
                            << run.actions << " actions)";
    EXPECT_EQ(dynamic_cast<Kite::GameTutorialScreen*>(day), nullptr);
    EXPECT_EQ(flow->mCurrent, 10) << "the first day does not follow the lesson";
    EXPECT_FALSE(flow->NeedGameTutorial);
}

TEST_F(TutorialLessonsTest, TheSecondLessonIsFinishedByFrostingACake)
{
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
    // Back on the map with two locations behind the player: the second lesson is due.
    Kite::Player* player = Kite::PlayerManager::Instance()->mCurrent;
    ASSERT_TRUE(player->AddLevelToHistory(0));
    ASSERT_TRUE(player->AddLevelToHistory(1));
    flow->mCurrent = 3;
    flow->IsFirsTimeAtLocation = false;
    flow->IsItANewGame = false;
    flow->NeedShopTutorial = false;
    flow->NeedGameTutorial = false;
    flow->NeedGameTutorial2 = true;
    Kite::GameTutorialScreen* lesson = EnterLesson();
    ASSERT_NE(lesson, nullptr) << "the flow did not lead into the second lesson";
    const LessonRun run = Play(*lesson);

    EXPECT_EQ(run.windows, (std::vector<int>{0, 1})) << "the hints did not follow each other";
    EXPECT_TRUE(TickUntil([&] { return Current<Kite::ShopScreen>() != nullptr; }, 3000))
        << "the lesson did not end within " << run.seconds << " s (" << run.actions << " actions)";
    EXPECT_EQ(flow->mCurrent, 6) << "the shop does not follow the lesson";
    EXPECT_FALSE(flow->NeedGameTutorial2);
}

} // namespace
} // namespace CareerTests
