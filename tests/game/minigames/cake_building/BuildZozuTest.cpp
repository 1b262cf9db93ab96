// The cake of the cake-building screens: its canvas sizes, its shelf form, and how the base
// rebuilds it from a saved description, pixel by pixel.
#include "tests/game/minigames/cake_building/CakeBuildingFixture.h"

#include "game/customers/TreatCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using CakeBuildingTests::CountNear;
using CakeBuildingTests::CountPixels;
using CakeBuildingTests::IsNearAt;
using CakeBuildingTests::PixelAt;
using CakeBuildingTests::Pixels;
using Kite::ZozuCreate;
using Kite::ZozuElements;

// Rebuilds cakes from hand-made part lists and judges them by their parts, layer count and canvas
// pixels. The values here are the kinds passed first to ZozuElements::Add; a test lists parts,
// gives the list to mBase.BuildZozu and then reads mCake. The main catalogue pictures are plain
// rectangles in strong colours, so counting a colour tells which part was drawn and how large, and
// a single pixel tells where. Building clears the cake first, so a second build in one test starts
// afresh.
enum : int
{
    kLayer = 0,
    kFrosting = 1,
    kPattern = 2,
    kDecoration = 3,
    kTrophy = 4,
};

class BuildZozu : public CakeBuildingTests::CakeBuildingTest
{
protected:
    void SetUp() override
    {
        CakeBuildingTest::SetUp();
        // Trophy 5 is the one owned, and the loader has a magenta picture for it; the tests use 6
        // as a trophy the player lacks.
        PlayerWithTrophies({5});
        mBase.LoadResources(Folder(), "WeddingZozu");
        ASSERT_TRUE(mBase.IsBaseLoaded());
    }

    Kite::MemoryImage& Canvas() { return *mCake.mCanvas; }

    Kite::CreateZozuBase mBase;
    // The pixel totals and the index arithmetic below rely on this size of 502 by 380.
    ZozuCreate mCake{502, 380};
};

struct SizeCase
{
    const char* name;
    int width;
    int height;
    int canvasWidth;
    int canvasHeight;
};

TEST_F(BuildZozu, ACakesCanvasHasTheAreasSizeOrTheDefault)
{
    // One size that is zero or negative discards both: 0 by 380 gives 260 by 320, not 260 by 380.
    const SizeCase cases[] = {
        {"an area without width", 0, 380, 260, 320},
        {"an area without height", 502, -1, 260, 320},
        {"the base's cake area", 502, 380, 502, 380},
        {"the copying game's", 330, 360, 330, 360},
    };
    for (const SizeCase& size : cases) {
        SCOPED_TRACE(size.name);
        ZozuCreate cake(size.width, size.height);
        EXPECT_EQ(cake.GetWidth(), size.canvasWidth);
        EXPECT_EQ(cake.GetHeight(), size.canvasHeight);
        // Comparing addresses shows that the cake points at the shared catalogues themselves
        // rather than at copies.
        EXPECT_EQ(cake.cakesTable, &Kite::gCreateCakesInfo);
        EXPECT_EQ(cake.frostingsTable, &Kite::gCreateFrostInfo);
        EXPECT_EQ(cake.decorationsTable, &Kite::gCreateDecorInfo);
        EXPECT_EQ(cake.config, &Kite::gCreateCakesConfig);
        EXPECT_EQ(cake.CountLayers(), 0);
    }
}

TEST_F(BuildZozu, AShelfCakeHasOneLayerOfItsIdOrNoneOutsideTheCatalogue)
{
    // The constructor with an id alone makes the shelf form, whose canvas is 280 by 320 whatever
    // the id. Id 1 draws the green 80 by 40 layer at natural size, 3,200 pixels.
    ZozuCreate shelf(1);
    EXPECT_EQ(shelf.GetWidth(), 280);
    EXPECT_EQ(shelf.GetHeight(), 320);
    EXPECT_EQ(shelf.CountLayers(), 1);
    EXPECT_EQ(CountNear(*shelf.mCanvas, CakeBuildingTests::kGreen), 80 * 40);

    ZozuCreate outside(4);
    EXPECT_EQ(outside.GetWidth(), 280);
    EXPECT_EQ(outside.GetHeight(), 320);
    EXPECT_EQ(outside.CountLayers(), 0);
    EXPECT_TRUE(outside.mParts.empty());
    // This canvas, never rebuilt, holds plain zeros, unlike the 0x00FFFFFF that BuildZozu leaves
    // where nothing is drawn.
    EXPECT_EQ(CountPixels(*outside.mCanvas, 0), 280 * 320) << "the picture stays empty";
}

