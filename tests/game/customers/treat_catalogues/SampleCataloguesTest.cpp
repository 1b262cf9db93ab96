// The sample catalogues of the built data root: each loads, with the entries,
// prices and pictures the shop needs; cookies and drinks show their picture;
// and no sample day offers a cake or frosting the catalogues lack, nor the
// sorting game's special cake.
#include "tests/game/app/BuiltDataRootFixture.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::TreatInfo;
using Kite::TreatInfoTable;

// Loads the five shop catalogues from the working folder, the cakes before the
// frostings.
void LoadShopCatalogues()
{
    // The frostings take one picture variant from each cake entry, so a cake table still empty at
    // this point would leave them without pictures. A failed load is reported with EXPECT and the
    // remaining catalogues are still loaded.
    EXPECT_TRUE(Kite::gCakesInfo.Load(nullptr, Kite::kCakesInfoFile));
    EXPECT_TRUE(Kite::gFrostInfo.Load(&Kite::gCakesInfo, Kite::kFrostInfoFile));
    EXPECT_TRUE(Kite::gDecorInfo.Load(nullptr, Kite::kDecorInfoFile));
    EXPECT_TRUE(Kite::gDrinksInfo.Load(nullptr, Kite::kDrinksInfoFile));
    EXPECT_TRUE(Kite::gCookiesInfo.Load(nullptr, Kite::kCookiesInfoFile));
}

std::vector<int> Prices(const TreatInfoTable& table)
{
    std::vector<int> prices;
    for (const TreatInfo& entry : table.entries)
        prices.push_back(entry.price);
    return prices;
}

// The built data root, with the shop's catalogues loaded.
class SampleCatalogues : public TestSupport::BuiltDataRootFixture
{
protected:
    // The tables are globals shared with other tests, so they are loaded again before each one.
    // The base set-up has to come first, because the catalogue files are looked up from the
    // working folder.
    void SetUp() override
    {
        BuiltDataRootFixture::SetUp();
        LoadShopCatalogues();
    }
};

TEST_F(SampleCatalogues, EachHasItsEntriesAndPrices)
{
    // ASSERT stops the test on a wrong size, since the lines below index entries up to 5.
    ASSERT_EQ(Kite::gCakesInfo.entries.size(), 6u);
    EXPECT_EQ(Prices(Kite::gCakesInfo), (std::vector<int>{10, 15, 20, 30, 25, 30}));
    // The special cake sits at id 3 among the ordinary ones, and the same name comes back as the
    // fourth frosting variant below.
    EXPECT_EQ(Kite::gCakesInfo.entries[3].name, "SpecialDU_Star");
    for (int id = 0; id < 6; ++id)
        EXPECT_EQ(Kite::gCakesInfo.entries[id].id, id);

    ASSERT_EQ(Kite::gFrostInfo.entries.size(), 5u);
    EXPECT_EQ(Prices(Kite::gFrostInfo), (std::vector<int>{5, 8, 12, 15, 18}));
    EXPECT_EQ(
        Kite::gFrostInfo.variantNames,
        (std::vector<std::string>{"Vanilla", "Choc", "Straw", "SpecialDU_Star", "Honey", "Lemon"}));
    // Six pictures, one per cake, the special one included: a new cake raises this number and
    // needs a picture from every frosting.
    for (const TreatInfo& frosting : Kite::gFrostInfo.entries)
        EXPECT_EQ(frosting.imagePaths.size(), 6u) << frosting.name;

    ASSERT_EQ(Kite::gDecorInfo.entries.size(), 4u);
    EXPECT_EQ(Prices(Kite::gDecorInfo), (std::vector<int>{3, 6, 8, 10}));
    // The cherry has an offset on every cake layer.
    for (int layer = 0; layer < 6; ++layer) {
        // Just the return value matters here, so x and y are mere receivers for the offset.
        int x = 0;
        int y = 0;
        EXPECT_TRUE(Kite::gDecorInfo.entries[0].GetSpecialOffset(layer, &x, &y)) << layer;
    }

    EXPECT_EQ(Prices(Kite::gDrinksInfo), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Prices(Kite::gCookiesInfo), (std::vector<int>{3}));
}

TEST_F(SampleCatalogues, EveryBuiltPicturePathIsInTheDataRoot)
{
    // Counting keeps the loops from passing on empty tables. The expected sum is 18 cake pictures,
    // 40 for the frostings, 12 for the decorations, 9 for the drinks and 3 for the cookie, 82 in
    // all.
    int pictures = 0;
    for (const TreatInfoTable* table : {&Kite::gCakesInfo, &Kite::gFrostInfo, &Kite::gDecorInfo,
                                        &Kite::gDrinksInfo, &Kite::gCookiesInfo}) {
        for (const TreatInfo& entry : table->entries) {
            // A copy, so that the button paths can be added without changing the loaded table.
            std::vector<std::string> paths = entry.imagePaths;
            for (const std::string* button : {&entry.buttonPath, &entry.buttonHlPath})
                if (!button->empty())
                    paths.push_back(*button);
            // An id its file never filled keeps a default entry without paths, and would show up
            // here.
            EXPECT_FALSE(entry.imagePaths.empty()) << entry.name;
            for (std::string path : paths) {
                // The tables join their paths with backslashes, which are plain name characters to
                // a Linux file system, so they are turned before the file is looked for.
                std::replace(path.begin(), path.end(), '\\', '/');
                EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
                ++pictures;
            }
        }
    }
    // Every treat with its two buttons: the cakes, the frostings with a picture per cake, the
    // decorations, drinks and the cookie.
    EXPECT_EQ(pictures, 6 * 3 + 5 * (6 + 2) + 4 * 3 + 3 * 3 + 1 * 3);
}

