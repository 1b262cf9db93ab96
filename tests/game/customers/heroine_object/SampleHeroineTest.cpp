// The heroine's sample outfit and the four pairs of shoes load from the data root the build laid
// out, with their real pictures, the way a shop screen dresses her.
#include "game/app/ImageManager.h"
#include "game/customers/PersonTamsel.h"
#include "tests/game/app/BuiltDataRootFixture.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DamagedDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

// The shipped outfit with a wrong amount in one of its lists is refused, and the log names the
// file and the line of the list, so that whoever edits the outfit sees why she is not dressed.
TEST_F(SampleHeroine, AnOutfitWithAWrongAmountIsRefusedWithItsFileAndLineInTheLog)
{
    const struct
    {
        const char* from;
        const char* to;
        bool plates;
    } cases[] = {
        {"<Animation amount=\"20\"", "<Animation amount=\"19\"", false},
        {"<TreatDirection amount=\"10\"", "<TreatDirection amount=\"9\"", true},
        {"<ConfigPlate amount=\"10\"", "<ConfigPlate amount=\"11\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const TestSupport::DamagedDataFile damaged("Resources/Tamsel/Casual/tamsel_config.xml",
                                                   c.from, c.to);
        const std::string folder = std::filesystem::path(damaged.Path()).parent_path().string();
        TestSupport::CapturedLog log;
        Kite::PersonTamsel heroine;
        EXPECT_FALSE(c.plates ? heroine.LoadPlateConfig(folder) : heroine.LoadConfig(folder));
        EXPECT_NE(log.Text().find(damaged.Where()), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("amount"), std::string::npos) << log.Text();
    }
}

} // namespace
