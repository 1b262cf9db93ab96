// What customers ask of the floor, as the game installs it: each question reaches the
// customer manager, the heroine manager or the shop's machines.
#include "tests/game/customers/customer_floor/FloorFixture.h"
#include "tests/support/ScriptedCustomer.h"

#include "game/customers/CustomerFloorServices.h"
#include "game/customers/ServingGameLink.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/TV.h"

#include <functional>
#include <memory>

namespace {

using namespace CustomerFloorTest;

// Calls the floor services that customers use through GetCustomerFloorServices and checks the
// effect on the objects behind them: the manager's lists and flags, the heroine's current message,
// the screen's draw list and a television. FloorSeamTest puts two customers on the manager's floor
// by raw pointer, and the tests change that shared state directly, so it has to be put back
// afterwards. RecordingServingGame takes the serving game's place and keeps the points at which
// lives were lost.
class RecordingServingGame : public Kite::ServingGameLink
{
public:
    void LoseLife(const Kite::Point& at) override { lives.push_back(at); }
    std::vector<Kite::Point> lives;
};

class FloorSeamTest : public FloorTest
{
protected:
    void SetUp() override
    {
        FloorTest::SetUp();
        mFirst.SetXY(100, 200);
        mManager->mFloor = {&mFirst, &mSecond};
    }
    // The manager's lists hold raw pointers to mFirst and mSecond, which die with this fixture,
    // and the heroine's message may still name mFirst. They are emptied before the base fixture
    // takes down the rest, so that no later test meets a dead customer.
    void TearDown() override
    {
        mManager->mFloor.clear();
        mManager->mRemovals.clear();
        mManager->mPatienceFrozen = false;
        Kite::HeroineManager::Instance()->current = Kite::TMMessage();
        FloorTest::TearDown();
    }

    TestSupport::ScriptedCustomer mFirst;
    TestSupport::ScriptedCustomer mSecond;
};

TEST_F(FloorSeamTest, EveryQuestionReachesTheFloorsOwnAnswer)
{
    Kite::CustomerFloorServices& floor = Kite::GetCustomerFloorServices();
    Kite::CustomerManager& manager = *mManager;
    // The rows run in order on one floor. RemoveCustomer comes last because it takes mFirst off
    // the floor, and earlier rows expect both customers there.
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"QueueRemoval",
         [&] {
             floor.QueueRemoval(&mSecond);
             EXPECT_EQ(manager.mRemovals, std::deque<Kite::Customer*>{&mSecond});
         }},
        {"GetFloorCustomers",
         [&] {
             EXPECT_EQ(floor.GetFloorCustomers(),
                       (std::vector<Kite::Customer*>{&mFirst, &mSecond}));
         }},
        {"FindNeighbour", [&] { EXPECT_EQ(floor.FindNeighbour(&mFirst), &mSecond); }},
        {"OthersAreLeaving", [&] { EXPECT_FALSE(floor.OthersAreLeaving(&mFirst)); }},
        {"IsPatienceHeld",
         [&] {
             EXPECT_FALSE(floor.IsPatienceHeld());
             manager.mPaused = true;
             EXPECT_TRUE(floor.IsPatienceHeld());
             manager.mPaused = false;
             manager.mPatienceFrozen = true;
             EXPECT_TRUE(floor.IsPatienceHeld());
             manager.mPatienceFrozen = false;
         }},
        {"IsHeroineTarget",
         [&] {
             EXPECT_FALSE(floor.IsHeroineTarget(&mFirst, nullptr));
             Kite::HeroineManager::Instance()->current.customer = &mFirst;
             EXPECT_TRUE(floor.IsHeroineTarget(&mFirst, nullptr));
             EXPECT_FALSE(floor.IsHeroineTarget(&mSecond, nullptr));
         }},
        {"GetHeldZozu", [&] { EXPECT_EQ(floor.GetHeldZozu(), nullptr); }},
        {"GetDrinkMachineValue", [&] { EXPECT_EQ(floor.GetDrinkMachineValue(1), -1); }},
        {"ShowFlyingMoney",
         [&] {
             // A new screen object waits in a pending list, so the count is compared only after
             // ApplyPendingAdds has moved it into the draw list.
             const size_t before = mScreen->mDrawList.GetEntries().size();
             floor.ShowFlyingMoney(300, 200, 25);
             mScreen->ApplyPendingAdds();
             EXPECT_GT(mScreen->mDrawList.GetEntries().size(), before);
         }},
        {"SetTVChannel",
         [&] {
             Kite::TV tv(0, 0);
             // The list keeps the address of a local television, so it is cleared before tv goes
             // out of scope.
             Kite::EquipmentManager::Instance()->machines.push_back(&tv);
             floor.SetTVChannel(2);
             EXPECT_EQ(tv.forcedChannel, 2);
             floor.ResetTVWatchers();
             EXPECT_EQ(tv.forcedChannel, -1);
             Kite::EquipmentManager::Instance()->machines.clear();
         }},
        {"RemoveCustomer",
         [&] {
             floor.RemoveCustomer(&mFirst);
             EXPECT_EQ(manager.mFloor, std::deque<Kite::Customer*>{&mSecond});
         }},
    };
    for (const auto& [name, row] : rows) {
        SCOPED_TRACE(name);
        row();
    }
}

TEST_F(FloorSeamTest, ALostCustomerCostsTheServingGameALifeAtItsCentre)
{
    RecordingServingGame game;
    // Of the three calls only the middle one finds a serving game; the other two must pass without
    // effect, which leaves one recorded life. The game is a local, so the manager has to let go of
    // it before the test ends.
    Kite::GetCustomerFloorServices().LoseRoruzEVedaLife(&mFirst);
    mManager->SetServingGame(&game);
    Kite::GetCustomerFloorServices().LoseRoruzEVedaLife(&mFirst);
    mManager->SetServingGame(nullptr);
    Kite::GetCustomerFloorServices().LoseRoruzEVedaLife(&mFirst);
    ASSERT_EQ(game.lives.size(), 1u);
    EXPECT_EQ(game.lives[0],
              Kite::Point(100 + mFirst.GetWidth() / 2, 200 + mFirst.GetHeight() / 2));
}

} // namespace
