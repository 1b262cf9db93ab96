#pragma once

#include "framework/app/KiteAppBase.h"
#include "game/app/ScreenManager.h"
#include "game/screenbase/Screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace TestSupport {

// Makes `screen` the screen manager's current screen through a whole switch to the map,
// updated from the test's thread (deferred deletes of `app` run between the updates); the
// manager owns the screen from then on. A switch that does not end within 20 s fails the test.
inline void MakeCurrent(Kite::Screen* screen, Kite::KiteAppBase& app)
{
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    screens->SetScreenFactory([screen](Kite::ScreenKind) { return screen; });
    screens->RequestScreen(Kite::kScreenMap);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screens->GetCurrentScreen() != screen && std::chrono::steady_clock::now() < bound) {
        screens->Update();
        app.ProcessDeferredDeletes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(screens->GetCurrentScreen(), screen) << "the switch did not end";
    while (screens->mBuildingKind != Kite::kScreenKindNone &&
           std::chrono::steady_clock::now() < bound)
        screens->Update();
    screens->SetScreenFactory(nullptr);
}

} // namespace TestSupport
