#pragma once

// A real tutorial screen current on the real screen manager over the built data root: the
// fixture day's level (id 0, so the shop of Sweetville) made the tutorial level and requested
// as the flow requests the in-level tutorial, with the player "Mia" current. OpenLesson builds
// and shows the lesson that the flow flag asks for; the teardown leaves it as the program does.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/GameTutorialScreen.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialManager.h"

#include <tinyxml2.h>

#include <string>

namespace TutorialScreenTests {

class TutorialScreenTest : public GameScreenDayTests::GameScreenDayTest
{
protected:
    void SetUp() override
    {
        GameScreenDayTest::SetUp();
        if (HasFatalFailure())
            return;
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mSavedTutorials = levels->mTutorialLevels;
        levels->mTutorialLevels = {mLevel};
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGameTutorial ? new Kite::GameTutorialScreen : nullptr;
        };
    }

    void TearDown() override
    {
        LeaveDay();
        mLesson = nullptr;
        Kite::TutorialManager* tutorial = Kite::TutorialManager::Instance();
        tutorial->currentStep = nullptr;
        tutorial->stepStarted = false;
        tutorial->pendingSteps.clear();
        tutorial->allSteps.clear();
        Kite::LevelManager::Instance()->mTutorialLevels = mSavedTutorials;
        GameScreenDayTest::TearDown();
    }

    // The lesson of `first` (the flow flag NeedGameTutorial) on day 0; null when no tutorial
    // screen came.
    Kite::GameTutorialScreen* OpenLesson(bool first = true)
    {
        Kite::ScreenFlow::Instance()->NeedGameTutorial = first;
        mScreens->mRequestedLevelId = mLevel->GetId();
        mScreens->mRequestedSubLevel = 0;
        mLesson = dynamic_cast<Kite::GameTutorialScreen*>(SwitchTo(Kite::kScreenGameTutorial));
        mScreen = mLesson;
        return mLesson;
    }

    // Replaces the loaded script by one read from text; the text must parse.
    bool ReadScript(const std::string& xml)
    {
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        return Kite::TutorialManager::Instance()->ReadScript(document);
    }

    Kite::DU3Dialog* Window(int id)
    {
        const auto found = mLesson->mTutorialWindows.find(id);
        return found != mLesson->mTutorialWindows.end() ? found->second.Get() : nullptr;
    }

    Kite::GameTutorialScreen* mLesson = nullptr;
    Kite::LevelList mSavedTutorials;
};

} // namespace TutorialScreenTests
