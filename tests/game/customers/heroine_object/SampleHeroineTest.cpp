// The heroine's sample outfit and the four pairs of shoes load from the data root the build laid
// out, with their real pictures, the way a shop screen dresses her.
#include "game/app/ImageManager.h"
#include "game/customers/PersonTamsel.h"
#include "tests/game/app/BuiltDataRootFixture.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using SampleHeroine = TestSupport::BuiltDataRootFixture;

TEST_F(SampleHeroine, TheCasualOutfitAndEveryPairOfShoesLoad)
{
    Kite::PersonTamsel heroine;
    ASSERT_TRUE(heroine.LoadConfig("Resources/Tamsel/Casual"));
    EXPECT_EQ(heroine.GetAnimationCount(), 20);
    ASSERT_TRUE(heroine.LoadPlateConfig("Resources/Tamsel/Casual"));
    EXPECT_NE(heroine.plate, nullptr);
    EXPECT_EQ(heroine.treatOffsets.size(), 10u);
    EXPECT_EQ(heroine.plateOffsets.size(), 10u);
    // Every pose has its own strip: walks of eight frames, idles of four.
    for (int index = 0; index < 20; ++index) {
        SCOPED_TRACE(index);
        heroine.SetCurrentImage(index);
        EXPECT_EQ(heroine.GetFrameCount(), index % 10 < 8 ? 8 : 4);
        EXPECT_GT(heroine.GetWidth(), 0);
    }
    // The scene names the shoes with a doubled separator.
    for (const char* shoes : {"Green", "Violet", "Red", "Blue"}) {
        SCOPED_TRACE(shoes);
        ASSERT_TRUE(
            heroine.LoadShoesAnimation(std::string("Resources/Tamsel//Shoes/") + shoes + ".xml"));
        EXPECT_EQ(heroine.shoes->GetAnimationCount(), 20);
        heroine.shoes->SetCurrentImage(0);
        EXPECT_EQ(heroine.shoes->GetFrameCount(), 8);
    }
}

} // namespace
