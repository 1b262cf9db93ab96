// The trophy room: the trophy numbers of the background ids, the flight and the album's
// timeline, the first visit and the new-trophy notices, the name label, hovering and clicking
// on odd shelves, and the ways out.
#include "tests/game/screens/trophy_room/TrophyRoomFixture.h"

#include "framework/graphics/Font.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/ScreenKind.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "game/screenbase/TrophyNumber.h"
#include "game/toolkit/ImageObjectStatic.h"

#include <cmath>

namespace TrophyRoomTests {
namespace {

using Kite::TrophyRoomScreen;

// The size factor of a turned and scaled transform.
float ScaleOf(const Kite::Transform& transform)
{
    // Turning keeps the length of the matrix's first column, so that length is the scale alone. A
    // transform scaled by 0.3 and turned by any angle a has the column (0.3 cos a, 0.3 sin a),
    // whose length is 0.3. This holds for scaling that is the same in both directions.
    const Kite::KiteMatrix3& m = transform.GetMatrix();
    return std::sqrt(m.m00 * m.m00 + m.m10 * m.m10);
}

// Runs without the fixture because the function needs nothing but the id. The cases fix the
// parsing rules: at most two digits are read, so "123" gives 12; reading stops at the first other
// character, so "1x" gives 1; and 0 means no number. A sign or a space before the digit also gives
// 0, where atoi would accept both.
TEST(TrophyNumber, TheDigitsAtTheirPlaceGiveTheNumber)
{
    const struct
    {
        const char* id;
        int number;
    } cases[] = {
        {"ID_TROPHY_05", 5},     {"ID_TROPHY_5", 5},      {"ID_TROPHY_12", 12},
        {"ID_TROPHY_123", 12},   {"ID_TROPHY_1x", 1},     {"ID_TROPHY_ALB_12", 12},
        {"ID_TROPHY", 0},        {"ID_TROPHY_", 0},       {"ID_TROPHY_x1", 0},
        {"ID_TROPHY_ALB_7", 7},  {"ID_TROPHY_ALB_", 0},   {"ID_TROPHY_ALB_-1", 0},
        {"ID_TROPHY_ALB_ 3", 0}, {"ID_TROPHY_ALB_03", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kite::TrophyNumberOf(c.id), c.number) << c.id;
}

TEST_F(TrophyRoomTest, TheSampleShelfColoursTheWonTrophiesAndGreysTheOthers)
{
    // Has to come before Room(), because attaching the room is what raises the first-visit dialog
    // and the notices.
    SeenEverything();
    TrophyRoomScreen& room = Room();
    std::vector<int> shelf;
    for (const auto& [number, object] : room.mShelfTrophies) {
        shelf.push_back(number);
        const bool won = number == 1 || number == 3;
        EXPECT_EQ(object->mHighlightMode, won ? Dulcetta3HelperLib::ImageObject::HIGHLIGHT_NONE
                                              : Dulcetta3HelperLib::ImageObject::HIGHLIGHT_GRAY)
            << number;
        EXPECT_TRUE(room.mDrawList.Contains(object)) << number;
    }
    // Every trophy the game awards stands on a shelf.
    std::vector<int> every;
    for (int number = 1; number <= 29; ++number)
        every.push_back(number);
    // The vectors match only if the map walks its numbers in ascending order, so this also relies
    // on the shelf map being sorted by number.
    EXPECT_EQ(shelf, every);
    // Only the won trophies have album pictures, and none of them stands in the room.
    ASSERT_EQ(room.mAlbumTrophies.size(), 2u);
    for (const auto& [number, object] : room.mAlbumTrophies)
        EXPECT_FALSE(room.mDrawList.Contains(object)) << number;
    ASSERT_TRUE(room.mTrophyPopup);
    EXPECT_EQ(room.mTrophyPopup->GetWidth(), 660);
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_IDLE);
    // The resting angle of the closed album. Opening adds 50 steps of 11.3 degrees to it: 155 +
    // 565 = 720, two full turns, which leaves the page upright.
    EXPECT_FLOAT_EQ(room.mAlbumAngle, 155.0f);
}

TEST_F(TrophyRoomTest, TheFlightAndTheAlbumKeepTheirTimeline)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    // Drops the commands recorded so far, so that the sounds compared at the end belong to this
    // one opening and closing.
    TakeCommands();
    Click(kTrophy1X, kTrophy1Y);
    EXPECT_EQ(room.mOpenTrophy, 1);
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_TROPHY_FLYING);
    EXPECT_FALSE(Shelf(1)->mVisible);
    EXPECT_EQ(room.mFlightPoints.size(), 11u);
    Dulcetta3HelperLib::ImageObjectSingle* album = room.mAlbumTrophies.at(1);
    // The album picture takes the place of the hidden shelf picture for the flight. It joins the
    // draw list with the click and has left it again by the time the album is open.
    EXPECT_TRUE(room.mDrawList.Contains(album));

