// The heroine dialogs of a day: the heroine taken out of the template's images, her extent,
// her drawing open and during the zoom-in, the day's texts, and the win and lose dialogs'
// detaching.
#include "GameDialogsFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/EndSubLevelDialog.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/StartPlayDialog.h"
#include "game/dialogs/UText.h"
#include "tests/support/GoldenImage.h"

#include <functional>

namespace GameDialogTests {
namespace {

using Kite::Rect;
using Kite::TamselDialog;

TEST(HeroineGeometry, TheExtentGrowsOnlyToTheLeftAndTop)
{
    EXPECT_EQ(Kite::HeroineExtent(300, 260, -40, 10), Rect(-40, 0, 340, 260));
    EXPECT_EQ(Kite::HeroineExtent(300, 260, 10, -25), Rect(0, -25, 300, 285));
    EXPECT_EQ(Kite::HeroineExtent(300, 260, -5, -6), Rect(-5, -6, 305, 266));
    // Past the right or bottom edge she is cut.
    EXPECT_EQ(Kite::HeroineExtent(300, 260, 250, 200), Rect(0, 0, 300, 260));
}

TEST(HeroineGeometry, SheGrowsWithTheDialogAboutItsCentre)
{
    // Open: her own size at her own place.
    EXPECT_EQ(Kite::HeroineZoomRect(-40, 10, 120, 240, 300, 260, 25.0f, 1.0f),
              Rect(-40, 10, 120, 240));
    // At the start: a quarter of her size, the dialog a quarter of its size about its centre.
    // 30 x 60; the dialog is 75 x 65, so its left edge is at 150 - 37 = 113.
    EXPECT_EQ(Kite::HeroineZoomRect(-40, 10, 120, 240, 300, 260, 25.0f, 0.0f),
              Rect(-10 - 37 + 150, 2 - 32 + 130, 30, 60));
    // Half-way: 75 x 150, the dialog 187 x 162.
    EXPECT_EQ(Kite::HeroineZoomRect(-40, 10, 120, 240, 300, 260, 25.0f, 0.5f),
              Rect(-25 - 93 + 150, 6 - 81 + 130, 75, 150));
    // A picture without width has no scale.
    EXPECT_EQ(Kite::HeroineZoomRect(-40, 10, 0, 0, 300, 260, 25.0f, 0.5f).mWidth, 0);
}

class HeroineDialogTest : public GameDialogsTest
{
protected:
    // A picture of `width` x `height` filled with the background colour.
    std::unique_ptr<Kite::MemoryImage> Canvas(int width, int height)
    {
        auto canvas = std::make_unique<Kite::MemoryImage>(&mApp);
        canvas->Create(width, height);
        std::fill(canvas->GetBits(), canvas->GetBits() + width * height, 0xFF283C5Au);
        canvas->MarkBitsModified();
        return canvas;
    }
    // The shown dialog draws once, which asks its owner for the snapshot; the owner renders it.
    void TakeSnapshot(Kite::DU3Dialog* dialog)
    {
        auto scratch = Canvas(800, 600);
        Kite::Graphics g(scratch.get());
        dialog->Draw(&g);
        mOwner.Draw(&g);
        ASSERT_TRUE(dialog->mSnapshotReady);
    }
    // The dialog drawn over its heroine extent.
    std::unique_ptr<Kite::MemoryImage> DrawExtent(TamselDialog* dialog)
    {
        const Rect& extent = dialog->GetHeroineExtent();
        auto canvas = Canvas(extent.mWidth, extent.mHeight);
        Kite::Graphics g(canvas.get());
        g.Translate(static_cast<float>(-extent.mX), static_cast<float>(-extent.mY));
        dialog->Draw(&g);
        return canvas;
    }
    static uint32_t Pixel(Kite::Image* image, int x, int y)
    {
        auto* memory = static_cast<Kite::MemoryImage*>(image);
        return memory->GetBits()[y * memory->mWidth + x];
    }
};

TEST_F(HeroineDialogTest, TheSecondImageIsTheHeroine)
{
    auto* dialog = Build(new Kite::StartPlayDialog(&mOwner), Fixture("HeroineDialog.xml"));
    ASSERT_NE(dialog->GetHeroineImage(), nullptr);
    EXPECT_EQ(dialog->GetHeroineImage()->GetWidth(), 120);
    EXPECT_EQ(dialog->GetHeroineX(), -40);
    EXPECT_EQ(dialog->GetHeroineY(), 10);
    // Out of the image list, so the image pass no longer draws her.
    ASSERT_EQ(dialog->GetImageCount(), 1);
    EXPECT_EQ(dialog->GetImage(0)->mX, 160);
    EXPECT_EQ(dialog->GetHeroineExtent(), Rect(-40, 0, 340, 260));
    // The dialog's own extent still covers her.
    EXPECT_EQ(dialog->GetExtent()->mX, -40);
}

TEST_F(HeroineDialogTest, OneImageGivesNoHeroine)
{
    for (const char* file : {"OneImageDialog.xml", "Empty.xml"}) {
        SCOPED_TRACE(file);
        auto* dialog = Build(new Kite::LoseDialog(&mOwner), Fixture(file));
        EXPECT_EQ(dialog->GetHeroineImage(), nullptr);
        EXPECT_EQ(dialog->GetHeroineExtent(), Rect(0, 0, dialog->mWidth, dialog->mHeight));
        EXPECT_EQ(dialog->GetImageCount(), std::string(file) == "Empty.xml" ? 0 : 1);
    }
    // Drawn open, the one image is an ordinary image of the dialog.
    auto* dialog = BuildAndShow(new Kite::LoseDialog(&mOwner), Fixture("OneImageDialog.xml"));
    dialog->SetZoomInTime(0.0f);
    TakeSnapshot(dialog);
    dialog->Update();
    auto picture = DrawExtent(dialog);
    EXPECT_NE(Pixel(picture.get(), 100, 100), 0xFF283C5Au);
}

TEST_F(HeroineDialogTest, WithAZoomTimeOfZeroSheIsDrawnUnscaled)
{
    auto* dialog = BuildAndShow(new Kite::StartPlayDialog(&mOwner), Fixture("HeroineDialog.xml"));
    dialog->SetZoomInTime(0.0f);
    TakeSnapshot(dialog);
    ASSERT_TRUE(dialog->mZoomingIn);
    auto picture = DrawExtent(dialog);
    // Her picture as the drawing context draws it at her place: (-40, 10) is (0, 10) of the
    // extent.
    Kite::Image* heroine = dialog->GetHeroineImage();
    auto expected = Canvas(picture->mWidth, picture->mHeight);
    Kite::Graphics g(expected.get());
    g.DrawImage(heroine, 0, 10);
    // Her face, the side of her bodice and her skirt.
    for (const Kite::Point& p : {Kite::Point(60, 70), Kite::Point(45, 110), Kite::Point(60, 170)}) {
        ASSERT_EQ(Pixel(heroine, p.mX, p.mY) >> 24, 0xFFu);
        EXPECT_EQ(Pixel(picture.get(), p.mX, 10 + p.mY), Pixel(expected.get(), p.mX, 10 + p.mY));
    }
}

TEST_F(HeroineDialogTest, NothingOfHerShowsWhileZoomingInWithoutASnapshot)
{
    auto* dialog = BuildAndShow(new Kite::StartPlayDialog(&mOwner), Fixture("HeroineDialog.xml"));
    auto picture = DrawExtent(dialog);
    for (int y = 0; y < picture->mHeight; y += 7) {
        for (int x = 0; x < picture->mWidth; x += 7)
            ASSERT_EQ(Pixel(picture.get(), x, y), 0xFF283C5Au) << x << ", " << y;
    }
}

TEST_F(HeroineDialogTest, HalfWayThroughTheZoomInSheScalesWithTheDialog)
{
    auto* dialog = BuildAndShow(new Kite::StartPlayDialog(&mOwner), Fixture("HeroineDialog.xml"));
    TakeSnapshot(dialog);
    for (int i = 0; i < 15; ++i)
        dialog->Update();
    ASSERT_TRUE(dialog->mZoomingIn);
    // t = 0.5: she is 75 x 150 at (32, 55) of the dialog. A memory image stretches without the
    // tint (the smooth stretch ignores it, the fast one draws nothing with it), so on this
    // display she shows unfaded and the faded snapshot of the dialog not at all.
    auto picture = DrawExtent(dialog);
    TestSupport::ExpectMatchesGolden(*picture, "toolkit/heroine_zoom_15.png");

    // Open: the dialog with its frame, and she reaches 40 pixels past its left edge.
    for (int i = 0; i < 40 && dialog->mZoomingIn; ++i)
        dialog->Update();
    ASSERT_FALSE(dialog->mZoomingIn);
    TestSupport::ExpectMatchesGolden(*DrawExtent(dialog), "toolkit/heroine_open.png");
}

class LevelTextTest : public GameDialogsTest
{
protected:
    struct Case
    {
        const char* templateName;
        std::function<TamselDialog*(Kite::Screen*)> make;
        std::string Kite::SubLevel::*text;
    };
    std::vector<Case> Cases()
    {
        return {
            {"StartGameDialog", [](Kite::Screen* o) { return new Kite::StartPlayDialog(o); },
             &Kite::SubLevel::IntroText},
            {"SucceedDialog", [](Kite::Screen* o) { return new Kite::EndSubLevelDialog(o); },
             &Kite::SubLevel::SuccessText},
            {"LoseDialog", [](Kite::Screen* o) { return new Kite::LoseDialog(o); },
             &Kite::SubLevel::FailureText},
        };
    }
};

TEST_F(LevelTextTest, TheCurrentDaysTextAndWhiteLabels)
{
    Kite::SubLevel* day = SelectDay(0);
    day->IntroText = "Open the shop!";
    day->SuccessText = "Well done!";
    day->FailureText = "Try again.";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.templateName);
        TamselDialog* dialog = Build(c.make(&mOwner), c.templateName);
        EXPECT_NE(dialog->GetHeroineImage(), nullptr);
        ASSERT_GT(dialog->GetTextCount(), 0);
        EXPECT_EQ(dialog->GetText(0)->mText, day->*c.text);
        ASSERT_GT(dialog->GetButtonCount(), 0);
        for (int i = 0; i < dialog->GetButtonCount(); ++i) {
            EXPECT_EQ(dialog->GetButton(i)->GetColor(0), Kite::Color::White);
            EXPECT_EQ(dialog->GetButton(i)->GetColor(1), Kite::Color::White);
        }
    }
}

