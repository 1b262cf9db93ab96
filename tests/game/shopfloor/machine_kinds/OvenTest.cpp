// The oven's bake, its burn of a forgotten cake and its refusals.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"

#include "game/customers/TMMessage.h"

namespace {

using namespace MachineKinds;

// Each test gets a fresh oven with its door, fire, buttons and one place, made once the catalogues
// that price the cakes are loaded. Tests that look at lost money also bring up the game screen,
// whose level display counts it.
class OvenTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        mOven = MakeOven(100, 100);
    }

    std::unique_ptr<Kite::Oven> mOven;
};

TEST_F(OvenTest, AnEmptyBakeLeavesTheButtonsCakeInPlaceZero)
{
    ASSERT_TRUE(mOven->StartWork(kSquare));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PLAY,SOUND_OVEN_RUNNING,ITER",
                                                        "PLAY,SOUND_OVEN_OPEN,ITER"}));
    EXPECT_EQ(mOven->door->direction, -1) << "an empty oven closes its door";
    EXPECT_EQ(ButtonState(*mOven, kSquare), 2);

    // UpdatesToReach adds 0.01 in single precision just as the oven's clock does, so the expected
    // count carries the same rounding; a plain 200 might be off by one.
    EXPECT_EQ(RunUntilIdle(*mOven), UpdatesToReach(2.0f));
    Kite::Zozu* cake = CakeIn(*mOven);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->CountLayers(), 1);
    EXPECT_EQ(cake->GetTopElementId(), kSquare);
    EXPECT_FLOAT_EQ(cake->mScale, 0.85f);
    // Centred on the place (15, 40, 60, 50) of the oven at (100, 100), on its bottom edge.
    EXPECT_EQ(static_cast<int>(cake->mX), 115 - (cake->GetWidth() - 60) / 2);
    // The bottom edge is the oven's 100 plus the place's 40 and its height of 50, which makes 190.
    // The cake's top lies its own height above that.
    EXPECT_EQ(static_cast<int>(cake->mY), 190 - cake->GetHeight());
    EXPECT_EQ(mOven->door->direction, 1) << "the door opens on the cake";
    EXPECT_EQ(TakeCommands(),
              (std::vector<std::string>{"STOP,SOUND_OVEN_RUNNING", "PLAY,SOUND_OVEN_READY,ITER"}));
    // The clock must be back at zero, or the next bake would begin part way through.
    EXPECT_FLOAT_EQ(mOven->elapsed, 0.0f);
}