TEST_F(BuildZozu, IdsOutsideTheirListsAddNothingAndLaterPartsStillDraw)
{
    // The first seven parts each fail for a reason of their own: an id past the list or below
    // zero, a missing layer, a trophy not owned, an unknown kind. Only the last may add a part,
    // which shows that a refusal doesn't end the loop.
    ZozuElements description;
    description.Add(kLayer, 9, 0, 0, 1.0f);
    description.Add(kFrosting, 0, 0, 0, 1.0f); // no layer to go on
    description.Add(kDecoration, 6, 0, 0, 1.0f);
    description.Add(kDecoration, -1, 0, 0, 1.0f);
    description.Add(kPattern, 3, 0, 0, 1.0f);
    description.Add(kTrophy, 6, 0, 0, 1.0f); // not the player's
    description.Add(7, 0, 0, 0, 1.0f);
    description.Add(kDecoration, 0, 10, 10, 1.0f);
    mBase.BuildZozu(&mCake, description);
    EXPECT_EQ(mCake.mParts.size(), 1u);
    EXPECT_EQ(mCake.CountLayers(), 0);
    EXPECT_TRUE(IsNearAt(Canvas(), 15, 15, CakeBuildingTests::kYellow));
    EXPECT_EQ(CountNear(Canvas(), CakeBuildingTests::kYellow), 20 * 20);
    // The exact count proves that nothing else was touched: 190,760 pixels less the 400 of the
    // decoration.
    EXPECT_EQ(CountPixels(Canvas(), CakeBuildingTests::kEmpty), 502 * 380 - 20 * 20);
}

TEST_F(BuildZozu, PartsOfTheOtherKindsArePicturesAtTheirPlaceAndScale)
{
    ZozuElements description;
    // Pattern pictures 1, 3 and 4 exist: id 1 is picture 3.
    description.Add(kPattern, 1, 0, 0, 0.0f);
    // Positions are top left corners. The trophy of 10 by 10 doubles to 400 pixels; the decoration
    // of 20 by 20 halves to 10 by 10 and so ends at pixel 209.
    description.Add(kTrophy, 5, 100, 100, 2.0f);
    description.Add(kDecoration, 0, 200, 200, 0.5f);
    mBase.BuildZozu(&mCake, description);
    ASSERT_EQ(mCake.mParts.size(), 3u);
    EXPECT_TRUE(IsNearAt(Canvas(), 7, 7, CakeBuildingTests::kCyan)) << "scale 0 is natural size";
    EXPECT_EQ(PixelAt(Canvas(), 8, 8), CakeBuildingTests::kEmpty);
    // Pattern picture 1 is magenta. If id 1 were taken as the picture's number, there would be no
    // cyan, and 64 magenta pixels too many.
    EXPECT_EQ(CountNear(Canvas(), CakeBuildingTests::kCyan), 8 * 8);
    EXPECT_EQ(CountNear(Canvas(), CakeBuildingTests::kMagenta), 20 * 20);
    EXPECT_TRUE(IsNearAt(Canvas(), 100, 100, CakeBuildingTests::kMagenta));
    EXPECT_EQ(CountNear(Canvas(), CakeBuildingTests::kYellow), 10 * 10);
    EXPECT_TRUE(IsNearAt(Canvas(), 209, 209, CakeBuildingTests::kYellow));
}

TEST_F(BuildZozu, ASecondLayerOnAnUnfrostedOneIsKept)
{
    ZozuElements description;
    description.Add(kLayer, 0, 0, 0, 1.0f);
    description.Add(kLayer, 1, 0, 0, 1.0f);
    mBase.BuildZozu(&mCake, description);
    EXPECT_EQ(mCake.CountLayers(), 2);
    // The layers may overlap, so the test asks only that some of each colour shows, not for full
    // areas.
    EXPECT_GT(CountNear(Canvas(), CakeBuildingTests::kRed), 0);
    EXPECT_GT(CountNear(Canvas(), CakeBuildingTests::kGreen), 0);
}

