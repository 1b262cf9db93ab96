// What the map starts: a day of a location, directly or after a declined mini-game invitation,
// a mini-game, or nothing for a location that cannot be played; and how clicks and moves
// reach the icons.
#include "tests/game/screens/map_screen/MapScreenFixture.h"

#include "game/dialogs/PlayMiniGameDialog.h"

namespace {

using MapTests::MapScreenTest;
using TestSupport::FakeMapIcon;

// Sweetville's icon takes clicks at its design place (140, 330), Cocoa Coast's at (420, 160).
constexpr int kSweetvilleX = 150;
// Both click points lie 10 to the right of and 10 below the design place of their icon, for
// example 330 + 10 = 340 here, and so fall inside its hit area.
constexpr int kSweetvilleY = 340;
constexpr int kCocoaCoastX = 430;
constexpr int kCocoaCoastY = 170;

// Adds to the map fixture the mini-game levels and shortcuts that open the map in the plain
// overview, where a zoom begins only through a click or a call made by the test.
class MapPlayTest : public MapScreenTest
{
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        // The mini-games' levels.
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        // The level manager outlives the single test, so the levels are loaded once and found
        // again by the tests that follow.
        if (levels->mMiniGameLevels.empty()) {
            // A fatal failure in SetUp keeps the test body from running without its levels.
            ASSERT_TRUE(levels->LoadLevelsDefinition());
        }
    }

    // The plain map of a game under way whose current location is finished.
    Kite::MapScreen* OpenOverview(const std::vector<int>& history, int current)
    {
        SetProgress(history, current);
        // From the menu with the location finished the map picks the overview. With the flag false
        // it would resume and zoom in by itself after a pause.
        SetFlow(Kite::kScreenFlowMainMenu, false, true);
        Kite::MapScreen* map = Open();
        // The one update brings up the buttons. A null map is passed on for the caller to assert.
        if (map != nullptr)
            map->Update();
        return map;
    }

    // The plain map with Sweetville finished and Cocoa Coast in progress.
    Kite::MapScreen* OpenFinishedAndCurrent(FakeMapIcon*& sweetville, FakeMapIcon*& cocoaCoast)
    {
        // The statuses must be set before the map opens and the icons can be looked up only
        // afterwards, since opening the map makes them.
        mIcons.SetStatus(0, Kite::kMapElementDone);
        mIcons.SetStatus(1, Kite::kMapElementCurrent);
        Kite::MapScreen* map = OpenOverview({0, 1}, 1);
        sweetville = Icon(0);
        cocoaCoast = Icon(1);
        return map;
    }

    // Checks what was left for the next screen to pick up. The step travels in the field named
    // mRequestedLayer; a mini-game puts its own id in the level and 0 in the step.
    void ExpectRequested(int level, int subLevel, int step)
    {
        EXPECT_EQ(mScreens->mRequestedLevelId, level);
        EXPECT_EQ(mScreens->mRequestedSubLevel, subLevel);
        EXPECT_EQ(mScreens->mRequestedLayer, step);
    }
};

