// The cake-building base: its load by mode (draw list, mirrored side, trophy shelf), the
// shelves it builds, a catalogue that fails, the renderer, and the screen's update and input.
#include "tests/game/minigames/cake_building/CakeBuildingFixture.h"

#include "framework/graphics/display/DDImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ImageManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using CakeBuildingTests::CountPixels;
using Kite::CreateZozuBase;

// Loads the cake-building base from a test folder and reads back what the load leaves in its
// fields: named objects, shelves, draw list and description. The current player, the image store
// and the four catalogues live outside the base, so tests set or clear them before a load whose
// result depends on them. The last fixture keeps one loaded base in the widget manager and drives
// it with buttons, keys and updates. Pictures are compared by address through frame 0, 0 of an
// object, with null as the answer for an object of another kind.
Kite::Image* PictureOf(Dulcetta3HelperLib::ImageObject* object)
{
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

// An object that counts its updates.
class CountedUpdates : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    // Counts first and then hands on to the base class, so the object still behaves like an
    // ordinary one in a draw list while the count shows whether the list was updated.
    void Update(const Kite::Rect& viewport) override
    {
        ++mUpdates;
        ImageObjectSingle::Update(viewport);
    }
    int mUpdates = 0;
};

using CreateZozuBaseTest = CakeBuildingTests::CakeBuildingTest;

// One row gives a mode and what its load must leave: the number of draw-list entries, whether the
// mirrored side exists, and the length of the trophy shelf.
struct ModeCase
{
    const char* mode;
    size_t drawn;
    bool mirrored;
    size_t trophies;
};

TEST_F(CreateZozuBaseTest, TheModeDecidesTheDrawListTheMirrorAndTheTrophyShelf)
{
    // Three trophies are owned but the shelf is expected to hold two at most: 5 and 6 get a place,
    // 12 gets none and does not stop the load.
    PlayerWithTrophies({5, 6, 12});
    const ModeCase cases[] = {
        {"LoadOnly", 0, false, 2},
        {"WeddingZozu", 3, true, 2},
        {"CopyZozu", 3, true, 0},
    };
    for (const ModeCase& mode : cases) {
        SCOPED_TRACE(mode.mode);
        CreateZozuBase base;
        base.LoadResources(Folder(), mode.mode);
        ASSERT_TRUE(base.IsBaseLoaded());
        EXPECT_EQ(base.mSceneName, mode.mode);
        EXPECT_EQ(base.mSceneFolder, mFolder.Path());
        EXPECT_EQ(base.mDrawList.GetEntries().size(), mode.drawn);
        // The mirrored side goes together with a filled draw list: LoadOnly has neither, the other
        // two modes have both.
        EXPECT_EQ(base.mNamedObjects.count("ID_IMAGE_SIDER"), mode.mirrored ? 1u : 0u);
        // Fatal on a mismatch, because the shelf is indexed at 0 and 1 further down.
        ASSERT_EQ(base.mTrophyShelf.size(), mode.trophies);
        // Every shelf but the trophies' is built in every mode.
        EXPECT_EQ(base.mZozuShelf.size(), 4u);
        EXPECT_EQ(base.mFrostingShelf.size(), 3u);
        EXPECT_EQ(base.mDecorationShelf.size(), 6u);
        EXPECT_EQ(base.mTubeShelf.size(), 4u);
        EXPECT_EQ(base.mTubeContents.size(), 4u);
        if (mode.trophies == 0)
            continue;
        // The trophy shelf points at the named object itself, not at a copy, and the number is
        // looked up by that same pointer. The object stays owned by the named objects.
        Dulcetta3HelperLib::ImageObject* five = base.mNamedObjects.at("ID_IMAGE_TROPHY05").get();
        EXPECT_EQ(base.mTrophyShelf[0], five);
        EXPECT_EQ(base.mTrophyNumbers.at(five), 5);
        EXPECT_EQ(base.mTrophyNumbers.at(base.mTrophyShelf[1]), 6);
        EXPECT_NE(five->mOutlineImage, nullptr);
        EXPECT_EQ(five->mOutlineThickness, 4);
        EXPECT_TRUE(five->mClickable);
        EXPECT_TRUE(five->mHoverable);
        EXPECT_FALSE(five->mDraggable);
    }
}