    // Indexed by animation state, with -1 for a state not seen yet. The six slots cover the states
    // from idle to closing; a further state would need a larger vector, since the index is not
    // checked.
    std::vector<int> firstUpdateOf(6, -1);
    for (int update = 1; update <= 146; ++update) {
        room.Update();
        int& first = firstUpdateOf[room.mAnimationState];
        if (first < 0)
            first = update;
        // Steps 0 and 25 of the opening.
        if (update == 46 || update == 96) {
            // The opening moves one step every two updates: it starts at update 46, so update 96
            // is step (96 - 46) / 2 = 25. There the angle is 155 + 282.5 = 437.5 and the scale 0.3
            // + 0.35 = 0.65.
            const int step = update == 46 ? 0 : 25;
            EXPECT_EQ(room.mAlbumStep, step) << update;
            EXPECT_NEAR(room.mAlbumAngle, 155.0f + step * 11.3f, 0.01f) << update;
            EXPECT_NEAR(ScaleOf(room.mAlbumTransform), 0.3f + 0.7f * step / 50, 1e-5f) << update;
        }
    }
    // The flight lasts until update 45, the waiting state takes a single update, and the 50 steps
    // of two updates each bring the open state at 46 + 100 = 146. A change to any of these lengths
    // also moves the update counts used by the other tests and by the album picture.
    EXPECT_EQ(firstUpdateOf[TrophyRoomScreen::STATE_ALBUM_TO_OPEN], 45);
    EXPECT_EQ(firstUpdateOf[TrophyRoomScreen::STATE_ALBUM_OPENING], 46);
    EXPECT_EQ(firstUpdateOf[TrophyRoomScreen::STATE_ALBUM_OPEN], 146);
    EXPECT_FALSE(room.mDrawList.Contains(album));
    EXPECT_EQ(room.mAlbumStep, 50);
    EXPECT_FLOAT_EQ(room.mAlbumAngle, 720.0f);
    EXPECT_NEAR(ScaleOf(room.mAlbumTransform), 1.0f, 1e-5f);
    // Open, the album stands at the centre of the big album's place.
    EXPECT_EQ(static_cast<int>(room.mTrophyPopup->mX), 70 + 330);
    EXPECT_EQ(static_cast<int>(room.mTrophyPopup->mY), 100 + 200);

    // Clicks while the trophy flies or the album opens did nothing; one on the open album
    // closes it in 51 steps.
    Click(kTrophy1X, kTrophy1Y);
    // The click lands at x 40, left of the open page, which spans 70 to 730. The album therefore
    // closes on a click beside it too.
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_ALBUM_CLOSING);
    int updates = 0;
    // The bound turns an animation that does not end into a failed count instead of a hanging
    // test.
    while (room.mAnimationState != TrophyRoomScreen::STATE_IDLE && updates < 1000) {
        room.Update();
        ++updates;
    }
    // Two updates for each of the 51 closing steps.
    EXPECT_EQ(updates, 102);
    // Angle and scale are back at their closed values, so the next opening starts from the same
    // place as the first.
    EXPECT_FLOAT_EQ(room.mAlbumAngle, 155.0f);
    EXPECT_NEAR(ScaleOf(room.mAlbumTransform), 0.3f, 1e-5f);
    EXPECT_EQ(room.mOpenTrophy, -1);
    EXPECT_TRUE(Shelf(1)->mVisible);
    EXPECT_EQ(RoomSounds(),
              (std::vector<std::string>{"PLAY,SOUND_FLY_TROPHY", "PLAY,SHOW_TROPHY_ALBUM",
                                        "PLAY,SOUND_TROPHY_ALBUM"}));
}

