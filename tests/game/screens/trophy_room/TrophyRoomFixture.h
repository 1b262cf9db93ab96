#pragma once

// The trophy room on the game's test application over the built data root, with the save of
// tests/fixtures/trophyroom read by the player manager in plain mode: the profile "Lea" has won
// trophies 1 and 3, has 3 as new and has never visited the room. Later saves go scrambled into
// a temporary folder, and the atomic writes that reach the rename are counted.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/screens/TrophyRoomScreen.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace TrophyRoomTests {

inline const std::string kFixtures = DULCETTA3_TEST_FIXTURES "/trophyroom/";

// The centres of the sample shelf's trophies 1, 2 and 3 (pictures of 66 by 96 on the top
// shelf), and the top shelf's last trophy, 11, at its right end.
constexpr int kTrophy1X = 40;
constexpr int kTrophy1Y = 128;
constexpr int kTrophy2X = 112;
constexpr int kTrophy3X = 184;
constexpr int kTrophy11X = 760;

class TrophyRoomTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->mPlainSave = true;
        ASSERT_TRUE(players->ReadSlotsFile((kFixtures + "SaveSlots.xml").c_str()));
        players->mPlainSave = false;
        players->SetSaveBaseForTesting(mSaves.Path());
        mPlayer = players->GetCurrentPlayer();
        ASSERT_NE(mPlayer, nullptr);
        ASSERT_EQ(mPlayer->name, "Lea");
        Platform::SetWriteStageSeamForTesting(
            [this](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Renamed)
                    ++mWrites;
                return true;
            });
    }

    void TearDown() override
    {
        if (mRoom != nullptr && mRoom->mWidgetManager != nullptr)
            mRoom->mWidgetManager->RemoveWidget(mRoom.get());
        mRoom.reset();
        mApp.ProcessDeferredDeletes();
        Platform::SetWriteStageSeamForTesting(nullptr);
        Kite::PlayerManager::Instance()->SetSaveBaseForTesting("");
        ScreenSwitchTest::TearDown();
    }

    // The player has seen the room and every trophy: no dialog and no notice at attachment.
    void SeenEverything()
    {
        mPlayer->trophyRoomFirstTime = false;
        mPlayer->ClearNonShownTrophies();
    }

    // A room loaded from `background` as the screen manager's worker would load it, then
    // attached to the widget manager.
    Kite::TrophyRoomScreen&
    Room(const std::string& background = Kite::TrophyRoomScreen::kBackgroundFile,
         const std::string& notice = Kite::TrophyRoomScreen::kNoticeFile)
    {
        mRoom = std::make_unique<Kite::TrophyRoomScreen>();
        mRoom->mBackgroundPath = background;
        mRoom->mNoticePath = notice;
        mRoom->LoadResources("", "");
        mRoom->mLoaded = true;
        mApp.GetWidgetManager()->AddWidget(mRoom.get());
        mRoom->Resize(0, 0, 800, 600);
        return *mRoom;
    }

    // Updates the room `count` times.
    void Run(int count)
    {
        for (int update = 0; update < count; ++update)
            mRoom->Update();
    }

    void Click(int x, int y) { mRoom->MouseButtonDown(x, y, 0, 1); }

    // The room's own sound commands, in order.
    std::vector<std::string> RoomSounds()
    {
        std::vector<std::string> sounds;
        for (const std::string& command : TakeCommands())
            if (command == "PLAY,SOUND_FLY_TROPHY" || command == "PLAY,SHOW_TROPHY_ALBUM" ||
                command == "PLAY,SOUND_TROPHY_ALBUM")
                sounds.push_back(command);
        return sounds;
    }

    // The profile as the save file now holds it.
    std::shared_ptr<Kite::Player> SavedPlayer()
    {
        std::shared_ptr<Kite::Player> saved;
        {
            Kite::PlayerManager reader;
            reader.SetSaveBaseForTesting(mSaves.Path());
            if (reader.Load() && !reader.GetPlayers().empty())
                saved = reader.GetPlayers().front();
        }
        // A second manager unpublishes the game's one as it goes.
        Kite::gPlayerManager = Kite::PlayerManager::Instance();
        return saved;
    }

    Dulcetta3HelperLib::ImageObjectSingle* Shelf(int number)
    {
        const auto found = mRoom->mShelfTrophies.find(number);
        return found != mRoom->mShelfTrophies.end() ? found->second : nullptr;
    }

    // The room drawn into an 800 x 600 picture.
    std::unique_ptr<Kite::MemoryImage> Picture()
    {
        auto picture = std::make_unique<Kite::MemoryImage>();
        picture->Create(800, 600);
        Kite::Graphics g(picture.get());
        mRoom->Draw(&g);
        return picture;
    }

    TestSupport::TempFolder mSaves;
    Kite::Player* mPlayer = nullptr;
    std::atomic<int> mWrites{0};
    std::unique_ptr<Kite::TrophyRoomScreen> mRoom;
};

} // namespace TrophyRoomTests
