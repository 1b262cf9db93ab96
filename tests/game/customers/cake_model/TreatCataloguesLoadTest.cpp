// The shop's cake rules and its five catalogues, read once as the game's data is prepared.
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ShopCatalogues : public ImageObjectTest::ToolkitFixture
{
protected:
    // The rules and the five tables are globals that outlive the test. Putting back empty ones
    // keeps entries loaded here from reaching the tests that run next.
    void TearDown() override
    {
        Kite::gCakesConfig = Kite::CakesConfig();
        for (Kite::TreatInfoTable* table : {&Kite::gCakesInfo, &Kite::gFrostInfo, &Kite::gDecorInfo,
                                            &Kite::gDrinksInfo, &Kite::gCookiesInfo})
            *table = Kite::TreatInfoTable();
    }

    Kite::EquipmentManager* mEquipment = Kite::EquipmentManager::Instance();
};

TEST_F(ShopCatalogues, TheSampleDataReadsWhole)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The loader finds its files relative to the working folder, which belongs to the whole
    // process. The result is kept in a variable so that the old folder is back before any check
    // runs.
    std::filesystem::current_path(DULCETTA3_BUILT_DATA_ROOT);
    // A value the sample file does not hold: reading 3 afterwards proves that the file was read
    // and not that a default survived.
    Kite::gCakesConfig.max_cakes = 9;
    const bool loaded = mEquipment->LoadTreatCatalogues();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Kite::gCakesConfig.max_cakes, 3) << "the rules come from the sample file";
    EXPECT_EQ(Kite::gCakesInfo.entries.size(), 6u);
    EXPECT_EQ(Kite::gFrostInfo.variantNames.size(), 6u) << "the frostings over the cakes";
    EXPECT_EQ(Kite::gDecorInfo.entries.size(), 4u);
    EXPECT_EQ(Kite::gDrinksInfo.entries.size(), 3u);
    EXPECT_EQ(Kite::gCookiesInfo.entries.size(), 1u);
}

TEST_F(ShopCatalogues, OnlyTheFiveCataloguesDecide)
{
    const std::string built = std::string(DULCETTA3_BUILT_DATA_ROOT) + "/";
    const char* catalogues[] = {Kite::kCakesInfoFile, Kite::kFrostInfoFile, Kite::kDecorInfoFile,
                                Kite::kDrinksInfoFile, Kite::kCookiesInfoFile};
    TestSupport::WorkingDataFolder folder;
    ASSERT_TRUE(folder.IsCurrent());
    EXPECT_FALSE(mEquipment->LoadTreatCatalogues()) << "an empty folder";

    // Without the rules file the catalogues still make a whole load.
    for (const char* catalogue : catalogues) {
        // copy_file does not create missing folders, so the catalogue's parent folder is made
        // first.
        std::filesystem::create_directories(
            std::filesystem::path(folder.Path() + catalogue).parent_path());
        std::filesystem::copy_file(built + catalogue, folder.Path() + catalogue);
    }
    EXPECT_TRUE(mEquipment->LoadTreatCatalogues());

    // A broken one fails the load, and the ones after it are read all the same.
    folder.Write(Kite::kDecorInfoFile, "<DecorInfo><Decorations amount=\"0\"/></DecorInfo>");
    // The successful load above already left one entry here. Emptying the table means the entry
    // counted at the end can only come from the failing load, which went on past the broken
    // decorations.
    Kite::gCookiesInfo = Kite::TreatInfoTable();
    EXPECT_FALSE(mEquipment->LoadTreatCatalogues());
    EXPECT_EQ(Kite::gCookiesInfo.entries.size(), 1u);
}

} // namespace
