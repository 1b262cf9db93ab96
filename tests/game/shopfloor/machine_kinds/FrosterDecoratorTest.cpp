// What the froster and the decorator accept, how their work ends, and the froster's bars,
// defrost and tutorial rule.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"

#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/shopfloor/TutorialElement.h"

namespace {

using namespace MachineKinds;

// What a machine holds before its work is started, by the element on top and the number of layers,
// the two things the start rules look at.
enum class Content
{
    kEmpty,
    kLayer,
    kFrosted,
    kDecorated,
    kThreeFrostedLayers,
};

// Builds a cake from two parallel lists, the element ids and their kinds, from the bottom up. The
// size check reports a refused element here, before a test goes on with a shorter cake than it
// asked for. It is an EXPECT because ASSERT cannot be used in a function that returns a value.
Kite::Zozu* Described(const Kite::ZozuIdList& ids, const Kite::ZozuIdList& kinds)
{
    auto* cake = new Kite::Zozu(ids, kinds);
    EXPECT_EQ(cake->elementIds.size(), ids.size()) << "an element was refused";
    return cake;
}

// Each call makes a new cake that the caller has to hand to a machine or keep in a smart pointer.
// For kEmpty there is no cake, so callers test for null before they place it.
Kite::Zozu* Make(Content content)
{
    using Kite::kZozuDecoration;
    using Kite::kZozuFrosting;
    using Kite::kZozuLayer;
    switch (content) {
    case Content::kEmpty:
        return nullptr;
    case Content::kLayer:
        return new Kite::Zozu(kRound, 0, 0);
    case Content::kFrosted:
        return Described(Kite::ZozuIdList{kRound, kCream},
                         Kite::ZozuIdList{kZozuLayer, kZozuFrosting});
    case Content::kDecorated:
        return Described(Kite::ZozuIdList{kRound, kCream, kCherry},
                         Kite::ZozuIdList{kZozuLayer, kZozuFrosting, kZozuDecoration});
    case Content::kThreeFrostedLayers:
        return Described(Kite::ZozuIdList{kRound, kCream, kSquare, kMint, kRound, kCream},
                         Kite::ZozuIdList{kZozuLayer, kZozuFrosting, kZozuLayer, kZozuFrosting,
                                          kZozuLayer, kZozuFrosting});
    }
    // Reached only by a value outside the enum, as each listed content returns in the switch.
    return nullptr;
}

// One try at starting a machine; shared by the froster and the decorator tables.
struct StartCase
{
    const char* name;
    Content content;
    // The id of a frosting or decoration to put on; for the froster -1 asks for a defrost.
    int value;
    bool started;
    int buttonState; // of the button of the value after the start; -1 without one
};

class FrosterTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        mFroster = MakeFroster(100, 100);
    }
    // Leaves the froster empty for kEmpty. A failed ASSERT here ends only this helper, not the
    // test that called it.
    void Hold(Content content)
    {
        if (Kite::Zozu* cake = Make(content)) {
            ASSERT_TRUE(mFroster->SetTreat(cake, 0));
        }
    }

    std::unique_ptr<Kite::Froster> mFroster;
};