TEST_F(TrophyRoomTest, ClicksDuringTheFlightAndTheOpeningDoNothing)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    Click(kTrophy1X, kTrophy1Y);
    // Stops one update short of the open state, which comes at 146; there a click would be valid
    // and would close the album.
    for (int update = 1; update <= 145; ++update) {
        room.Update();
        // Read between the update and the click, because the update may change the state by itself
        // and only a change made by the click is a failure. Clicking trophy 3 while 1 is open
        // would show up in the open number as well.
        const int state = room.mAnimationState;
        Click(kTrophy3X, kTrophy1Y);
        EXPECT_EQ(room.mAnimationState, state) << update;
        EXPECT_EQ(room.mOpenTrophy, 1) << update;
    }
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_ALBUM_OPENING);
}

TEST_F(TrophyRoomTest, TheFirstVisitExplainsTheRoomAndTheNewTrophyIsAnnouncedOnce)
{
    TrophyRoomScreen& room = Room();
    Kite::DU3Dialog* dialog = room.mFirstTimeDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mId, 5);
    ASSERT_GE(dialog->GetTextCount(), 2);
    EXPECT_EQ(dialog->GetText(0)->mText, "Trophy room");
    EXPECT_EQ(dialog->GetText(1)->mText, "Your trophies are kept here.");
    // One write records the visit and one the emptied list of new trophies. With the visit already
    // recorded, a later test counts a single write.
    EXPECT_EQ(mWrites.load(), 2);
    // Read back from the file through a second manager while the dialog is up and the notice still
    // plays, so the save is shown to happen at attachment and not when they end. Only the new list
    // is emptied; the won trophies stay.
    const std::shared_ptr<Kite::Player> saved = SavedPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(saved->trophyRoomFirstTime);
    EXPECT_TRUE(saved->GetNonShownTrophies().empty());
    EXPECT_EQ(saved->GetTrophies(), (std::vector<int>{1, 3}));

    // The notice over trophy 3 (at 151, 80; 66 by 96), centred with its 64-pixel cells.
    ASSERT_EQ(room.mNotices.size(), 1u);
    Dulcetta3HelperLib::ImageObjectCompound& notice = *room.mNotices.front();
    // Half the picture's 66 is added and half the 64-pixel cell taken off: 151 + 33 - 32 = 152,
    // and 80 + 48 - 32 = 96 for the top.
    EXPECT_EQ(static_cast<int>(notice.mX), 151 - 32 + 33);
    EXPECT_EQ(static_cast<int>(notice.mY), 80 - 32 + 48);
    EXPECT_EQ(room.mDrawList.GetLayer(&notice), Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);

    int updates = 0;
    // A click before every update shows that the room ignores clicks for as long as a notice is
    // playing. The click after the loop works although the dialog was not answered, since Click
    // calls the room directly and bypasses the widget manager.
    while (!room.mNotices.empty() && updates < 1000) {
        Click(kTrophy1X, kTrophy1Y);
        EXPECT_EQ(room.mOpenTrophy, -1);
        room.Update();
        ++updates;
    }
    EXPECT_TRUE(room.mNotices.empty());
    EXPECT_GT(updates, 1);
    EXPECT_LT(updates, 1000);
    Click(kTrophy1X, kTrophy1Y);
    EXPECT_EQ(room.mOpenTrophy, 1);
}

TEST_F(TrophyRoomTest, WithoutTheNoticePictureNothingIsAnnouncedAndTheListIsClearedAllTheSame)
{
    // Only the visit is marked as done; trophy 3 stays new, so the room still has a list to clear
    // and one write to make.
    mPlayer->trophyRoomFirstTime = false;
    TrophyRoomScreen& room =
        Room(TrophyRoomScreen::kBackgroundFile, kFixtures + "NoNoticeImage.xml");
    EXPECT_TRUE(room.mNotices.empty());
    EXPECT_EQ(room.mFirstTimeDialog.Get(), nullptr);
    EXPECT_TRUE(mPlayer->GetNonShownTrophies().empty());
    EXPECT_EQ(mWrites.load(), 1);
    const std::shared_ptr<Kite::Player> saved = SavedPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->GetNonShownTrophies().empty());
    Click(kTrophy1X, kTrophy1Y);
    EXPECT_EQ(room.mOpenTrophy, 1);
}

