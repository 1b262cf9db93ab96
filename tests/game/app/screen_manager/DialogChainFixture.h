#pragma once

// The screen-switch fixture with a career level of plain days and a current player, for tests
// that walk a chain of dialogs as a player does: updates and draws through the real widget
// manager, each dialog clicked once it has zoomed in.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/RecordingLevelSeams.h"

#include "game/app/Level.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DialogHandle.h"

#include <memory>
#include <vector>

namespace ScreenTests {

class DialogChainTest : public ScreenSwitchTest
{
protected:
    DialogChainTest() = default;
    explicit DialogChainTest(const std::string& dataRoot) : ScreenSwitchTest(dataRoot) {}

    // Day `subLevel` of a level of three days (id 7) is current, with the player "Mia".
    void SetUpDaysAndPlayer(int subLevel)
    {
        Kite::TextManager::Instance()->LoadText(nullptr);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mSeams = std::make_unique<TestSupport::RecordingLevelSeams>(*levels);
        mDays = TestSupport::MakeLevelOfDays(7, 3);
        mSavedCareer = levels->mCareerLevels;
        levels->mCareerLevels = {mDays};
        levels->mGameMode = Kite::kGameModeCareer;
        levels->mCurrentLevel = mDays.get();
        levels->mCurrentSubLevel = mDays->GetSubLevel(0, subLevel);

        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Mia");
        players->mCurrent = mPlayer;
    }

    void TearDownDaysAndPlayer()
    {
        mApp.ProcessDeferredDeletes();
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCareerLevels = mSavedCareer;
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
        mSeams.reset();
        Kite::ScreenFlow::Instance()->Init();
    }

    void Frame()
    {
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.UpdateFrame();
        manager.MarkAllDirty();
        manager.DrawScreen();
        mApp.ProcessDeferredDeletes();
    }

    // Runs updates until the dialog is open and has zoomed in; notes its id.
    Kite::DU3Dialog* WaitOpen(Kite::DialogHandle& handle)
    {
        for (int i = 0; i < 200 && (!handle || handle->mZoomingIn); ++i)
            Frame();
        if (!handle || handle->mZoomingIn)
            return nullptr;
        mOpened.push_back(handle->mId);
        return handle.Get();
    }

    // Moves the mouse onto the dialog's button of that id and clicks it.
    void Click(Kite::DU3Dialog* dialog, int buttonId)
    {
        ASSERT_NE(dialog, nullptr);
        const Kite::DU3Button* target = nullptr;
        for (const auto& button : dialog->mButtons)
            if (button->mId == buttonId)
                target = button.get();
        ASSERT_NE(target, nullptr) << "button " << buttonId << " of dialog " << dialog->mId;
        const int x = dialog->mX + target->mX + target->mWidth / 2;
        const int y = dialog->mY + target->mY + target->mHeight / 2;
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        manager.MouseMove(x, y);
        Frame();
        manager.MouseDown(x, y, 1);
        manager.MouseUp(x, y, 1);
        Frame();
    }

    std::unique_ptr<TestSupport::RecordingLevelSeams> mSeams;
    std::shared_ptr<Kite::Level> mDays;
    Kite::LevelList mSavedCareer;
    Kite::Player* mPlayer = nullptr;
    std::vector<int> mOpened;
};

} // namespace ScreenTests
