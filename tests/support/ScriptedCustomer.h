#pragma once

#include "game/customers/Customer.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/Treat.h"
#include "tests/support/CallLog.h"

#include <string>
#include <vector>

namespace TestSupport {

// What a scripted customer answers.
struct CustomerScript
{
    int state = Kite::IDLE;
    int hearts = 3;
    // The wants-menu flag.
    bool wantsMenu = false;
    // The first status bit of the behaviour object (a customer held by a VIP).
    bool specialStatus = false;
    // Neither the customer nor its partner has anything left to be served.
    bool orderComplete = false;
    // The served flag of the customer itself.
    bool orderServed = false;
    // TakeTreat's answer.
    bool takesTreat = true;
    // OnTVChannel's answer.
    int tvAnswer = 0;
};

// A customer for the machines and managers that talk to customers: its queries answer the
// test's script, which a test may change at any time, and the calls made to it are logged in
// order by name with their arguments ("OnTVChannel 3 1", "ForceMenu", "GiveMenu",
// "TakeTreat 4" with the treat's kind). Everything else is the real customer, built from a
// plain test type without pictures. The logged calls do nothing else: a scripted customer
// keeps its script whatever it is given.
class ScriptedCustomer : public Kite::Customer
{
public:
    using Script = CustomerScript;

    // A plain type: 3 hearts of 2 s, 1 s of menu, 10 per heart, no TV preference.
    static Kite::CustomerTemplate Template(int tvPreference = 0)
    {
        Kite::CustomerTemplate type;
        type.name = "Customer_Scripted";
        type.heartStart = 3;
        type.heartRate = 2.0f;
        type.menu = 1;
        type.menuRate = 1;
        type.tip = 10;
        type.tvPreference = tvPreference;
        return type;
    }

    explicit ScriptedCustomer(const Script& answers = {},
                              const Kite::CustomerTemplate& type = Template())
        : Kite::Customer(type), script(answers)
    {
    }

    Script script;
    std::vector<std::string> calls;

    // The calls whose log line starts with `name`.
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        return CallsStartingWith(calls, name);
    }

    // --- Scripted queries ---
    int GetState() override { return script.state; }
    int GetHearts() override { return script.hearts; }
    bool IsMenuPending() override { return script.wantsMenu; }
    bool IsHeldRaw() override { return script.specialStatus; }
    bool IsOrderComplete() override { return script.orderComplete; }
    bool IsOrderServed() override { return script.orderServed; }

    // --- Logged calls ---
    int OnTVChannel(int channel, int bonus) override
    {
        calls.push_back("OnTVChannel " + std::to_string(channel) + " " + std::to_string(bonus));
        return script.tvAnswer;
    }
    void GiveMenu() override { calls.push_back("GiveMenu"); }
    void ForceMenu() override { calls.push_back("ForceMenu"); }
    bool TakeTreat(Kite::Treat* treat) override
    {
        calls.push_back("TakeTreat " + std::to_string(treat ? treat->GetTreatType() : -1));
        return script.takesTreat;
    }

    // --- Scripted events ---
    // Runs out of patience as its patience step does at 0 hearts, having been handed items
    // worth `received` so far: the real angry leave, with the loss it posts.
    void LeaveAngryHaving(int received)
    {
        Receive(received);
        LeaveAngry();
    }
    // Has been handed items worth `received` so far.
    void Receive(int received) { orderValue = received; }
};

} // namespace TestSupport
