// The game screen's hint box and tutorial arrow, on the sample shop: the box's text and size,
// how long each stays, and the arrow's picture, turn and time.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/TestFont.h"

#include "framework/graphics/Image.h"
#include "game/app/GameResources.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The game screen on the sample shop, whatever level is current.
class SampleGameScreen : public Kite::GameScreen
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
        Scene::LoadResources("GameScreen", "Sweetville");
    }
};

// A text `width` pixels wide (8 or more) in the test font: 'd' is 3 pixels, 'e' 4.
std::string TextOfWidth(int width)
{
    const int wide = width % 3;
    return std::string(static_cast<size_t>((width - 4 * wide) / 3), 'd') +
           std::string(static_cast<size_t>(wide), 'e');
}

class GameScreenHints : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mSavedFont = Kite::FONT_DIALOG12;
        Kite::FONT_DIALOG12 = &mFont;
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == 1 ? new SampleGameScreen() : nullptr;
        };
        mScreen = dynamic_cast<Kite::GameScreen*>(SwitchTo(1));
        mMakeScreen = nullptr;
        ASSERT_NE(mScreen, nullptr);
        // Until the day's set-up loads it, the template is loaded here.
        mScreen->mHintTemplate = std::make_shared<Kite::DU3DialogTemplate>();
        ASSERT_TRUE(mScreen->mHintTemplate->Load(Kite::GameScreen::kHintTemplateFile));
    }
    void TearDown() override
    {
        Kite::FONT_DIALOG12 = mSavedFont;
        ScreenSwitchTest::TearDown();
    }

    // Updates of the hint until it goes; the number of updates that still showed it.
    int UpdatesShown(int bound)
    {
        int shown = 0;
        while (shown < bound && mScreen->UpdateHint())
            ++shown;
        return shown;
    }

    TestSupport::TestFont mFont;
    Kite::Font* mSavedFont = nullptr;
    Kite::GameScreen* mScreen = nullptr;
};

// Up to 220 pixels a hint is one box of 60; a wider one gets a line of the font's height (10)
// for every 200 pixels begun.
TEST_F(GameScreenHints, SizesTheBoxToTheText)
{
    const struct
    {
        int textWidth;
        int elementHeight;
    } cases[] = {{180, 60}, {220, 60}, {221, 20}, {450, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE("a text of " + std::to_string(c.textWidth) + " pixels");
        const std::string text = TextOfWidth(c.textWidth);
        mScreen->ShowHint(120, 340, text, 4000, false);
        Kite::DU3Dialog* box = mScreen->mHintBox.Get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->mId, 3456);
        EXPECT_EQ(mApp.GetDialog(3456), box);
        EXPECT_EQ(box->GetOwner(), mScreen);
        EXPECT_FALSE(box->mIsModal);
        const Kite::UText& element = *box->GetText(0);
        EXPECT_EQ(element.mText, text);
        EXPECT_EQ(element.mFont, &mFont);
        EXPECT_EQ(element.mColor, Kite::Color(69, 75, 165, 255));
        EXPECT_EQ(element.mX, 10);
        EXPECT_EQ(element.mY, 6);
        EXPECT_EQ(element.mWidth, 220);
        EXPECT_EQ(element.mHeight, c.elementHeight);
        EXPECT_EQ(box->mX, 120);
        EXPECT_EQ(box->mY, 340);
        EXPECT_EQ(box->mWidth, 240);
        EXPECT_EQ(box->mHeight, c.elementHeight + 12);
    }
}