TEST_F(MapPlayTest, PlayOnAFinishedLocationZoomsOutThenPlaysTheCurrentOne)
{
    FakeMapIcon* sweetville = nullptr;
    FakeMapIcon* cocoaCoast = nullptr;
    Kite::MapScreen* map = OpenFinishedAndCurrent(sweetville, cocoaCoast);
    ASSERT_TRUE(map != nullptr && sweetville != nullptr && cocoaCoast != nullptr);
    // The selection is set on the icon in progress, not on the one clicked, so the request at the
    // end, 1, 2, 1, shows whose day was started.
    cocoaCoast->mSelectionSubLevel = 2;
    cocoaCoast->mSelectionStep = 1;

    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    // The location counts as open from the click on, while the icon is still zooming.
    EXPECT_TRUE(map->mLevelOpen);
    sweetville->FinishZoomIn();
    ASSERT_EQ(ButtonIds(*map), (std::vector<int>{2, 3}));
    // A finished location has no day to play. The map notes the refusal and zooms out, and no fade
    // begins.
    map->OnButtonReleased(Kite::MapScreen::kPlayButton);
    EXPECT_TRUE(map->mPlayRefused);
    EXPECT_FALSE(map->mLevelOpen);
    EXPECT_EQ(sweetville->Count("ZoomOut"), 1);
    EXPECT_EQ(FadeTarget(*map), -1);

    // The end of the zoom out is what sends the map on: it finds the location in progress and
    // zooms into it as if Continue had been pressed.
    sweetville->FinishZoomOut();
    EXPECT_EQ(map->mZoomFocus, cocoaCoast);
    EXPECT_TRUE(map->mContinuePressed);
    EXPECT_TRUE(cocoaCoast->mSelected);
    // The first of the two came with Sweetville's zoom, the second with its own.
    EXPECT_EQ(cocoaCoast->Count("ZoomIn"), 2) << "every icon zooms with the focus";
    // Since Continue counts as pressed, the end of this zoom starts the day directly, without
    // showing Back and Play.
    cocoaCoast->FinishZoomIn();
    ExpectRequested(1, 2, 1);
    EXPECT_EQ(FadeTarget(*map), Kite::kScreenNextInFlow);
}

TEST_F(MapPlayTest, AfterARefusedPlayTheNextBackShowsThePlainMap)
{
    FakeMapIcon* sweetville = nullptr;
    FakeMapIcon* cocoaCoast = nullptr;
    Kite::MapScreen* map = OpenFinishedAndCurrent(sweetville, cocoaCoast);
    ASSERT_TRUE(map != nullptr && sweetville != nullptr && cocoaCoast != nullptr);
    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    sweetville->FinishZoomIn();
    map->OnButtonReleased(Kite::MapScreen::kPlayButton);
    sweetville->FinishZoomOut();
    ASSERT_EQ(map->mZoomFocus, cocoaCoast);
    // The refusal is used up by the zoom out that followed it. Were it still set, each later Back
    // would lead into the current location again.
    EXPECT_FALSE(map->mPlayRefused);
    EXPECT_EQ(cocoaCoast->Count("ZoomIn"), 2);

    // Zoomed into the current location the player goes back instead of waiting.
    map->mContinuePressed = false;
    // With the flag cleared the end of the zoom offers Back and Play and does not start the day.
    cocoaCoast->FinishZoomIn();
    ASSERT_EQ(ButtonIds(*map), (std::vector<int>{2, 3}));
    map->OnButtonReleased(Kite::MapScreen::kBackButton);
    cocoaCoast->FinishZoomOut();
    // An update is run so that a zoom wrongly left waiting would get its chance to start before
    // the count is checked.
    map->Update();
    EXPECT_EQ(cocoaCoast->Count("ZoomIn"), 2) << "the map does not zoom in again";
    EXPECT_FALSE(map->mLevelOpen);
    // The location is finished: the menu button alone.
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0}));
    EXPECT_EQ(FadeTarget(*map), -1);
}

TEST_F(MapPlayTest, WhileContinueWaitsToStartTheDayAClickStaysInTheLocation)
{
    mIcons.SetStatus(1, Kite::kMapElementCurrent);
    SetProgress({0, 1}, 1);
    SetFlow(Kite::kScreenFlowMainMenu, false, true);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    map->Update();
    FakeMapIcon* sweetville = Icon(0);
    FakeMapIcon* cocoaCoast = Icon(1);
    ASSERT_TRUE(sweetville != nullptr && cocoaCoast != nullptr);
    // The call returns true when it has found a location in progress to zoom into, here Cocoa
    // Coast.
    ASSERT_TRUE(map->ContinueCurrentLevel());
    EXPECT_TRUE(map->mLevelOpen);
    // The zoom has ended; the icon waits its moment before it starts the day.
    cocoaCoast->mMode = 3;
    cocoaCoast->mProgress = 100.0f;
    // The point lies on Sweetville, but while a location is open the place of the click does not
    // choose an icon.
    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    map->Update();
    EXPECT_EQ(sweetville->Count("ZoomIn"), 1) << "every icon zoomed with the focus, once";
    EXPECT_EQ(map->mZoomFocus, cocoaCoast);
    EXPECT_TRUE(cocoaCoast->mSelected);
    // The click goes to the focus with its coordinates unchanged, although they lie outside that
    // icon's place on the map.
    EXPECT_EQ(cocoaCoast->Count("MouseDown " + std::to_string(kSweetvilleX) + "," +
                                std::to_string(kSweetvilleY)),
              1);
    // The waiting start is triggered by hand, to show that the click has not cancelled or
    // redirected it.
    map->PlaySelectedLevel();
    EXPECT_EQ(mScreens->mRequestedLevelId, 1);
    EXPECT_EQ(FadeTarget(*map), Kite::kScreenNextInFlow);
}

