// The map's modes: which one the story flags choose, which locations get an icon, and how
// each mode unfolds update by update with the fake icons.
#include "tests/game/screens/map_screen/MapScreenFixture.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"

namespace {

using MapTests::MapScreenTest;
using TestSupport::FakeMapIcon;

constexpr Kite::ScreenFlowId kMainMenu = Kite::kScreenFlowMainMenu;
// Serves as the previous screen in the cases that do not come from the main menu.
constexpr Kite::ScreenFlowId kShopFloor = 6;

// The table pins an order of precedence. A pack wins over every flag; after that a new game or a
// finished game gives the plain overview. Only then does the previous screen count: from the menu
// an unfinished location resumes and a finished one gives the overview, while after a day the same
// two states give the progress zoom and the level-completed zoom.
TEST_F(MapScreenTest, TheStoryFlagsChooseTheMode)
{
    struct Case
    {
        const char* name;
        bool pack;
        Kite::ScreenFlowId previous;
        bool newGame;
        bool locationComplete;
        bool gameComplete;
        Kite::MapMode mode;
    };
    const Case cases[] = {
        {"a pack always zooms in", true, kMainMenu, true, true, true, Kite::kMapModeProgress},
        {"from the menu, in progress", false, kMainMenu, false, false, false,
         Kite::kMapModeResumeLevel},
        {"from the menu, location done", false, kMainMenu, false, true, false,
         Kite::kMapModeOverview},
        {"from the menu, a new game", false, kMainMenu, true, false, false, Kite::kMapModeOverview},
        {"after a day", false, kShopFloor, false, false, false, Kite::kMapModeProgress},
        {"after the location's last day", false, kShopFloor, false, true, false,
         Kite::kMapModeLevelCompleted},
        {"after the game's last day", false, kShopFloor, false, true, true, Kite::kMapModeOverview},
        {"a new game after a day", false, kShopFloor, true, false, false, Kite::kMapModeOverview},
        {"a new game after the location's last day", false, kShopFloor, true, true, false,
         Kite::kMapModeOverview},
    };
    // One map serves all cases, since ChooseMapMode reads the flags afresh at each call and needs
    // no reopening.
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is written for every case, so the pack of the first row does not leak into the
        // later ones, and the last row leaves career mode behind.
        Kite::LevelManager::Instance()->mGameMode =
            c.pack ? Kite::kGameModeExpPack : Kite::kGameModeCareer;
        SetFlow(c.previous, c.newGame, c.locationComplete, c.gameComplete);
        map->ChooseMapMode();
        EXPECT_EQ(map->mMapMode, c.mode);
    }
}