TEST_F(BuildZozu, ADecorationAfterAFrostingCoversIt)
{
    ZozuElements frosted;
    frosted.Add(kLayer, 0, 0, 0, 1.0f);
    frosted.Add(kFrosting, 0, 0, 0, 1.0f);
    mBase.BuildZozu(&mCake, frosted);
    // The place of the frosting is found by search, not assumed: pixels run row by row, so index
    // 50,451 means x 251, y 100 on a canvas 502 wide.
    const std::vector<uint32_t> pixels = Pixels(Canvas());
    const auto blue = std::find_if(pixels.begin(), pixels.end(), [](uint32_t pixel) {
        return CakeBuildingTests::IsNear(pixel, CakeBuildingTests::kBlue);
    });
    ASSERT_NE(blue, pixels.end());
    const int index = static_cast<int>(blue - pixels.begin());
    const int x = index % 502;
    const int y = index / 502;

    ZozuElements decorated = frosted;
    // Starting 5 pixels up and left puts the found pixel well inside the decoration's 20 by 20
    // square.
    decorated.Add(kDecoration, 0, x - 5, y - 5, 1.0f);
    mBase.BuildZozu(&mCake, decorated);
    EXPECT_TRUE(IsNearAt(Canvas(), x, y, CakeBuildingTests::kYellow));
    EXPECT_EQ(mCake.CountLayers(), 1) << "the cake was cleared first";
}

TEST_F(BuildZozu, RebuildingTheSameDescriptionGivesTheSamePicture)
{
    ZozuElements description;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(
        description, CakeBuildingTests::kFixtures + "description.xml", ""));
    mBase.BuildZozu(&mCake, description);
    const std::vector<uint32_t> first = Pixels(Canvas());
    // The flag is set between the builds, and must still be set after the second. Two layers at
    // the end, not four, show that the parts were replaced and not added again.
    mCake.mFrozen = true;
    mBase.BuildZozu(&mCake, description);
    EXPECT_TRUE(mCake.mFrozen) << "the frozen state comes back";
    EXPECT_EQ(Pixels(Canvas()), first);
    EXPECT_EQ(mCake.CountLayers(), 2);
}

TEST_F(BuildZozu, PartsWithNumbersBeyondDrawingAddNothing)
{
    ZozuElements description;
    description.Add(kDecoration, 0, 0, 0, 1e6f);
    description.Add(kDecoration, 0, 0, 0, std::numeric_limits<float>::infinity());
    // Every ordered comparison with NaN is false, so a check that only asks whether the scale is
    // too large or too small would let it pass.
    description.Add(kDecoration, 0, 0, 0, std::numeric_limits<float>::quiet_NaN());
    description.Add(kDecoration, 0, 2000000000, 0, 1.0f);
    description.Add(kPattern, 0, 0, -2000000000, 1.0f);
    // The lowest int is written as a subtraction because 2147483648 itself doesn't fit in an int.
    description.Add(kTrophy, 5, -2147483647 - 1, 0, 1.0f);
    description.Add(kLayer, 0, 2000000000, 0, 1.0f);
    description.Add(kLayer, 0, 0, -2000000000, 1.0f);
    description.Add(kDecoration, 0, 100000, 100000, 64.0f); // at the limits: kept
    description.Add(kDecoration, 0, 30, 40, 1.0f);
    mBase.BuildZozu(&mCake, description);
    // Two parts are kept but only one shows: the part at 100,000 lies far outside the canvas, so
    // the yellow count stays at 400.
    EXPECT_EQ(mCake.mParts.size(), 2u);
    EXPECT_EQ(mCake.CountLayers(), 0);
    EXPECT_EQ(CountNear(Canvas(), CakeBuildingTests::kYellow), 20 * 20);
    EXPECT_TRUE(IsNearAt(Canvas(), 30, 40, CakeBuildingTests::kYellow));
}

TEST_F(BuildZozu, NoCakeIsNothing)
{
    ZozuElements description;
    // The list holds a valid layer, so it is the null cake, not an empty description, that makes
    // the call do nothing.
    description.Add(kLayer, 0, 0, 0, 1.0f);
    mBase.BuildZozu(nullptr, description);
    EXPECT_TRUE(mCake.mParts.empty());
}

} // namespace
