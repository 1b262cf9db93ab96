#pragma once

// Cakes over the small catalogues of tests/fixtures/shopday (tests/support/ShopDayPictures.h)
// in the shop's tables, with the default cake rules.
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/ShopDayPictures.h"

#include "game/app/ImageManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(TestSupport::ShopDayPictures::LoadCakeCatalogues());
        Kite::gCakesConfig = Kite::CakesConfig();
    }
    void TearDown() override
    {
        Kite::gCakesConfig = Kite::CakesConfig();
        TestSupport::ShopDayPictures::ClearCakeCatalogues();
        Kite::ImageManager::Instance()->ClearImages();
    }

    // Round, Cream, Square, Mint: the two-layer frosted cake.
    static void MakeTwoFrostedLayers(Kite::Zozu& cake)
    {
        ASSERT_TRUE(cake.AddLayer(kRound, true, 0, 0));
        ASSERT_TRUE(cake.AddFrosting(kCream));
        ASSERT_TRUE(cake.AddLayer(kSquare, true, 0, 0));
        ASSERT_TRUE(cake.AddFrosting(kMint));
    }
};

} // namespace CakeModelTest
