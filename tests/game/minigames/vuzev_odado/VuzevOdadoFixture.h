#pragma once

// The boxing game as the screen manager's current screen on the game's test application over
// the built data root, on a day of the mini-game chosen by the test, with the sound commands
// recorded. The tests drive its update and its smooth update themselves.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/app/Random.h"
#include "game/app/LevelManager.h"
#include "game/app/ScreenKind.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/minigames/VuzevOdado.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

namespace VuzevOdadoTests {

// The sample mini-game's level id and its days.
constexpr int kLevelId = 2;
constexpr int kMapDay = 0;
constexpr int kFirstStandaloneDay = 18;
constexpr int kLastStandaloneDay = 19;

class VuzevOdadoTest : public ScreenTests::ScreenSwitchTest
{
protected:
    VuzevOdadoTest() = default;
    // A test with a data root of its own.
    explicit VuzevOdadoTest(const std::string& dataRoot) : ScreenSwitchTest(dataRoot) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        if (Kite::gCakesInfo.entries.empty())
            ASSERT_TRUE(Kite::EquipmentManager::Instance()->LoadTreatCatalogues());
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        if (levels->mMiniGameLevels.empty())
            ASSERT_TRUE(levels->LoadLevelsDefinition());
    }

    // Selects the day in the mode and switches to a new game on it.
    void StartGame(int mode = Kite::kGameModeMiniGame, int day = kMapDay)
    {
        ASSERT_TRUE(Kite::LevelManager::Instance()->SetGameMode(mode, kLevelId, day, 0));
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenVuzevOdado ? new Kite::VuzevOdado() : nullptr;
        };
        mGame = dynamic_cast<Kite::VuzevOdado*>(SwitchTo(Kite::kScreenVuzevOdado));
        mMakeScreen = nullptr;
        ASSERT_NE(mGame, nullptr);
        ASSERT_TRUE(mGame->IsGameLoaded());
        if (mGame->mTransition != nullptr) {
            mGame->TransitionFinished(18, mGame->mTransition);
            mApp.ProcessDeferredDeletes();
        }
        ASSERT_EQ(mGame->mTransition, nullptr);
        TakeCommands();
    }

    // Closes the start dialog as its button does.
    void AnswerStartDialog()
    {
        if (mGame->mStartDialog)
            mGame->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        mApp.ProcessDeferredDeletes();
    }

    // `updates` of game time at `fraction` updates a frame.
    void Drive(float fraction, int updates)
    {
        double clock = 0;
        int done = 0;
        while (done < updates) {
            mGame->UpdateSmooth(fraction);
            clock += fraction;
            while (done < updates && clock >= done + 1) {
                mGame->Update();
                ++done;
            }
        }
    }

    // A cake of three layers of `cake`, each frosted with `frosting` (none for -1).
    static Kite::Zozu* FullCake(int cake, int frosting, int layers = 3)
    {
        auto* zozu = new Kite::Zozu(cake, 0, 0);
        if (frosting >= 0)
            zozu->AddFrosting(frosting);
        for (int layer = 1; layer < layers; ++layer) {
            zozu->AddLayer(cake, frosting >= 0, 0, 0);
            if (frosting >= 0)
                zozu->AddFrosting(frosting);
        }
        return zozu;
    }

    // The cake in the hand, centred on (x, y), as picked up.
    void HandIn(Kite::Zozu* cake, int x, int y)
    {
        cake->SetPosition(x - cake->GetWidth() / 2, y - cake->GetHeight() / 2, true);
        cake->mDraggable = true;
        cake->StartDrag(x, y);
        mGame->mCarriedZozu = cake;
        mGame->mPickedIndex = -1;
        mGame->mTargetWidth = cake->GetWidth();
        mGame->mTargetHeight = cake->GetHeight();
    }

    // The centre of the box hole.
    Kite::Point BoxHole()
    {
        auto& hole = *mGame->mNamedObjects.at("ID_IMAGE_BOX_HOLE");
        return Kite::Point(static_cast<int>(hole.mX) + hole.GetWidth() / 2,
                           static_cast<int>(hole.mY) + hole.GetHeight() / 2);
    }

    // Drops the cake on the box hole and runs the boxing step that scores it: the money the
    // HUD earned by it.
    int Box(Kite::Zozu* cake)
    {
        const Kite::Point hole = BoxHole();
        HandIn(cake, hole.mX, hole.mY);
        const int before = mGame->mLevelHud.mMoneyEarned;
        mGame->DropZozu(hole.mX, hole.mY);
        mGame->StepBoxing();
        return mGame->mLevelHud.mMoneyEarned - before;
    }

    Kite::VuzevOdado* mGame = nullptr;
};

} // namespace VuzevOdadoTests
