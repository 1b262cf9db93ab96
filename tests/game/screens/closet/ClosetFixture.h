#pragma once

// The closet on the game's test application over the built data root: day 0 of a level named
// "Sweetville" is current, with the player "Mia" (her first visit to the closet already made)
// saving into the test's private data folder, every atomic write that reaches its rename
// counted, and the pictures generated: every file loads as a blank picture, the drawers' as
// opaque ones. The factory makes a real closet for kind 4 and fake screens for the others.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/CountingImageLoader.h"

#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/screens/ClosetScreen.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ClosetTests {

using Strings = std::vector<std::string>;

// Where the sample closet puts its drawers (closed pictures 220 x 110).
constexpr int kDrawerLeft = 40;
constexpr int kDrawerTops[] = {130, 260, 390};

inline int DrawerCentreY(int d)
{
    return kDrawerTops[d] + 55;
}

class ClosetTest : public ScreenTests::DialogChainTest
{
protected:
    ClosetTest() = default;
    explicit ClosetTest(const std::string& dataRoot) : DialogChainTest(dataRoot) {}

    void SetUp() override
    {
        DialogChainTest::SetUp();
        SetUpDaysAndPlayer(0);
        mDays->name = "Sweetville";
        mPlayer->closetFirstTime = false;
        for (int d = 1; d <= 3; ++d) {
            const std::string drawer = "images/closet/drawer" + std::to_string(d);
            mImages.SetPicture(drawer + "_closed", 220, 110, 0xFF806040);
            mImages.SetPicture(drawer + "_open", 240, 120, 0xFFC0A080);
        }
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenCloset ? new Kite::ClosetScreen() : nullptr;
        };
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
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mPackLevels = mSavedPacks;
        TearDownDaysAndPlayer();
        DialogChainTest::TearDown();
    }

    // A closet loaded as the screen manager loads one, without showing it.
    std::unique_ptr<Kite::ClosetScreen> LoadCloset(const std::string& areaName)
    {
        auto closet = std::make_unique<Kite::ClosetScreen>();
        Kite::ImageManager* images = Kite::ImageManager::Instance();
        images->BeginRecording();
        closet->RecordImageLists();
        images->SetRecording(false);
        images->EndRecording();
        closet->LoadResources("ClosetScreen", areaName);
        return closet;
    }

    // The live closet after a switch to it from a screen of `fromKind`.
    Kite::ClosetScreen* OpenClosetFrom(int fromKind)
    {
        SwitchTo(fromKind);
        auto* closet = dynamic_cast<Kite::ClosetScreen*>(SwitchTo(Kite::kScreenCloset));
        EXPECT_NE(closet, nullptr);
        if (closet != nullptr) {
            EXPECT_TRUE(closet->IsClosetLoaded());
            // The entry transition ends and the opening drawer comes to rest.
            for (int i = 0; i < 3000 && closet->mTransition != nullptr; ++i)
                Frame();
            EXPECT_EQ(closet->mTransition, nullptr);
            EXPECT_GE(RunDrawers(*closet), 0);
        }
        return closet;
    }

    // An expansion pack level with that id and title.
    void AddPack(int id, const std::string& title)
    {
        auto pack = std::make_shared<Kite::Level>(id);
        pack->fullInformation = title;
        Kite::LevelManager::Instance()->mPackLevels.push_back(pack);
    }

    // Updates until no drawer plays, at most `bound` of them; the updates run.
    int RunDrawers(Kite::ClosetScreen& closet, int bound = 500)
    {
        for (int update = 0; update < bound; ++update) {
            bool playing = false;
            for (int d = 0; d < Kite::ClosetScreen::kDrawerCount; ++d)
                playing =
                    playing || (closet.GetDrawer(d) != nullptr && closet.GetDrawer(d)->mPlaying);
            if (!playing && !closet.IsSwitching())
                return update;
            Frame();
        }
        return -1;
    }

    void ClickDrawer(Kite::ClosetScreen& closet, int d)
    {
        closet.MouseButtonDown(kDrawerLeft + 110, DrawerCentreY(d), 1, 1);
    }

    TestSupport::CountingImageLoader mImages;
    Kite::LevelList mSavedPacks = Kite::LevelManager::Instance()->mPackLevels;
    std::atomic<int> mWrites{0};
};

} // namespace ClosetTests
