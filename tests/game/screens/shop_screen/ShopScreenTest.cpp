// The shop's floor: its rectangle, the machine previews paired with their placements and shown
// by ownership, the layout objects of its background file, and the two ways out.
#include "tests/game/screens/shop_screen/ShopFixture.h"

#include "game/app/Transitions.h"
#include "game/customers/HeroineManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/ShopTutorialScreen.h"
#include "game/toolkit/LayeredDrawList.h"

#include <cctype>
#include <string>

namespace ShopScreenTests {
namespace {

using Kite::kEquipmentDisplayCase;
using Kite::kEquipmentFridge;
using Kite::kEquipmentFroster;
using Kite::kEquipmentOven;
using Kite::kEquipmentTrash;

// The rectangle is read from a shop that was just constructed, so it must be ready before
// placements, work spots or background records are set.
TEST(ShopRect, IsTheDesignSpaceDividedByTheSinglePrecisionFactors)
{
    Kite::ShopScreen shop;
    EXPECT_EQ(shop.mShopRect, Kite::Rect(76, 26, 648, 480));
}

// Gives the sample tests five machine templates and four work spots but no placements, so each
// test sets its own before calling BuildSamples and then PlaceSamples. BuildSamples pairs samples
// with placements, while PlaceSamples decides position, layer and visibility.
class ShopSamples : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        // The last two numbers of a template are its drawing offset. Only the display case (3, 4)
        // and the oven (9, 9) have one, so a test can tell from a sample's position whether the
        // offset was applied.
        UseTemplates({MakeTemplate(kEquipmentDisplayCase, 0, {0, 200}, 3, 4),
                      MakeTemplate(kEquipmentFridge, 0, {300}),
                      MakeTemplate(kEquipmentOven, 0, {0, 150}, 9, 9),
                      MakeTemplate(kEquipmentTrash, 0, {0}),
                      MakeTemplate(kEquipmentFroster, 0, {0, 120})});
        // A placement names its spot by index in this list, so 0 to 3 are valid. The third number
        // of a spot is the layer its sample is drawn on.
        mShop.mWorkSpots = {Spot(100, 200, 1), Spot(300, 200, 1), Spot(500, 220, 0),
                            Spot(60, 330, 0)};
    }

    // Looks a sample up through the placement it is paired with, because a skipped placement makes
    // the indices of the two lists differ. The result is null when no sample was built for that
    // placement. The index must lie inside mEquipmentPlacements.
    Kite::EqSample* SampleOf(size_t placement)
    {
        for (Kite::EqSample* sample : mShop.mSamples)
            if (mShop.PlacementOf(sample) == &mShop.mEquipmentPlacements[placement])
                return sample;
        return nullptr;
    }

    Kite::ShopScreen mShop;
};

TEST_F(ShopSamples, TheDisplayCaseAndTheFridgeShareOnePlace)
{
    // One row of the ownership table: which of the two machines the player has, and which of the
    // two samples must then be in the draw list.
    struct Case
    {
        bool displayCaseOwned;
        bool fridgeOwned;
        bool displayCaseDrawn;
        bool fridgeDrawn;
    };
    // An owned fridge keeps the display case out of the list, and an owned display case does the
    // same to the fridge. With both owned neither is listed, and with neither owned the display
    // case alone stands there as a silhouette.
    const Case cases[] = {
        {true, false, true, false},
        {true, true, false, false},
        {false, true, false, true},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        // Both placements use work spot 0, and a step of -1 means not owned. The same shop serves
        // all four rows, so the samples have to be rebuilt after the placements are replaced.
        mShop.mEquipmentPlacements = {
            Placement("EQUIPMENT_DISPLAYCASE", c.displayCaseOwned ? 0 : -1, 0),
            Placement("EQUIPMENT_REFREDGERATOR", c.fridgeOwned ? 0 : -1, 0)};
        ASSERT_TRUE(mShop.BuildSamples());
        mShop.PlaceSamples();
        // Names the failing row by its two ownership flags, for example 10 for an owned display
        // case without a fridge.
        const std::string name = std::to_string(c.displayCaseOwned) + std::to_string(c.fridgeOwned);
        EXPECT_EQ(mShop.mDrawList.Contains(SampleOf(0)), c.displayCaseDrawn) << name;
        EXPECT_EQ(mShop.mDrawList.Contains(SampleOf(1)), c.fridgeDrawn) << name;
    }
}

