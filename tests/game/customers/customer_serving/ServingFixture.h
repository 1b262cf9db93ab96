#pragma once

// Customers served by the heroine and the special customer types, over the bubbles' fixture:
// real cakes of the shop-day catalogues, two priced drinks, a recording shop floor with a
// scripted floor list, the sound commands and a seeded random generator.
#include "tests/game/customers/bubble/BubbleFixture.h"

#include "game/customers/AttachedEffect.h"
#include "game/customers/Cookie.h"
#include "game/customers/CustomerState.h"
#include "game/customers/Drink.h"
#include "game/customers/StatusFlags.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/UniqueCustomerData.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CustomerServingTest {

using BubbleTest::BubbleCustomer;
using BubbleTest::ProbeBubble;
using Queue = std::deque<int>;
using Strings = std::vector<std::string>;

// A customer whose serving state a test may read and arrange.
class ServedCustomer : public BubbleCustomer
{
public:
    using BubbleCustomer::BubbleCustomer;
    using Kite::Customer::attachedEffect;
    using Kite::Customer::tapOnly;
};

// An attached effect that counts its stops.
class CountingEffect : public Kite::AttachedEffect
{
public:
    void Stop() override { ++stops; }
    int stops = 0;
};

// Drink ids of the test catalogue and their prices.
constexpr int kTea = 0;
constexpr int kJuice = 1;
constexpr int kTeaPrice = 6;
constexpr int kJuicePrice = 8;
// The price of a one-layer round cake (Round) and of a one-layer square cake (Square).
constexpr int kRoundPrice = 10;
constexpr int kSquarePrice = 15;

class ServingFixture : public BubbleTest::BubbleFixture
{
protected:
    void SetUp() override
    {
        BubbleFixture::SetUp();
        std::swap(Kite::gDrinksInfo, savedDrinks);
        Kite::gDrinksInfo.entries.resize(2);
        Kite::gDrinksInfo.entries[kTea].price = kTeaPrice;
        Kite::gDrinksInfo.entries[kJuice].price = kJuicePrice;
    }
    void TearDown() override
    {
        std::swap(Kite::gDrinksInfo, savedDrinks);
        BubbleFixture::TearDown();
    }

    // The customer type of the customers' fixture; its cakes and cookies give 2 hearts (the
    // number in parentheses), the first number being 1.
    static Kite::CustomerTemplate Type(const std::string& name = "Customer_Test")
    {
        Kite::CustomerTemplate type = Template();
        type.descriptor = name;
        type.treatReaction = 1;
        type.treatReaction2 = 2;
        type.menu = 1;
        return type;
    }

    // A customer that has read the menu and waits in IDLE with `hearts` hearts.
    std::unique_ptr<ServedCustomer> MakeWaiting(const Kite::CustomerTemplate& type = Type(),
                                                int hearts = 2)
    {
        auto customer = std::make_unique<ServedCustomer>(type);
        Arrange(*customer, hearts);
        return customer;
    }
    // A partner of `leader`, also waiting; owned by the leader.
    ServedCustomer* AddPartner(Kite::Customer& leader, int hearts = 2)
    {
        auto* partner = new ServedCustomer(Type());
        Arrange(*partner, hearts);
        leader.SetPartner(partner);
        return partner;
    }
    void Arrange(ServedCustomer& customer, int hearts)
    {
        GiveStrips(customer);
        customer.menuPending = false;
        customer.menuRequested = true;
        customer.stateQueue = {Kite::IDLE};
        customer.hearts = hearts;
    }

    static std::unique_ptr<Kite::Zozu> Square() { return Cake(1, CakeModelTest::kSquare); }
    static void WantDrink(Kite::Customer& customer, int id)
    {
        customer.SetOrderDrink(new Kite::Drink(id));
    }

    // The sounds issued since the last call.
    Strings TakeSounds() { return std::exchange(sounds, {}); }

    // Updates a customer as the floor does, `count` times.
    static void Ticks(Kite::Customer& customer, int count)
    {
        for (int n = 0; n < count; ++n)
            Tick(customer);
    }

    // The number of 10 ms steps, counted in float as the customer clocks count, before
    // `elapsed` reaches `seconds`.
    static int StepsUntil(float seconds)
    {
        float elapsed = 0.0f;
        int steps = 0;
        while (elapsed < seconds) {
            elapsed += 0.01f;
            ++steps;
        }
        return steps;
    }

    static Kite::StatusFlags& Status(Kite::Customer& customer)
    {
        return *customer.GetUniqueData()->GetStatus();
    }

    Kite::TreatInfoTable savedDrinks;
};

} // namespace CustomerServingTest
