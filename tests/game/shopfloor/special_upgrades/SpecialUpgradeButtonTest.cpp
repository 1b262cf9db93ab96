// The special upgrade's button on the sample shop: its set-up with the two highlights, their
// turning, the hover and the press, once a day, and the information about it on the first day.
#include "tests/game/shopfloor/special_upgrades/SpecialUpgradeFixture.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

namespace SpecialUpgradeTests {
namespace {

using Kite::GameScreen;

// With the button at (620, 486) and 64 wide, the centre is (652, 518), a point where the round
// picture is opaque, so hovers and presses there count as on the button.
constexpr int kCentreX = kButtonX + kButtonSize / 2;
constexpr int kCentreY = kButtonY + kButtonSize / 2;
// The highlights reach 10 pixels past the button on each side; centred on (652, 518) they start at
// (610, 476).
constexpr int kHighlightSize = 84;

using SpecialUpButton = SpecialUpgradeTest;

TEST_F(SpecialUpButton, TheButtonAndItsHighlightsAreSetUp)
{
    ImageObject* button = Named("ID_IMAGE_SPECIAL_UP");
    ImageObject* first = Named("ID_IMAGE_SPECIAL_UP_HL1");
    ImageObject* second = Named("ID_IMAGE_SPECIAL_UP_HL2");
    // The order is part of the contract: the button comes first, then the highlights, as each
    // place in the list has its own alpha and turning.
    ASSERT_EQ(mScreen->mSpecialUpImages, (std::vector<ImageObject*>{button, first, second}));
    EXPECT_TRUE(button->mClickable);
    EXPECT_FALSE(button->mDraggable);
    EXPECT_EQ(first->mAlpha, 120);
    EXPECT_EQ(second->mAlpha, 60);
    for (ImageObject* highlight : {first, second}) {
        EXPECT_EQ(static_cast<int>(highlight->mX), kCentreX - kHighlightSize / 2);
        EXPECT_EQ(static_cast<int>(highlight->mY), kCentreY - kHighlightSize / 2);
    }
    EXPECT_EQ(mScreen->mHighlightTimer.mPeriod, 10);
    EXPECT_EQ(mScreen->mHighlightTimer.mCounter, 0);

    // Each 10th update the first turns back by 5 degrees and the second on by 2.
    for (int n = 0; n < 9; ++n)
        mScreen->TurnSpecialUpHighlights();
    // Nine updates stay one short of the period of 10, so nothing has turned yet; the next call
    // makes the first step.
    EXPECT_EQ(first->mRotation, 0);
    mScreen->TurnSpecialUpHighlights();
    EXPECT_EQ(first->mRotation, -5);
    EXPECT_EQ(second->mRotation, 2);
    for (int n = 0; n < 10; ++n)
        mScreen->TurnSpecialUpHighlights();
    EXPECT_EQ(first->mRotation, -10);
    EXPECT_EQ(second->mRotation, 4);
    EXPECT_EQ(button->mRotation, 0);
}

TEST_F(SpecialUpButton, WithoutAHighlightThereIsNoButton)
{
    ImageObject* second = Named("ID_IMAGE_SPECIAL_UP_HL2");
    // The draw list and its queue hold plain pointers, so the highlight leaves them before the
    // named objects let go of it.
    Forget(second);
    mScreen->mNamedObjects.erase("ID_IMAGE_SPECIAL_UP_HL2");
    // The fixture's set-up has already collected the images and set the period to 10. A fresh
    // timer makes the period of 1 below prove that this second collection stopped before the
    // timer.
    mScreen->mHighlightTimer = Dulcetta3HelperLib::TimerCounter();
    mScreen->CollectSpecialUpImages();
    EXPECT_TRUE(mScreen->mSpecialUpImages.empty());
    EXPECT_EQ(mScreen->mHighlightTimer.mPeriod, 1);
    // With the list empty, the turning, the hover and the press must all pass over it without
    // reaching for a button or a highlight.
    mScreen->TurnSpecialUpHighlights();
    Kite::gApplication->mCursorKind = 0;
    mScreen->HoverSpecialUpgrade(kCentreX, kCentreY);
    mScreen->PressSpecialUpgrade(kCentreX, kCentreY);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
}

TEST_F(SpecialUpButton, TheHandShowsOverTheButtonWhileItReacts)
{
    const struct
    {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own change to the screen.
        void (*prepare)(UpgradeScreen&);
        int x;
        int y;
        int cursor;
    } cases[] = {
        {"over the button", [](UpgradeScreen&) {}, kCentreX, kCentreY, 1},
        // The button's picture is round: its corner is transparent.
        {"on its transparent corner", [](UpgradeScreen&) {}, kButtonX + 1, kButtonY + 1, 0},
        {"beside it", [](UpgradeScreen&) {}, kButtonX - 20, kCentreY, 0},
        {"in the tutorial", [](UpgradeScreen& s) { s.mTutorial = true; }, kCentreX, kCentreY, 0},
        {"while an effect runs", [](UpgradeScreen& s) { s.mSpecialUpState = 3; }, kCentreX,
         kCentreY, 0},
        {"once used", [](UpgradeScreen& s) { s.mSpecialUpUsed = true; }, kCentreX, kCentreY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one screen, so each starts from a reacting button. Otherwise the tutorial
        // flag of one row would hide what the next one tests.
        mScreen->mTutorial = false;
        mScreen->mSpecialUpState = GameScreen::kSpecialUpIdle;
        mScreen->mSpecialUpUsed = false;
        c.prepare(*mScreen);
        // Starting from 0, a 1 can only come from the hover, and the rows expecting 0 show that
        // the cursor was left alone.
        Kite::gApplication->mCursorKind = 0;
        mScreen->HoverSpecialUpgrade(c.x, c.y);
        EXPECT_EQ(Kite::gApplication->mCursorKind, c.cursor);
    }
}

TEST_F(SpecialUpButton, APressStartsTheLevelsUpgradeOnceADay)
{
    // The state takes the level's id, so level 3 gives state 3.
    MakeLevelCurrent(3);
    ImageObject* button = Named("ID_IMAGE_SPECIAL_UP");
    Kite::gApplication->mCursorKind = 1;
    mScreen->PressSpecialUpgrade(kCentreX, kCentreY);
    EXPECT_EQ(mScreen->mSpecialUpState, 3);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 12);
    EXPECT_TRUE(button->mPulseActive);
    EXPECT_FLOAT_EQ(button->mPulsePeak, 0.9f);
    EXPECT_EQ(button->mPulseTimer.mPeriod, 7);
    // This also takes the commands recorded so far, so the check at the end of the test sees only
    // sounds of the later presses.
    EXPECT_EQ(CommandsStartingWith("PLAY,"), std::vector<std::string>{"PLAY,SOUND_CRYSTAL"});

    // While it runs and after it has ended, the button does nothing.
    mScreen->PressSpecialUpgrade(kCentreX, kCentreY);
    // 20 seconds at 0.01 a step make 2000 updates. The bound of 3000 ends the count with 3001 if
    // the effect never stops.
    EXPECT_EQ(UpdatesUntilIdle(3000), 2000);
    EXPECT_TRUE(mScreen->mSpecialUpUsed);
    mScreen->PressSpecialUpgrade(kCentreX, kCentreY);
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
    // A second start during the effect would show here as another sound; the count of updates
    // could not tell, as no time had passed at that press.
    EXPECT_TRUE(CommandsStartingWith("PLAY,").empty());
}

TEST_F(SpecialUpButton, APressBesideTheButtonOrWithoutALevelStartsNothing)
{
    mScreen->PressSpecialUpgrade(kButtonX - 20, kCentreY);
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
    // The fixture makes level 0 current, so it is taken away here; the press then lands on the
    // button and only the level is lacking.
    Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
    mScreen->PressSpecialUpgrade(kCentreX, kCentreY);
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
    EXPECT_FALSE(mScreen->mSpecialUpUsed);
}

// The updates a float delay of `seconds`, shrinking by 0.01 a step, takes to end.
int UpdatesToRunOut(float seconds)
{
    int updates = 0;
    do {
        // 0.01 has no exact float value, so the rounding of the repeated steps decides the last
        // update. Counting the same way avoids assuming exactly 50 for half a second.
        seconds -= 0.01f;
        ++updates;
    } while (seconds > 0.0f);
    return updates;
}

TEST_F(SpecialUpButton, TheFirstDaysInformationOpensOnceAfterItsDelay)
{
    Kite::TextManager::Instance()->LoadText(nullptr);
    const int delay = UpdatesToRunOut(0.5f);
    mScreen->mUpgradeInfoPending = true;
    // This makes one update fewer than the delay needs, so that the single call after it is the
    // one that opens the dialog.
    for (int n = 1; n < delay; ++n)
        mScreen->UpdateUpgradeInfo();
    EXPECT_FALSE(mScreen->mInfoDialog);
    mScreen->UpdateUpgradeInfo();
    EXPECT_FALSE(mScreen->mUpgradeInfoPending);
    Kite::DU3Dialog* info = mScreen->mInfoDialog.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Kite::gApplication->GetDialog(Kite::Scene::INFO_DIALOG_ID), info) << "shown";
    ASSERT_GE(info->GetTextCount(), 2);
    EXPECT_EQ(info->GetText(0)->mText, "Sweetville's special: the club");
    EXPECT_EQ(info->GetText(1)->mText,
              Kite::TextManager::Instance()->GetText("ID_TEXT__EQUIPMENT_SPECIAL_DESC_Sweetville"));
    // The comparison above would also hold if the lookup merely handed back the id, so this rules
    // that out.
    EXPECT_NE(info->GetText(1)->mText, "ID_TEXT__EQUIPMENT_SPECIAL_DESC_Sweetville");
    auto* button =
        dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(Named("ID_IMAGE_SPECIAL_UP"));
    ASSERT_NE(button, nullptr);
    ASSERT_GE(info->GetImageCount(), 1);
    EXPECT_EQ(info->GetImage(0)->mImage, button->GetFrameImage(0, 0));

    // Pending again, the shown dialog is kept as it is.
    info->GetText(0)->mText = "kept";
    mScreen->mUpgradeInfoPending = true;
    // One update is enough, because the delay has already run out and does not start anew.
    mScreen->UpdateUpgradeInfo();
    EXPECT_FALSE(mScreen->mUpgradeInfoPending);
    EXPECT_EQ(mScreen->mInfoDialog.Get(), info);
    EXPECT_EQ(info->GetText(0)->mText, "kept");
}

TEST_F(SpecialUpButton, WithoutItsTemplateNoInformationOpens)
{
    mScreen->mInfoTemplate.reset();
    mScreen->mUpgradeInfoPending = true;
    // A delay of one step lets the single update below reach the point where the dialog would
    // open.
    mScreen->mUpgradeInfoDelay = 0.01f;
    mScreen->UpdateUpgradeInfo();
    // The request is dropped even though nothing opened, so it is not tried again at each update.
    EXPECT_FALSE(mScreen->mUpgradeInfoPending);
    EXPECT_FALSE(mScreen->mInfoDialog);
}

} // namespace
} // namespace SpecialUpgradeTests
