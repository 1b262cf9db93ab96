// The power-ups of the built data root: the indicators' pictures in the head-up strip with their
// press areas, the small rules of every day, the sugar-rush file of Sweetville's second day read
// through the day's own path text, and the thumbs-up strip, loaded by the headless application.
#include "tests/support/ChangedFolder.h"
#include "tests/support/DisplayTestApplication.h"

#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Dulcetta3HelperLib::ImageObjectSingle;
using Kite::BreakTime;
using Kite::Scene;

// The built data root as the working folder, so that the game's relative paths resolve in it.
class SamplePowerUps : public ::testing::Test
{
protected:
    // Runs after the members are built, so the working folder has already changed when the display
    // starts. The check is an EXPECT because an ASSERT returns from its function, which a
    // constructor does not allow.
    SamplePowerUps() { EXPECT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK); }
    ~SamplePowerUps() override
    {
        // The scene's objects go while the manager still holds its pictures. Left to the member
        // order, the scene would go only after this body had cleared them.
        mScene.reset();
        Kite::ImageManager::Instance()->ClearImages();
    }

    // Looks the id up among the objects the scene has loaded. Null means either that the id is not
    // there or that its object is not an ImageObjectSingle. The scene keeps ownership, so the
    // pointer must not outlive mScene.
    ImageObjectSingle* Named(const char* id)
    {
        const auto found = mScene->mNamedObjects.find(id);
        return found != mScene->mNamedObjects.end()
                   ? dynamic_cast<ImageObjectSingle*>(found->second.get())
                   : nullptr;
    }

    // Declared first, so it is built before the application and the scene and destroyed after
    // both.
    TestSupport::ChangedFolder mDataRoot{DULCETTA3_BUILT_DATA_ROOT};
    // Has to stay below mDataRoot, which it reads. Each test asserts it before loading, so that a
    // wrong folder shows as such and not as a failed load.
    const bool mInDataRoot = mDataRoot.IsCurrent();
    TestSupport::DisplayTestApplication mApp;
    // Goes before the application that holds its pictures.
    std::unique_ptr<Scene> mScene = std::make_unique<Scene>();
};

// One row of the table below. The pointers are borrowed: the indicator belongs to the scene.
struct ChargeIndicator
{
    const char* name;
    BreakTime* indicator;
    const char* icon;
    std::vector<const char*> marks;
};

TEST_F(SamplePowerUps, ThePicturesLieInTheStripAndTheIconsTakePresses)
{
    ASSERT_TRUE(mInDataRoot);
    ASSERT_TRUE(mScene->LoadBackground("Resources/PowerUps/Images.xml"));
    ASSERT_TRUE(mScene->LoadPowerUps("Resources/PowerUps/Config.xml"));

    ImageObjectSingle* bar = Named("ID_IMAGE_PUP_SHUGAR_BAR");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->GetWidth(), 267) << "the fill's rounded end reaches x 266";
    EXPECT_GE(bar->GetHeight(), 21);
    for (const char* id :
         {"ID_IMAGE_PUP_SHUGAR_BAR", "ID_IMAGE_PUP_SHUGAR_LOGO", "ID_IMAGE_PUP_TIME_LOGO",
          "ID_IMAGE_PUP_FEET_LOGO", "ID_IMAGE_PUP_ICON_TIME", "ID_IMAGE_PUP_ICON_FEET"}) {
        ASSERT_NE(Named(id), nullptr) << id;
        EXPECT_GE(Named(id)->mY, 560.0f) << id << " lies below the play field";
    }
    EXPECT_LE(bar->mX + bar->GetWidth(), 800.0f);

    const ChargeIndicator indicators[] = {
        {"break time",
         &mScene->mBreakTime,
         "ID_IMAGE_PUP_ICON_TIME",
         {"ID_IMAGE_PUP_TIME_1", "ID_IMAGE_PUP_TIME_2", "ID_IMAGE_PUP_TIME_3",
          "ID_IMAGE_PUP_TIME_4"}},
        {"lightning feet",
         &mScene->mLightningFeet,
         "ID_IMAGE_PUP_ICON_FEET",
         {"ID_IMAGE_PUP_FEET_1", "ID_IMAGE_PUP_FEET_2", "ID_IMAGE_PUP_FEET_3",
          "ID_IMAGE_PUP_FEET_4"}},
    };
    for (const ChargeIndicator& charges : indicators) {
        SCOPED_TRACE(charges.name);
        // Needs no null check: the loop over the ids above has already asserted both icons.
        ImageObjectSingle* icon = Named(charges.icon);
        EXPECT_LE(icon->mY + icon->GetHeight(), 600.0f);
        // The marks stand on the icon's canvas, from its top-left corner.
        for (const char* id : charges.marks) {
            ImageObjectSingle* mark = Named(id);
            ASSERT_NE(mark, nullptr) << id;
            EXPECT_LE(mark->mX + mark->GetWidth(), icon->GetWidth()) << id;
            EXPECT_LE(mark->mY + mark->GetHeight(), icon->GetHeight()) << id;
        }
        BreakTime& indicator = *charges.indicator;
        EXPECT_EQ(indicator.mWorkTime, 5);
        indicator.Reset();
        // Exactly one charge, so the miss on the corner must not spend it, or the press on the
        // centre would find none left.
        indicator.SetPoints(1, true);
        // Presses come in screen coordinates, so half the icon's size is added to its place: an
        // icon 40 wide at x 600 is pressed at x 620.
        const int x = static_cast<int>(icon->mX) + icon->GetWidth() / 2;
        const int y = static_cast<int>(icon->mY) + icon->GetHeight() / 2;
        EXPECT_FALSE(indicator.TryActivate(static_cast<int>(icon->mX), static_cast<int>(icon->mY)))
            << "the icon's corner is see-through";
        EXPECT_TRUE(indicator.TryActivate(x, y)) << "its centre takes the press";
    }
    EXPECT_EQ(mScene->mSugarRush.mPointsToStart, 3);
    EXPECT_EQ(mScene->mSugarRush.mPointsToWork, 10);
}