TEST_F(CreateZozuBaseTest, OnlyTheTrophiesThePlayerOwnsAreLoaded)
{
    // One row sets who is playing and what they own, and says how often each trophy picture may be
    // read from the loader.
    struct TrophyCase
    {
        const char* name;
        bool player;
        std::vector<int> owned;
        int fiveLoads;
        int sixLoads;
    };
    const TrophyCase cases[] = {
        {"owned", true, {5}, 1, 0},
        {"not owned", true, {6}, 0, 1},
        {"no player", false, {}, 0, 0},
    };
    for (const TrophyCase& trophies : cases) {
        SCOPED_TRACE(trophies.name);
        // Without this the "no player" row would still run with the player of the row before it.
        Kite::PlayerManager::Instance()->mCurrent = nullptr;
        if (trophies.player)
            PlayerWithTrophies(trophies.owned);
        // Both the stored images and the loader's counts are cleared, so a row sees its own loads
        // alone. The picture of trophy 6 read in the second row would otherwise still be counted
        // in the third, which expects 0.
        Kite::ImageManager::Instance()->ClearImages();
        mLoader->ForgetLoads();
        CreateZozuBase base;
        base.LoadResources(Folder(), "LoadOnly");
        ASSERT_TRUE(base.IsBaseLoaded());
        EXPECT_EQ(mLoader->Loads("pictures/trophy05"), trophies.fiveLoads);
        EXPECT_EQ(mLoader->Loads("pictures/trophy06"), trophies.sixLoads);
        // Comparing with the owned count works because these rows own only trophies that have a
        // place on the shelf.
        EXPECT_EQ(base.mTrophyShelf.size(), trophies.owned.size());
    }
}

TEST_F(CreateZozuBaseTest, TheBackgroundGivesThePatternsTubesMenuAndMirroredSide)
{
    // Has to come before the load, which is when the tube pictures are asked for.
    mLoader->MakeMissing("pictures/tube3");
    CreateZozuBase base;
    base.LoadResources(Folder(), "CopyZozu");
    ASSERT_TRUE(base.IsBaseLoaded());

    // The list is packed: index 1 holds PATTERN3, so a position in it is not the number in the
    // name.
    ASSERT_EQ(base.mPatternPictures.size(), 3u);
    EXPECT_EQ(base.mPatternPictures[0], base.mNamedObjects.at("ID_IMAGE_PATTERN1").get());
    EXPECT_EQ(base.mPatternPictures[1], base.mNamedObjects.at("ID_IMAGE_PATTERN3").get());
    EXPECT_EQ(base.mPatternPictures[2], base.mNamedObjects.at("ID_IMAGE_PATTERN4").get());

    // A tube without its picture is left out; the others are copies where the originals stand.
    ASSERT_EQ(base.mTubeShelf.size(), 3u);
    // The missing third tube leaves its gap open between 200 and 320; the fourth does not move up.
    const float tubeX[] = {140.0f, 200.0f, 320.0f};
    for (size_t n = 0; n < base.mTubeShelf.size(); ++n) {
        Dulcetta3HelperLib::ImageObject* tube = base.mTubeShelf[n].get();
        EXPECT_EQ(tube->mX, tubeX[n]);
        EXPECT_EQ(tube->mY, 420.0f);
        EXPECT_NE(tube->mGrayImage, nullptr);
        EXPECT_TRUE(tube->mClickable);
        EXPECT_TRUE(tube->mHoverable);
        EXPECT_FALSE(tube->mDraggable);
    }
    // The copied tube shares the picture of its original, so the two addresses are equal.
    EXPECT_EQ(PictureOf(base.mTubeShelf[0].get()),
              PictureOf(base.mNamedObjects.at("ID_IMAGE_TUBE1").get()));

    // The side picture, 120 pixels wide at x 0, is mirrored to x 681 with its attributes.
    Dulcetta3HelperLib::ImageObject* mirrored = base.mNamedObjects.at("ID_IMAGE_SIDER").get();
    EXPECT_EQ(mirrored->mX, 681.0f);
    EXPECT_EQ(mirrored->mY, 0.0f);
    // The mirrored picture is also registered with the image manager, under the same name as its
    // object.
    Kite::MemoryImage* mirror = Kite::ImageManager::Instance()->FindImage("ID_IMAGE_SIDER");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(PictureOf(mirrored), mirror);
    // Masked, so that other flags may be set as well. The source picture is held to the same bit
    // below.
    EXPECT_EQ(mirror->mTextureFlags & 8, 8);
    auto* side =
        dynamic_cast<Kite::MemoryImage*>(PictureOf(base.mNamedObjects.at("ID_IMAGE_SIDE").get()));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->mTextureFlags & 8, 8);
    EXPECT_TRUE(base.mDrawList.Contains(mirrored));
    EXPECT_EQ(base.mDrawList.GetLayer(mirrored), 1);

    // A loaded base starts with no parts but already has its size, the same 502 by 380 that its
    // rendered pictures have.
    EXPECT_TRUE(base.mDescription.elements.empty());
    EXPECT_EQ(base.mDescription.width, 502);
    EXPECT_EQ(base.mDescription.height, 380);
}

