// What the heroine does at a machine on arrival: stack, pick up and put down, throw away, hand
// over to the phone, start, swap.
#include "tests/game/customers/heroine_manager/HeroineManagerFixture.h"

#include "game/customers/Drink.h"
#include "game/shopfloor/Phone.h"

#include <algorithm>
#include <functional>

namespace HeroineManagerTest {
namespace {

using HeroineMachineActionTest = HeroineManagerTest;

// Compares whole command strings, so the sound name and its PLAY or STOP must both match.
bool Sent(const std::vector<std::string>& commands, const std::string& command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

TEST_F(HeroineMachineActionTest, ATrashThrowCostsWhatTheItemWasWorth)
{
    // The item worth nothing shows that deletion does not depend on there being a loss to book.
    for (const int price : {35, 0}) {
        SCOPED_TRACE(price);
        mScreen->mLevelHud.mMoneyLost = 0;
        auto trash = MakeTrash(260, 150);
        trash->SetNodeIds({1});
        bool deleted = false;
        Hold(new PricedTreat(price, &deleted));
        Queue(*trash, Kite::kMessageActionHandOver, 0);
        RunQueue();
        EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, price);
        EXPECT_TRUE(deleted) << "the trash deletes what it is given";
        EXPECT_EQ(she.heldTreat, nullptr);
    }
}

TEST_F(HeroineMachineActionTest, ACakeHandedToThePhoneIsDeleted)
{
    for (const bool matching : {true, false}) {
        SCOPED_TRACE(matching ? "the ordered cake" : "another cake");
        auto phone = std::make_unique<Kite::Phone>(0, 0);
        phone->SetNodeIds({0});
        // The order is set directly on the phone's fields, so the test decides exactly which cake
        // matches: a round layer with cream.
        phone->order.reset(Frosted(kRound, kCream));
        phone->orderOpen = true;
        bool deleted = false;
        // Both cakes get the same cream frosting below, so the layer alone decides between match
        // and refusal.
        auto* delivered = new WatchedCake(matching ? kRound : kSquare, &deleted);
        ASSERT_TRUE(delivered->AddFrosting(kCream));
        Hold(delivered);
        Queue(*phone, Kite::kMessageActionHandOver, 0);
        RunQueue();
        EXPECT_EQ(deleted, matching);
        EXPECT_EQ(she.heldTreat == nullptr, matching) << "a refused cake stays in her hands";
        EXPECT_EQ(phone->HasOpenOrder(), !matching);
        // Deletes the refused cake while `deleted` still exists for its destructor to write to;
        // after a match her hands are already empty.
        she.DeleteHeldTreat();
    }
}

TEST_F(HeroineMachineActionTest, ACakeStackedOntoAStoredOneIsDescribedAnew)
{
    // Each row makes its storage inside the loop, through the common base class, so the same steps
    // run on both kinds with fresh places.
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<Kite::CakeStorage>()> make;
    } kinds[] = {
        {"display case", [] { return MakeDisplayCase(60, 150); }},
        {"fridge", [] { return MakeFridge(60, 150); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto storage = kind.make();
        storage->SetNodeIds({0});
        ASSERT_TRUE(storage->PutTreat(Frosted(kRound, kCream), 0));
        // Places 0 and 1 start with equal cakes, so a stack that landed in the wrong place would
        // show in the layer count or the descriptors.
        ASSERT_TRUE(storage->PutTreat(Frosted(kRound, kCream), 1));
        bool deleted = false;
        auto* layer = new WatchedCake(kSquare, &deleted);
        ASSERT_TRUE(layer->AddFrosting(kMint));
        Hold(layer);
        TakeCommands();
        Queue(*storage, Kite::kMessageActionClick, 1);
        RunQueue();
        EXPECT_TRUE(deleted);
        EXPECT_EQ(she.heldTreat, nullptr);
        // One stored layer plus her one makes 2. Her cake object is deleted all the same, since
        // the stored cake is the one that lives on.
        EXPECT_EQ(CakeIn(*storage, 1)->CountLayers(), 2);
        EXPECT_TRUE(Sent(TakeCommands(), "PLAY,SOUND_ZOZU_PLACE,ITER"));
        // Still two entries after stacking: the description of place 1 is replaced, not added
        // beside the old one. Place 0 is compared too, to show that it still fits its untouched
        // cake.
        ASSERT_EQ(storage->storedCakes.entries.size(), 2u);
        EXPECT_EQ(*storage->storedCakes.entries[0], Kite::ZozuDescriptor(*CakeIn(*storage, 0), 0));
        EXPECT_EQ(*storage->storedCakes.entries[1], Kite::ZozuDescriptor(*CakeIn(*storage, 1), 1))
            << "the place describes the cake that stands there now";
    }
}

TEST_F(HeroineMachineActionTest, AClickPicksUpPutsDownAndNeverStacksInAnOven)
{
    auto oven = MakeOven(60, 150);
    oven->SetNodeIds({0});
    ASSERT_TRUE(oven->PutTreat(Cake(kRound), 0));
    Hold(Cake(kSquare));
    Queue(*oven, Kite::kMessageActionClick, 0);
    RunQueue();
    EXPECT_EQ(CakeIn(*oven)->CountLayers(), 1) << "nothing is stacked in an oven";
    // Her cake must still be in her hands here, because the next part puts this same cake down in
    // the display case.
    ASSERT_NE(she.GetHeldZozu(), nullptr);

    auto display = MakeDisplayCase(60, 150);
    display->SetNodeIds({0});
    Queue(*display, Kite::kMessageActionClick, 2);
    RunQueue();
    EXPECT_EQ(she.heldTreat, nullptr);
    ASSERT_NE(CakeIn(*display, 2), nullptr) << "put down on the clicked shelf";
    // The same request now does the opposite, since her hands are empty and the shelf is full.
    Queue(*display, Kite::kMessageActionClick, 2);
    RunQueue();
    EXPECT_NE(she.heldTreat, nullptr) << "and picked up again";
    EXPECT_EQ(CakeIn(*display, 2), nullptr);
}

TEST_F(HeroineMachineActionTest, AStartCountsForTheSugarRushOnlyWithAnItemInside)
{
    // `chains` holds the expected lengths of the sugar rush's five chains: an oven's start adds to
    // index 2, a froster's to index 3. The empty oven does start, but adds nothing.
    const struct
    {
        const char* name;
        bool froster;
        bool inside; // a cake in place 0 before, frosted for the froster
        bool held;   // she holds a plain layer
        int value;
        bool works;
        bool stillHeld;
        std::vector<size_t> chains;
    } cases[] = {
        {"an oven with its cake", false, true, false, 0, true, false, {0, 0, 1, 0, 0}},
        {"an empty oven keeps hers out", false, false, true, 0, true, true, {0, 0, 0, 0, 0}},
        {"a froster takes her layer", true, false, true, 0, true, false, {0, 0, 0, 1, 0}},
        {"a froster's defrost keeps it",
         true,
         true,
         true,
         Kite::Froster::kDefrost,
         true,
         true,
         {0, 0, 0, 1, 0}},
        {"an empty froster does not start", true, false, false, 0, false, false, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The chains live on the screen, not on the machine, so a new machine alone would not
        // reset the counts.
        mScreen->mSugarRush.ClearChains();
        std::unique_ptr<Kite::Equipment> machine;
        if (c.froster)
            machine = MakeFroster(60, 150);
        else
            machine = MakeOven(60, 150);
        machine->SetNodeIds({0});
        if (c.inside) {
            ASSERT_TRUE(machine->PutTreat(c.froster ? Frosted() : Cake(kRound), 0));
        }
        if (c.held)
            Hold(Cake(kSquare));
        // In the "takes her layer" row the froster is empty when the request is queued. Her layer
        // goes in on arrival and counts as the item inside, which gives chain 3 its one entry.
        Queue(*machine, Kite::kMessageActionStartWork, c.value);
        RunQueue();
        EXPECT_EQ(machine->IsWorking(), c.works);
        EXPECT_EQ(she.heldTreat != nullptr, c.stillHeld);
        EXPECT_EQ(ChainLengths(), c.chains);
        she.DeleteHeldTreat();
    }
}

TEST_F(HeroineMachineActionTest, ARightClickSwapsCakesWithTheSwapSound)
{
    // Both actions must give the same result at an oven, including that it stays idle.
    for (const int action : {Kite::kMessageActionSwap, Kite::kMessageActionSwapAndStart}) {
        SCOPED_TRACE(action);
        auto oven = MakeOven(60, 150);
        oven->SetNodeIds({0});
        // The oven's cake is frosted and hers is a bare layer, so the kind of the top element
        // tells afterwards which cake is where.
        ASSERT_TRUE(oven->PutTreat(Frosted(kRound, kCream), 0));
        Hold(Cake(kSquare));
        TakeCommands();
        Queue(*oven, action, 0);
        RunQueue();
        ASSERT_NE(she.GetHeldZozu(), nullptr);
        EXPECT_EQ(she.GetHeldZozu()->GetTopElementKind(), Kite::kZozuFrosting) << "the oven's";
        ASSERT_NE(CakeIn(*oven), nullptr);
        EXPECT_EQ(CakeIn(*oven)->GetTopElementKind(), Kite::kZozuLayer) << "hers";
        EXPECT_TRUE(Sent(TakeCommands(), "PLAY,SOUND_SWAP_RIGHT_CLICK,ITER"));
        EXPECT_FALSE(oven->IsWorking()) << "an oven is not started by a swap";
        she.DeleteHeldTreat();
    }

    // A drink and a cake are no pair: nothing moves, and the froster is not started.
    auto froster = MakeFroster(60, 150);
    froster->SetNodeIds({0});
    ASSERT_TRUE(froster->PutTreat(Cake(kRound), 0));
    // The pointer is kept to compare identity below: she must hold this very drink, not merely
    // something.
    Kite::Drink* drink = new Kite::Drink(0);
    Hold(drink);
    // Clears the commands of the oven rounds, whose swap sound would otherwise fail the last
    // check.
    TakeCommands();
    Queue(*froster, Kite::kMessageActionSwapAndStart, 0);
    RunQueue();
    EXPECT_EQ(she.heldTreat.get(), drink);
    EXPECT_NE(CakeIn(*froster), nullptr);
    EXPECT_FALSE(froster->IsWorking());
    EXPECT_FALSE(Sent(TakeCommands(), "PLAY,SOUND_SWAP_RIGHT_CLICK,ITER"));
}

TEST_F(HeroineMachineActionTest, ASwapWithAWorkingOvenPutsItsCakeBack)
{
    auto oven = MakeOven(60, 150);
    oven->SetNodeIds({0});
    ASSERT_TRUE(oven->PutTreat(Cake(kRound), 0));
    // The oven has to be running before the swap is asked for; an idle one would exchange the
    // cakes, as in the test above.
    ASSERT_TRUE(oven->StartWork(0));
    Hold(Cake(kSquare));
    Queue(*oven, Kite::kMessageActionSwap, 0);
    RunQueue();
    ASSERT_NE(CakeIn(*oven), nullptr) << "the oven refuses hers and keeps its own";
    // Both cakes are plain layers, so here the layer id tells them apart: round stays in the oven
    // and square in her hands.
    EXPECT_EQ(CakeIn(*oven)->GetTopElementId(), kRound);
    ASSERT_NE(she.GetHeldZozu(), nullptr);
    EXPECT_EQ(she.GetHeldZozu()->GetTopElementId(), kSquare);
}

TEST_F(HeroineMachineActionTest, ARightClickWithoutAPairPicksUpPutsDownOrStarts)
{
    // Empty-handed at a decorator holding a cake: picked up.
    auto decorator = MakeDecorator(60, 150);
    decorator->SetNodeIds({0});
    ASSERT_TRUE(decorator->PutTreat(Frosted(), 0));
    TakeCommands();
    Queue(*decorator, Kite::kMessageActionSwap, 0);
    RunQueue();
    EXPECT_NE(she.GetHeldZozu(), nullptr);
    EXPECT_TRUE(Sent(TakeCommands(), "STOP,SOUND_ZOZU_PICKUP"));

    // Put down on the empty decorator and started with the button's value.
    Queue(*decorator, Kite::kMessageActionSwapAndStart, 1);
    // She still carries the cake picked up in the first part, and that is what goes into the
    // decorator.
    RunQueue();
    EXPECT_EQ(she.heldTreat, nullptr);
    EXPECT_NE(CakeIn(*decorator), nullptr);
    EXPECT_TRUE(decorator->IsWorking());
    // The chains were not cleared since the test began, so the single entry in chain 4 also shows
    // that the earlier pick-up counted for nothing.
    EXPECT_EQ(ChainLengths(), (std::vector<size_t>{0, 0, 0, 0, 1}));

    // Nothing held, nothing inside a drink machine: its start of -100 pours nothing.
    auto drinks = MakeDrinkMachine(60, 150, {0, 1});
    // Her hands are empty at this point because her cake stayed in the decorator.
    drinks->SetNodeIds({0});
    Queue(*drinks, Kite::kMessageActionSwap, 0);
    RunQueue();
    EXPECT_FALSE(drinks->IsWorking());
    EXPECT_EQ(drinks->GetPlaceContent(0), nullptr);
    EXPECT_EQ(she.heldTreat, nullptr);
}

} // namespace
} // namespace HeroineManagerTest