TEST_F(TrophyRoomTest, TheNameLabelFadesInFromEachMoveAndOutOffTheTrophies)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    room.MouseMove(kTrophy1X, kTrophy1Y);
    EXPECT_EQ(room.mHoveredTrophy, 1);
    EXPECT_TRUE(Shelf(1)->mOutlineAlways);
    EXPECT_EQ(room.mLabelX, kTrophy1X + 10);
    EXPECT_EQ(room.mLabelY, kTrophy1Y - 20);
    Run(50);
    // The alpha rises by 5 an update: 50 updates give 250, the next one reaches 255, and it is
    // held there.
    EXPECT_EQ(room.mLabelAlpha, 250);
    Run(1);
    EXPECT_EQ(room.mLabelAlpha, 255);
    Run(5);
    EXPECT_EQ(room.mLabelAlpha, 255);
    // A move on the same trophy starts the fade again.
    room.MouseMove(kTrophy1X + 1, kTrophy1Y);
    EXPECT_EQ(room.mLabelAlpha, 0);
    Run(20);
    EXPECT_EQ(room.mLabelAlpha, 100);
    room.MouseMove(10, 590);
    EXPECT_EQ(room.mHoveredTrophy, -1);
    EXPECT_FALSE(Shelf(1)->mOutlineAlways);
    // The position is dropped at once while the alpha runs down by 5 an update, from 100 to 85
    // after three.
    EXPECT_EQ(room.mLabelX, 0);
    Run(3);
    EXPECT_EQ(room.mLabelAlpha, 85);
    // Grey trophies are not hovered.
    room.MouseMove(kTrophy2X, kTrophy1Y);
    EXPECT_EQ(room.mHoveredTrophy, -1);
    EXPECT_FALSE(Shelf(2)->mOutlineAlways);
}

TEST_F(TrophyRoomTest, TheLabelKeepsTenPixelsInsideTheRightEdgeOnAWhiteBox)
{
    SeenEverything();
    // Added before Room(), which picks the coloured shelf pictures and loads the album pictures
    // from the won trophies.
    mPlayer->GetTrophies().push_back(11);
    TrophyRoomScreen& room = Room();
    ASSERT_NE(Kite::FONT_DIALOG12, nullptr);
    // Near the right end of trophy 11 (727 to 793), on its middle row.
    room.MouseMove(kTrophy11X + 25, kTrophy1Y);
    ASSERT_EQ(room.mHoveredTrophy, 11);
    // Brings the label to full alpha, so that the box is pure white and the text pure black in the
    // pixel checks below.
    Run(51);
    const std::string text = Kite::TextManager::Instance()->GetText("ID_TEXT_TROPHY_11_NAME");
    const int width = Kite::FONT_DIALOG12->StringWidth(text);
    const int height = Kite::FONT_DIALOG12->GetHeight();
    // Guards the premise: unless the label would run past the screen's edge where it stands, the
    // shift to the left is not exercised.
    ASSERT_GT(room.mLabelX + width, 800);
    // The text ends at x 790. With a width of 100 it starts at 690, and the box, four pixels wider
    // than the text, covers columns 690 to 793.
    const int left = 800 - width - 10;
    const int top = room.mLabelY - height + 4;
    const auto picture = Picture();
    const uint32_t* bits = picture->GetBits();
    // The pixels lie row after row, 800 to a row, as Picture() creates them.
    auto at = [&](int x, int y) { return bits[y * 800 + x]; };
    EXPECT_EQ(at(left, top), 0xFFFFFFFFu);
    // The last pixel inside the box, at its lower right corner. The checks after it take pixels
    // just outside the left, right and upper edges, which pins the box to the pixel.
    EXPECT_EQ(at(left + width + 3, top + height - 1), 0xFFFFFFFFu);
    EXPECT_NE(at(left - 1, top), 0xFFFFFFFFu);
    EXPECT_NE(at(left + width + 4, top), 0xFFFFFFFFu);
    EXPECT_NE(at(left, top - 1), 0xFFFFFFFFu);
    // Some of the text is black.
    int black = 0;
    // Counts the pixels whose colour is zero once the alpha byte is masked off.
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width + 4; ++x)
            black += (at(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 0);
}

