#pragma once

#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenManager.h"

#include <gtest/gtest.h>

namespace TestSupport {

// Starts the game and closes it from the main thread once the title has handed over to the
// screen manager and the main menu has taken the title away (with the effects on, at the end
// of the heroine's fly-in).
inline void RunUntilHandedOver(GameTestApplication& app)
{
    bool closed = false;
    app.mOnUpdate = [&] {
        if (!closed && app.GetTitleScreen() == nullptr &&
            app.GetWidgetManager()->HasWidget(Kite::ScreenManager::Instance())) {
            closed = true;
            app.CloseAndConfirm();
        }
    };
    HangGuard guard("the start-up");
    app.Init();
    app.Start();
    EXPECT_TRUE(closed) << "the title never handed over";
}

} // namespace TestSupport