TEST_F(SampleCatalogues, CookiesAndDrinksShowTheirOnePicture)
{
    // Each treat is kept beside the table and id it was made from, so one loop can compare drinks
    // and cookies with their own catalogue.
    struct Made
    {
        std::unique_ptr<Kite::Treat> treat;
        TreatInfoTable* table;
        int id;
        int kind;
    };
    std::vector<Made> made;
    for (int id = 0; id < 3; ++id)
        made.push_back(
            {std::make_unique<Kite::Drink>(id), &Kite::gDrinksInfo, id, Kite::kTreatDrink});
    made.push_back({std::make_unique<Kite::Cookie>(0), &Kite::gCookiesInfo, 0, Kite::kTreatCookie});

    for (const Made& m : made) {
        SCOPED_TRACE(m.table->entries[m.id].name);
        // Which 0 asks for the treat's picture, not a button, and variant -1 falls back to the
        // first path.
        Kite::Image* picture = m.table->GetImage(m.id, 0, -1);
        ASSERT_NE(picture, nullptr);
        Kite::Treat& treat = *m.treat;
        EXPECT_EQ(treat.GetTreatType(), m.kind);
        EXPECT_EQ(treat.GetPrice(), m.table->entries[m.id].price);
        EXPECT_EQ(treat.GetWidth(), picture->GetWidth());
        EXPECT_EQ(treat.GetHeight(), picture->GetHeight());
        ASSERT_EQ(treat.mParts.size(), 1u);
        // The same pointer, not just an equal picture: the treat and the table must both get the
        // image manager's cached one.
        EXPECT_EQ(treat.mParts[0].mImage, picture);
        EXPECT_EQ(treat.mParts[0].mX, 0);
        EXPECT_EQ(treat.mParts[0].mY, 0);
        EXPECT_EQ(treat.mParts[0].mScale, 1.0f);
        // The canvas shows the picture (the white colourising may take one off a channel).
        auto* source = dynamic_cast<Kite::MemoryImage*>(picture);
        // The pixel is read from a memory image, so any other kind of picture ends the test before
        // the dereference.
        ASSERT_NE(source, nullptr);
        const int cx = picture->GetWidth() / 2;
        const int cy = picture->GetHeight() / 2;
        const uint32_t shown = ImageObjectTest::PixelAt(*treat.mCanvas, cx, cy);
        const uint32_t expected = ImageObjectTest::PixelAt(*source, cx, cy);
        // Each channel is compared by itself, as a step of one in a high channel is large in the
        // whole word: 0xFF804020 and 0xFF7F4020 differ by 0x10000.
        for (const int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int(shown >> shift & 0xFF), int(expected >> shift & 0xFF), 1)
                << std::hex << shown << " for " << expected;
    }
    EXPECT_EQ(Kite::Drink(1).GetId(), 1);
    EXPECT_EQ(Kite::Cookie(0).GetId(), 0);
}

TEST_F(SampleCatalogues, TreatsBeyondTheirCatalogueArePricedZeroAndDrawNothing)
{
    // The cookie catalogue has the single id 0, so these ids lie just below it, just past it and
    // well past it.
    for (const int id : {-1, 1, 7}) {
        SCOPED_TRACE(id);
        Kite::Cookie cookie(id);
        EXPECT_EQ(cookie.GetPrice(), 0);
        EXPECT_EQ(cookie.GetId(), id);
        EXPECT_EQ(cookie.GetWidth(), 0);
        EXPECT_TRUE(cookie.mParts.empty());
        // A canvas of one known colour, so that a pixel drawn at its corner would show.
        auto target = ImageObjectTest::Target(8, 8, 0xFF102030);
        Kite::Graphics g(target.get());
        cookie.Draw(&g);
        EXPECT_EQ(ImageObjectTest::PixelAt(*target, 0, 0), 0xFF102030u);
    }
    // The drinks have ids 0 to 2, which makes 3 the first one beyond them.
    EXPECT_EQ(Kite::Drink(3).GetPrice(), 0);
}

using TreatBase = ImageObjectTest::ToolkitFixture;

// The record pointers are compared by address and nothing is read through them, so this test uses
// the toolkit fixture and loads no catalogue.
TEST_F(TreatBase, PointsAtTheShopsRecordsAndIsWorthNothing)
{
    Kite::Treat cake(Kite::kTreatCake);
    EXPECT_EQ(cake.GetTreatType(), Kite::kTreatCake);
    EXPECT_EQ(cake.GetPrice(), 0);
    EXPECT_EQ(cake.config, &Kite::gCakesConfig);
    EXPECT_EQ(cake.cakesTable, &Kite::gCakesInfo);
    EXPECT_EQ(cake.frostingsTable, &Kite::gFrostInfo);
    EXPECT_EQ(cake.decorationsTable, &Kite::gDecorInfo);
}

} // namespace