TEST_F(TrophyRoomTest, OddShelvesAreHoveredAndClickedByTheFirstEntryOfEachWonNumber)
{
    SeenEverything();
    mPlayer->GetTrophies().push_back(12);
    TrophyRoomScreen& room = Room(kFixtures + "OddShelf.xml");
    // The pictures that do not load, one of them outside the data root, are skipped.
    EXPECT_EQ(room.mNamedObjects.count("ID_TROPHY_05"), 0u);
    EXPECT_EQ(room.mNamedObjects.count("ID_TROPHY_22"), 0u);
    std::vector<int> shelf;
    // Trophy 12 is won but has no shelf entry, so it is missing here although its album picture is
    // loaded.
    for (const auto& entry : room.mShelfTrophies)
        shelf.push_back(entry.first);
    EXPECT_EQ(shelf, (std::vector<int>{1, 3}));
    // Both entries of trophy 3 are drawn; the first is the trophy.
    Dulcetta3HelperLib::ImageObject* second = room.mNamedObjects.at("ID_TROPHY_3").get();
    EXPECT_TRUE(room.mDrawList.Contains(Shelf(3)));
    EXPECT_TRUE(room.mDrawList.Contains(second));
    EXPECT_EQ(static_cast<int>(Shelf(3)->mX), 100);
    // The album entry without a shelf entry is never shown.
    ASSERT_EQ(room.mAlbumTrophies.count(12), 1u);
    EXPECT_FALSE(room.mDrawList.Contains(room.mAlbumTrophies.at(12)));

    // Trophy 3 is won, yet it does not answer here; it answers further down at (145, 125), over
    // its first entry.
    room.MouseMove(445, 125);
    EXPECT_EQ(room.mHoveredTrophy, -1);
    Click(445, 125);
    EXPECT_EQ(room.mOpenTrophy, -1);

    // Trophy 1 has no album picture: hovered and labelled, but a click changes nothing.
    room.MouseMove(145, 365);
    EXPECT_EQ(room.mHoveredTrophy, 1);
    TakeCommands();
    Click(145, 365);
    // Longer than the 45 updates of a flight, so a flight started by mistake would have shown in
    // the state or the sounds.
    Run(60);
    EXPECT_EQ(room.mOpenTrophy, -1);
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_IDLE);
    EXPECT_TRUE(Shelf(1)->mVisible);
    EXPECT_TRUE(RoomSounds().empty());

    room.MouseMove(145, 125);
    EXPECT_EQ(room.mHoveredTrophy, 3);
    Click(145, 125);
    EXPECT_EQ(room.mOpenTrophy, 3);
}

TEST_F(TrophyRoomTest, WithoutTheBigAlbumATrophyFliesAndVanishesAndTheWaysOutStillWork)
{
    SeenEverything();
    TrophyRoomScreen& room = Room(kFixtures + "NoAlbum.xml");
    EXPECT_FALSE(room.mTrophyPopup);
    Click(kTrophy1X, kTrophy1Y);
    // Twice the 146 updates of a full opening. With no album to open, the room stays in the
    // waiting state, the shelf picture stays hidden, and further clicks are ignored.
    Run(300);
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_ALBUM_TO_OPEN);
    EXPECT_EQ(room.mOpenTrophy, 1);
    EXPECT_FALSE(Shelf(1)->mVisible);
    EXPECT_FALSE(room.mDrawList.Contains(room.mAlbumTrophies.at(1)));
    Click(kTrophy1X, kTrophy1Y);
    EXPECT_EQ(room.mAnimationState, TrophyRoomScreen::STATE_ALBUM_TO_OPEN);

    ASSERT_NE(room.mBackButton, nullptr);
    EXPECT_EQ(room.mBackButton->mX, 20);
    EXPECT_EQ(room.mBackButton->mY, 530);
    EXPECT_EQ(room.mBackButton->mWidth, 120);
    // Sent while the room is still in the waiting state, to show that leaving does not depend on
    // the animation being idle.
    room.OnButtonReleased(TrophyRoomScreen::kBackButtonId);
    ASSERT_NE(room.mFadeOut, nullptr);
    EXPECT_EQ(room.mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
}