TEST_F(ShopSamples, AnUnownedPlaceShowsTheSilhouetteOfStepZeroAndTheTrashTakesNoClick)
{
    mShop.mEquipmentPlacements = {Placement("EQUIPMENT_OVEN", -1, 2),
                                  Placement("EQUIPMENT_TRASH", 0, 3),
                                  Placement("EQUIPMENT_DISPLAYCASE", 0, 0)};
    ASSERT_TRUE(mShop.BuildSamples());
    // After BuildSamples alone nothing shows, neither picture nor silhouette. PlaceSamples is what
    // turns one of them on.
    for (Kite::EqSample* sample : mShop.mSamples) {
        EXPECT_FALSE(sample->mVisible);
        EXPECT_EQ(sample->shadowAlpha, 0);
    }
    mShop.PlaceSamples();

    // The unowned oven has step -1 but must show step 0. Its picture stays invisible while the
    // shadow at full alpha draws the silhouette, and it still takes clicks. Work spot 2 lies at x
    // 500 on layer 0, and the template's offset of 9 must not appear in the expected position.
    Kite::EqSample* oven = SampleOf(0);
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->GetUpgradeStep(), 0);
    EXPECT_FALSE(oven->mVisible);
    EXPECT_EQ(oven->shadowAlpha, 255);
    EXPECT_TRUE(oven->mClickable);
    // An unowned step is no step of the template: no offset.
    EXPECT_EQ(static_cast<int>(oven->mX), 500 - oven->GetWidth() / 2);
    EXPECT_EQ(mShop.mDrawList.GetLayer(oven), 0);

    // The trash is owned, so it shows its picture and no shadow, yet it reacts to neither click
    // nor hover.
    Kite::EqSample* trash = SampleOf(1);
    ASSERT_NE(trash, nullptr);
    EXPECT_TRUE(trash->mVisible);
    EXPECT_EQ(trash->shadowAlpha, 0);
    EXPECT_FALSE(trash->mClickable);
    EXPECT_FALSE(trash->mHoverable);

    Kite::EqSample* displayCase = SampleOf(2);
    ASSERT_NE(displayCase, nullptr);
    // A sample is centred on its spot and then moved by the offset of its owned step. A picture 40
    // wide, for instance, would stand at 100 - 20 + 3 = 83. The cast drops the fraction of the
    // float position before the comparison with whole numbers.
    EXPECT_EQ(static_cast<int>(displayCase->mX), 100 - displayCase->GetWidth() / 2 + 3);
    EXPECT_EQ(static_cast<int>(displayCase->mY), 200 - displayCase->GetHeight() / 2 + 4);
    EXPECT_EQ(mShop.mDrawList.GetLayer(displayCase), 1);
}

TEST_F(ShopSamples, APlacementWithoutAValidSpotLeavesEveryOtherSampleWithItsOwnPlacement)
{
    // Spot 17 does not exist among the four work spots, so the froster gets no sample. It stands
    // in the middle on purpose: everything after it moves up by one in mSamples.
    mShop.mEquipmentPlacements = {Placement("EQUIPMENT_OVEN", 0, 2),
                                  Placement("EQUIPMENT_FROSTER", 0, 17),
                                  Placement("EQUIPMENT_DISPLAYCASE", -1, 0)};
    ASSERT_TRUE(mShop.BuildSamples());
    ASSERT_EQ(mShop.mSamples.size(), 2u);
    // Sample 1 belongs to placement 2. Pairing by equal index would hand the display case the
    // froster's placement, and with it the wrong spot and ownership.
    EXPECT_EQ(mShop.PlacementOf(mShop.mSamples[0]), &mShop.mEquipmentPlacements[0]);
    EXPECT_EQ(mShop.PlacementOf(mShop.mSamples[1]), &mShop.mEquipmentPlacements[2]);

    mShop.PlaceSamples();
    Kite::EqSample* displayCase = mShop.mSamples[1];
    EXPECT_EQ(displayCase->GetKind(), kEquipmentDisplayCase);
    // At the display case's own spot, as an unowned display case.
    EXPECT_EQ(static_cast<int>(displayCase->mX), 100 - displayCase->GetWidth() / 2);
    EXPECT_FALSE(displayCase->mVisible);
    EXPECT_EQ(displayCase->shadowAlpha, 255);
    EXPECT_TRUE(mShop.mSamples[0]->mVisible);
}

