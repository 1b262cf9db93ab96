#pragma once

// Customers over the shop-day cake catalogues, with a recording shop floor, the sound
// commands they issue, a seeded random generator and a 4-frame strip for every state.
#include "tests/game/customers/cake_model/CakeFixture.h"
#include "tests/support/FakeCustomerFloor.h"

#include "framework/app/Random.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/Zozu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace CustomerCoreTest {

// A customer whose inner state a test may read and arrange.
class ProbeCustomer : public Kite::Customer
{
public:
    using Kite::Customer::angrySoundPlayed;
    using Kite::Customer::Customer;
    using Kite::Customer::hearts;
    using Kite::Customer::heartTimer;
    using Kite::Customer::menuPending;
    using Kite::Customer::menuRequested;
    using Kite::Customer::orderValue;
    using Kite::Customer::overlayActive;
    using Kite::Customer::paid;
    using Kite::Customer::stateQueue;
};

// Counts destructions, for the ownership rules of partners.
class CountedCustomer : public ProbeCustomer
{
public:
    CountedCustomer(const Kite::CustomerTemplate& customerTemplate, int& deaths)
        : ProbeCustomer(customerTemplate), mDeaths(deaths)
    {
    }
    ~CountedCustomer() override { ++mDeaths; }

private:
    int& mDeaths;
};

constexpr int kCellWidth = 20;
constexpr int kCellHeight = 30;
constexpr int kFrames = 4;

inline const std::vector<std::string>& StateIds()
{
    static const std::vector<std::string> ids{"ID_HAPPY",        "ID_IDLE",          "ID_UPSET",
                                              "ID_MENU",         "ID_EATING",        "ID_DRINKING",
                                              "ID_EATCUSTOMER",  "ID_AWAY1",         "ID_AWAY2",
                                              "ID_STEALINGLEFT", "ID_STEALINGRIGHT", "ID_SPECIAL"};
    return ids;
}

class CustomerFixture : public CakeModelTest::CakeFixture
{
protected:
    void SetUp() override
    {
        CakeFixture::SetUp();
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { sounds.push_back(command); });
        Kite::SRand(7);
    }
    void TearDown() override
    {
        Kite::SetSoundCommandObserver({});
        CakeFixture::TearDown();
    }

    // A plain customer type: 3 hearts of 2 s, 1 s of menu, 10 per heart, likes channel 2;
    // every state's animation plays at 100 frames a second.
    static Kite::CustomerTemplate Template()
    {
        Kite::CustomerTemplate type;
        type.name = "Customer_Test";
        type.heartStart = 3;
        type.heartRate = 2.0f;
        type.menu = 1;
        type.menuRate = 1;
        type.tip = 10;
        type.tvPreference = 2;
        type.tvReaction = 2;
        for (const std::string& id : StateIds()) {
            auto status = std::make_shared<Kite::CustomerStatus>();
            status->id = id;
            status->cols = kFrames;
            status->time = 100;
            type.animations.images.push_back(status);
        }
        return type;
    }

    // The cell strips of every state: `frames` cells of 20 x 30 in one row.
    void GiveStrips(Kite::Customer& customer, int frames = kFrames)
    {
        for (const std::string& id : StateIds())
            GiveStrip(customer, id, frames);
    }
    // The strip of one animation id, replacing any it had.
    void GiveStrip(Kite::Customer& customer, const std::string& id, int frames)
    {
        Kite::MemoryImage* strip = Solid(kCellWidth * frames, kCellHeight, 0xFF804020);
        strip->mColumns = frames;
        customer.AddAnimation(id, strip, nullptr);
    }

    std::unique_ptr<ProbeCustomer> Make(const Kite::CustomerTemplate& type = Template())
    {
        auto customer = std::make_unique<ProbeCustomer>(type);
        GiveStrips(*customer);
        return customer;
    }

    // A cake of the shop-day catalogues: a `base` layer, then a Cream frosting and a Square
    // layer for every further layer.
    static std::unique_ptr<Kite::Zozu> Cake(int layers = 1, int base = CakeModelTest::kRound)
    {
        auto cake = std::make_unique<Kite::Zozu>();
        EXPECT_TRUE(cake->AddLayer(base, true, 0, 0));
        for (int n = 1; n < layers; ++n) {
            EXPECT_TRUE(cake->AddFrosting(CakeModelTest::kCream));
            EXPECT_TRUE(cake->AddLayer(CakeModelTest::kSquare, true, 0, 0));
        }
        return cake;
    }
    static TestSupport::FakeCustomerFloor::CakeMaker CakeMaker(int layers = 1)
    {
        return [layers] { return Cake(layers); };
    }
    // The customer wants one cake, added directly.
    static void Want(Kite::Customer& customer, int layers = 1)
    {
        customer.AddOrderItem(Cake(layers).release(), true);
    }

    // One update of the shop floor: the draw list's update, then the manager's.
    static void Tick(Kite::Customer& customer)
    {
        customer.Update(ImageObjectTest::kDesign);
        customer.UpdateCustomer();
    }
    // Ticks until `done` holds, at most `limit` times; the number of ticks taken.
    template <typename Done>
    static int TickUntil(Kite::Customer& customer, Done done, int limit = 5000)
    {
        int ticks = 0;
        while (!done() && ticks < limit) {
            Tick(customer);
            ++ticks;
        }
        return ticks;
    }

    int CountSound(const std::string& command) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), command));
    }

    TestSupport::FakeCustomerFloor floor;
    std::vector<std::string> sounds;
};

} // namespace CustomerCoreTest