// The top element decides: frosting needs a bare layer, defrosting needs a frosting. An ordinary
// refusal leaves the button at 0 and a start leaves it at 2. The value -2 has no button at all,
// hence the -1.
TEST_F(FrosterTest, FrostsAPlainLayerAndDefrostsAFrostedCakeOnly)
{
    const StartCase cases[] = {
        {"an empty froster frosts nothing", Content::kEmpty, kCream, false, 0},
        {"an empty froster defrosts nothing", Content::kEmpty, -1, false, 0},
        {"a plain layer is frosted", Content::kLayer, kMint, true, 2},
        {"a plain layer has nothing to defrost", Content::kLayer, -1, false, 0},
        {"a frosted cake takes no second frosting", Content::kFrosted, kMint, false, 0},
        {"a frosted cake is defrosted", Content::kFrosted, -1, true, 2},
        {"a decorated cake is neither", Content::kDecorated, -1, false, 0},
        {"below -1 refuses without a reset", Content::kLayer, -2, false, -1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new froster for each case, so neither the cake nor the running work of the last case
        // affects the next.
        mFroster = MakeFroster(100, 100);
        Hold(c.content);
        EXPECT_EQ(mFroster->StartWork(c.value), c.started);
        EXPECT_EQ(mFroster->IsWorking(), c.started);
        EXPECT_EQ(ButtonState(*mFroster, c.value), c.buttonState);
    }
}

TEST_F(FrosterTest, AWorkingFrosterRefusesWithoutResettingItsButtons)
{
    Hold(Content::kLayer);
    ASSERT_TRUE(mFroster->StartWork(kCream));
    EXPECT_FALSE(mFroster->StartWork(kMint));
    // Starting one frosting puts the other buttons at 2 as well. A refusal on an idle froster
    // would leave 0 here, so the 2 shows that the refusal during work left the buttons alone.
    EXPECT_EQ(ButtonState(*mFroster, kMint), 2);
    EXPECT_EQ(mFroster->GetWorkValue(), kCream);
}

TEST_F(FrosterTest, FrostingShowsTheFrostingsBarAndEndsAtTheWorkTime)
{
    // Loaded under its name before the work starts; the second bar is later expected to hold this
    // very image, compared by pointer.
    Kite::Image* mint = Kite::ImageManager::Instance()->LoadImage(Folder() + "timer_Mint.png",
                                                                  "FROSTER_TIMER_Mint", false);
    ASSERT_NE(mint, nullptr);
    Hold(Content::kLayer);
    ASSERT_TRUE(mFroster->StartWork(kMint));
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_FROSTER,ITER"});
    EXPECT_EQ(mFroster->statusbars[1]->image, mint);

    // Nothing set a work time here, so the froster's own 2 seconds apply.
    EXPECT_EQ(RunUntilIdle(*mFroster), UpdatesToReach(2.0f));
    EXPECT_EQ(CakeIn(*mFroster)->GetTopElementKind(), Kite::kZozuFrosting);
    EXPECT_EQ(CakeIn(*mFroster)->GetTopElementId(), kMint);
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"STOP,SOUND_FROSTER"});
}

TEST_F(FrosterTest, ADefrostEndsAfterOneSecondWhateverTheWorkTime)
{
    // Three seconds, so that an end after one second cannot come from the work time.
    mFroster->SetWorkTime(3.0f);
    Hold(Content::kFrosted);
    Kite::EqStatusbar& second = *mFroster->statusbars[1];
    ASSERT_TRUE(mFroster->StartWork(Kite::Froster::kDefrost));
    EXPECT_EQ(second.image, nullptr) << "the colour bar shows nothing while defrosting";
    EXPECT_EQ(TakeCommands(),
              (std::vector<std::string>{"PLAY,SOUND_DEFROST,ITER", "PLAY,SOUND_FROSTER,ITER"}));
    // Stops partway to see the first bar filling; these 50 updates are added to the count below.
    RunUpdates(*mFroster, 50);
    EXPECT_GT(mFroster->statusbars[0]->percent, 0.0f);

    EXPECT_EQ(50 + RunUntilIdle(*mFroster), UpdatesToReach(1.0f));
    EXPECT_EQ(CakeIn(*mFroster)->GetTopElementKind(), Kite::kZozuLayer);
    EXPECT_EQ(TakeCommands(),
              (std::vector<std::string>{"STOP,SOUND_DEFROST", "STOP,SOUND_FROSTER"}));
    // Both bars are empty again once the work is over.
    for (const auto& bar : mFroster->statusbars)
        EXPECT_EQ(bar->percent, 0.0f);
}

// With a step waiting, taking a plain layer gives null and leaves the step in place. Taking a
// frosted cake completes the step once and clears it from the froster.
TEST_F(FrosterTest, WhileATutorialStepWaitsOnlyAFrostedCakeComesOut)
{
    struct Step : Kite::TutorialElement
    {
        void Complete() override { ++completed; }
        int completed = 0;
    } step;
    Hold(Content::kLayer);
    mFroster->SetTutorialStep(&step);
    EXPECT_EQ(mFroster->GetTreat(0), nullptr);
    EXPECT_TRUE(mFroster->HasTutorialStep());
    EXPECT_EQ(step.completed, 0);

    // Put straight into the place, past the froster's own SetTreat.
    mFroster->places[0]->SetTreat(Make(Content::kFrosted));
    // The cake taken out now belongs to the test, and the smart pointer frees it.
    std::unique_ptr<Kite::Treat> taken(mFroster->GetTreat(0));
    EXPECT_NE(taken, nullptr);
    EXPECT_FALSE(mFroster->HasTutorialStep());
    EXPECT_EQ(step.completed, 1);
}

class DecoratorTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        mDecorator = MakeDecorator(100, 100);
    }

    std::unique_ptr<Kite::Decorator> mDecorator;
};

// The cake needs a frosting on top and few enough layers. The last case has its frosting and is
// refused for its three layers alone.
TEST_F(DecoratorTest, DecoratesAFrostedCakeOfAtMostTwoLayers)
{
    const StartCase cases[] = {
        {"an empty decorator", Content::kEmpty, kCherry, false, 0},
        {"a plain layer", Content::kLayer, kCherry, false, 0},
        {"a frosted cake", Content::kFrosted, kCherry, true, 2},
        {"a decorated cake", Content::kDecorated, kCherry, false, 0},
        {"three frosted layers", Content::kThreeFrostedLayers, kCherry, false, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        mDecorator = MakeDecorator(100, 100);
        if (Kite::Zozu* cake = Make(c.content)) {
            ASSERT_TRUE(mDecorator->SetTreat(cake, 0));
        }
        EXPECT_EQ(mDecorator->StartWork(c.value), c.started);
        EXPECT_EQ(ButtonState(*mDecorator, c.value), c.buttonState);
    }
    // The decorator of the last case still holds the three layers. The new cake takes their place
    // instead of being stacked on them, or the start below would be refused.
    ASSERT_TRUE(mDecorator->SetTreat(Make(Content::kFrosted), 0));
    ASSERT_TRUE(mDecorator->StartWork(kCherry));
    EXPECT_FALSE(mDecorator->StartWork(1)) << "working";
    EXPECT_EQ(ButtonState(*mDecorator, 1), 2);
    // Drops the commands of the start, so that the last check sees only the stop.
    TakeCommands();
    RunUntilIdle(*mDecorator);
    EXPECT_EQ(CakeIn(*mDecorator)->GetTopElementKind(), Kite::kZozuDecoration);
    EXPECT_EQ(CakeIn(*mDecorator)->GetTopElementId(), kCherry);
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"STOP,SOUND_DECORATOR"});
}

// PutTreat takes over a cake it accepts, while a refused treat stays with the caller. That is why
// the ones expected to be refused are held in smart pointers and the accepted ones are passed
// directly.
TEST_F(DecoratorTest, TakesCakesOnlyAndWhileARequestIsPendingOnlyFrostedOnes)
{
    std::unique_ptr<Kite::Treat> drink(new Kite::Drink(0));
    std::unique_ptr<Kite::Treat> cookie(new Kite::Cookie(0));
    EXPECT_FALSE(mDecorator->PutTreat(drink.get(), 0));
    EXPECT_FALSE(mDecorator->PutTreat(cookie.get(), 0));
    ASSERT_TRUE(mDecorator->PutTreat(Make(Content::kFrosted), 0));

    mDecorator->MarkDone(); // a button was pressed
    // A plain layer could not be decorated, so it is turned away while the request is pending.
    std::unique_ptr<Kite::Zozu> layer(Make(Content::kLayer));
    EXPECT_FALSE(mDecorator->PutTreat(layer.get(), 0));
    EXPECT_TRUE(mDecorator->PutTreat(Make(Content::kFrosted), 0)) << "stacked onto the cake";
    EXPECT_EQ(CakeIn(*mDecorator)->CountLayers(), 2);
}

class FinishingRushTest : public MachineKindsTest
{
};

TEST_F(FinishingRushTest, FrostingAndDecoratingEndOnTheNextUpdate)
{
    // During the rush a single update finishes work that otherwise takes its full time. The flag
    // is set before the machines are built and started.
    Kite::EquipmentManager::Instance()->sugarRush = true;
    auto froster = MakeFroster(0, 0);
    ASSERT_TRUE(froster->SetTreat(Make(Content::kLayer), 0));
    ASSERT_TRUE(froster->StartWork(kCream));
    froster->Update(kDesign);
    EXPECT_FALSE(froster->IsWorking());
    EXPECT_EQ(CakeIn(*froster)->GetTopElementKind(), Kite::kZozuFrosting);

    auto decorator = MakeDecorator(0, 0);
    ASSERT_TRUE(decorator->SetTreat(Make(Content::kFrosted), 0));
    ASSERT_TRUE(decorator->StartWork(kCherry));
    decorator->Update(kDesign);
    EXPECT_FALSE(decorator->IsWorking());
    EXPECT_EQ(CakeIn(*decorator)->GetTopElementKind(), Kite::kZozuDecoration);
}

} // namespace