TEST_F(OvenTest, AForgottenCakeBurnsThenTheDoorClosesAndOpensOnTheNewLayer)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    // The oven goes into layer 3 so that the flying money's layer can be checked against it
    // further down.
    screen->mDrawList.Add(mOven.get(), 3);
    ASSERT_TRUE(mOven->SetTreat(Frosted(kRound, kMint), 0)); // worth 17
    ASSERT_TRUE(mOven->StartWork(kRound));
    EXPECT_EQ(mOven->door->direction, 0) << "a cake inside keeps the door open";
    TakeCommands();

    // The burn point: work time 2.0 less the fire's 1.0 and the door's 0.2.
    float before = 0;
    // The value of elapsed from before each update is kept, so the two checks after the loop pin
    // the burn to the first update that reaches 0.8. The IsWorking test ends the loop should the
    // cake never burn.
    while (CakeIn(*mOven) && mOven->IsWorking()) {
        before = mOven->elapsed;
        mOven->Update(kDesign);
    }
    EXPECT_LT(before, 0.8f);
    EXPECT_GE(mOven->elapsed, 0.8f);
    EXPECT_EQ(mOven->GetPlaceContent(0), nullptr);
    EXPECT_TRUE(mOven->fire->burning);
    // The loss is the whole price of the cake: 10 for the round layer and 7 for the mint frosting.
    EXPECT_EQ(screen->mLevelHud.mMoneyLost, 17);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_OVEN_FIRE,ITER"), 1);
    ASSERT_EQ(screen->mFlyingMoney.size(), 1u);
    EXPECT_EQ(screen->mFlyingMoney[0]->mText, "-$17");
    // The text starts at the middle of the place across, 100 + 15 + 30 = 145, and 10 above its
    // middle height of 165.
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mX, 145.0f);
    EXPECT_FLOAT_EQ(screen->mFlyingMoney[0]->mY, 155.0f);
    ASSERT_EQ(screen->mPendingAdds.size(), 1u);
    EXPECT_EQ(screen->mPendingAdds[0].second, 3) << "in the oven's layer";

    // The bake goes on during the fire. Burning from 0.8 for 1.0 s ends near 1.8, which leaves the
    // door its 0.2 s to close before the bake ends at 2.0 and opens it on the new layer.
    while (mOven->fire->burning)
        mOven->Update(kDesign);
    EXPECT_EQ(mOven->door->direction, -1) << "the burnt-out fire closes the door";
    EXPECT_TRUE(mOven->IsWorking());
    RunUntilIdle(*mOven);
    EXPECT_EQ(mOven->door->direction, 1);
    ASSERT_NE(CakeIn(*mOven), nullptr);
    EXPECT_EQ(CakeIn(*mOven)->CountLayers(), 1) << "a cake burns once, the new layer stands alone";
    EXPECT_EQ(screen->mLevelHud.mMoneyLost, 17);
    // The list was given a bare pointer to an oven that the fixture owns, so the oven is taken off
    // before it is destroyed.
    screen->mDrawList.Remove(mOven.get());
}

TEST_F(OvenTest, ACakeTakenOutBeforeTheBurnPointCostsNothing)
{
    Kite::GameScreen* screen = ShowGameScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(mOven->SetTreat(Frosted(), 0));
    ASSERT_TRUE(mOven->StartWork(kRound));
    // Ten updates come to about 0.1 s, well short of the burn point at 0.8.
    RunUpdates(*mOven, 10);
    std::unique_ptr<Kite::Treat> taken(mOven->GetTreat(0));
    ASSERT_NE(taken, nullptr) << "taking out of a working oven is allowed";
    EXPECT_EQ(mOven->door->direction, -1) << "the door closes behind it";
    RunUntilIdle(*mOven);
    EXPECT_EQ(screen->mLevelHud.mMoneyLost, 0);
    EXPECT_FALSE(mOven->fire->burning);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_OVEN_FIRE,ITER"), 0);
    EXPECT_TRUE(screen->mFlyingMoney.empty());
}

TEST_F(OvenTest, AWorkTimeShorterThanFireAndDoorBurnsOnTheFirstUpdate)
{
    // The burn point becomes 1.0 - 1.0 - 0.2 = -0.2, which has passed before the bake begins, so
    // the first update already burns the cake.
    mOven->SetWorkTime(1.0f);
    ASSERT_TRUE(mOven->SetTreat(Frosted(), 0));
    ASSERT_TRUE(mOven->StartWork(kRound));
    mOven->Update(kDesign);
    EXPECT_EQ(mOven->GetPlaceContent(0), nullptr);
    EXPECT_TRUE(mOven->fire->burning);
}

TEST_F(OvenTest, TheSugarRushEndsTheBakeOnTheNextUpdateStackingOntoACakeInside)
{
    // The flag sits on a shared instance and would reach later tests; TearDown clears it.
    Kite::EquipmentManager::Instance()->sugarRush = true;
    ASSERT_TRUE(mOven->SetTreat(Frosted(kRound, kCream), 0));
    ASSERT_TRUE(mOven->StartWork(kSquare));
    // One update ends the bake long before the burn point, so the cake survives and the new layer
    // has something to stand on.
    mOven->Update(kDesign);
    EXPECT_FALSE(mOven->IsWorking());
    Kite::Zozu* cake = CakeIn(*mOven);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->CountLayers(), 2) << "the new layer on top of the unburnt cake";
    EXPECT_EQ(cake->GetTopElementId(), kSquare);
    EXPECT_FALSE(mOven->fire->burning);
}

