#pragma once

// A test screen that draws its draw list and its trophy popup, on the game's test application
// with a current player whose save file goes to a temporary folder, and a count of the
// atomic writes that reach the rename.
#include "tests/game/screens/screen_base/ScreenBaseFixture.h"

#include "game/app/GameResources.h"
#include "game/app/TextManager.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "platform/files/AtomicFile.h"

#include <atomic>

namespace TrophyTests {

class TrophyScreen : public TestSupport::TestScreen
{
public:
    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        mDrawList.DrawLayers(g);
        mDrawList.DrawOverlay(g);
        if (mTrophyPopup)
            mTrophyPopup->Draw(g);
    }
};

class TrophyTest : public ScreenBaseTests::ScreenBaseTest
{
protected:
    void SetUp() override
    {
        ScreenBaseTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->SetSaveBaseForTesting(mSaves.Path());
        players->AddPlayer("Ann");
        mPlayer = players->SelectPlayer("Ann");
        ASSERT_NE(mPlayer, nullptr);
        Platform::SetWriteStageSeamForTesting(
            [this](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Renamed)
                    ++mWrites;
                return true;
            });
    }
    void TearDown() override
    {
        Platform::SetWriteStageSeamForTesting(nullptr);
        Kite::PlayerManager::Instance()->SetSaveBaseForTesting("");
        ScreenBaseTest::TearDown();
    }

    // Steps the popup until it is in `state` or gone; the calls made, -1 past the bound.
    static int StepUntil(Kite::Screen& screen, int state, int bound)
    {
        for (int call = 1; call <= bound; ++call) {
            screen.ShowNextTrophyPopup();
            if (state < 0 ? !screen.mTrophyPopup
                          : screen.mTrophyPopup && screen.mTrophyPopupState == state)
                return call;
        }
        return -1;
    }

    TestSupport::TempFolder mSaves;
    Kite::Player* mPlayer = nullptr;
    std::atomic<int> mWrites{0};
};

} // namespace TrophyTests