TEST_F(CreateZozuBaseTest, SixCatalogueEntriesGiveSixShelfCakesInOrder)
{
    CreateZozuBase base;
    // The folder's own cake catalogue, which gives four shelf cakes in the other tests, is
    // replaced here by one with six entries.
    base.LoadResources(Folder({{"CakesInfo.xml", "CakesInfo.xml"}}), "CopyZozu");
    ASSERT_TRUE(base.IsBaseLoaded());
    ASSERT_EQ(base.mZozuShelf.size(), 6u);
    for (size_t n = 0; n < base.mZozuShelf.size(); ++n) {
        Kite::ZozuCreate& cake = *base.mZozuShelf[n];
        EXPECT_EQ(cake.GetWidth(), 280);
        EXPECT_EQ(cake.GetHeight(), 320);
        ASSERT_EQ(cake.CountLayers(), 1);
        // The element id equals the shelf position, which is what proves the order of the
        // catalogue was kept.
        EXPECT_EQ(cake.GetElementIds()[0], n);
        EXPECT_TRUE(cake.mClickable);
        EXPECT_FALSE(cake.mDraggable);
    }
}

TEST_F(CreateZozuBaseTest, ABrokenFrostingCatalogueStopsTheLoadBeforeAnyShelf)
{
    CreateZozuBase base;
    // The cake catalogue is good and is read before the broken frosting one, so the test can tell
    // what was done before the stop from what was not.
    base.LoadResources(
        Folder({{"CakesInfo.xml", "CakesInfo.xml"}, {"FrostInfo.xml", "broken/FrostInfo.xml"}}),
        "WeddingZozu");
    EXPECT_FALSE(base.IsBaseLoaded());
    EXPECT_TRUE(base.mZozuShelf.empty());
    EXPECT_TRUE(base.mTubeShelf.empty());
    EXPECT_TRUE(base.mNamedObjects.empty());
    // The catalogues read before it stay replaced; the next load refills all four.
    EXPECT_EQ(Kite::gCreateCakesInfo.entries.size(), 6u);

    // The same base is loaded again after its failure. Four entries instead of ten show that a
    // catalogue is replaced, not added to.
    base.LoadResources(Folder(), "WeddingZozu");
    EXPECT_TRUE(base.IsBaseLoaded());
    EXPECT_EQ(Kite::gCreateCakesInfo.entries.size(), 4u);
    EXPECT_EQ(base.mZozuShelf.size(), 4u);
}

TEST_F(CreateZozuBaseTest, TheCataloguesAloneAreAllReadWhateverEachAnswers)
{
    // The catalogues are global and may be filled from an earlier test; once this one is emptied,
    // its six entries can only come from the call below.
    Kite::gCreateDecorInfo.entries.clear();
    CreateZozuBase base;
    base.LoadCatalogues(
        Folder({{"CakesInfo.xml", "CakesInfo.xml"}, {"FrostInfo.xml", "broken/FrostInfo.xml"}}));
    EXPECT_EQ(Kite::gCreateCakesInfo.entries.size(), 6u);
    EXPECT_EQ(Kite::gCreateDecorInfo.entries.size(), 6u) << "read after the broken frostings";
    EXPECT_FALSE(base.IsBaseLoaded());
    EXPECT_TRUE(base.mNamedObjects.empty()) << "no background";
}

TEST_F(CreateZozuBaseTest, AnEmptyDescriptionRendersATransparentWhitePicture)
{
    CreateZozuBase base;
    base.LoadResources(Folder(), "LoadOnly");
    ASSERT_TRUE(base.IsBaseLoaded());
    // The record passed in has no parts, so all 502 * 380 = 190760 pixels must keep the empty
    // colour.
    std::unique_ptr<Kite::DDImage> picture = base.RenderZozuImage(Kite::ZozuElements());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mWidth, 502);
    EXPECT_EQ(picture->mHeight, 380);
    EXPECT_EQ(CountPixels(*picture, CakeBuildingTests::kEmpty), 502 * 380);
}

TEST_F(CreateZozuBaseTest, ABaseNotLoadedRendersNoFreeParts)
{
    // The player owns trophy 5, so a lacking trophy cannot be the reason why the part with id 5
    // stays out of the picture.
    PlayerWithTrophies({5});
    Kite::ZozuElements description;
    description.Add(2, 0, 0, 0, 1.0f);
    description.Add(3, 0, 10, 10, 1.0f);
    description.Add(4, 5, 20, 20, 1.0f);
    CreateZozuBase base;
    // With nothing loaded the picture takes its size from this area, whose last two numbers are
    // width and height: 330 by 360.
    base.mZozuArea = Kite::Rect(90, 42, 330, 360);
    std::unique_ptr<Kite::DDImage> picture = base.RenderZozuImage(description);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mWidth, 330);
    EXPECT_EQ(picture->mHeight, 360);
    EXPECT_EQ(CountPixels(*picture, CakeBuildingTests::kEmpty), 330 * 360);
}