TEST_F(OvenTest, AWorkingOvenRefusesPutsAndStarts)
{
    ASSERT_TRUE(mOven->StartWork(kRound));
    // The oven refuses this cake, so the test has to keep and free it.
    std::unique_ptr<Kite::Zozu> cake(Frosted());
    EXPECT_FALSE(mOven->PutTreat(cake.get(), 0));
    EXPECT_FALSE(mOven->StartWork(kSquare));
    EXPECT_EQ(mOven->GetWorkValue(), kRound);
    EXPECT_EQ(ButtonState(*mOven, kSquare), 2) << "a refused start leaves the base's marks";
    EXPECT_FALSE(mOven->StartWork(-1));
    RunUntilIdle(*mOven);
    // The bake must still give the round layer, which shows that the refused starts did not
    // replace the value being worked on.
    EXPECT_EQ(CakeIn(*mOven)->GetTopElementId(), kRound);
}

TEST_F(OvenTest, AnOvenWithoutAPlaceRefusesAndResetsItsButtons)
{
    Kite::Oven bare(0, 0);
    AddButton(bare, 0, 0, 0);
    EXPECT_FALSE(bare.StartWork(0));
    EXPECT_EQ(ButtonState(bare, 0), 0);
    EXPECT_FALSE(bare.IsWorking());
}

TEST_F(OvenTest, WithoutADoorOrFireNothingBurnsAndTheLayerIsStacked)
{
    // Only the fire is removed and the door stays. That alone stops the burn, so the bake runs
    // past 0.8 with the cake still inside.
    mOven->SetFire(nullptr);
    ASSERT_TRUE(mOven->SetTreat(Frosted(), 0));
    ASSERT_TRUE(mOven->StartWork(kSquare));
    RunUntilIdle(*mOven);
    ASSERT_NE(CakeIn(*mOven), nullptr);
    EXPECT_EQ(CakeIn(*mOven)->CountLayers(), 2);
}

// The work request of the producing machines: the heroine is asked to come and start the
// work with the value, nothing else changes.
TEST_F(OvenTest, TheProducingMachinesAskTheHeroineToStartTheirWork)
{
    std::vector<std::unique_ptr<Kite::Equipment>> machines;
    machines.push_back(MakeOven(0, 0));
    machines.push_back(MakeFroster(0, 0));
    machines.push_back(MakeDecorator(0, 0));
    machines.push_back(MakeMicrowave(0, 0));
    machines.push_back(MakeDrinkMachine(0, 0, {0, 1}));
    for (const auto& machine : machines) {
        SCOPED_TRACE(Kite::Equipment::NameFromType(machine->GetType()));
        // The heroine is shared by all the machines, so her list is emptied each time; otherwise
        // the front entry would still be the previous machine's request.
        Heroine()->ClearActions();
        machine->SetNodeIds({4, 7});
        machine->RequestWork(1);
        ASSERT_EQ(Heroine()->actions.size(), 1u);
        const Kite::TMMessage& posted = *Heroine()->actions.front();
        EXPECT_EQ(posted.equipment, machine.get());
        EXPECT_EQ(posted.type, Kite::kMessageTypeEquipment);
        EXPECT_EQ(posted.destination, Kite::kMessageDestinationHeroine);
        EXPECT_EQ(posted.action, Kite::kMessageActionStartWork);
        EXPECT_EQ(posted.index, 1);
        EXPECT_EQ(posted.nodeIds, (std::vector<int>{4, 7}));
        EXPECT_FALSE(machine->selected);
    }
    // Asking is silent for all five machines: a start sound would mean that the work had begun
    // without the heroine.
    EXPECT_TRUE(TakeCommands().empty());
}

} // namespace
