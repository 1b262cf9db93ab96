#pragma once

// The heroine manager on the machine kinds' headless game with the placeholder game screen
// current: the manager's own heroine on a line of three nodes, real machines, scripted
// customers on a recording shop floor, and the game screen's sugar rush counting.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"
#include "tests/support/FakeCustomerFloor.h"
#include "tests/support/ScriptedCustomer.h"

#include "game/customers/CustomerManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"

#include <cmath>
#include <memory>
#include <vector>

namespace HeroineManagerTest {

using namespace MachineKinds;

// The nodes of the line, 200 pixels apart from west to east.
inline std::vector<Kite::Point> LinePositions()
{
    return {Kite::Point(100, 300), Kite::Point(300, 300), Kite::Point(500, 300)};
}

// The update of her walk on which she reports her arrival, counted from the update after the
// walk starts: she takes a step of 4 pixels at the first update and every second one after
// it, and reports the arrival at the update after her last step.
inline int ArrivalUpdate(int legs)
{
    const int points = legs * (static_cast<int>(std::sqrt(200.0 * 200.0 + 1.0) / 4) + 1);
    return 1 + 2 * (points - 1) + 1;
}

// An item of any price; it tells when it is deleted.
class PricedTreat : public Kite::Treat
{
public:
    PricedTreat(int price, bool* deleted = nullptr)
        : Kite::Treat(Kite::kTreatCake), mPrice(price), mDeleted(deleted)
    {
    }
    ~PricedTreat() override
    {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }
    int GetPrice() override { return mPrice; }

private:
    int mPrice;
    bool* mDeleted;
};

// A cake that tells when it is deleted.
class WatchedCake : public Kite::Zozu
{
public:
    WatchedCake(int layer, bool* deleted) : Kite::Zozu(layer, 0, 0), mDeleted(deleted) {}
    ~WatchedCake() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

class HeroineManagerTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        // An earlier test's application teardown unpublished the manager her arrivals reach.
        Kite::gHeroineManager = manager;
        mScreen = ShowGameScreen();
        ASSERT_NE(mScreen, nullptr);
        mScreen->mSugarRush.Setup(nullptr, nullptr);
        she.DropAllTreats();
        she.PlaceAtDefaultPoint(LinePositions(), {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
        // Her step timer as a new heroine's: a walk takes the same updates whatever walked
        // before it.
        she.mStepTimer = Dulcetta3HelperLib::TimerCounter();
        manager->ClearActions();
        TakeCommands();
    }
    void TearDown() override
    {
        manager->ClearActions();
        she.DropAllTreats();
        mCustomers.clear();
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
        MachineKindsTest::TearDown();
    }

    // A request about the machine, as the machine posts it.
    static std::shared_ptr<Kite::TMMessage> MachineRequest(Kite::Equipment& machine, int action,
                                                           int index)
    {
        auto message = std::make_shared<Kite::TMMessage>();
        message->equipment = &machine;
        message->type = Kite::kMessageTypeEquipment;
        message->destination = Kite::kMessageDestinationHeroine;
        message->action = action;
        message->index = index;
        message->nodeIds = machine.nodeIds;
        return message;
    }
    void Queue(Kite::Equipment& machine, int action, int index)
    {
        manager->QueueAction(MachineRequest(machine, action, index));
    }
    void Queue(Kite::Customer& customer, int action, int index = 0)
    {
        manager->QueueAction(Kite::MakeCustomerRequest(&customer, action, index));
    }
    // The requests the customers posted on the floor, through the customers' posting entry.
    void DeliverPosted()
    {
        for (auto& message : floor.messages)
            Kite::CustomerManager::Instance()->SendMessage(message);
        floor.messages.clear();
    }

    // A scripted customer served at the nodes; the fixture keeps it.
    TestSupport::ScriptedCustomer&
    Customer(std::vector<int> nodes, const TestSupport::CustomerScript& script = {},
             const Kite::CustomerTemplate& type = TestSupport::ScriptedCustomer::Template())
    {
        mCustomers.push_back(std::make_unique<TestSupport::ScriptedCustomer>(script, type));
        mCustomers.back()->SetNodeIds(nodes);
        return *mCustomers.back();
    }

    // One update of the floor: the draw list's (her own), then the manager's step.
    void Tick()
    {
        she.Update(kDesign);
        manager->Update(kDesign);
    }
    // Ticks until every request is done (bounded); the number of ticks taken.
    int RunQueue(int bound = 3000)
    {
        int ticks = 0;
        while ((!manager->actions.empty() || manager->walking) && ticks < bound) {
            Tick();
            ++ticks;
        }
        EXPECT_LT(ticks, bound) << "the queue never emptied";
        return ticks;
    }

    // Gives her the item to carry.
    void Hold(Kite::Treat* item) { ASSERT_TRUE(she.PickUpTreat(item)); }

    std::vector<size_t> ChainLengths() const
    {
        std::vector<size_t> lengths;
        for (const auto& chain : mScreen->mSugarRush.mChains)
            lengths.push_back(chain.size());
        return lengths;
    }

    Kite::HeroineManager* manager = Heroine();
    Kite::PersonTamsel& she = *Heroine()->heroine;
    Kite::GameScreen* mScreen = nullptr;
    TestSupport::FakeCustomerFloor floor;
    std::vector<std::unique_ptr<TestSupport::ScriptedCustomer>> mCustomers;
};

} // namespace HeroineManagerTest
