#include "framework/app/CrashHandler.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/assembly/GameAssembly.h"
#include "game/screens/FlashMoviePlayer.h"
#include "platform/signals/TerminationSignals.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// How long the end waits for a loader that is still reading a file: a termination request
// is answered within a second however large a file it reads.
constexpr int kLoaderWaitAtEndMs = 200;

} // namespace

int main(int argc, char** argv)
{
    // First of all: either this is the report of a crashed run, or the handler is installed.
    int status = 0;
    if (Kite::CrashHandler::StartProcess(argc, argv, status))
        return status;

    // A termination signal ends the program as a confirmed quit does.
    Platform::HandleTerminationSignals();

    // The movie control of the cut scenes, kept for the whole run.
    Kite::gFlashControl = Kite::LoadFlashControl();

    auto config = std::make_unique<Kite::GameConfig>();
    Kite::gGameConfig = config.get();

    // The customer tool schedules the serving game's customers with the game's managers.
    Kite::InstallCustomerToolSeam();
    // Customers reach the shop floor, the heroine and the machines through the game's managers.
    Kite::InstallCustomerFloorSeam();

    Kite::AssembleGame();
    auto app = std::make_unique<Kite::GameApp>();
    app->mLoaderWaitAtEndMs = kLoaderWaitAtEndMs;
    app->Init();
    app->Start();
    // The settings are written. A loader still at work runs game code on the managers, which
    // the application's destruction would pull from under it, and it writes nothing a player
    // owns but atomically: the process ends here without it.
    if (app->IsLoadingThreadAtWork()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }

    app.reset();
    Kite::ReleaseFlashControl();
    Kite::gGameConfig = nullptr;
    config.reset();
    return 0;
}
