// Where a cake's elements are drawn on its canvas, with the offsets scaled with their element
// and without, and what three cakes look like.
#include "tests/game/customers/cake_model/CakeFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"

#include <utility>
#include <vector>

namespace {

using namespace CakeModelTest;
using Kite::Zozu;

struct Placement
{
    const char* element;
    int partX;
    int partY;
    float scale;
    std::pair<int, int> anchor;
};

// Each element's part on the canvas and its anchor.
void ExpectPlacements(const Zozu& cake, const std::vector<Placement>& expected)
{
    ASSERT_EQ(cake.mParts.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(expected[n].element);
        EXPECT_EQ(cake.elementNames[n], expected[n].element);
        EXPECT_EQ(cake.mParts[n].mX, expected[n].partX);
        EXPECT_EQ(cake.mParts[n].mY, expected[n].partY);
        EXPECT_FLOAT_EQ(cake.mParts[n].mScale, expected[n].scale);
        EXPECT_EQ(cake.anchors[n], expected[n].anchor);
    }
}

using CakePicture = CakeFixture;

TEST_F(CakePicture, ElementsArePlacedByTheirOffsetsScaledWithTheElementOrNot)
{
    // Scaled: the round layer stands centred on the canvas's bottom; the square one 2, -3 off
    // the first layer's anchor scaled by 0.9 (1, -2), less half its scaled height (9), and
    // drawn a pixel higher; its frosting 1, -2 off scaled (0, -1); the cherry at the square
    // layer's special offsets 4, -6 and a third of its height up. Unscaled: the same offsets
    // and heights taken whole, the square layer still drawn at 0.9.
    const struct
    {
        bool scaleOffsets;
        std::vector<Placement> placements;
    } cases[] = {
        {true,
         {{"Round", 5, 95, 1.0f, {35, 96}},
          {"Cream", 5, 92, 1.0f, {35, 92}},
          {"Square", 14, 80, 0.9f, {36, 81}},
          {"Mint", 14, 80, 0.9f, {36, 80}},
          {"Cherry", 33, 70, 1.0f, {39, 70}}}},
        {false,
         {{"Round", 5, 95, 1.0f, {35, 96}},
          {"Cream", 5, 92, 1.0f, {35, 92}},
          {"Square", 12, 77, 0.9f, {37, 78}},
          {"Mint", 13, 76, 0.9f, {38, 76}},
          {"Cherry", 33, 66, 1.0f, {39, 66}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleOffsets);
        Kite::gCakesConfig.scale_offsets = c.scaleOffsets;
        Zozu cake(kRound, 0, 0);
        ASSERT_TRUE(cake.AddFrosting(kCream));
        ASSERT_TRUE(cake.AddLayer(kSquare, true, 0, 0));
        ASSERT_TRUE(cake.AddFrosting(kMint));
        ASSERT_TRUE(cake.AddDecoration(kCherry, true));
        ExpectPlacements(cake, c.placements);
    }
}

TEST_F(CakePicture, AFirstLayerTakesItsShiftAndFrostingsFallBackBeyondTheScales)
{
    Kite::CakesConfig rules;
    rules.put_to_unfrosted = true;
    rules.layerScales = {1.0f};
    Zozu cake;
    cake.config = &rules;
    cake.CreateCanvas(Zozu::kCanvasWidth, Zozu::kCanvasHeight);
    ASSERT_TRUE(cake.AddLayer(kRound, true, 3, -5));
    EXPECT_EQ(cake.anchors.back(), (std::pair<int, int>{38, 91}));
    ASSERT_TRUE(cake.AddFrosting(kCream));
    EXPECT_FLOAT_EQ(cake.mParts.back().mScale, 1.0f);
    cake.RemoveTopElement();
    // Two layers with one scale: the frosting takes 0.75 (a third layer would take 0.55).
    rules.layerScales = {1.0f, 0.9f};
    ASSERT_TRUE(cake.AddLayer(kSquare, true, 3, -5));
    rules.layerScales = {1.0f};
    ASSERT_TRUE(cake.AddFrosting(kMint));
    EXPECT_FLOAT_EQ(cake.mParts.back().mScale, 0.75f);
}

TEST_F(CakePicture, ThreeCakesLookRight)
{
    Zozu oneLayer(kRound, 0, 0);
    Zozu frosted;
    frosted.CreateCanvas(Zozu::kCanvasWidth, Zozu::kCanvasHeight);
    MakeTwoFrostedLayers(frosted);
    Zozu decorated(frosted);
    ASSERT_TRUE(decorated.AddDecoration(kCherry, true));

    auto picture = ImageObjectTest::Target(3 * Zozu::kCanvasWidth, Zozu::kCanvasHeight, 0xFFFFFFFF);
    Kite::Graphics g(picture.get());
    int x = 0;
    for (Zozu* cake : {&oneLayer, &frosted, &decorated}) {
        g.DrawImage(cake->mCanvas.get(), x, 0);
        x += Zozu::kCanvasWidth;
    }
    TestSupport::ExpectMatchesGolden(*picture, "shopday/cakes.png");
}

} // namespace