// The base as a screen of the widget manager.
class CakeBaseScreen : public CakeBuildingTests::CakeBuildingTest
{
protected:
    void SetUp() override
    {
        // The fixture's own setup comes first, since the folder and the application used below
        // belong to it.
        CakeBuildingTest::SetUp();
        mBase.LoadResources(Folder(), "CopyZozu");
        ASSERT_TRUE(mBase.IsBaseLoaded());
        mApp.GetWidgetManager()->AddWidget(&mBase);
    }
    void TearDown() override
    {
        // A test may have removed the screen itself, or setup may have stopped before adding it,
        // so removal depends on the manager still being set. It has to happen here because the
        // base is a plain member that the manager only points to.
        if (mBase.mWidgetManager != nullptr)
            mApp.GetWidgetManager()->RemoveWidget(&mBase);
        CakeBuildingTest::TearDown();
    }

    CreateZozuBase mBase;
};

TEST_F(CakeBaseScreen, TheMenuButtonStandsOverItsPictureAndOpensTheMenu)
{
    ASSERT_NE(mBase.mMenuButton, nullptr);
    // This id is what the button release below passes: 0 opens the menu, while 1 must open
    // nothing.
    EXPECT_EQ(mBase.mMenuButton->mId, 0);
    EXPECT_EQ(mBase.mMenuButton->mX, 690);
    EXPECT_EQ(mBase.mMenuButton->mY, 550);
    EXPECT_EQ(mBase.mMenuButton->mWidth, 40);
    EXPECT_EQ(mBase.mMenuButton->mHeight, 30);
    EXPECT_EQ(mBase.mMenuButton->mButtonImage,
              PictureOf(mBase.mNamedObjects.at("ID_IMAGE_MENU").get()));
    EXPECT_TRUE(mBase.mMenuButton->mShowHandCursorOnHover);

    mBase.mMenuTemplate = std::make_shared<Kite::DU3DialogTemplate>();
    mBase.mOptionsTemplate = std::make_shared<Kite::DU3DialogTemplate>();
    mBase.OnButtonReleased(1);
    EXPECT_FALSE(mBase.mMenuDialog);
    mBase.OnButtonReleased(0);
    EXPECT_TRUE(mBase.mMenuDialog);
}

TEST_F(CakeBaseScreen, EscapeOpensTheQuitDialogAndAPressChangesNothing)
{
    const int cursor = mApp.mCursorKind;
    mBase.MouseButtonDown(400, 300, 0, 1);
    mBase.MouseButtonUp(400, 300, 0, 1);
    EXPECT_EQ(mApp.mCursorKind, cursor);
    // Checked before the key is sent, so that the dialog found afterwards can only come from
    // Escape, key code 27.
    EXPECT_FALSE(mBase.mSharedDialogs[Kite::Screen::QUIT_DIALOG]);

    mBase.KeyDown(27);
    EXPECT_TRUE(mBase.mSharedDialogs[Kite::Screen::QUIT_DIALOG]);
}

TEST_F(CakeBaseScreen, UpdateRunsOnlyWhileTheScreenIsActive)
{
    CountedUpdates counted;
    mBase.mDrawList.Add(&counted, 2);
    // The clock starts at 60 seconds, and 100 updates make one second, hence 59 after the loop
    // below.
    mBase.mLevelHud.Start(1, 100, 200, 60);
    mBase.Update();
    EXPECT_EQ(counted.mUpdates, 0) << "not active yet";

    // Being added to the widget manager was not enough to make the screen active, so the flag is
    // set by hand.
    mBase.mScreenActive = true;
    for (int update = 0; update < 100; ++update)
        mBase.Update();
    EXPECT_EQ(counted.mUpdates, 100);
    EXPECT_EQ(mBase.mLevelHud.mSecondsLeft, 59);

    // Removal clears the active flag and detaches the menu button; the 100 updates after it must
    // therefore leave both the count and the clock where they were.
    mApp.GetWidgetManager()->RemoveWidget(&mBase);
    EXPECT_FALSE(mBase.mScreenActive);
    EXPECT_EQ(mBase.mMenuButton->mParent, nullptr);
    for (int update = 0; update < 100; ++update)
        mBase.Update();
    EXPECT_EQ(counted.mUpdates, 100);
    EXPECT_EQ(mBase.mLevelHud.mSecondsLeft, 59);
    // The draw list holds a bare pointer to a local object that is destroyed before the base, so
    // it is taken out first.
    mBase.mDrawList.Remove(&counted);
}

} // namespace