TEST_F(ShopSamples, NoSamplesWithoutPlacementsOrWorkSpots)
{
    // Each of the two inputs is left empty in turn. SetUp has filled the work spots, so the first
    // call fails for want of placements, and the second has a placement but no spots.
    EXPECT_FALSE(mShop.BuildSamples());
    mShop.mEquipmentPlacements = {Placement("EQUIPMENT_OVEN", 0, 0)};
    mShop.mWorkSpots.clear();
    EXPECT_FALSE(mShop.BuildSamples());
    EXPECT_TRUE(mShop.mSamples.empty());
}

// Builds layout objects from hand-made background records. A record with one row becomes a single
// object, and one with several rows becomes a cell object.
class ShopLayout : public ShopTest
{
protected:
    // The picture file of a record, in the lower case the file layer matches paths in.
    static std::string PathOf(const std::string& id, int x)
    {
        // The position is part of the name, so two records with one id but different x have
        // different picture files. ID_BUTTON_FINISH at 610 gives pictures/id_button_finish610.
        std::string path = "pictures/" + id + std::to_string(x);
        // tolower is undefined for negative values other than EOF, so a char that may be signed
        // goes through unsigned char first.
        for (char& c : path)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return path;
    }

    Kite::BackImageDesc Record(const std::string& id, int x, int y, int rows = 1, int layer = 0,
                               bool addToScene = false)
    {
        return Kite::BackImageDesc(id, PathOf(id, x), "", x, y, rows, 1, layer, addToScene, 1.0f,
                                   0);
    }

    // Declared before the shop, so the loader is constructed first and destroyed after it.
    TestSupport::CountingImageLoader mImages;
    Kite::ShopScreen mShop;
};

TEST_F(ShopLayout, ALaterSingleObjectAndAnEarlierCellObjectWin)
{
    // Duplicate ids are resolved in opposite ways. For the single object A the second record
    // replaces the first, so x is 3, while for the cell object M the first one stays, so x is 5.
    // Four rows of one column give M its 4 frames.
    mShop.mBackImages = {Record("A", 1, 2), Record("A", 3, 4), Record("M", 5, 6, 4),
                         Record("M", 7, 8, 4)};
    mShop.BuildLayoutObjects();
    ASSERT_EQ(mShop.mSingleObjects.count("A"), 1u);
    EXPECT_EQ(mShop.mSingleObjects["A"]->mX, 3.0f);
    EXPECT_EQ(mShop.mSingleObjects.count("M"), 0u);
    ASSERT_EQ(mShop.mCellObjects.count("M"), 1u);
    EXPECT_EQ(mShop.mCellObjects["M"]->mX, 5.0f);
    EXPECT_EQ(mShop.mCellObjects["M"]->GetFrameCount(), 4);
}