// 300 ms or less stays 30 updates, a longer time its tenth.
TEST_F(GameScreenHints, StaysItsTime)
{
    const struct
    {
        int timeMs;
        int updates;
    } cases[] = {{0, 30}, {250, 30}, {300, 30}, {309, 30}, {4000, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE("a hint of " + std::to_string(c.timeMs) + " ms");
        mScreen->ShowHint(0, 0, "Hint", c.timeMs, true);
        ASSERT_TRUE(mScreen->mHintBox);
        EXPECT_TRUE(mScreen->mHintBox->mIsModal);
        Kite::DU3Dialog* box = mScreen->mHintBox.Get();
        // The update that ends the time closes the box and answers that none is shown.
        EXPECT_EQ(UpdatesShown(1000), c.updates - 1);
        EXPECT_FALSE(mScreen->mHintBox);
        EXPECT_TRUE(box->mZoomingOut) << "closed, not dropped";
        EXPECT_FALSE(mScreen->UpdateHint());
    }
}

TEST_F(GameScreenHints, ANewHintReplacesTheShownOne)
{
    mScreen->ShowHint(0, 0, "First", 4000, false);
    Kite::DU3Dialog* first = mScreen->mHintBox.Get();
    for (int update = 0; update < 100; ++update)
        mScreen->UpdateHint();
    mScreen->ShowHint(10, 10, "Second", 250, false);
    ASSERT_TRUE(mScreen->mHintBox);
    EXPECT_NE(mScreen->mHintBox.Get(), first);
    EXPECT_EQ(mScreen->mHintBox->GetText(0)->mText, "Second");
    EXPECT_EQ(UpdatesShown(1000), 29) << "the new hint's time, counted from 0";
}

TEST_F(GameScreenHints, AHintWithoutATemplateStillShowsItsText)
{
    mScreen->mHintTemplate = nullptr;
    mScreen->ShowHint(0, 0, TextOfWidth(180), 300, false);
    ASSERT_TRUE(mScreen->mHintBox);
    ASSERT_EQ(mScreen->mHintBox->GetTextCount(), 1);
    EXPECT_EQ(mScreen->mHintBox->GetText(0)->mHeight, 60);
}

TEST_F(GameScreenHints, TheShopsArrowIsACellStripTurnedAndShownFourSeconds)
{
    mScreen->ShowTutorialArrow(300, 200, 3);
    auto* arrow = dynamic_cast<Dulcetta3HelperLib::ImageObjectCell*>(mScreen->mTutorialArrow.get());
    ASSERT_NE(arrow, nullptr) << "the sample arrow has four columns";
    EXPECT_EQ(arrow->mRotation, 135);
    EXPECT_EQ(static_cast<int>(arrow->mX), 300);
    EXPECT_EQ(static_cast<int>(arrow->mY), 200);
    EXPECT_EQ(arrow->GetFrameCount(), 4);
    EXPECT_FALSE(mScreen->mDrawList.Contains(arrow));
    int shown = 0;
    int wrapped = 0;
    int previous = arrow->mFrame;
    while (shown < 1000 && mScreen->UpdateTutorialArrow()) {
        ++shown;
        EXPECT_TRUE(arrow->mPlaying);
        if (arrow->mFrame < previous)
            ++wrapped;
        previous = arrow->mFrame;
    }
    EXPECT_EQ(shown, 399);
    EXPECT_GT(wrapped, 5) << "the frames loop";
    EXPECT_EQ(mScreen->mTutorialArrow, nullptr);
    EXPECT_FALSE(mScreen->UpdateTutorialArrow());
}

TEST_F(GameScreenHints, AOnePictureArrowIsASingleImageAndANewArrowReplacesIt)
{
    auto* named = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(
        mScreen->mNamedObjects.at("ID_IMAGE_TUTORIAL_ARROW").get());
    ASSERT_NE(named, nullptr);
    Kite::Image* picture = named->GetFrameImage(0, 0);
    ASSERT_NE(picture, nullptr);
    mScreen->ShowTutorialArrow(0, 0, 0);
    for (int update = 0; update < 300; ++update)
        mScreen->UpdateTutorialArrow();
    // The same picture read as one cel.
    const int columns = picture->mColumns;
    picture->mColumns = 1;
    mScreen->ShowTutorialArrow(50, 60, 7);
    picture->mColumns = columns;
    auto* arrow =
        dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(mScreen->mTutorialArrow.get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->mRotation, 315);
    int shown = 0;
    while (shown < 1000 && mScreen->UpdateTutorialArrow())
        ++shown;
    EXPECT_EQ(shown, 399) << "the new arrow's time, counted from 0";
}

TEST_F(GameScreenHints, WithoutTheShopsArrowNoneIsShown)
{
    // Kept aside, not deleted: the scene may draw it.
    auto named = mScreen->mNamedObjects.extract("ID_IMAGE_TUTORIAL_ARROW");
    ASSERT_FALSE(named.empty());
    mScreen->ShowTutorialArrow(300, 200, 1);
    EXPECT_EQ(mScreen->mTutorialArrow, nullptr);
    EXPECT_FALSE(mScreen->UpdateTutorialArrow());
    mScreen->mNamedObjects.insert(std::move(named));
}

} // namespace
