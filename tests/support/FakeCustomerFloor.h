#pragma once

#include "game/app/ZozuDescriptor.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Zozu.h"
#include "tests/support/CallLog.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The shop floor as customers see it, scripted and recording, installed for its lifetime.
// Every call is logged in order by name with its arguments ("GenerateRandomZozu 2",
// "ShowFlyingMoney 40 60 25", "QueueRemoval", "SetTVChannel 1"), messages and queued
// customers are kept, and the cake generators hand out the cakes a test scripts for each of
// them, in order (none left: no cake). The floor list is scripted too (not owned, in floor
// order); the floor queries answer from it as the customer manager would and are not logged.
class FakeCustomerFloor : public Kite::CustomerFloorServices
{
public:
    using CakeMaker = std::function<std::unique_ptr<Kite::Zozu>()>;

    FakeCustomerFloor() { Kite::SetCustomerFloorServices(this); }
    ~FakeCustomerFloor() override { Kite::SetCustomerFloorServices(nullptr); }
    FakeCustomerFloor(const FakeCustomerFloor&) = delete;
    FakeCustomerFloor& operator=(const FakeCustomerFloor&) = delete;

    // --- Scripting ---
    std::deque<CakeMaker> describedCakes;
    std::deque<CakeMaker> randomCakes;
    std::deque<CakeMaker> storedCakes;
    // The drink id the machine gives for every choice.
    int drinkMachineValue = -1;
    bool patienceHeld = false;
    Kite::Customer* neighbour = nullptr;
    // Whom the heroine heads for, and the cake she carries (not owned).
    Kite::Customer* heroineCustomer = nullptr;
    Kite::PhoneBubbleHost* heroinePhone = nullptr;
    Kite::Zozu* heldZozu = nullptr;
    std::vector<Kite::Customer*> floorCustomers;

    // --- What was asked ---
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Kite::TMMessage>> messages;
    // The customers put into the away queue, in order.
    std::vector<Kite::Customer*> removals;

    // The calls whose log line starts with `name`.
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        return CallsStartingWith(calls, name);
    }

    void QueueRemoval(Kite::Customer* customer) override
    {
        calls.push_back("QueueRemoval");
        removals.push_back(customer);
    }
    void RemoveCustomer(Kite::Customer*) override { calls.push_back("RemoveCustomer"); }
    void ArrangeCustomers() override { calls.push_back("ArrangeCustomers"); }
    void ResetTVWatchers() override { calls.push_back("ResetTVWatchers"); }
    Kite::Customer* FindNeighbour(Kite::Customer*) override
    {
        calls.push_back("FindNeighbour");
        return neighbour;
    }
    void LoseRoruzEVedaLife(Kite::Customer*) override { calls.push_back("LoseRoruzEVedaLife"); }
    bool IsPatienceHeld() override { return patienceHeld; }
    std::unique_ptr<Kite::Zozu> GenerateZozu(const Kite::ZozuDescriptor&) override
    {
        calls.push_back("GenerateZozu");
        return Next(describedCakes);
    }
    std::unique_ptr<Kite::Zozu> GenerateRandomZozu(int layers) override
    {
        calls.push_back("GenerateRandomZozu " + std::to_string(layers));
        return Next(randomCakes);
    }
    std::unique_ptr<Kite::Zozu> TakeStoredZozuOrder(bool forced) override
    {
        calls.push_back(std::string("TakeStoredZozuOrder ") + (forced ? "forced" : "chance"));
        return Next(storedCakes);
    }
    void ShowFlyingMoney(int x, int y, int amount) override
    {
        calls.push_back("ShowFlyingMoney " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(amount));
    }
    void SendMessage(std::shared_ptr<Kite::TMMessage> message) override
    {
        calls.push_back("SendMessage " + std::to_string(message->action) + " " +
                        std::to_string(message->index));
        messages.push_back(std::move(message));
    }
    int GetDrinkMachineValue(int choice) override
    {
        calls.push_back("GetDrinkMachineValue " + std::to_string(choice));
        return drinkMachineValue;
    }

    bool IsHeroineTarget(Kite::Customer* customer, Kite::PhoneBubbleHost* phone) override
    {
        return (customer != nullptr && customer == heroineCustomer) ||
               (phone != nullptr && phone == heroinePhone);
    }
    Kite::Zozu* GetHeldZozu() override { return heldZozu; }
    std::vector<Kite::Customer*> GetFloorCustomers() override { return floorCustomers; }
    bool OthersAreLeaving(Kite::Customer* customer) override
    {
        for (Kite::Customer* other : floorCustomers) {
            const int state = other->GetState();
            if (other != customer && state != Kite::AWAY1 && state != Kite::AWAY2 &&
                state != Kite::GONE)
                return false;
        }
        return true;
    }
    void TransformCustomers(Kite::Customer*, int templateId) override
    {
        calls.push_back("TransformCustomers " + std::to_string(templateId));
    }
    void SetTVChannel(int channel) override
    {
        calls.push_back("SetTVChannel " + std::to_string(channel));
    }
    void StartSugarRush() override { calls.push_back("StartSugarRush"); }

private:
    static std::unique_ptr<Kite::Zozu> Next(std::deque<CakeMaker>& makers)
    {
        if (makers.empty())
            return nullptr;
        CakeMaker maker = std::move(makers.front());
        makers.pop_front();
        return maker ? maker() : nullptr;
    }
};

} // namespace TestSupport
