// The days and invitations a level icon lays out when it zooms in: their states from the
// location's status, the current day and the super goals; the invitations' sub-levels and
// states from the location's place in the player's list; and which invitation is offered.
#include "tests/game/screens/map_icons/MapIconsFixture.h"

#include "game/app/GameResources.h"

namespace {

using Kite::MapScreenElement;
using MapIconTests::kAreaId;
using MapIconTests::MapIconTest;

// One row of the day table. The states are 0 playable, 1 done, 2 done with its super goal and 3
// unreachable; an empty list means that no day icon is made at all.
struct DayCase
{
    const char* name;
    // 0 is open, 1 locked, 2 current and 3 done. It is written straight into the icon, so a row
    // can pair any status with any current day.
    int status;
    int currentDay;
    std::vector<int> superGoals;
    bool selected;
    std::vector<int> states;
};

TEST_F(MapIconTest, TheDaysTakeTheirStatesFromTheStatusAndTheCurrentDay)
{
    // Only a current area looks at the current day: with day 1, day 0 is done, day 1 playable and
    // day 2 unreachable. A day outside 0 to 2 leaves nothing playable and counts them all as done.
    // An open area always offers its first day.
    const DayCase cases[] = {
        {"open: the first day", 0, 0, {}, true, {0, 3, 3}},
        {"done, one super goal", 3, 0, {1}, true, {1, 2, 1}},
        {"current at the second day", 2, 1, {0}, true, {2, 0, 3}},
        {"current at the first day", 2, 0, {}, true, {0, 3, 3}},
        {"current at the last day", 2, 2, {}, true, {1, 1, 0}},
        {"current before the first day", 2, -1, {2}, true, {1, 1, 2}},
        {"current past the last day", 2, 3, {}, true, {1, 1, 1}},
        {"locked", 1, 0, {}, true, {}},
        {"not selected", 2, 1, {}, false, {}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is shared by all rows, so the super goals of the row before must go first.
        mPlayer->superGoals->clear();
        for (int day : c.superGoals)
            mPlayer->AddSuperGoal(kAreaId, day);
        mPlayer->currentSubLevel = c.currentDay;
        MapScreenElement& icon = MakeIcon();
        // Status and selection have to be set before the icons are created, because each day's
        // state is decided at that moment.
        icon.mStatus = c.status;
        icon.mSelected = c.selected;
        icon.CreateSubLevelIcons(mDesign);
        EXPECT_EQ(States(icon), c.states);
    }
}

TEST_F(MapIconTest, EachDayHasItsPicturesAndCentre)
{
    SetProgress({kAreaId}, kAreaId, 1);
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    icon.CreateSubLevelIcons(mDesign);
    ASSERT_EQ(icon.mSubLevelIcons.size(), 3u);
    const Kite::MapScreenSubLevel& day = *icon.mSubLevelIcons[1];
    EXPECT_EQ(day.mOwner, &icon);
    EXPECT_EQ(day.mCentreX, 350);
    EXPECT_EQ(day.mCentreY, 420);
    EXPECT_EQ(day.mOpenImage, Picture("DAY_OPEN"));
    EXPECT_EQ(day.mDoneImage, Picture("DAY_DONE"));
    EXPECT_EQ(day.mSuperGoalImage, Picture("DAY_SUPER"));
    // Started at -1, so a value that GetSelection() fails to write shows up as wrong.
    int level = -1;
    int subLevel = -1;
    int ordinal = -1;
    icon.GetSelection(&level, &subLevel, &ordinal);
    EXPECT_EQ(level, kAreaId);
    EXPECT_EQ(subLevel, 1);
    EXPECT_EQ(ordinal, 0);
}

// A day key 0 .. n - 1 missing from the design is added to the record as an empty day, so the
// next zoom counts one more.
TEST_F(MapIconTest, AMissingDayKeyIsAddedToTheDesignAsAnEmptyDay)
{
    // Leaves the keys 0 and 2, a count of two. The icon therefore asks for days 0 and 1, adds the
    // absent 1 to the design and does not get to day 2 this time.
    mDesign.progress.subLevels.erase(1);
    SetProgress({kAreaId}, kAreaId, 0);
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    icon.CreateSubLevelIcons(mDesign);
    ASSERT_EQ(icon.mSubLevelIcons.size(), 2u);
    const Kite::MapScreenSubLevel& empty = *icon.mSubLevelIcons[1];
    EXPECT_EQ(empty.mOpenImage, nullptr);
    EXPECT_EQ(empty.mCentreX, 0);
    EXPECT_EQ(empty.mCentreY, 0);
    EXPECT_EQ(mDesign.progress.subLevels.size(), 3u);
    EXPECT_EQ(mDesign.progress.subLevels.count(1), 1u);
    // The design now counts three days. The second call replaces the icons of the first, or there
    // would be five.
    icon.CreateSubLevelIcons(mDesign);
    EXPECT_EQ(icon.mSubLevelIcons.size(), 3u);
}

TEST_F(MapIconTest, WithoutAPictureAnAreaIsInertButStillAnswersItsSelection)
{
    // A name that no picture has, so the icon is built without its level picture.
    mDesign.door.unlockedImage = "NO_SUCH_PICTURE";
    SetProgress({kAreaId}, kAreaId, 2);
    MapScreenElement& icon = MakeIcon();
    int x = 0;
    int y = 0;
    icon.GetPosition(&x, &y);
    EXPECT_FALSE(icon.HitTest(x + 50, y + 40));
    // Started at -1 to tell a size written as 0 from one not written.
    int w = -1;
    int h = -1;
    icon.GetIconSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    icon.mSelected = true;
    // Zooming in without a picture must work too, and the selection still has to name the area and
    // its current day.
    icon.ShowZoomedAt(0, 0);
    int level = -1;
    int subLevel = -1;
    int ordinal = -1;
    icon.GetSelection(&level, &subLevel, &ordinal);
    EXPECT_EQ(level, kAreaId);
    EXPECT_EQ(subLevel, 2);
    EXPECT_EQ(ordinal, 0);
}

// One row of the invitation table. The states are 0 available, 1 won and 3 hidden; the sub-level
// is 0 where the area's place gives none.
struct InvitationCase
{
    const char* name;
    // The index of the area in this list picks the sub-level: place 0 gives 4, place 1 gives 5,
    // place 2 gives 6, and place 3 is past the end, so the invitation is hidden.
    std::vector<int> history;
    int status;
    int currentDay;
    bool won;
    int state;
    int subLevel;
};

TEST_F(MapIconTest, TheInvitationsTakeTheSubLevelOfTheAreasPlaceAndTheirState)
{
    // The invitation comes with day 1; its sub-levels by place are 4, 5, 6.
    const InvitationCase cases[] = {
        {"the area not opened", {0}, 3, 0, false, 3, 0},
        {"the place past the list", {0, 1, 3, kAreaId}, 3, 0, false, 3, 0},
        {"done", {0, kAreaId}, 3, 0, false, 0, 5},
        {"current, at its day", {kAreaId}, 2, 1, false, 0, 4},
        {"current, before its day", {kAreaId}, 2, 0, false, 3, 4},
        {"open", {kAreaId}, 0, 0, false, 3, 4},
        {"won, even locked", {1, 0, kAreaId}, 1, 0, true, 1, 6},
    };
    for (const InvitationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wins are kept in the shared player, so the won row must not reach into another.
        mPlayer->finishedMiniGames->clear();
        // A win is recorded for the mini-game's id together with a sub-level. The won row is at
        // place 2, so only a win at sub-level 6 marks this invitation.
        if (c.won)
            Kite::AddUniqueToIntListMap(*mPlayer->finishedMiniGames, 1, c.subLevel);
        mPlayer->levelHistory = c.history;
        mPlayer->currentSubLevel = c.currentDay;
        MapScreenElement& icon = MakeIcon();
        icon.mStatus = c.status;
        icon.CreateMiniGameIcons(mDesign);
        ASSERT_EQ(icon.mMiniGameIcons.size(), 1u);
        const Kite::MiniGameIcon& invitation = *icon.mMiniGameIcons[0];
        EXPECT_EQ(invitation.GetState(), c.state);
        EXPECT_EQ(invitation.GetSubLevel(), c.subLevel);
        EXPECT_EQ(invitation.GetMiniGameId(), 1);
        EXPECT_EQ(invitation.GetShowAfter(), 1);
        EXPECT_EQ(invitation.mX, 600);
        EXPECT_EQ(invitation.mY, 120);
        EXPECT_EQ(invitation.GetImage(), Picture("MINIGAME"));
        EXPECT_EQ(invitation.mInviteImage, Picture("MINIGAME_INVITE"));
        EXPECT_EQ(invitation.mCheckMark, Picture("ICON_MG_CHECKMARK"));
    }
}

TEST_F(MapIconTest, TheOfferIsTheFirstAvailableInvitationNotOfferedYet)
{
    // The area is opened but not current, so it is done and all of its invitations can be
    // available; its place 0 gives them sub-level 4.
    SetProgress({kAreaId, 0}, 0, 0);
    // Copies of the first invitation share its day and sub-levels; only the id and the picture
    // differ, so the picture tells which one was offered.
    Kite::MapMiniGameDesc second = mDesign.progress.miniGames[0];
    second.miniGameID = 2;
    second.image = "AREA_MINI";
    Kite::MapMiniGameDesc third = second;
    // Zero is a real mini-game id here and must not be taken for "no offer".
    third.miniGameID = 0;
    third.image = "LOCK";
    mDesign.progress.miniGames.push_back(second);
    mDesign.progress.miniGames.push_back(third);
    // The first is won, the second was offered already.
    Kite::AddUniqueToIntListMap(*mPlayer->finishedMiniGames, 1, 4);
    // An offer already made is recorded by id and sub-level, in the same way as a win.
    Kite::AddUniqueToIntListMap(*mPlayer->askedMiniGames, 2, 4);
    MapScreenElement& icon = MakeIcon();
    ASSERT_EQ(icon.GetStatus(), 3);
    icon.CreateMiniGameIcons(mDesign);

    int miniGame = -1;
    int subLevel = -1;
    Kite::Image* picture = nullptr;
    ASSERT_TRUE(icon.FindMiniGameOffer(&miniGame, &subLevel, &picture));
    EXPECT_EQ(miniGame, 0);
    EXPECT_EQ(subLevel, 4);
    EXPECT_EQ(picture, Picture("LOCK"));

    // The icons are not built again, so the search must read the player's record of offers on each
    // call and not a copy from when they were created.
    Kite::AddUniqueToIntListMap(*mPlayer->askedMiniGames, 0, 4);
    EXPECT_FALSE(icon.FindMiniGameOffer(&miniGame, &subLevel, &picture));
}

} // namespace
