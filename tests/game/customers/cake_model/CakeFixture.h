#pragma once

// Cakes over the small catalogues of tests/fixtures/shopday: two layers (Round 60 x 24,
// Square 50 x 22 with offsets 2, -3), two frostings (Cream with oy -4, Mint with 1, -2), two
// decorations (Cherry 12 x 12 with oy -2 and 4, -6 on a Square layer; Candle), loaded into the
// shop's tables with the fixture folder as the working folder, and the default cake rules.
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include "game/app/ImageManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace CakeModelTest {

enum : int
{
    kRound = 0,
    kSquare = 1,
    kCream = 0,
    kMint = 1,
    kCherry = 0,
    kCandle = 1,
};

class CakeFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    void SetUp() override
    {
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(std::string(DULCETTA3_TEST_FIXTURES) + "/shopday");
        mImages->ClearImages();
        ASSERT_TRUE(Kite::gCakesInfo.Load(nullptr, "CakesInfo.xml"));
        ASSERT_TRUE(Kite::gFrostInfo.Load(&Kite::gCakesInfo, "FrostInfo.xml"));
        ASSERT_TRUE(Kite::gDecorInfo.Load(nullptr, "DecorInfo.xml"));
        Kite::gCakesConfig = Kite::CakesConfig();
    }
    void TearDown() override
    {
        Kite::gCakesConfig = Kite::CakesConfig();
        Kite::gCakesInfo = Kite::TreatInfoTable();
        Kite::gFrostInfo = Kite::TreatInfoTable();
        Kite::gDecorInfo = Kite::TreatInfoTable();
        mImages->ClearImages();
        std::filesystem::current_path(mPrevious);
    }

    // Round, Cream, Square, Mint: the two-layer frosted cake.
    static void MakeTwoFrostedLayers(Kite::Zozu& cake)
    {
        ASSERT_TRUE(cake.AddLayer(kRound, true, 0, 0));
        ASSERT_TRUE(cake.AddFrosting(kCream));
        ASSERT_TRUE(cake.AddLayer(kSquare, true, 0, 0));
        ASSERT_TRUE(cake.AddFrosting(kMint));
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    std::filesystem::path mPrevious;
};

} // namespace CakeModelTest
