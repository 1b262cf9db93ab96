// What a level icon works out for its location from the player's opened levels, the current
// level and the flow's location-complete flag, and which star it shows for a done location.
#include "tests/game/screens/map_icons/MapIconsFixture.h"

#include "game/app/ScreenFlow.h"

namespace {

using Kite::MapScreenElement;
using MapIconTests::kAreaId;
using MapIconTests::MapIconTest;

struct StatusCase
{
    const char* name;
    std::vector<int> history;
    int current;
    bool complete;
    bool focusTest;
    int areaId;
    int status;
    const char* picture; // "" for none
};

TEST_F(MapIconTest, TheStatusFollowsTheOpenedLevelsTheCurrentOneAndTheFlow)
{
    const StatusCase cases[] = {
        {"nothing opened yet", {}, 0, false, false, 2, 0, ""},
        {"the current location", {0, 2}, 2, false, false, 2, 2, ""},
        {"the current location, complete", {0, 2}, 2, true, false, 2, 3, "STAR"},
        {"not opened", {0, 1}, 1, false, false, 2, 1, "LOCK"},
        {"not opened, the current one complete", {0, 1}, 1, true, false, 2, 0, ""},
        {"first but not last", {2, 0}, 0, false, false, 2, 3, "STAR"},
        {"first of two entries", {2, 0, 2}, 0, false, false, 2, 3, "STAR"},
        {"last, not current", {0, 2}, 0, false, false, 2, 2, ""},
        {"last, not current, complete", {0, 2}, 0, true, false, 2, 3, "STAR"},
        {"focus test locks area 2", {0, 2}, 2, false, true, 2, 1, "LOCK"},
        {"focus test keeps area 3", {3}, 3, false, true, 3, 2, ""},
        {"focus test keeps area 4", {}, 0, false, true, 4, 0, ""},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        mPlayer->levelHistory = c.history;
        mPlayer->currentLevel = c.current;
        Kite::ScreenFlow::Instance()->IsLocationComplete = c.complete;
        mHost.mFocusTest = c.focusTest;
        mDesign.id = c.areaId;
        MapScreenElement& icon = MakeIcon();
        EXPECT_EQ(icon.GetStatus(), c.status);
        Kite::Image* expected = *c.picture != '\0' ? Picture(c.picture) : nullptr;
        EXPECT_EQ(icon.mStatusImage, expected);
    }
}

TEST_F(MapIconTest, WithoutAPlayerTheStatusStaysAsItWas)
{
    SetProgress({kAreaId}, kAreaId, 0);
    MapScreenElement& icon = MakeIcon();
    ASSERT_EQ(icon.GetStatus(), 2);
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    Kite::ScreenFlow::Instance()->IsLocationComplete = true;
    icon.UpdateStatus();
    EXPECT_EQ(icon.GetStatus(), 2);
    EXPECT_EQ(icon.GetCompletionStar(), nullptr);
    EXPECT_FALSE(icon.FindMiniGameOffer(nullptr, nullptr, nullptr));
    icon.mSelected = true;
    icon.ShowZoomedAt(0, 0);
    EXPECT_TRUE(icon.mSubLevelIcons.empty()) << "no days without a player";
}

// The map works the status out before any day icon exists: a location whose every day reached
// its super goal still shows the progress star on the map; the day icons change the answer.
TEST_F(MapIconTest, TheCompletionStarCountsTheDayIconsHeldNow)
{
    SetProgress({kAreaId, 0}, 0, 0);
    for (int day = 0; day < 3; ++day)
        mPlayer->AddSuperGoal(kAreaId, day);
    MapScreenElement& icon = MakeIcon();
    ASSERT_EQ(icon.GetStatus(), 3);
    EXPECT_EQ(icon.mStatusImage, Picture("STAR"));

    icon.mSelected = true;
    icon.CreateSubLevelIcons(mDesign);
    ASSERT_EQ(icon.mSubLevelIcons.size(), 3u);
    EXPECT_EQ(icon.GetCompletionStar(), Picture("SUPERGOAL_STAR"));
    EXPECT_EQ(States(icon), (std::vector<int>{2, 2, 2}));

    mDesign.progress.subLevels[3] = mDesign.progress.subLevels[0];
    icon.CreateSubLevelIcons(mDesign);
    EXPECT_EQ(icon.GetCompletionStar(), Picture("STAR")) << "three super goals of four days";
}

} // namespace