// The sample design has the locations 0 to 5.
TEST_F(MapScreenTest, LocationFiveWaitsForTheSixthLocationOrAFinishedFifth)
{
    struct Case
    {
        const char* name;
        bool player;
        std::vector<int> history;
        // This goes into the player's saved flow flags, not into ScreenFlow, because the saved
        // flag is the one that decides about the icon while the design is read.
        bool savedLocationComplete;
        std::vector<int> ids;
    };
    // The number of locations reached counts, not their ids: the six-location history holds 6 and
    // not 5, yet icon 5 appears. With five entries it appears only if the saved flag says that the
    // fifth is finished. Without a player it stays away.
    const Case cases[] = {
        {"five locations", true, {0, 1, 2, 3, 4}, false, {0, 1, 2, 3, 4}},
        {"five locations, the fifth finished", true, {0, 1, 2, 3, 4}, true, {0, 1, 2, 3, 4, 5}},
        {"six locations", true, {0, 1, 2, 3, 4, 6}, false, {0, 1, 2, 3, 4, 5}},
        {"no player", false, {}, false, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPlayer->levelHistory = c.history;
        mPlayer->flowFlags[Kite::kFlowFlagIsLocationComplete] = c.savedLocationComplete;
        // The manager is shared by the whole test program, so the player taken away for the last
        // case is put back after the loop.
        Kite::PlayerManager::Instance()->mCurrent = c.player ? mPlayer : nullptr;
        // A mini-game's mode is not kept: the map is the career's.
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeMiniGame;
        // The fake factory remembers the icons it has made. Forgetting them here makes the count
        // below cover this case's map alone.
        mIcons.Forget();
        // This map only reads its design and is never opened through the fixture, so no mode or
        // button takes part. It goes away at the end of each pass.
        Kite::MapScreen map;
        ASSERT_TRUE(map.ReadDesign(Kite::MapScreen::kDesignFile));
        EXPECT_EQ(Kite::LevelManager::Instance()->mGameMode, Kite::kGameModeCareer);
        // The ids are collected in the order of the list, so the comparison also fixes the order
        // of the icons.
        std::vector<int> ids;
        for (const auto& icon : map.mLevelIcons)
            ids.push_back(icon->GetId());
        EXPECT_EQ(ids, c.ids);
        // Equal counts mean that no icon was made for a location and then dropped: the decision
        // falls before the factory is asked.
        EXPECT_EQ(mIcons.Icons().size(), c.ids.size());
    }
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;
}

TEST_F(MapScreenTest, EachIconGetsItsPicturesItsMotionAndItsStatus)
{
    // The status is handed to the fakes by id before Open, because the icons are made while the
    // map opens and take their status then.
    mIcons.SetStatus(1, Kite::kMapElementLocked);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsMapLoaded());
    ASSERT_NE(map->mBackground, nullptr);
    EXPECT_EQ(map->mBackground->GetWidth(), 814);
    EXPECT_NE(map->mHeroine, nullptr);
    FakeMapIcon* icon = Icon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->mLock, nullptr);
    EXPECT_NE(icon->mStar, nullptr);
    EXPECT_NE(icon->mSuperGoalStar, nullptr);
    // The whole list is compared, so both motions must be set before the status update and nothing
    // else may be called on the icon while the map loads.
    EXPECT_EQ(icon->mCalls, (std::vector<std::string>{"SetCircleMotion 45 10", "SetBobMotion 60 10",
                                                      "UpdateStatus"}));
    EXPECT_EQ(icon->GetStatus(), Kite::kMapElementLocked);
    // The addresses are compared, not the contents: the icon points into the map's own table, so
    // that entry has to stay in place as long as the icon uses it.
    EXPECT_EQ(icon->mDesign, &map->mLevelDesigns.at(1));
}

TEST_F(MapScreenTest, TheButtonsAreBuiltFromTheWidgetTemplate)
{
    SetProgress({0}, 0);
    SetFlow(kMainMenu, false, true);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    // The Show methods append to the list and do not clear it. Without this call the ids of
    // earlier buttons would stand in front of the expected ones.
    map->RemoveButtons();
    map->ShowPackProgressButtons();
    map->ShowProgressButtons();
    // The first pair, 0 and 3, is Menu and Play of a pack; the second, 2 and 3, is Back and Play
    // of a career location. Play appears twice because nothing was removed in between.
    ASSERT_EQ(ButtonIds(*map), (std::vector<int>{0, 3, 2, 3}));
    map->RemoveButtons();
    map->ShowMapButtons();
    ASSERT_EQ(ButtonIds(*map), (std::vector<int>{0})) << "no Continue once the location is done";
    // The flag is changed while the map is open: ShowMapButtons looks at it at the time of the
    // call, so Continue (1) joins Menu (0) on the next build.
    Kite::ScreenFlow::Instance()->IsLocationComplete = false;
    map->RemoveButtons();
    map->ShowMapButtons();
    ASSERT_EQ(ButtonIds(*map), (std::vector<int>{0, 1}));

    const Kite::DU3Button& menu = *map->mButtons[0];
    EXPECT_EQ(std::vector<int>({menu.mX, menu.mY, menu.mWidth, menu.mHeight}),
              std::vector<int>({20, 544, 160, 40}));
    EXPECT_EQ(menu.mLabel, "Menu");
    EXPECT_TRUE(menu.mLabelShadow);
    EXPECT_EQ(menu.mShadowColor, Kite::Color(40, 60, 40, 255));
    // The button keeps its own copy of the template's font.
    Kite::Font* font = Kite::GetFontByName("FONT_ECLATLCG18");
    ASSERT_TRUE(font != nullptr && menu.mFont != nullptr);
    EXPECT_EQ(menu.mFont->GetHeight(), font->GetHeight());
    ASSERT_NE(menu.mButtonImage, nullptr);
    ASSERT_NE(menu.mOverImage, nullptr);
    // Hovering and pressing share one image object, so a change to it shows in both states.
    EXPECT_EQ(menu.mOverImage, menu.mDownImage);
    EXPECT_EQ(menu.mOverImage->mRows, 2);
    EXPECT_EQ(menu.mFrameRate, 12.0f);
    EXPECT_TRUE(menu.mShowHandCursorOnHover);
    // The reference above is const and GetColor is not a const method, hence the cast.
    EXPECT_EQ(const_cast<Kite::DU3Button&>(menu).GetColor(0), Kite::Color(206, 248, 164, 255));
    EXPECT_EQ(const_cast<Kite::DU3Button&>(menu).GetColor(1), Kite::Color(255, 255, 255, 255));
    EXPECT_FALSE(map->mButtons[1]->mLabelShadow) << "Continue never has a shadow";
}