TEST_F(ShopLayout, OverlayObjectsMoveToTheOverlayList)
{
    // The last argument puts an object on a draw list and the one before it is the layer. Layer 0
    // goes to the frame list and layer 255 to the overlay list, keeping its number, while LOOSE
    // does not ask for the scene and must stay off the frame list.
    mShop.mBackImages = {Record("FRAME", 0, 500, 1, 0, true), Record("TOP", 0, 0, 1, 255, true),
                         Record("LOOSE", 0, 0)};
    mShop.BuildLayoutObjects();
    Dulcetta3HelperLib::ImageObject* frame = mShop.mSingleObjects["FRAME"];
    Dulcetta3HelperLib::ImageObject* top = mShop.mSingleObjects["TOP"];
    EXPECT_TRUE(mShop.mFrameList.Contains(frame));
    EXPECT_FALSE(mShop.mFrameList.Contains(top));
    EXPECT_TRUE(mShop.mOverlayList.Contains(top));
    EXPECT_EQ(mShop.mOverlayList.GetLayer(top), 255);
    EXPECT_FALSE(mShop.mFrameList.Contains(mShop.mSingleObjects["LOOSE"]));
}

TEST_F(ShopLayout, AButtonStandsOnItsObjectsBottomLeftCorner)
{
    // The picture's size must be known here, because the button's rectangle depends on it: the
    // record's y of 590 is the bottom edge, so the top is 590 - 48 = 542.
    mImages.SetPicture(PathOf("ID_BUTTON_FINISH", 610), 160, 48, 0xFF00FF00);
    mShop.mBackImages = {Record("ID_BUTTON_FINISH", 610, 590),
                         Record("ID_BUTTON_FINISH_HL", 610, 590)};
    mShop.BuildLayoutObjects();
    ASSERT_NE(mShop.mFinishButton, nullptr);
    EXPECT_EQ(mShop.mFinishButton->GetRect(), Kite::Rect(610, 542, 160, 48));
    EXPECT_EQ(mShop.mFinishButton->mId, 0);
    EXPECT_TRUE(mShop.mFinishButton->mHasTransparencies);
    // The dress-up button is created although the list holds no record for it.
    ASSERT_NE(mShop.mDressUpButton, nullptr);
    EXPECT_EQ(mShop.mDressUpButton->mId, 1);
}

TEST_F(ShopLayout, OneRayAloneSetsNeitherAndNoPanelBackgroundLeavesThePanelUnsized)
{
    // A single ray is not used on its own, so both pointers stay null. Without ID_BUY_BG the
    // dialog has no canvas and no arrow, and its base rectangle is 300 by 300 at the origin.
    mShop.mBackImages = {Record("ID_SUN_BUY1", 0, 0), Record("ID_MARK_ARROW", 0, 0, 4)};
    mShop.BuildLayoutObjects();
    EXPECT_EQ(mShop.mBuyDialog.mRay1, nullptr);
    EXPECT_EQ(mShop.mBuyDialog.mRay2, nullptr);
    EXPECT_EQ(mShop.mBuyDialog.mCanvas, nullptr);
    EXPECT_EQ(mShop.mBuyDialog.mBaseRect, Kite::FloatRect(0.0f, 0.0f, 300.0f, 300.0f));
    EXPECT_EQ(mShop.mBuyDialog.mUpArrow, nullptr);
    // The marker is a cell object of four frames that is already playing once the layout is built.
    Dulcetta3HelperLib::ImageObject* marker = mShop.mCellObjects["ID_MARK_ARROW"];
    EXPECT_EQ(marker->mFrameTimeMs, 66);
    EXPECT_TRUE(marker->mPlaying);

    // BuildLayoutObjects runs again on the same shop with a new list. Now that both rays and the
    // panel background are present, the rays get their different alphas and the panel its own
    // rectangle and arrow.
    mShop.mBackImages = {Record("ID_SUN_BUY1", 0, 0), Record("ID_SUN_BUY2", 0, 0),
                         Record("ID_BUY_BG", 0, 0)};
    mShop.BuildLayoutObjects();
    EXPECT_NE(mShop.mBuyDialog.mRay1, nullptr);
    EXPECT_EQ(mShop.mBuyDialog.mRay1->mAlpha, 75);
    EXPECT_EQ(mShop.mBuyDialog.mRay2->mAlpha, 40);
    EXPECT_EQ(mShop.mBuyDialog.mBaseRect, Kite::FloatRect(38.0f, 48.0f, 40.0f, 30.0f));
    EXPECT_NE(mShop.mBuyDialog.mUpArrow, nullptr);
}

