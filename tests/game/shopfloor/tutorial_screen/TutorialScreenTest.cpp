// The tutorial screen on the sample shop: the lesson's files by the flow flag, the day without
// clock, start dialog or menu, the customers held for the script, the hint windows and their
// arrow, and the skip.
#include "tests/game/shopfloor/tutorial_screen/TutorialScreenFixture.h"

#include "framework/graphics/Color.h"
#include "game/app/GameResources.h"
#include "game/app/TextManager.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/CustomClock.h"
#include "game/toolkit/ImageObject.h"

#include <algorithm>

namespace TutorialScreenTests {
namespace {

struct LessonCase
{
    const char* name;
    bool first;
    int layoutVariant;
    size_t steps;
    size_t hints;
    const char* firstHintText;
};

// The first lesson reads "Tutorial0.xml" and "LayoutTutorial.xml", the second "Tutorial1.xml"
// and "LayoutTutorial1.xml"; either day has no clock and no start dialog, holds its customers
// and hides the menu.
TEST_F(TutorialScreenTest, TheFlowFlagChoosesTheLessonsFilesAndTheDayHasNoClockNorMenu)
{
    const LessonCase cases[] = {
        {"the first lesson", true, 0, 7, 3, "ID_TEXT__TUTORIAL_HINT_OVEN"},
        {"the second lesson", false, 1, 4, 2, "ID_TEXT__TUTORIAL1_HINT_FROSTER"},
    };
    for (const LessonCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenLesson(c.first), nullptr);
        Kite::TutorialManager* tutorial = Kite::TutorialManager::Instance();
        EXPECT_EQ(mLesson->mTutorialLayoutVariant, c.layoutVariant);
        EXPECT_TRUE(mLesson->IsSceneLoaded());
        EXPECT_EQ(tutorial->allSteps.size(), c.steps);
        ASSERT_EQ(mLesson->mTutorialHints.size(), c.hints);
        EXPECT_EQ(mLesson->mTutorialHints.at(0)->text,
                  Kite::TextManager::Instance()->GetText(c.firstHintText));
        EXPECT_NE(mLesson->mWindowTemplate, nullptr);

        Tick(5);
        EXPECT_EQ(mLesson->mClock, nullptr);
        EXPECT_EQ(mLesson->mCuckoo, nullptr);
        EXPECT_FALSE(mLesson->mStartDialog);
        EXPECT_TRUE(Kite::CustomerManager::Instance()->mPaused);
        ASSERT_NE(mLesson->mMenuButton, nullptr);
        EXPECT_FALSE(mLesson->mMenuButton->mVisible);
        EXPECT_TRUE(mLesson->mMenuButton->mDisabled);
        mLesson->OnButtonReleased(Kite::GameScreen::kMenuButtonId);
        EXPECT_FALSE(mLesson->mMenuDialog) << "the hidden menu button opens no menu";
        LeaveDay();
        EXPECT_FALSE(Kite::CustomerManager::Instance()->mPaused);
    }
}

TEST_F(TutorialScreenTest, TheSkipButtonIsLaidOutAsTheLessonWantsIt)
{
    ASSERT_NE(OpenLesson(), nullptr);
    const Kite::DU3Button* skip = mLesson->mSkipButton.get();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->mId, Kite::GameTutorialScreen::kSkipButtonId);
    EXPECT_TRUE(mLesson->HasWidget(mLesson->mSkipButton.get()));
    EXPECT_EQ(skip->mLabel, "  " + Kite::TextManager::Instance()->GetText("ID_TEXT__SKIP"));
    EXPECT_EQ(skip->mLabelJustify, -1);
    EXPECT_TRUE(skip->mLabelShadow);
    EXPECT_TRUE(skip->mShowHandCursorOnHover);
    EXPECT_EQ((std::vector<int>{skip->mX, skip->mY, skip->mWidth, skip->mHeight}),
              (std::vector<int>{700, 550, 210, 50}));
    EXPECT_NE(skip->mButtonImage, nullptr) << "the sample's skip arrow";
    ASSERT_NE(skip->mFont, nullptr);
    EXPECT_NE(skip->mFont, Kite::FONT_ECLATLCG18) << "the button holds a copy of the font";
}

// No customer arrives on its own, however early it is due: the script's AddCustomer lets the
// next one in.
TEST_F(TutorialScreenTest, OnlyTheScriptLetsCustomersIn)
{
    ASSERT_NE(OpenLesson(), nullptr);
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    ASSERT_TRUE(customers->LoadCustomerTemplates(nullptr));
    customers->LoadCustomerAnimations();
    if (customers->mDifficultyTables.empty())
        ASSERT_TRUE(customers->LoadDifficulty());
    ASSERT_TRUE(ReadScript("<T><ShowText windowID='2' time='3'/><AddCustomer/></T>"));
    for (int n = 0; n < 2; ++n)
        customers->ScheduleCustomer(nullptr, Kite::DrinkRequest{false, -1}, "!Customer_Lily", 0, 0,
                                    0, false, true, 0, 0.0f, 0.0f);

    Tick(300);
    EXPECT_TRUE(customers->mFloor.empty());
    Tick(10);
    EXPECT_EQ(customers->mFloor.size(), 1u);
    Tick(100);
    EXPECT_EQ(customers->mFloor.size(), 1u);
}