TEST_F(MapPlayTest, PlayOnALockedLocationGoesBackToo)
{
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);
    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    sweetville->FinishZoomIn();
    // The lock is set only after the zoom, because a locked location would not have opened on the
    // click.
    sweetville->mStatus = Kite::kMapElementLocked;
    // The refusal sits in this method and not in the button handler, so it also holds for a direct
    // call.
    map->PlaySelectedLevel();
    EXPECT_TRUE(map->mPlayRefused);
    // With no location in progress the zoom-out ends on the plain map.
    sweetville->FinishZoomOut();
    map->Update();
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0}));
    EXPECT_EQ(FadeTarget(*map), -1);
}

// Three conditions must meet: one location in the history before this one, sub-level 0, and no
// invitation in between. With history {0}, playing location 1 makes it the second; with {0, 2} it
// is the third and with {} the first, and neither brings the tutorial.
TEST_F(MapPlayTest, TheSecondLocationsFirstDayBringsTheSecondTutorialOnlyWhenPlayedDirectly)
{
    struct Case
    {
        const char* name;
        std::vector<int> history;
        int subLevel;
        bool invitation;
        bool tutorial;
    };
    const Case cases[] = {
        {"first day of the second location", {0}, 0, false, true},
        {"second day of the second location", {0}, 1, false, false},
        {"first day of the third location", {0, 2}, 0, false, false},
        {"first day of the first location", {}, 0, false, false},
        {"through a declined invitation", {0}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mIcons.SetStatus(1, Kite::kMapElementOpen);
        // Each case sets the history anew, because playing adds location 1 to it and would make
        // the next case count one too many.
        Kite::MapScreen* map = OpenOverview(c.history, 0);
        ASSERT_NE(map, nullptr);
        // ScreenFlow is shared between the cases, so the true left by the first one has to be
        // cleared.
        Kite::ScreenFlow::Instance()->NeedGameTutorial2 = false;
        FakeMapIcon* cocoaCoast = Icon(1);
        ASSERT_NE(cocoaCoast, nullptr);
        cocoaCoast->mSelectionSubLevel = c.subLevel;
        // A step other than 0 shows that it is carried through to the request.
        cocoaCoast->mSelectionStep = 4;
        cocoaCoast->mHasOffer = c.invitation;
        map->MouseDown(kCocoaCoastX, kCocoaCoastY, 1);
        cocoaCoast->FinishZoomIn();
        map->OnButtonReleased(Kite::MapScreen::kPlayButton);
        // With an offer, Play stops at the dialog and nothing fades yet. Button 1 declines, after
        // which the day starts with the same request as without an offer.
        if (c.invitation) {
            ASSERT_TRUE(map->IsInvitationOpen());
            EXPECT_EQ(FadeTarget(*map), -1);
            map->OnDialogButton(Kite::PlayMiniGameDialog::kId, 1);
            EXPECT_FALSE(map->IsInvitationOpen());
        }
        EXPECT_EQ(Kite::ScreenFlow::Instance()->NeedGameTutorial2, c.tutorial);
        // Starting the day records the location as the latest one in the player's history.
        EXPECT_EQ(mPlayer->GetLevelHistory().back(), 1);
        ExpectRequested(1, c.subLevel, 4);
        EXPECT_EQ(FadeTarget(*map), Kite::kScreenNextInFlow);
    }
}

TEST_F(MapPlayTest, AnAcceptedInvitationStartsItsMiniGameAndIsOfferedOnce)
{
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);
    sweetville->mHasOffer = true;
    // The sample mini-game level has one round, 0, which every mini-game id finds.
    sweetville->mOfferMiniGame = 2;
    sweetville->mOfferSubLevel = 0;
    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    sweetville->FinishZoomIn();

    map->PlaySelectedLevel();
    ASSERT_TRUE(map->IsInvitationOpen());
    // A second call while the dialog is open must neither replace the offer nor record it again.
    map->PlaySelectedLevel();
    int miniGame = -1;
    int subLevel = -1;
    map->GetInvitationDialog()->GetMiniGame(miniGame, subLevel);
    EXPECT_EQ(miniGame, 2);
    EXPECT_EQ(subLevel, 0);
    // The record maps a mini-game's id to the rounds already offered: here mini-game 2 with round
    // 0. It is written when the dialog opens, before the player has answered.
    const Kite::SubLevelStorage asked = {{2, {0}}};
    EXPECT_EQ(*mPlayer->askedMiniGames, asked);
    // Closed and offered again, it is still recorded once.
    map->ClosePlayMiniGameDialog();
    map->PlaySelectedLevel();
    EXPECT_EQ(*mPlayer->askedMiniGames, asked);

    // Button 0 accepts. The request then names mini-game 2 and round 0, not Sweetville and its
    // selected day.
    map->OnDialogButton(Kite::PlayMiniGameDialog::kId, 0);
    EXPECT_FALSE(map->IsInvitationOpen());
    EXPECT_EQ(FadeTarget(*map), Kite::kScreenVuzevOdado);
    ExpectRequested(2, 0, 0);
    EXPECT_EQ(Kite::LevelManager::Instance()->mGameMode, Kite::kGameModeMiniGame);
}

