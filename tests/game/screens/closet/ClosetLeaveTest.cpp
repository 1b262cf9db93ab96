// Leaving the closet by its buttons, from the shop and from elsewhere; the keys it ignores; the
// first-time notice with its one save.
#include "tests/game/screens/closet/ClosetFixture.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/UText.h"

namespace ClosetTests {
namespace {

// Opens the closet with a chosen previous screen, calls its handlers or the widget manager
// directly, then reads the outcome from the profile, the closet's own fields and the fade-out it
// started. Profile values are set before the closet opens, because the closet acts on them while
// it opens. Saves are counted through `mWrites`, which lets a test tell one save from two.
// `FadeTarget` turns the fade-out into a screen number, with -1 when none has started, so a button
// that did nothing cannot match a real target.
int FadeTarget(const Kite::Screen& screen)
{
    return screen.mFadeOut != nullptr ? screen.mFadeOut->GetNextScreen() : -1;
}

TEST_F(ClosetTest, FromTheShopBothButtonsWriteTheOutfitIntoTheProfile)
{
    struct Case
    {
        int button;
        int target;
    };
    for (const Case c : {Case{Kite::ClosetScreen::kReturnButtonId, Kite::kScreenShop},
                         Case{Kite::ClosetScreen::kPlayButtonId, Kite::kScreenGame}}) {
        SCOPED_TRACE(c.button);
        // Reset on each pass, since both cases share one profile and the second could otherwise
        // succeed on what the first wrote.
        mPlayer->lastOutfit = "Old";
        mPlayer->money = 500;
        mPlayer->lastShopScreenLocation.clear();
        Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenShop);
        ASSERT_NE(closet, nullptr);
        EXPECT_TRUE(closet->mFromShop);
        ASSERT_NE(closet->mPlayButton, nullptr);
        EXPECT_TRUE(closet->HasWidget(closet->mPlayButton.get()));
        // The play button takes its picture's place.
        EXPECT_EQ(closet->mPlayButton->mX, 600);
        EXPECT_EQ(closet->mPlayButton->mY, 530);
        EXPECT_NE(closet->mPlayButton->mButtonImage, nullptr);

        // Only the two indices change here; the release itself has to turn drawer 0, index 0 into
        // the name "Casual".
        closet->mSelectedDrawer = 0;
        closet->mSelectedIndex = 0;
        closet->OnButtonReleased(c.button);
        EXPECT_EQ(closet->mOutfitName, "Casual");
        EXPECT_EQ(mPlayer->lastOutfit, "Casual");
        // The closet's state store leaves the money alone and names the location's shop.
        EXPECT_EQ(mPlayer->money, 500);
        EXPECT_EQ(mPlayer->lastShopScreenLocation, "Sweetville");
        EXPECT_EQ(FadeTarget(*closet), c.target);
    }
}

TEST_F(ClosetTest, FromElsewhereReturnGoesToTheShopWithoutWriting)
{
    mPlayer->lastOutfit = "Old";
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMainMenu);
    ASSERT_NE(closet, nullptr);
    EXPECT_FALSE(closet->mFromShop);
    // Away from the shop the play button is not built at all, so code using it must allow for
    // null.
    EXPECT_EQ(closet->mPlayButton, nullptr);
    for (Kite::DU3Button* button :
         {closet->mReturnButton.get(), closet->mNextButton.get(), closet->mPreviousButton.get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(closet->HasWidget(button));
    }
    // The arrows are greyed when disabled.
    EXPECT_NE(closet->mNextButton->mDisabledImage, nullptr);
    EXPECT_EQ(closet->mReturnButton->mDisabledImage, nullptr);

    closet->OnButtonReleased(Kite::ClosetScreen::kReturnButtonId);
    // The closet still updates its own outfit name on return; only the profile keeps "Old".
    EXPECT_EQ(closet->mOutfitName, "Sweetville");
    EXPECT_EQ(mPlayer->lastOutfit, "Old");
    EXPECT_EQ(FadeTarget(*closet), Kite::kScreenShop);
}

TEST_F(ClosetTest, IgnoresEveryKeyEscapeIncluded)
{
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    mApp.GetWidgetManager()->SetFocus(closet);
    // Each key is given twice, straight to the closet and through the manager that has it in
    // focus, so neither route may react.
    for (const int key : {27, 13, 32, 37, 39}) {
        closet->KeyDown(key);
        mApp.GetWidgetManager()->KeyDown(key);
    }
    Frame();
    EXPECT_FALSE(closet->mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
    EXPECT_EQ(closet->mFadeOut, nullptr);
    EXPECT_EQ(closet->mShownOutfit, "Sweetville");
}

TEST_F(ClosetTest, TheFirstVisitShowsTheNoticeOnceAndSavesAtOnce)
{
    mPlayer->closetFirstTime = true;
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    Kite::DU3Dialog* notice = closet->mInfoDialog.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->mId, 5);
    EXPECT_FALSE(notice->mIsModal);
    ASSERT_GE(notice->GetTextCount(), 2);
    Kite::TextManager* texts = Kite::TextManager::Instance();
    EXPECT_EQ(notice->GetText(0)->mText, texts->GetText("ID_TEXT__CLOSET_FIRSTTIME_HEADER"));
    EXPECT_EQ(notice->GetText(1)->mText, texts->GetText("ID_TEXT__CLOSET_FIRSTTIME_TEXT"));
    // Guards the two comparisons above, which would also hold if both sides were empty.
    EXPECT_FALSE(texts->GetText("ID_TEXT__CLOSET_FIRSTTIME_HEADER").empty());
    EXPECT_FALSE(mPlayer->closetFirstTime);
    // The save belongs to the opening: it is counted before the notice has been closed.
    EXPECT_EQ(mWrites.load(), 1);

    // The notice's button closes it and gives the closet the focus back.
    Click(WaitOpen(closet->mInfoDialog), 0);
    // Closing takes a number of frames; the limit of 200 makes a notice that stays open fail the
    // test instead of hanging it.
    for (int i = 0; i < 200 && closet->mInfoDialog; ++i)
        Frame();
    EXPECT_FALSE(closet->mInfoDialog);

    closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    EXPECT_FALSE(closet->mInfoDialog);
    EXPECT_EQ(mWrites.load(), 1);
}

TEST_F(ClosetTest, DetachmentRemovesTheOpenNoticeAndAttachmentBringsTheButtonsBack)
{
    mPlayer->closetFirstTime = true;
    Kite::ClosetScreen* closet = OpenClosetFrom(Kite::kScreenMap);
    ASSERT_NE(closet, nullptr);
    // A copy of the handle outlives the closet's hold on the notice and turns false once the
    // dialog is gone, which separates "removed" from "deleted" below.
    Kite::DialogHandle notice = closet->mInfoDialog;
    ASSERT_TRUE(notice);
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    ASSERT_TRUE(manager->HasWidget(notice.Get()));

    manager->RemoveWidget(closet);
    // Off the widget manager, not deleted: the application owns the shown notice.
    ASSERT_TRUE(notice);
    EXPECT_FALSE(manager->HasWidget(notice.Get()));
    EXPECT_FALSE(closet->HasWidget(closet->mReturnButton.get()));

    manager->AddWidget(closet);
    EXPECT_TRUE(closet->HasWidget(closet->mReturnButton.get()));
    EXPECT_TRUE(closet->HasWidget(closet->mNextButton.get()));
    // The notice is shown once per profile.
    EXPECT_TRUE(closet->mInfoDialog.Is(notice.Get()));
    EXPECT_EQ(mWrites.load(), 1);

    // Retiring the closet closes its dialogs.
    SwitchTo(Kite::kScreenMap);
    EXPECT_FALSE(notice);
}

} // namespace
} // namespace ClosetTests
