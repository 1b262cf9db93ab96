#pragma once

#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "tests/support/GameTestApplication.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// A headless game over a data root whose screen manager is up, with the screens definition
// read and the career flow at its start, so that a test can show its own screen with
// MakeCurrent. Start it from the test's SetUp; the screens go when it does.
class HeadlessScreens
{
public:
    explicit HeadlessScreens(const std::string& dataRoot) : app(dataRoot) {}
    HeadlessScreens(const HeadlessScreens&) = delete;
    HeadlessScreens& operator=(const HeadlessScreens&) = delete;
    ~HeadlessScreens()
    {
        screens->SetScreenFactory(nullptr);
        screens->DestroyAllScreens();
        app.ProcessDeferredDeletes();
        Kite::ScreenFlow::Instance()->Init();
    }

    void Start()
    {
        app.Init();
        ASSERT_FALSE(app.mResourceError);
        Kite::gScreenManager = screens;
        Kite::ScreenFlow::Instance()->Init();
        ASSERT_TRUE(screens->LoadScreensDefinition());
        app.GetWidgetManager()->AddWidget(screens);
    }

    GameTestApplication app;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
};

} // namespace TestSupport