// The real shop of the sample location, reached through the screen manager.
class ShopLeaving : public SampleShopTest
{
};

TEST_F(ShopLeaving, TheShopWritesIntoThePlayerOnlyWhenAButtonLeaves)
{
    // Each button gets its own visit. The first pass uses the shop the fixture opened, and the
    // second switches to a new one.
    for (const int button : {Kite::ShopScreen::kFinishButton, Kite::ShopScreen::kDressUpButton}) {
        if (button == Kite::ShopScreen::kDressUpButton) {
            mShop = dynamic_cast<Kite::ShopScreen*>(SwitchTo(Kite::kScreenShop));
            ASSERT_NE(mShop, nullptr);
            // The first pass has already written Sweetville into the player, so another value is
            // put there to make the second write visible.
            mPlayer->lastShopScreenLocation = "Elsewhere";
        }
        EXPECT_EQ(mShop->mResultMoney, mPlayer->money);
        // The shop works on its own copies of the money and the placements. These changes must
        // stay there through the updates and reach the player in OnButtonReleased.
        mShop->mResultMoney = 120;
        ASSERT_FALSE(mShop->mEquipmentPlacements.empty());
        mShop->mEquipmentPlacements[0].upgradeStep = 1;
        // (A player without machines takes the location's own with the location itself.)
        const std::string location = mPlayer->lastShopScreenLocation;
        for (int n = 0; n < 3; ++n)
            mShop->Update();
        EXPECT_EQ(mPlayer->money, 500);
        EXPECT_EQ(mPlayer->lastShopScreenLocation, location);

        mShop->OnButtonReleased(button);
        EXPECT_EQ(mPlayer->money, 120) << button;
        EXPECT_EQ(mPlayer->equipment[0].upgradeStep, 1) << button;
        EXPECT_EQ(mPlayer->lastShopScreenLocation, "Sweetville") << button;
        // The history still has two entries after the second visit, so leaving again does not
        // lengthen it.
        EXPECT_EQ(mPlayer->levelHistory, (std::vector<int>{0, 0})) << button;
        EXPECT_EQ(FadeTarget(), button == Kite::ShopScreen::kFinishButton ? 16 : 4);
        // Undoes the purchase, so that the next shop starts from 500 and the check after its
        // updates holds again.
        mPlayer->money = 500;
    }
}

TEST_F(ShopLeaving, TheSampleFloorShowsTheHeroineOverHerGlowAndTheCash)
{
    mShop->Update();
    EXPECT_EQ(mShop->mCashText, "$ 500");
    Dulcetta3HelperLib::ImageObject* glow = mShop->mSingleObjects["ID_SUN_TAMSEL"];
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(mShop->mDrawList.Contains(glow));
    EXPECT_EQ(glow->mAlpha, 180);
    EXPECT_FALSE(mShop->mSamples.empty());
    EXPECT_TRUE(mShop->HasWidget(mShop->mFinishButton));
    EXPECT_TRUE(mShop->HasWidget(mShop->mDressUpButton));
}

TEST_F(ShopLeaving, TheShopTutorialMovesTheFlowOnToTheShopAtItsFirstUpdate)
{
    // With both screen factories cleared the manager makes the real tutorial screen, which the
    // cast below confirms.
    mMakeScreen = nullptr;
    mScreens->SetScreenFactory(nullptr);
    Kite::ManagedScreen* tutorial = SwitchTo(Kite::kScreenShopTutorial);
    ASSERT_NE(dynamic_cast<Kite::ShopTutorialScreen*>(tutorial), nullptr);
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
    EXPECT_EQ(flow->mCurrent, 5);
    // The flow moves from 5 to 6 in Update, not while the screen is being entered. The shop is
    // then only pending, as the manager has yet to switch to it.
    tutorial->Update();
    EXPECT_EQ(flow->mCurrent, 6);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenShop);
}

} // namespace
} // namespace ShopScreenTests
