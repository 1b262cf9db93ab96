#include "framework/app/CrashHandler.h"
#include "game/app/CustomerToolSeam.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "platform/signals/TerminationSignals.h"

#include <memory>

int main(int argc, char** argv)
{
    // First of all: either this is the report of a crashed run, or the handler is installed.
    int status = 0;
    if (Kite::CrashHandler::StartProcess(argc, argv, status))
        return status;

    // A termination signal ends the program as a confirmed quit does.
    Platform::HandleTerminationSignals();

    // No Flash control to load on this system: cut scenes have their own movie back end.
    auto config = std::make_unique<Kite::GameConfig>();
    Kite::gGameConfig = config.get();

    // The customer tool schedules the serving game's customers with the game's managers.
    Kite::InstallCustomerToolSeam();

    auto app = std::make_unique<Kite::GameApp>();
    app->Init();
    app->Start();

    app.reset();
    Kite::gGameConfig = nullptr;
    config.reset();
    return 0;
}