TEST_F(TrophyRoomTest, TheMenuLeavesWithItsFirstButtonAndClosesWithItsFifth)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    room.ShowMenuDialog();
    ASSERT_TRUE(room.mMenuDialog);
    // Buttons count from 0, so 4 is the fifth. Closing is tried before leaving, because once a
    // fade has started the check for no fade could not hold.
    room.OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 4);
    EXPECT_FALSE(room.mMenuDialog);
    EXPECT_EQ(room.mFadeOut, nullptr);

    room.ShowMenuDialog();
    ASSERT_TRUE(room.mMenuDialog);
    room.OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 0);
    EXPECT_FALSE(room.mMenuDialog);
    ASSERT_NE(room.mFadeOut, nullptr);
    EXPECT_EQ(room.mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
}

TEST_F(TrophyRoomTest, TheBackButtonLeavesForTheNextScreenOfTheFlow)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    ASSERT_NE(room.mBackButton, nullptr);
    EXPECT_EQ(room.mBackButton->mParent, &room);
    EXPECT_NE(room.mBackButton->mOverImage, nullptr);
    room.OnButtonReleased(TrophyRoomScreen::kBackButtonId);
    ASSERT_NE(room.mFadeOut, nullptr);
    EXPECT_EQ(room.mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
}

TEST_F(TrophyRoomTest, EscapeDoesNothingInTheRoom)
{
    SeenEverything();
    TrophyRoomScreen& room = Room();
    room.KeyDown(27);
    // The key is sent again by way of the widget manager, so both the room's own handler and the
    // normal route of a key are covered.
    mApp.GetWidgetManager()->KeyDown(27);
    Run(5);
    EXPECT_FALSE(room.mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
    EXPECT_EQ(room.mFadeOut, nullptr);
}

TEST_F(TrophyRoomTest, ARoomThatDoesNotLoadLeavesForTheNextScreenAtItsFirstUpdate)
{
    struct Case
    {
        const char* mName;
        bool mPlayer;
        const char* mBackground;
    };
    const Case cases[] = {
        {"no player", false, TrophyRoomScreen::kBackgroundFile},
        {"no background", true, "Resources/Screens/TrophyRoom/Missing.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The flag of the case hides nothing here: the plain mPlayer is the fixture's pointer,
        // which stays valid while the manager has no current player. The second case puts the
        // player back.
        Kite::PlayerManager::Instance()->mCurrent = c.mPlayer ? mPlayer : nullptr;
        SeenEverything();
        TrophyRoomScreen& room = Room(c.mBackground);
        EXPECT_TRUE(room.mNamedObjects.empty());
        EXPECT_TRUE(room.mDrawList.GetEntries().empty());
        EXPECT_FALSE(room.mTrophyPopup);
        // The back button has no picture and no size: nothing on the screen leaves the room.
        ASSERT_NE(room.mBackButton, nullptr);
        EXPECT_EQ(room.mBackButton->mWidth, 0);
        Click(kTrophy1X, kTrophy1Y);
        EXPECT_EQ(room.mOpenTrophy, -1);
        Run(1);
        ASSERT_NE(room.mFadeOut, nullptr);
        EXPECT_EQ(room.mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
        const Kite::Transitions* fade = room.mFadeOut;
        // The fade must be the same object after more updates; a room that asked to leave at every
        // update would replace it.
        Run(5);
        EXPECT_EQ(room.mFadeOut, fade);
        // The count is not reset between the cases, so this check relies on the case without a
        // player running first.
        if (!c.mPlayer)
            EXPECT_EQ(mWrites.load(), 0);
        // The widget manager holds a plain pointer to the room, so the room is taken out before it
        // is destroyed. Otherwise the next Room() would replace mRoom while the old one was still
        // attached.
        mApp.GetWidgetManager()->RemoveWidget(mRoom.get());
        mRoom.reset();
        mApp.ProcessDeferredDeletes();
    }
}

} // namespace
} // namespace TrophyRoomTests
