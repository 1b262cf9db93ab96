// The drawers of the live closet: a switch that ignores every click and button until both
// drawers have stopped, the clicks that open nothing, the cursor, and the drawing of the shown
// outfit with its mirror part clipped.
#include "tests/game/screens/closet/ClosetFixture.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

namespace ClosetTests {
namespace {

constexpr const char* kDrawerSound = "PLAY,SOUND_DRAWEROPEN,ITER";

TEST_F(ClosetTest, ASwitchIgnoresClicksAndButtonsUntilBothDrawersStop)
{
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenShop);
    ASSERT_NE(closet, nullptr);
    ASSERT_EQ(closet->mSelectedDrawer, 1);
    ASSERT_EQ(closet->mShownOutfit, "Sweetville");
    Dulcetta3HelperLib::ImageObject* oldMirror = closet->mOutfits.at("Sweetville")->mirror;
    ASSERT_NE(oldMirror, nullptr);
    TakeCommands();

    ClickDrawer(*closet, 0);
    EXPECT_EQ(closet->mPendingDrawer, 0);
    auto* opening = closet->GetDrawer(0);
    auto* closing = closet->GetDrawer(1);
    EXPECT_TRUE(opening->mPlaying);
    EXPECT_TRUE(opening->mVisible);
    EXPECT_EQ(opening->mCurrentAnimation, 0);
    EXPECT_TRUE(closing->mPlaying);
    EXPECT_EQ(closing->mCurrentAnimation, 1);
    EXPECT_FALSE(oldMirror->mVisible);

    // Nothing reacts while the drawers move.
    Frame();
    ClickDrawer(*closet, 1);
    for (const int button : {0, 1, 2, 3})
        closet->OnButtonReleased(button);
    EXPECT_EQ(closet->mPendingDrawer, 0);
    EXPECT_EQ(closet->mSelectedDrawer, 1);
    EXPECT_EQ(closet->mShownOutfit, "Sweetville");
    EXPECT_EQ(closet->mFadeOut, nullptr);
    EXPECT_EQ(CountCommand(TakeCommands(), kDrawerSound), 0);

    ASSERT_GE(RunDrawers(*closet), 0);
    EXPECT_EQ(closet->mSelectedDrawer, 0);
    EXPECT_EQ(closet->mSelectedIndex, 0);
    EXPECT_EQ(closet->mShownOutfit, "Casual");
    EXPECT_EQ(CountCommand(TakeCommands(), kDrawerSound), 1);
    EXPECT_TRUE(closet->mOutfits.at("Casual")->mirror->mVisible);
    EXPECT_TRUE(opening->mVisible);
    EXPECT_FALSE(closing->mVisible);
    // Each drawer stopped on its last frame: open, and closed.
    EXPECT_EQ(opening->GetFrameImage(0, opening->mFrame), opening->GetFrameImage(0, 1));
    EXPECT_EQ(closing->GetFrameImage(1, closing->mFrame), closing->GetFrameImage(1, 1));