TEST_F(MapScreenTest, WithoutAnIconFactoryTheMapShowsItsButtons)
{
    // The factory has to be gone before Open, since that is when the icons would be made.
    Kite::SetMapIconFactory(nullptr);
    SetProgress({0}, 0);
    SetFlow(kMainMenu, false, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsMapLoaded());
    EXPECT_TRUE(map->mLevelIcons.empty());
    const int start = UpdatesBeforeThePausedStart();
    // The mode starts in the last of these updates, so the loop includes it. With no icon to zoom
    // to, the map falls back from resuming to the overview and keeps the buttons it already
    // showed.
    for (int update = 0; update < start; ++update)
        map->Update();
    // The paused zoom into the location has no icon to go to.
    EXPECT_EQ(map->mMapMode, Kite::kMapModeOverview);
    EXPECT_FALSE(map->mLevelOpen);
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0, 1}));
}

TEST_F(MapScreenTest, ResumingShowsTheButtonsThenZoomsIntoTheLocationInProgress)
{
    mIcons.SetStatus(0, Kite::kMapElementCurrent);
    SetProgress({0}, 0);
    SetFlow(kMainMenu, false, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->mMapMode, Kite::kMapModeResumeLevel);
    // Opening only chooses the mode. The buttons come with the first Update.
    EXPECT_TRUE(map->mButtons.empty());
    FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);

    map->Update();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0, 1}));
    const int start = UpdatesBeforeThePausedStart();
    // One update has already run, so the counting begins at 2 and stops one short of the start.
    // Were start 5, updates 2, 3 and 4 would run here and the fifth, below, would begin the zoom.
    for (int update = 2; update < start; ++update)
        map->Update();
    EXPECT_FALSE(map->mModeStarted);
    EXPECT_EQ(sweetville->Count("ZoomIn"), 0);

    map->Update();
    EXPECT_TRUE(map->mModeStarted);
    EXPECT_TRUE(map->mLevelOpen);
    EXPECT_EQ(map->mZoomFocus, sweetville);
    EXPECT_TRUE(sweetville->mSelected);
    // The zoom point is the icon's place plus its target.
    for (FakeMapIcon* icon : mIcons.Icons()) {
        // All icons zoom together around the point of the focus, not each around its own place, so
        // that the map moves as one picture.
        EXPECT_EQ(icon->Count("ZoomIn"), 1);
        EXPECT_EQ(icon->Count("SetZoomOrigin 200,375"), 1);
    }
    EXPECT_TRUE(map->mButtons.empty());
    EXPECT_EQ(ButtonsOnScreen(*map), 2) << "the buttons leave at the next update";
    map->Update();
    EXPECT_EQ(ButtonsOnScreen(*map), 0);

    // The end of the zoom reaches the map at once: Back and Play are there without another Update.
    sweetville->FinishZoomIn();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{2, 3}));
    EXPECT_EQ(ButtonsOnScreen(*map), 2);
}

