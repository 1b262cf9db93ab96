#pragma once

// The whole game for the game's own benchmarks: the headless game application (the 2D display
// at 800 x 600 on the scripted surface layer, the null audio device, the fake clock, the built
// data root), started once and driven update by update through its own main loop, so that the
// staged loader, the title and the screen manager run as in the program.
#include "tests/support/GameTestApplication.h"
#include "tests/support/TempFolder.h"

#include "framework/app/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/screens/MainMenu.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace BenchSupport {

class HeadlessGame
{
public:
    // The seed the random numbers restart from once the main menu is up.
    static constexpr uint32_t kSeed = 1;

    // `atTitle`, when given, runs with the game at the title as a player sees it while the
    // game loads, every loading dot shown, and drawn as the program draws it (the test
    // application skips the title's frames otherwise). The loading is over, but the title
    // does not learn of it until `atTitle` returns: its loading-done flag is held back at
    // every update, so that it waits at its dots without the loader's work in the figures.
    explicit HeadlessGame(const std::string& dataRoot,
                          const std::function<void(HeadlessGame&)>& atTitle = {})
        : mNonInteractive("DULCETTA3_NONINTERACTIVE", "1"), mApp(dataRoot)
    {
        // Customers reach the floor, the heroine and the machines through the game's managers,
        // as the program's start installs them.
        Kite::InstallCustomerToolSeam();
        Kite::InstallCustomerFloorSeam();
        // The window has the focus, as a player's has: an inactive game pauses.
        mApp.mActive = true;
        mApp.Init();
        if (mApp.mResourceError)
            Fail("the game did not start");
        mApp.StartLoadingThread();
        if (atTitle)
            HoldTitle(atTitle);
        RunUntil("the main menu", [this] {
            TestSupport::SkipTitleOnceLoaded(mApp);
            return TestSupport::ScreensSettled() &&
                   dynamic_cast<Kite::MainMenu*>(Screens()->GetCurrentScreen()) != nullptr;
        });
        Kite::SRand(kSeed);
        // A player of our own whose first visits are behind her, so that no first-time
        // information pauses a game.
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        Kite::Player* player = players->AddPlayer("Bench");
        players->mCurrent = player;
        player->roruzEVedaFirstTime = false;
        player->copyZozuFirstTime = false;
        player->vuzevOdadoFirstTime = false;
        player->weddingZozuFirstTime = false;
    }
    ~HeadlessGame()
    {
        mApp.CloseAndConfirm();
        mApp.WaitForLoadingThread();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    static Kite::ScreenManager* Screens() { return Kite::ScreenManager::Instance(); }
    Kite::WidgetManager& Widgets() { return *mApp.GetWidgetManager(); }

    // Runs the main loop an update at a time until `done` holds after an update; a set-up
    // that never gets there ends the program, naming `what`.
    void HoldTitle(const std::function<void(HeadlessGame&)>& atTitle)
    {
        const auto title = [this] { return mApp.GetTitleScreen(); };
        mApp.mOnUpdate = [title] {
            if (title() != nullptr)
                title()->mLoadingFinished = false;
        };
        RunUntil("the title's last loading dot", [this, title] {
            return mApp.mLoaded && title() != nullptr && title()->GetState() == 2 &&
                   title()->GetDotsShown() == Kite::TitleScreen::kDotCount;
        });
        mApp.mOnUpdate = nullptr;
        mApp.mDrawTitleFrames = true;
        atTitle(*this);
        mApp.mDrawTitleFrames = false;
        title()->mLoadingFinished = !mApp.mResourceError;
    }

    void RunUntil(const char* what, const std::function<bool()>& done, int limit = 60000)
    {
        for (int update = 0; update < limit; ++update) {
            mApp.RunLoopUntilUpdate();
            if (done())
                return;
        }
        Fail(std::string("never reached ") + what);
    }

    // One update of the widget tree with its smooth step (the fake clock leaves the main loop
    // none: the belts move in it) and one drawing: of every widget when `everything`, else of
    // the widgets marked dirty, as the main loop draws.
    void Frame(bool everything)
    {
        Kite::WidgetManager& widgets = Widgets();
        widgets.UpdateFrame();
        widgets.UpdateFrameSmooth(1.0f);
        if (everything)
            widgets.MarkAllDirty();
        widgets.DrawScreen();
        mApp.ProcessDeferredDeletes();
    }

    [[noreturn]] static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
        std::exit(1);
    }

    // No message box waits for an answer.
    TestSupport::ScopedEnv mNonInteractive;
    TestSupport::GameTestApplication mApp;
};

} // namespace BenchSupport