// The timed window opens on the update after it was fetched and closes on its 201st tick; the
// end is fetched two updates after the customer and fades out on the next.
TEST_F(TutorialScreenTest, TheScriptRunsOnTheScreensUpdates)
{
    ASSERT_NE(OpenLesson(), nullptr);
    ASSERT_TRUE(ReadScript("<T><ShowText windowID='2' time='2'/><AddCustomer/><End/></T>"));
    std::vector<bool> open;
    std::vector<bool> fading;
    for (int update = 1; update <= 206; ++update) {
        Tick();
        open.push_back(Window(2) != nullptr);
        fading.push_back(mLesson->mFadeOut != nullptr);
    }
    EXPECT_FALSE(open[0]);
    EXPECT_TRUE(open[1]);
    EXPECT_TRUE(open[200]);
    EXPECT_FALSE(open[201]);
    EXPECT_FALSE(fading[204]);
    EXPECT_TRUE(fading[205]);
    ASSERT_NE(mLesson->mFadeOut, nullptr);
    EXPECT_EQ(mLesson->mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
}

TEST_F(TutorialScreenTest, AWindowTakesItsHintsTextRectanglesAndArrow)
{
    ASSERT_NE(OpenLesson(), nullptr);
    ReadScript("<T/>");
    const Kite::TutorialHint& hint = *mLesson->mTutorialHints.at(0);
    mLesson->ShowTutorialWindow(0, "IGNORED");
    Kite::DU3Dialog* window = Window(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mId, 0);
    EXPECT_EQ((std::vector<int>{window->mX, window->mY, window->mWidth, window->mHeight}),
              (std::vector<int>{hint.x, hint.y, hint.w, hint.h}));
    EXPECT_EQ(window->mExtent, Kite::Rect(0, 0, hint.w, hint.h));
    EXPECT_EQ(window->mPyroIndex, -1);
    ASSERT_GT(window->GetTextCount(), 0);
    const Kite::UText& text = *window->GetText(0);
    EXPECT_EQ(text.mText, Kite::TextManager::Instance()->GetText("ID_TEXT__TUTORIAL_HINT_OVEN"));
    EXPECT_EQ(text.mFont, Kite::FONT_DIALOG16);
    EXPECT_EQ(text.mColor, Kite::Color(90, 30, 50, 255));
    EXPECT_EQ((std::vector<int>{text.mX, text.mY, text.mWidth, text.mHeight}),
              (std::vector<int>{hint.textX, hint.textY, hint.textW, hint.textH}));
    ASSERT_NE(mLesson->mWindowArrow, nullptr);
    EXPECT_EQ(mLesson->mWindowArrow->mRotation, hint.arrowDirection * 45);
    EXPECT_EQ(static_cast<int>(mLesson->mWindowArrow->mX), hint.arrowX);
    EXPECT_EQ(static_cast<int>(mLesson->mWindowArrow->mY), hint.arrowY);
}

// Asking again for an open window changes nothing; closing an id that is not open keeps the
// arrow; closing an open window takes the arrow away even when another window showed it; the
// skip closes every window and fades out to the career flow's next screen.
TEST_F(TutorialScreenTest, WindowsOpenOnceCloseByIdAndTheSkipClosesThemAll)
{
    ASSERT_NE(OpenLesson(), nullptr);
    ReadScript("<T/>");
    mLesson->ShowTutorialWindow(0, "");
    Kite::DU3Dialog* first = Window(0);
    Dulcetta3HelperLib::ImageObject* firstArrow = mLesson->mWindowArrow.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstArrow, nullptr);
    mLesson->ShowTutorialWindow(0, "");
    EXPECT_EQ(Window(0), first);
    EXPECT_EQ(mLesson->mWindowArrow.get(), firstArrow);
    EXPECT_EQ(mLesson->mTutorialWindows.size(), 1u);

    mLesson->ShowTutorialWindow(1, "");
    ASSERT_NE(Window(1), nullptr);
    mLesson->CloseTutorialWindow(7);
    EXPECT_NE(mLesson->mWindowArrow, nullptr) << "an id not open keeps the arrow";
    EXPECT_EQ(mLesson->mTutorialWindows.size(), 2u);
    mLesson->CloseTutorialWindow(0);
    EXPECT_EQ(mLesson->mWindowArrow, nullptr) << "window 1's arrow goes with window 0";
    EXPECT_EQ(Window(0), nullptr);
    EXPECT_NE(Window(1), nullptr);

    mLesson->ShowTutorialWindow(2, "");
    ASSERT_EQ(mLesson->mTutorialWindows.size(), 2u);
    Kite::DU3Dialog* second = Window(1);
    Tick(40);
    // The skip button's release, as a click on it reports it.
    mLesson->OnButtonReleased(Kite::GameTutorialScreen::kSkipButtonId);
    EXPECT_TRUE(mLesson->mTutorialWindows.empty());
    EXPECT_EQ(mLesson->mWindowArrow, nullptr);
    EXPECT_TRUE(second->mZoomingOut) << "the window closes itself";
    ASSERT_NE(mLesson->mFadeOut, nullptr);
    EXPECT_EQ(mLesson->mFadeOut->GetNextScreen(), Kite::kScreenNextInFlow);
}

} // namespace
} // namespace TutorialScreenTests