    // The open drawer takes the click and changes nothing.
    ClickDrawer(*closet, 0);
    EXPECT_FALSE(closet->IsSwitching());
    EXPECT_FALSE(opening->mPlaying);
    EXPECT_EQ(RunDrawers(*closet), 0);
    EXPECT_EQ(closet->mShownOutfit, "Casual");
    EXPECT_EQ(CountCommand(TakeCommands(), kDrawerSound), 0);
}

TEST_F(ClosetTest, AnEmptyDrawerTakesNoClickAndKeepsTheArrow)
{
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    ASSERT_TRUE(closet->mDrawerOutfits[2].empty());
    const int x = kDrawerLeft + 110;

    closet->MouseMove(x, DrawerCentreY(2));
    EXPECT_EQ(mApp.mCursorKind, 0);
    ClickDrawer(*closet, 2);
    EXPECT_FALSE(closet->IsSwitching());
    EXPECT_FALSE(closet->GetDrawer(2)->mPlaying);
    EXPECT_FALSE(closet->GetDrawer(2)->mVisible);

    // A closed drawer with outfits, hidden, shows the hand; off the drawers the arrow comes back.
    closet->MouseMove(x, DrawerCentreY(0));
    EXPECT_EQ(mApp.mCursorKind, 1);
    closet->MouseMove(700, 20);
    EXPECT_EQ(mApp.mCursorKind, 0);
}

TEST_F(ClosetTest, OverlappingDrawersAnswerTheLowestNumber)
{
    // Drawer 1's pictures reach down over drawer 2.
    mImages.SetPicture("images/closet/drawer1_closed", 220, 200, 0xFF806040);
    mImages.SetPicture("images/closet/drawer1_open", 220, 200, 0xFFC0A080);
    mPlayer->trophies = {12};
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    ASSERT_EQ(closet->mSelectedDrawer, 1);
    EXPECT_EQ(closet->FindDrawerAt(kDrawerLeft + 10, kDrawerTops[1] + 20), 0);
    EXPECT_EQ(closet->FindDrawerAt(kDrawerLeft + 10, kDrawerTops[1] + 100), 1);
    EXPECT_EQ(closet->FindDrawerAt(kDrawerLeft + 10, DrawerCentreY(2)), 2);
    EXPECT_EQ(closet->FindDrawerAt(kDrawerLeft + 300, DrawerCentreY(2)), -1);

    closet->MouseButtonDown(kDrawerLeft + 10, kDrawerTops[1] + 20, 2, 1);
    EXPECT_EQ(closet->mPendingDrawer, 0);
    ASSERT_GE(RunDrawers(*closet), 0);
    EXPECT_EQ(closet->mShownOutfit, "Casual");
}

TEST_F(ClosetTest, TheQuitDialogFreezesTheCloset)
{
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    ClickDrawer(*closet, 0);
    closet->ShowQuitDialog();
    ASSERT_TRUE(closet->mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_TRUE(closet->GetDrawer(0)->mPlaying);
    EXPECT_TRUE(closet->IsSwitching());
    closet->CloseQuitDialog();
    ASSERT_GE(RunDrawers(*closet), 0);
    EXPECT_EQ(closet->mShownOutfit, "Casual");
}

TEST_F(ClosetTest, TheMirrorPartShowsOnlyInsideTheMirror)
{
    constexpr uint32_t kMirror = 0xFF00C000;
    constexpr uint32_t kCloth = 0xFFC00000;
    constexpr uint32_t kWear = 0xFF0000C0;
    mImages.SetPicture("images/closet/sweetville/mirror", 220, 400, kMirror);
    mImages.SetPicture("images/closet/sweetville/cloth", 140, 230, kCloth);
    mImages.SetPicture("images/closet/wear", 140, 40, kWear);
    const auto closet = LoadCloset("Sweetville");
    ASSERT_EQ(closet->mShownOutfit, "Sweetville");
    closet->mOutfits.at("Sweetville")->Update(closet->mViewport);

    Kite::MemoryImage target(&mApp);
    target.Create(800, 600);
    Kite::Graphics g(&target);
    closet->Draw(&g);
    // A picture drawn through its object's tint may come out a level darker.
    const auto pixel = [&](int x, int y) {
        const uint32_t argb = target.GetBits()[y * 800 + x];
        for (const uint32_t colour : {kMirror, kCloth, kWear}) {
            bool near = true;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((argb >> shift) & 0xFF);
                const int b = static_cast<int>((colour >> shift) & 0xFF);
                near = near && a - b <= 2 && b - a <= 2;
            }
            if (near)
                return colour;
        }
        return argb;
    };
    // The mirror picture covers x 560 to 779 and y 90 to 489; the glass is x 532 to 726, y 110
    // to 463.
    EXPECT_EQ(pixel(560, 110), kMirror);
    EXPECT_EQ(pixel(726, 463), kMirror);
    EXPECT_EQ(pixel(640, 300), kMirror);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {727, 300}, {779, 300}, {640, 109}, {640, 90}, {640, 464}, {640, 489}})
        EXPECT_NE(pixel(x, y), kMirror) << x << ", " << y;
    // The other parts are not clipped; the label is never shown.
    EXPECT_EQ(pixel(335, 195), kCloth);
    EXPECT_NE(pixel(400, 550), kWear);
    EXPECT_FALSE(closet->mObjectsById.at("ID_IMAGE_WEAR")->mVisible);
    // The clip is the whole target again.
    g.SetColor(Kite::Color(1, 2, 3, 255));
    g.FillRect(0, 0, 800, 600);
    EXPECT_EQ(pixel(799, 599), 0xFF010203u);
}

} // namespace
} // namespace ClosetTests
