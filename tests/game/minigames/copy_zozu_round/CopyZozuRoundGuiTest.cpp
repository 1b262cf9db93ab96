// The copying game in a real window under the X server, on the built data root with a saved
// profile: the stand-alone game's first day entered as the main menu enters it, a real click on
// the start dialog's button, then on STOP once the clock runs; the result of the empty cake
// (0 %, only the last button) read back from the X server once its zoom has ended.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/minigames/CopyZozu.h"
#include "game/shopfloor/CustomClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

enum class Step
{
    Request,
    Start,
    Stop,
    Result,
};

// A corner of the screen with nothing under it that reacts to the pointer.
constexpr int kRestX = 795;
constexpr int kRestY = 595;

Kite::CopyZozu* ShownGame()
{
    return dynamic_cast<Kite::CopyZozu*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
}

bool ZoomedIn(const Kite::DialogHandle& dialog)
{
    return dialog && !dialog->mZoomingIn;
}

// The centre of the dialog's first button, in window coordinates.
bool FirstButtonCentre(const Kite::DU3Dialog& dialog, int& x, int& y)
{
    if (dialog.mButtons.empty())
        return false;
    const Kite::DU3Button& button = *dialog.mButtons.front();
    x = dialog.mX + button.mX + button.mWidth / 2;
    y = dialog.mY + button.mY + button.mHeight / 2;
    return true;
}

TEST(CopyZozuWindow, AnEmptyCakeStoppedEarlyScoresNothing)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::ScriptedWindowGame app;
    app.WriteProfileSave("Mia", false);
    Step step = Step::Request;
    int stillFrames = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        if (app.mShots.count("result") != 0)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        Kite::CopyZozu* game = ShownGame();
        switch (step) {
        case Step::Request: {
            Kite::Player* player = players->SelectPlayer("Mia");
            if (player == nullptr)
                return app.Fail("the saved profile was not read");
            player->copyZozuFirstTime = false;
            // As the main menu's entry to the stand-alone game.
            Kite::LevelManager* levels = Kite::LevelManager::Instance();
            if (!levels->SetGameMode(Kite::kGameModeStandaloneMiniGame, 1, 18, 0))
                return app.Fail("the copying game's stand-alone day is missing");
            players->SetCurrentProgress(1, 18);
            app.PushFocus(true);
            Kite::ScreenManager::Instance()->RequestScreen(Kite::kScreenCopyZozu);
            step = Step::Start;
            return;
        }
        case Step::Start: {
            if (game == nullptr || !ZoomedIn(game->mStartDialog))
                return;
            int x = 0;
            int y = 0;
            if (!FirstButtonCentre(*game->mStartDialog.Get(), x, y))
                return app.Fail("the start dialog has no button to press");
            app.ClickAt(x, y);
            step = Step::Stop;
            return;
        }
        case Step::Stop: {
            if (game == nullptr || game->mStartDialog || !game->mRunning)
                return;
            const Kite::DU3Button* stop = game->mStartStopButton.get();
            if (stop == nullptr || game->mClock == nullptr ||
                game->mClock->mState != Kite::CustomClock::STATE_SHOWN || stop->mDisabled)
                return;
            app.ClickAt(stop->mX + stop->mWidth / 2, stop->mY + stop->mHeight / 2);
            step = Step::Result;
            return;
        }
        case Step::Result:
            if (game == nullptr || !ZoomedIn(game->mWinDialog)) {
                stillFrames = 0;
                return;
            }
            if (stillFrames == 0)
                app.MoveTo(kRestX, kRestY);
            if (++stillFrames == 30)
                app.Capture("result");
            return;
        }
    };
    app.RunToTheEnd();
    const auto shot = app.mShots.find("result");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the result";
    TestSupport::ExpectMatchesGolden(*shot->second, "minigames/copy_zozu_result_empty.png");
}

} // namespace
