#pragma once

// The game application with its window-mode, 3D, transitions and quit calls recorded, the
// screen manager, the level and player managers with fixture data, and the dialogs' sounds.
#include "tests/support/GameTestApplication.h"
#include "tests/support/MakeCurrent.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/TestScreen.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DialogHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GameDialogTests {

// The game application whose display and quit operations only record their calls
// ("SetWindowedMode 1 1", "Set3DEnabled 0", "SetTransitionsEnabled 1", "QuitNow",
// "Shutdown"). The window mode and the flags change as asked; 3D is refused on request.
class RecordingGameApp : public TestSupport::GameTestApplication
{
public:
    RecordingGameApp() : GameTestApplication(DULCETTA3_BUILT_DATA_ROOT) {}

    void SetWindowedMode(bool windowed, bool use3D) override
    {
        mCalls.push_back("SetWindowedMode " + Flag(windowed) + " " + Flag(use3D));
        mWindowed = windowed;
    }
    bool Set3DEnabled(bool on) override
    {
        mCalls.push_back("Set3DEnabled " + Flag(on));
        if (mRefuse3D)
            return false;
        m3D = on;
        return true;
    }
    bool Is3DEnabled() override { return m3D; }
    void SetTransitionsEnabled(bool on) override
    {
        mCalls.push_back("SetTransitionsEnabled " + Flag(on));
        mHighDetail = on;
    }
    void QuitNow() override { mCalls.push_back("QuitNow"); }
    void Shutdown() override { mCalls.push_back("Shutdown"); }

    std::vector<std::string> mCalls;
    bool m3D = false;
    bool mRefuse3D = false;

private:
    static std::string Flag(bool value) { return value ? "1" : "0"; }
};

class GameDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mApp.Init();
        ASSERT_FALSE(mApp.mResourceError);
        Kite::gScreenManager = mScreens;
        Kite::ScreenFlow::Instance()->Init();
        Kite::TextManager::Instance()->LoadText(nullptr);
        ASSERT_TRUE(mScreens->LoadScreensDefinition());
        mApp.GetWidgetManager()->AddWidget(mScreens);
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
        mLevel.AddSubLevel(0, std::make_unique<Kite::SubLevel>());
        mLevel.AddSubLevel(0, std::make_unique<Kite::SubLevel>());
        mLevel.GetSubLevel(0, 1)->number = 1;
    }

    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        for (Kite::DialogHandle& handle : mShown) {
            if (handle)
                handle->Remove();
        }
        mApp.ProcessDeferredDeletes();
        mOwned.clear();
        mScreens->SetScreenFactory(nullptr);
        mScreens->DestroyAllScreens();
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        Kite::PlayerManager::Instance()->mCurrent = nullptr;
        Kite::ScreenFlow::Instance()->Init();
    }

    // The sample template "Resources/Dialogs/<name>.xml" of the data root, or a fixture file
    // given by its absolute path.
    std::shared_ptr<Kite::DU3DialogTemplate> Template(const std::string& name)
    {
        auto dialogTemplate = std::make_shared<Kite::DU3DialogTemplate>();
        const std::string path = name.front() == '/' ? name : "Resources/Dialogs/" + name + ".xml";
        EXPECT_TRUE(dialogTemplate->Load(path.c_str())) << path;
        return dialogTemplate;
    }
    static std::string Fixture(const std::string& file)
    {
        return std::string(DULCETTA3_TEST_FIXTURES) + "/toolkit/dialogs/" + file;
    }

    // A dialog built from its template and kept by the test until the end.
    template <typename Dialog> Dialog* Build(Dialog* dialog, const std::string& templateName)
    {
        mOwned.emplace_back(dialog);
        dialog->BuildFromTemplate(*Template(templateName));
        return dialog;
    }
    // A dialog built and shown: the application's dialog registry owns it from now on.
    template <typename Dialog> Dialog* BuildAndShow(Dialog* dialog, const std::string& templateName)
    {
        dialog->BuildFromTemplate(*Template(templateName));
        dialog->Show();
        mShown.emplace_back(dialog);
        return dialog;
    }

    // Makes day `number` (0 or 1 of a two-day layer) the level manager's current day.
    Kite::SubLevel* SelectDay(int number)
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = &mLevel;
        levels->mCurrentSubLevel = mLevel.GetSubLevel(0, number);
        return levels->mCurrentSubLevel;
    }

    RecordingGameApp mApp;
    Kite::ScreenManager* mScreens = Kite::ScreenManager::Instance();
    TestSupport::TestScreen mOwner;
    Kite::Level mLevel{7};
    std::vector<std::string> mSounds;
    std::vector<std::unique_ptr<Kite::DU3Dialog>> mOwned;
    std::vector<Kite::DialogHandle> mShown;
};

} // namespace GameDialogTests
