// The pictures of the room: the shelf with trophies 1 and 3 won and the others grey, trophy 1
// outlined under the pointer with its name fully faded in; and the open album page of trophy 3.
#include "tests/game/screens/trophy_room/TrophyRoomFixture.h"
#include "tests/support/GoldenImage.h"

namespace TrophyRoomTests {
namespace {

TEST_F(TrophyRoomTest, TheShelfWithTheHoveredTrophyAndItsName)
{
    SeenEverything();
    Kite::TrophyRoomScreen& room = Room();
    room.MouseMove(kTrophy1X, kTrophy1Y);
    Run(51);
    ASSERT_EQ(room.mLabelAlpha, 255);
    TestSupport::ExpectMatchesGolden(*Picture(), "trophyroom/trophyroom_hover.png");
}

TEST_F(TrophyRoomTest, TheOpenAlbumPageOfTheThirdTrophy)
{
    SeenEverything();
    Kite::TrophyRoomScreen& room = Room();
    Click(kTrophy3X, kTrophy1Y);
    Run(146);
    ASSERT_EQ(room.mAnimationState, Kite::TrophyRoomScreen::STATE_ALBUM_OPEN);
    ASSERT_EQ(room.mOpenTrophy, 3);
    TestSupport::ExpectMatchesGolden(*Picture(), "trophyroom/trophyroom_album_page.png");
}

} // namespace
} // namespace TrophyRoomTests