TEST_F(SamplePowerUps, SweetvillesSecondDayReadsItsSugarRushThroughItsPathText)
{
    ASSERT_TRUE(mInDataRoot);
    // The texts are loaded before the day is read, because the day names its sugar-rush file
    // through a path text.
    Kite::TextManager::Instance()->LoadText(nullptr);
    Kite::LevelManager levels;
    const std::unique_ptr<Kite::SubLevel> day =
        levels.ReadSubLevelFile("Resources/Levels/Career/Sweetville/Day1.xml");
    ASSERT_NE(day, nullptr);
    ASSERT_FALSE(day->SugarRushPath.empty());

    ASSERT_TRUE(mScene->LoadPowerUps("Resources/PowerUps/Config.xml"));
    Kite::SugarRash& rush = mScene->mSugarRush;
    rush.Reset();
    // Three actions of one kind complete a chain, which gives one point. That point is the
    // progress that loading the day's file must leave alone.
    for (int n = 0; n < 3; ++n)
        rush.OnAction(0);
    ASSERT_EQ(rush.mPoints, 1);
    ASSERT_TRUE(mScene->LoadSugarRashFile(day->SugarRushPath)) << day->SugarRushPath;
    // The flags are indexed by action kind: kinds 0 to 3 count, kind 4 does not.
    EXPECT_EQ(rush.mActiveFlags, (std::vector<uint8_t>{1, 1, 1, 1, 0}))
        << "the decorator counts for nothing";
    EXPECT_EQ(rush.mResetsFlags, (std::vector<uint8_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(rush.mPointsToStart, 3) << "the day keeps the small rules";
    EXPECT_EQ(rush.mPointsToWork, 10);
    EXPECT_EQ(rush.mPoints, 1);
}

TEST_F(SamplePowerUps, TheThumbsUpIsOneStripPlayedOnce)
{
    ASSERT_TRUE(mInDataRoot);
    // The caller owns the returned animation. As a local it goes before the fixture's destructor
    // clears the images.
    const std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> thumbs =
        mScene->PlayPowerUpAnimation();
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(thumbs->GetFrameCount(), 4);
    EXPECT_EQ(thumbs->mFrameTimeMs, 100);
    // Playing without a loop range, the four frames of 100 ms pass once, 400 ms in all.
    EXPECT_FALSE(thumbs->mLoopRangeActive);
    EXPECT_TRUE(thumbs->mPlaying);
}

} // namespace
