#pragma once

// The map's location icons on the headless game with the real screen manager, a player of the
// player manager in memory, the fixture pictures under "MapIcons", a seeded random generator
// and a recording fake map as their host. A design record of one area with three days and one
// mini-game invitation, built here; the icons are made as the map makes them.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/app/Random.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapScreenElement.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/MiniGameIcon.h"
#include "tests/support/FakeMapIconHost.h"
#include "tests/support/LinkedDataRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace MapIconTests {

constexpr const char* kImageList = "MapIcons/images.xml";
constexpr int kAreaId = 2;
// Updates of the door opening and of the zoom, counted as the icon counts them, in floats.
inline int UpdatesUntil(float step, float start, float limit)
{
    int updates = 0;
    for (float t = start; t < limit; t += step)
        ++updates;
    return updates;
}

struct IconRootHolder
{
    TestSupport::LinkedDataRoot mIconRoot{"mapicons", "MapIcons"};
};

class MapIconTest : public IconRootHolder, public ScreenTests::ScreenSwitchTest
{
protected:
    MapIconTest() : ScreenSwitchTest(mIconRoot.Path()) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        ASSERT_TRUE(Kite::ImageManager::Instance()->LoadImageList(kImageList, false));
        mPlayer = Kite::PlayerManager::Instance()->AddPlayer("Icons");
        ASSERT_NE(mPlayer, nullptr);
        Kite::PlayerManager::Instance()->mCurrent = mPlayer;
        Kite::ScreenFlow::Instance()->IsLocationComplete = false;
        Kite::SRand(7);
        mDesign = MakeDesign(kAreaId, 3);
    }

    void TearDown() override
    {
        mIcon.reset();
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        Kite::ImageManager::Instance()->UnloadImageList(kImageList);
        ScreenSwitchTest::TearDown();
    }

    static Kite::Image* Picture(const std::string& id)
    {
        return Kite::ImageManager::Instance()->GetImage(id);
    }

    // One area at (200, 250), zooming to 50, 40 from there, with `days` days in a row and an
    // invitation to mini-game 1 that comes with day 1.
    static Kite::MapLevelDesc MakeDesign(int id, int days)
    {
        Kite::MapLevelDesc design;
        design.id = id;
        design.x = 200;
        design.y = 250;
        design.xTarget = 50;
        design.yTarget = 40;
        design.lockX = 10;
        design.lockY = -20;
        design.statusStarX = 70;
        design.statusStarY = -16;
        design.sound = "SOUND_MAP_ZOOM";
        design.door.unlockedImage = "AREA";
        design.door.doorDX = 35;
        design.door.doorDY = 20;
        design.door.doorImages = {"DOOR_0", "DOOR_1", "DOOR_2"};
        design.progress.miniImage = "AREA_MINI";
        design.progress.medImage = "AREA_MEDIUM";
        design.progress.bigImage = "AREA_BIG";
        design.progress.miniDX = 20;
        design.progress.miniDY = 85;
        for (int i = 0; i < days; ++i)
            design.progress.subLevels[i] = {"DAY_OPEN", "DAY_DONE", "DAY_SUPER", 200 + 150 * i,
                                            420};
        Kite::MapMiniGameDesc invitation;
        invitation.image = "MINIGAME";
        invitation.inviteImage = "MINIGAME_INVITE";
        invitation.miniGameID = 1;
        invitation.showAfter = 1;
        invitation.x = 600;
        invitation.y = 120;
        invitation.miniGameSubLevels = {4, 5, 6};
        design.progress.miniGames.push_back(invitation);
        return design;
    }

    // The icon of mDesign as the map builds it: status pictures, motion and status.
    Kite::MapScreenElement& MakeIcon()
    {
        mIcon = std::make_unique<Kite::MapScreenElement>(&mHost, &mDesign);
        mIcon->SetLockImage(Picture("LOCK"));
        mIcon->SetProgressStarImage(Picture("STAR"));
        mIcon->SetSuperGoalStarImage(Picture("SUPERGOAL_STAR"));
        mIcon->SetCircleMotion(45.0f, 10.0f);
        mIcon->SetBobMotion(60.0f, 10.0f);
        mIcon->UpdateStatus();
        return *mIcon;
    }

    // A career under way in the area: opened `history`, at day `subLevel` of `current`.
    void SetProgress(const std::vector<int>& history, int current, int subLevel)
    {
        mPlayer->levelHistory = history;
        mPlayer->currentLevel = current;
        mPlayer->currentSubLevel = subLevel;
    }

    // The icon picked and zoomed in by the map, run until its zoom has ended.
    Kite::MapScreenElement& ZoomedIcon()
    {
        Kite::MapScreenElement& icon = MakeIcon();
        icon.mSelected = true;
        icon.ZoomIn();
        for (int i = 0; i < 1000 && icon.GetMode() != Kite::MapScreenElement::kZoomedIn; ++i)
            icon.Update();
        mHost.Take();
        return icon;
    }

    static std::vector<int> States(const Kite::MapScreenElement& icon)
    {
        std::vector<int> states;
        for (const auto& day : icon.mSubLevelIcons)
            states.push_back(day->GetState());
        return states;
    }

    Kite::Player* mPlayer = nullptr;
    Kite::MapLevelDesc mDesign;
    TestSupport::FakeMapIconHost mHost;
    std::unique_ptr<Kite::MapScreenElement> mIcon;
};

} // namespace MapIconTests
