#pragma once

// A plain shop scene current on the real screen manager, during day 0 of a career level of
// three plain days in the location "Sweetville", with the player "Mia", the real player manager
// saving into the test's private data folder and the level manager's seams recorded. The scene
// loads nothing by itself: each test gives it the dialog templates it needs from the data root.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/CallLog.h"

#include "game/app/Transitions.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/shopfloor/Scene.h"
#include "platform/files/AtomicFile.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneDayTests {

using Strings = std::vector<std::string>;

// The scene without its loading: the screen manager prepares it, the tests fill it. It
// records the answers it is given.
class DayScene : public Kite::Scene
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
    }
    void UnloadResources() override {}
    void RecordImageLists() override {}
    // Every answer the scene hears, as "dialog button", before it answers.
    void OnDialogButton(int dialogId, int buttonId) override
    {
        mAnswers.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
        Kite::Scene::OnDialogButton(dialogId, buttonId);
    }

    std::vector<std::string> mAnswers;
};

inline std::shared_ptr<Kite::DU3DialogTemplate> DialogTemplate(const std::string& name)
{
    auto dialogTemplate = std::make_shared<Kite::DU3DialogTemplate>();
    dialogTemplate->Load(("Resources/Dialogs/" + name + ".xml").c_str());
    return dialogTemplate;
}

class SceneDayTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        mDays->name = "Sweetville";
        mMakeScreen = [](Kite::ScreenKind) -> Kite::Screen* { return new DayScene; };
        mScene = dynamic_cast<DayScene*>(SwitchTo(3));
        ASSERT_NE(mScene, nullptr);
        mScene->mSceneName = "GameScreen";
        mScene->mSceneFolder = "Sweetville";
        Kite::ScreenFlow::Instance()->mCurrent = 10;
        mApp.GetWidgetManager()->SetFocus(mScene);
    }

    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    void LoadDayTemplates()
    {
        mScene->mStartTemplate = DialogTemplate("StartGameDialog");
        mScene->mWinTemplate = DialogTemplate("SucceedDialog");
        mScene->mLoseTemplate = DialogTemplate("LoseDialog");
        mScene->mMenuTemplate = DialogTemplate("MenuDialog");
        mScene->mOptionsTemplate = DialogTemplate("OptionsDialog");
        mScene->mMainMenuTemplate = DialogTemplate("ConfirmMainMenu");
        mScene->mRestartTemplate = DialogTemplate("ConfirmRestart");
        mScene->mSaveOverwriteTemplate = DialogTemplate("ConfirmSaveOverwrite");
    }

    Kite::DialogHandle& SaveSlots()
    {
        return mScene->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG];
    }

    // The screen the scene's fade-out leads to; -1 without one.
    int FadeTarget() const
    {
        return mScene->mFadeOut != nullptr ? mScene->mFadeOut->GetNextScreen() : -1;
    }

    DayScene* mScene = nullptr;
};

} // namespace SceneDayTests