TEST_F(MapPlayTest, EachMiniGameStartsItsOwnScreen)
{
    struct Case
    {
        int miniGame;
        int screen;
    };
    // Id 3 finds a level but has no screen of its own: the game mode changes and the list is
    // emptied, yet nothing is requested and no fade begins.
    const Case cases[] = {
        {0, Kite::kScreenRoruzEVeda},
        {1, Kite::kScreenCopyZozu},
        {2, Kite::kScreenVuzevOdado},
        {3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miniGame);
        Kite::MapScreen* map = OpenOverview({0}, 0);
        ASSERT_NE(map, nullptr);
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
        // A number that no case requests, so an untouched request can be told from one that was
        // written. The list below is filled for the same reason, to make its clearing visible.
        mScreens->mRequestedLevelId = 77;
        mScreens->mMiniGameList = {4, 5};
        map->PlayMiniGame(c.miniGame, 0);
        EXPECT_EQ(Kite::LevelManager::Instance()->mGameMode, Kite::kGameModeMiniGame);
        EXPECT_TRUE(mScreens->mMiniGameList.empty());
        EXPECT_EQ(FadeTarget(*map), c.screen);
        if (c.screen >= 0)
            ExpectRequested(c.miniGame, 0, 0);
        else
            EXPECT_EQ(mScreens->mRequestedLevelId, 77);
    }
}

TEST_F(MapPlayTest, AMiniGameWithoutItsLevelStartsNothing)
{
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    mScreens->mMiniGameList = {4};
    // Round 99 does not exist. The level is looked up before anything is changed, so the list
    // keeps its entry, unlike with an id that has a level but no screen.
    map->PlayMiniGame(0, 99);
    EXPECT_EQ(mScreens->mMiniGameList, std::vector<int>{4});
    EXPECT_EQ(FadeTarget(*map), -1);
}

