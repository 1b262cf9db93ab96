#pragma once

// The map on the headless game with the real screen manager and widget manager, fake
// location icons, and a player of its own. The data root is the built one with the design
// fixtures under "TestMap".
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/ExpPackAddressBook.h"
#include "game/app/Level.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapScreen.h"
#include "tests/support/FakeMapIcon.h"
#include "tests/support/LinkedDataRoot.h"

#include <string>
#include <vector>

namespace MapTests {

struct MapRootHolder
{
    TestSupport::LinkedDataRoot mMapRoot{"map", "TestMap"};
};

class MapScreenTest : public MapRootHolder, public ScreenTests::ScreenSwitchTest
{
protected:
    MapScreenTest() : ScreenSwitchTest(mMapRoot.Path()) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        Kite::TextManager::Instance()->LoadText(nullptr);
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenMap ? new Kite::MapScreen : nullptr;
        };
        mPlayer = Kite::PlayerManager::Instance()->AddPlayer("Map player");
        ASSERT_NE(mPlayer, nullptr);
        Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    }

    void TearDown() override
    {
        Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        ScreenSwitchTest::TearDown();
    }

    // The story flags the map reads when it is attached, and the state before the map's.
    static void SetFlow(Kite::ScreenFlowId previous, bool newGame, bool locationComplete,
                        bool gameComplete = false)
    {
        Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
        flow->mPrevious = previous;
        flow->IsItANewGame = newGame;
        flow->IsLocationComplete = locationComplete;
        flow->IsGameComplete = gameComplete;
    }

    // A game under way at location `current` after the locations of `history`.
    void SetProgress(const std::vector<int>& history, int current)
    {
        mPlayer->levelHistory = history;
        mPlayer->currentLevel = current;
    }

    // The test pack current in expansion-pack mode, with its map's image list and design.
    void UsePack(const std::string& images, const std::string& design)
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        mPack.name = "TestPack";
        levels->mCurrentLevel = &mPack;
        levels->mGameMode = Kite::kGameModeExpPack;
        levels->mPackAddressBook->Add(mPack.name, images, design, "", "");
    }

    // The map of the flow, shown through the screen manager.
    Kite::MapScreen* Open()
    {
        mIcons.Forget();
        auto* map = dynamic_cast<Kite::MapScreen*>(SwitchTo(Kite::kScreenMap));
        EXPECT_NE(map, nullptr);
        return map;
    }

    TestSupport::FakeMapIcon* Icon(int levelId)
    {
        for (TestSupport::FakeMapIcon* icon : mIcons.Icons()) {
            if (icon->GetId() == levelId)
                return icon;
        }
        ADD_FAILURE() << "no icon of level " << levelId;
        return nullptr;
    }

    static std::vector<int> ButtonIds(const Kite::MapScreen& map)
    {
        std::vector<int> ids;
        for (const auto& button : map.mButtons)
            ids.push_back(button->mId);
        return ids;
    }

    // The buttons that are children of the map, shown or waiting for removal.
    static int ButtonsOnScreen(Kite::MapScreen& map)
    {
        int count = 0;
        for (const auto& button : map.mButtons)
            count += map.HasWidget(button.get()) ? 1 : 0;
        for (const auto& widget : map.mRemovalQueue)
            count += map.HasWidget(widget.get()) ? 1 : 0;
        return count;
    }

    // The screen the map's fade-out ends in; -1 without one.
    static int FadeTarget(const Kite::MapScreen& map)
    {
        return map.mFadeOut != nullptr ? map.mFadeOut->GetNextScreen() : -1;
    }

    // The number of updates after which a mode with the pause starts: the pause's timer grows
    // in single precision until it exceeds the pause.
    static int UpdatesBeforeThePausedStart()
    {
        float timer = 0.0f;
        int updates = 1;
        while (!(timer > 1.0f)) {
            timer += 0.01f;
            ++updates;
        }
        return updates;
    }

    TestSupport::FakeMapIcons mIcons;
    Kite::Player* mPlayer = nullptr;
    Kite::Level mPack;
};

} // namespace MapTests