TEST_F(LevelTextTest, WithoutACurrentDayTheTemplateStays)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.templateName);
        auto dialogTemplate = Template(c.templateName);
        TamselDialog* dialog = Build(c.make(&mOwner), c.templateName);
        ASSERT_GT(dialog->GetTextCount(), 0);
        EXPECT_EQ(dialog->GetText(0)->mText, dialogTemplate->GetTextTemplates()[0].text);
        const Kite::DU3ButtonTemplate& button = dialogTemplate->GetButtonTemplates()[0];
        EXPECT_EQ(dialog->GetButton(0)->GetColor(1),
                  Kite::Color(button.hFontRed, button.hFontGreen, button.hFontBlue));
    }
    // A template without texts or buttons takes the day's text nowhere.
    SelectDay(0)->IntroText = "Open the shop!";
    auto* dialog = Build(new Kite::StartPlayDialog(&mOwner), Fixture("Empty.xml"));
    EXPECT_EQ(dialog->GetTextCount(), 0);
}

TEST_F(LevelTextTest, TheWinAndLoseDialogsLeaveTheFocusAloneWhenTheyGo)
{
    auto* screen = new TestSupport::TestScreen;
    TestSupport::MakeCurrent(screen, mApp);
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.templateName);
        TamselDialog* dialog = BuildAndShow(c.make(&mOwner), c.templateName);
        ASSERT_TRUE(manager->HasWidget(dialog));
        ASSERT_TRUE(dialog->HasWidget(dialog->GetButton(0).get()));
        manager->SetFocus(dialog);
        dialog->Remove();
        EXPECT_FALSE(dialog->HasWidget(dialog->GetButton(0).get()));
        // Only the start dialog hands the focus back to the current screen.
        const bool handsBack = std::string(c.templateName) == "StartGameDialog";
        EXPECT_EQ(manager->GetFocusWidget() == screen, handsBack);
        mApp.ProcessDeferredDeletes();
    }
}

} // namespace
} // namespace GameDialogTests