TEST_F(MapScreenTest, AFinishedLocationShowsTheMenuButtonThenZoomsOutAroundIt)
{
    mIcons.SetStatus(0, Kite::kMapElementDone);
    SetProgress({0}, 0);
    // Coming from a day with the location finished but not the game is the one combination in the
    // mode table that gives the zoom out.
    SetFlow(kShopFloor, false, true, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->mMapMode, Kite::kMapModeLevelCompleted);
    map->Update();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0}));

    const int start = UpdatesBeforeThePausedStart();
    // The count begins at 1 for the update already made, so exactly start updates have run when
    // the loop ends, the last of which starts the mode.
    for (int update = 1; update < start; ++update)
        map->Update();
    EXPECT_TRUE(map->mModeStarted);
    EXPECT_FALSE(map->mLevelOpen);
    EXPECT_EQ(map->mZoomFocus, nullptr) << "the background and the heroine stay in place";
    for (FakeMapIcon* icon : mIcons.Icons()) {
        const std::vector<std::string>& calls = icon->mCalls;
        // Guards the index below: size() is unsigned, and with fewer than two calls the
        // subtraction would wrap round to a huge number.
        ASSERT_GE(calls.size(), 2u);
        // The origin must be set before the zoom starts, because the icon zooms out around it.
        EXPECT_EQ(calls[calls.size() - 2], "SetZoomOrigin 200,375");
        EXPECT_EQ(calls.back(), "ZoomOut");
    }
    FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);
    // The location is selected although it is not the zoom focus, so the two states have to be
    // kept apart.
    EXPECT_TRUE(sweetville->mSelected);
    sweetville->FinishZoomOut();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0}));
}

TEST_F(MapScreenTest, APackMapOpensZoomedInWithMenuAndPlay)
{
    UsePack("ExpansionPack/Pack1/MapImages.xml", "ExpansionPack/Pack1/MapDesign.xml");
    SetProgress({100}, 100);
    // The new-game flag would give the overview in a career, but for a pack it has no effect on
    // the mode.
    SetFlow(kMainMenu, true, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsMapLoaded());
    EXPECT_EQ(map->mMapMode, Kite::kMapModeProgress);
    // Unlike the career modes, a pack has its buttons straight after opening, before any Update.
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0, 3}));
    FakeMapIcon* island = Icon(100);
    ASSERT_NE(island, nullptr);

    // There is no paused start and no animation here: the first update shows the icon already
    // zoomed in.
    map->Update();
    EXPECT_EQ(map->mZoomFocus, island);
    EXPECT_TRUE(map->mLevelOpen);
    EXPECT_EQ(island->Count("ShowZoomedAt 400,295"), 1);
    EXPECT_EQ(Kite::LevelManager::Instance()->mGameMode, Kite::kGameModeExpPack);

    map->OnButtonReleased(Kite::MapScreen::kMenuButton);
    EXPECT_EQ(FadeTarget(*map), Kite::kScreenMainMenu);
}

// A blocked update must not use up the first step of the mode. Both blocked updates leave the list
// empty, and the buttons still come with the first update that is let through.
TEST_F(MapScreenTest, TheModesWaitWhileTheQuitDialogIsOpenOrTheWindowInactive)
{
    SetProgress({0}, 0);
    SetFlow(kMainMenu, false, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    mApp.mActive = false;
    map->Update();
    EXPECT_TRUE(map->mButtons.empty());
    mApp.mActive = true;
    map->ShowQuitDialog();
    map->Update();
    EXPECT_TRUE(map->mButtons.empty());
    map->CloseQuitDialog();
    map->Update();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0, 1}));
}

} // namespace