TEST_F(MapPlayTest, ClicksGoToTheTopIconAndAreIgnoredWhileTheFocusZooms)
{
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    FakeMapIcon* sweetville = Icon(0);
    FakeMapIcon* cocoaCoast = Icon(1);
    ASSERT_TRUE(sweetville != nullptr && cocoaCoast != nullptr);
    // Both icons under the point: the later one is on top.
    sweetville->mHitArea = Kite::Rect(0, 0, 800, 600);
    cocoaCoast->mHitArea = Kite::Rect(0, 0, 800, 600);
    // The cursor is set to a different value first, so that the value checked after the move must
    // come from the map.
    mApp.mCursorKind = 1;
    // The icons are tried from the last to the first and the search ends at the first hit, so the
    // one drawn beneath hears nothing.
    map->MouseMove(300, 300);
    EXPECT_EQ(mApp.mCursorKind, 0);
    EXPECT_EQ(cocoaCoast->Count("MouseMove 300,300"), 1);
    EXPECT_EQ(sweetville->Count("MouseMove 300,300"), 0);

    mApp.mCursorKind = 1;
    map->MouseDown(300, 300, 1);
    EXPECT_EQ(mApp.mCursorKind, 12);
    EXPECT_EQ(map->mZoomFocus, cocoaCoast);
    // The focus has not finished its zoom, so this click is dropped: it neither restarts the zoom
    // nor reaches the icon.
    map->MouseDown(300, 300, 1);
    EXPECT_EQ(cocoaCoast->Count("ZoomIn"), 1) << "the second click while zooming";
    // The count covers both clicks: the one that opened the location was used up by the map and
    // not handed on either.
    EXPECT_EQ(cocoaCoast->Count("MouseDown 300,300"), 0);

    // Zoomed in, only the focus gets the clicks and the moves.
    cocoaCoast->FinishZoomIn();
    // These points would hit both icons, but a zoomed-in focus receives them without a search.
    map->MouseDown(10, 10, 1);
    map->MouseMove(20, 20);
    EXPECT_EQ(cocoaCoast->Count("MouseDown 10,10"), 1);
    EXPECT_EQ(cocoaCoast->Count("MouseMove 20,20"), 1);
    EXPECT_EQ(sweetville->Count("MouseMove 20,20"), 0);
}

TEST_F(MapPlayTest, ALockedLocationDoesNotOpen)
{
    mIcons.SetStatus(1, Kite::kMapElementLocked);
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    FakeMapIcon* cocoaCoast = Icon(1);
    ASSERT_NE(cocoaCoast, nullptr);
    // Set by hand, so that the check below can tell that the click cleared it even though the
    // location stayed shut.
    cocoaCoast->mDoorClosing = true;
    map->MouseDown(kCocoaCoastX, kCocoaCoastY, 1);
    EXPECT_FALSE(map->mLevelOpen);
    EXPECT_EQ(map->mZoomFocus, nullptr);
    EXPECT_EQ(cocoaCoast->Count("ZoomIn"), 0);
    EXPECT_FALSE(cocoaCoast->mDoorClosing) << "a click on the map clears the flags";
    // The menu button is still the one in place, since no zoom took the overview's buttons away.
    EXPECT_EQ(ButtonIds(*map), (std::vector<int>{0}));
}

TEST_F(MapPlayTest, DetachingTakesTheButtonsAndTheInvitationAway)
{
    Kite::MapScreen* map = OpenOverview({0}, 0);
    ASSERT_NE(map, nullptr);
    FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);
    sweetville->mHasOffer = true;
    map->MouseDown(kSweetvilleX, kSweetvilleY, 1);
    sweetville->FinishZoomIn();
    map->PlaySelectedLevel();
    ASSERT_TRUE(map->IsInvitationOpen());
    // The pointer is kept from before the removal, to ask the manager about this very dialog once
    // the map has closed it.
    Kite::DU3Dialog* dialog = map->GetInvitationDialog();
    // The buttons and the dialog are widgets of the manager in their own right, so the map has to
    // take them away when it is detached; otherwise they would stay on the screen without it.
    mApp.GetWidgetManager()->RemoveWidget(map);
    EXPECT_FALSE(map->IsInvitationOpen());
    EXPECT_FALSE(mApp.GetWidgetManager()->HasWidget(dialog));
    EXPECT_EQ(ButtonsOnScreen(*map), 0);
    // The map goes back to the manager, so the test ends with it attached as it was before.
    mApp.GetWidgetManager()->AddWidget(map);
}

} // namespace
