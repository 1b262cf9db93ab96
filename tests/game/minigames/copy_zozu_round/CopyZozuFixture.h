#pragma once

// The copying game's screen made by the screen manager's own factory for kind 7 and loaded on
// its worker from the built data root, on a day of the sample level (the model of time 30 by
// default), with the player "Mia" of the real player manager and the sound commands recorded.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/TempFolder.h"

#include "game/app/SubLevel.h"
#include "game/minigames/CopyZozu.h"
#include "game/minigames/ZozuCreate.h"
#include "game/shopfloor/CustomClock.h"

#include <memory>
#include <string>

namespace CopyZozuTests {

inline const char* const kDay18 = "Resources/Levels/MiniGames/CopyZozu/Day18.xml";

class CopyZozuTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        mPlayer->copyZozuFirstTime = false;
        mDay.path = kDay18;
        mDay.number = 18;
        mDay.IntroText = "DAY_COPYZOZU_18_INTRO";
        Kite::LevelManager::Instance()->mCurrentSubLevel = &mDay;
    }

    void TearDown() override
    {
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    // Kind 7 is left to the screen manager's own factory.
    Kite::Screen* MakeScreen(Kite::ScreenKind kind) override
    {
        return kind == Kite::kScreenCopyZozu ? nullptr : ScreenSwitchTest::MakeScreen(kind);
    }

    // The screen of kind 7, loaded and current.
    Kite::CopyZozu* Load()
    {
        mScreen = dynamic_cast<Kite::CopyZozu*>(SwitchTo(Kite::kScreenCopyZozu));
        if (mScreen != nullptr)
            mApp.GetWidgetManager()->SetFocus(mScreen);
        return mScreen;
    }

    // One update of the screen alone, without drawing.
    void Tick()
    {
        mScreen->Update();
        mApp.ProcessDeferredDeletes();
    }

    // Frames until the start dialog has opened; it is answered with its button 0.
    void StartTheRound()
    {
        ASSERT_NE(WaitOpen(mScreen->mStartDialog), nullptr);
        mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        ASSERT_TRUE(mScreen->mRunning);
    }

    // Updates until the clock runs (its drop-in over).
    void UntilTheClockRuns()
    {
        for (int i = 0; i < 2000 && mScreen->mClock->mState != Kite::CustomClock::STATE_SHOWN; ++i)
            Tick();
        ASSERT_EQ(mScreen->mClock->mState, Kite::CustomClock::STATE_SHOWN);
    }

    // A cake of the area's size built from the description.
    std::unique_ptr<Kite::ZozuCreate> Build(const Kite::ZozuElements& description)
    {
        auto cake = std::make_unique<Kite::ZozuCreate>(330, 360);
        mScreen->BuildZozu(cake.get(), description);
        return cake;
    }

    // The player's cake becomes the description's, as if built on the screen.
    void PlayerBuilds(const Kite::ZozuElements& description)
    {
        delete mScreen->mPlayerZozu;
        mScreen->mPlayerZozu = Build(description).release();
        mScreen->mPlayerElements = description;
    }

    Kite::SubLevel mDay;
    Kite::CopyZozu* mScreen = nullptr;
};

} // namespace CopyZozuTests
