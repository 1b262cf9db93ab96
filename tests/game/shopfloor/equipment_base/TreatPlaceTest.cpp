// Where items stand on a machine, what a place takes and gives, and stacking.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"
#include "tests/support/ShopDayPictures.h"

#include "game/customers/CakesConfig.h"
#include "game/customers/Zozu.h"

namespace {

using namespace EquipmentTest;
using Kite::TreatPlace;

class Places : public EquipmentFixture
{
protected:
    // The expected values below put the machine at (100, 100), so this place's corner is (110,
    // 120) on the screen.
    Places() : mMachine(MakeMachine(Kite::kEquipmentFroster))
    {
        mMachine->AddTreatPlace(10, 20, 60, 40, 0.85f);
    }
    TreatPlace& Place() { return *mMachine->places.front(); }

    std::unique_ptr<TestSupport::TestMachine> mMachine;
};

TEST_F(Places, AnItemStandsCentredOnTheBottomEdge)
{
    TestTreat* wide = Item(Kite::kTreatCake, 100, 30);
    ASSERT_TRUE(Place().Put(wide));
    // The place centres by half the width difference: (100 - 60) / 2 = 20 pixels hang over each
    // side, so x is 90. The bottom edge is at 160, so a height of 30 gives y 130.
    EXPECT_FLOAT_EQ(wide->mX, 100.0f + 10 - 20);
    EXPECT_FLOAT_EQ(wide->mY, 100.0f + 20 + 40 - 30);
    EXPECT_TRUE(Played("PLAY,SOUND_ZOZU_PLACE,ITER"));
    EXPECT_EQ(Place().GetTreat(), wide);

    TestTreat* narrow = Item(Kite::kTreatCake, 31, 10);
    Place().SetTreat(narrow);
    // The exact half is -14.5; rounding down to -15 would give x 125 and not 124.
    EXPECT_FLOAT_EQ(narrow->mX, 100.0f + 10 + 14) << "(31 - 60) / 2 truncates to -14";
    EXPECT_FLOAT_EQ(narrow->mScale, 0.85f);
}

// Both far edges count as inside, so a place 60 wide accepts 61 columns and one 40 high accepts 41
// rows.
TEST_F(Places, ContainsIsTrueOnEveryEdgeAndFalseOnePixelOut)
{
    // The place covers 110..170 x 120..160 on the screen.
    const struct
    {
        int x;
        int y;
        bool inside;
    } points[] = {
        {110, 140, true},  {170, 140, true},  {140, 120, true},  {140, 160, true},
        {109, 140, false}, {171, 140, false}, {140, 119, false}, {140, 161, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(Place().Contains(p.x, p.y), p.inside) << p.x << ", " << p.y;
    int x = 0;
    int y = 0;
    Place().GetPosition(x, y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 120);
}

// Of the three ways in, Put alone heeds the enabled flag. A refused item stays with the caller,
// which is why the unique_ptr keeps the cake until PutSilently has accepted it.
TEST_F(Places, ADisabledPlaceRefusesPutButTakesPutSilentlyAndSetTreat)
{
    Place().SetEnabled(false);
    std::unique_ptr<TestTreat> cake(Item(Kite::kTreatCake));
    EXPECT_FALSE(Place().Put(cake.get()));
    EXPECT_EQ(Place().GetTreat(), nullptr);

    EXPECT_TRUE(Place().PutSilently(cake.get()));
    EXPECT_EQ(Place().GetTreat(), cake.release());
    EXPECT_TRUE(mSounds.empty());

    Place().SetTreat(Item(Kite::kTreatCake));
    EXPECT_NE(Place().GetTreat(), nullptr);
    Place().SetTreat(nullptr);
    EXPECT_EQ(Place().GetTreat(), nullptr);
}

TEST_F(Places, AnItemTheMachineDoesNotTakeIsRefused)
{
    std::unique_ptr<TestTreat> drink(Item(Kite::kTreatDrink));
    EXPECT_FALSE(Place().Put(drink.get()));
    EXPECT_FALSE(Place().Put(nullptr));
    EXPECT_EQ(Place().GetTreat(), nullptr);
}

// The same steps run on both kinds. The working froster gives null and keeps the cake, while the
// working oven hands it over with the pickup sound. Take passes ownership, so the unique_ptr
// deletes what comes out.
TEST_F(Places, AWorkingMachineOtherThanAnOvenKeepsItsItem)
{
    for (int kind : {Kite::kEquipmentFroster, Kite::kEquipmentOven}) {
        SCOPED_TRACE(kind);
        mSounds.clear();
        TestSupport::TestMachine machine(kind);
        machine.AddTreatPlace(0, 0, 40, 40, 1.0f);
        TestTreat* cake = Item(Kite::kTreatCake);
        machine.places.front()->SetTreat(cake);
        machine.SetWorking(true);
        std::unique_ptr<Kite::Treat> taken(machine.places.front()->Take());
        const bool oven = kind == Kite::kEquipmentOven;
        EXPECT_EQ(taken.get(), oven ? cake : nullptr);
        EXPECT_EQ(machine.GetPlaceContent(0), oven ? nullptr : cake);
        EXPECT_EQ(Played("PLAY,SOUND_ZOZU_PICKUP,ITER"), oven);
    }
}

TEST_F(Places, ADrinkOntoAHeldCakeIsRefusedAndBothStay)
{
    // The fixture's froster refuses a drink even when empty, so it couldn't show that the held
    // cake is the cause.
    auto trash = MakeMachine(Kite::kEquipmentTrash);
    trash->AddTreatPlace(0, 0, 60, 60, 1.0f);
    TreatPlace& place = *trash->places.front();
    TestTreat* cake = Item(Kite::kTreatCake);
    place.SetTreat(cake);
    std::unique_ptr<TestTreat> drink(Item(Kite::kTreatDrink));

    EXPECT_FALSE(place.Put(drink.get()));
    EXPECT_FALSE(place.PutSilently(drink.get()));
    EXPECT_EQ(place.GetTreat(), cake);
    EXPECT_EQ(drink->GetTreatType(), Kite::kTreatDrink) << "the caller keeps a whole drink";
}

// These tests use real cakes, which need the catalogues loaded. The configuration is global and
// one test lowers max_cakes, so it's reset before and after each test.
class Stacking : public Places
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
};

TEST_F(Stacking, ALayerPutOntoAHeldFrostedCakeJoinsIt)
{
    auto* held = new Kite::Zozu();
    ASSERT_TRUE(held->AddLayer(0, true, 0, 0));
    ASSERT_TRUE(held->AddFrosting(0));
    Place().SetTreat(held);
    // Moved away from the place's 0.85 so that the later check proves Put set the scale again.
    held->SetScale(1.0f);
    auto* top = new Kite::Zozu();
    ASSERT_TRUE(top->AddLayer(1, true, 0, 0));

    EXPECT_TRUE(Place().Put(top)); // the place destroyed the top; ASan reports a leak otherwise
    EXPECT_EQ(Place().GetTreat(), held);
    EXPECT_EQ(held->CountLayers(), 2);
    EXPECT_FLOAT_EQ(held->mScale, 0.85f);
    EXPECT_TRUE(Played("PLAY,SOUND_ZOZU_PLACE,ITER"));
}

TEST_F(Stacking, ARefusedStackStillSetsTheHeldCakesScale)
{
    // With a limit of 1 the held cake is already full, so the layer is refused and top stays with
    // its unique_ptr.
    Kite::gCakesConfig.max_cakes = 1;
    auto* held = new Kite::Zozu();
    ASSERT_TRUE(held->AddLayer(0, true, 0, 0));
    ASSERT_TRUE(held->AddFrosting(0));
    Place().SetTreat(held);
    held->SetScale(1.0f);
    std::unique_ptr<Kite::Zozu> top(new Kite::Zozu());
    ASSERT_TRUE(top->AddLayer(1, true, 0, 0));

    EXPECT_FALSE(Place().Put(top.get()));
    EXPECT_EQ(Place().GetTreat(), held);
    EXPECT_EQ(held->CountLayers(), 1);
    EXPECT_EQ(top->CountLayers(), 1);
    EXPECT_FLOAT_EQ(held->mScale, 0.85f);
}

TEST_F(Stacking, APointOverAHeldCakeIsOverItEdgesIncluded)
{
    auto* cake = new Kite::Zozu();
    ASSERT_TRUE(cake->AddLayer(0, true, 0, 0));
    Place().SetTreat(cake);
    // This second place covers 180..200 x 100..120, which puts the last point checked, (185, 105),
    // inside it.
    mMachine->AddTreatPlace(80, 0, 20, 20, 1.0f);
    mMachine->places.back()->SetTreat(Item(Kite::kTreatCake)); // a treat, not a cake
    const int left = static_cast<int>(cake->mX);
    const int top = static_cast<int>(cake->mY);
    const int right = left + cake->GetWidth();
    const int bottom = top + cake->GetHeight();
    // As with Contains, the far edges belong to the cake: left plus width is inside, one more is
    // out.
    EXPECT_TRUE(mMachine->IsPointOverZozu(left, top));
    EXPECT_TRUE(mMachine->IsPointOverZozu(right, bottom));
    EXPECT_FALSE(mMachine->IsPointOverZozu(right + 1, bottom));
    EXPECT_FALSE(mMachine->IsPointOverZozu(185, 105)) << "over the plain treat";
}

} // namespace
