/*
 * Installs itself as the customer tool's services when built and withdraws when destroyed; in
 * between, a test scripts machines, templates and difficulties, runs the tool, and reads back
 * mCalls and mScheduled. The service methods log first and then answer from the scripted deques,
 * so a lookup that finds nothing still leaves its line. A machine pointer given to the tool is the
 * address of an element of mMachines, and the methods that take one back recognise it by comparing
 * addresses.
 */
#pragma once

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/CustomerToolServices.h"
#include "tests/support/CallLog.h"
#include "tests/support/RecordedCustomer.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// The shop and the customer manager as the customer tool sees them, scripted and recording,
// installed for its lifetime. Machines are records of the fake whose addresses stand for the
// machines: distinct, never followed. Every call is logged by name with its arguments
// ("GetEquipmentByType 8", "SetMostLayers 2", "ScheduleCustomer Customer_Lily"), and each
// scheduled customer is kept with all its arguments.
class FakeCustomerToolServices : public Kite::CustomerToolServices
{
public:
    struct Machine
    {
        // Equals the kind GetMachineKind answers for a pointer it does not know; only the index in
        // the log, -1 for the unknown one, tells the two cases apart.
        int kind = 10;
        float workTime = 0.0f;
    };
    FakeCustomerToolServices() { Kite::SetCustomerToolServices(this); }
    // Installs null rather than the services that were there before, so two fakes must not
    // overlap: the end of either one leaves none installed.
    ~FakeCustomerToolServices() override { Kite::SetCustomerToolServices(nullptr); }
    FakeCustomerToolServices(const FakeCustomerToolServices&) = delete;
    FakeCustomerToolServices& operator=(const FakeCustomerToolServices&) = delete;

    // --- Scripting ---
    Kite::Equipment* AddMachine(int kind, float workTime)
    {
        // Growing a deque at its end moves no element, so pointers handed out earlier stay valid
        // as machines are added; a vector could reallocate and break them.
        mMachines.push_back({kind, workTime});
        return Pointer(mMachines.back());
    }
    Kite::CustomerTemplate& AddTemplate(int id, const std::string& descriptor, float heartRate,
                                        int tip, int menu)
    {
        Kite::CustomerTemplate& added = mTemplates.emplace_back();
        added.id = id;
        added.descriptor = descriptor;
        // Derived so that the two texts differ: "Customer_Lily" gets the name "Display
        // Customer_Lily", and a test can see which one was passed on.
        added.name = "Display " + descriptor;
        added.heartRate = heartRate;
        added.tip = tip;
        added.menu = menu;
        return added;
    }
    Kite::CustomerDifficultyTable& AddDifficulty(int id, int heartRate)
    {
        Kite::CustomerDifficultyTable& added = mDifficulties.emplace_back();
        added.id = id;
        added.heartRate = heartRate;
        return added;
    }
    // The position of a machine pointer among the scripted ones; -1 for any other pointer.
    int MachineIndex(const Kite::Equipment* machine) const
    {
        for (size_t i = 0; i < mMachines.size(); ++i) {
            if (Pointer(mMachines[i]) == machine)
                return static_cast<int>(i);
        }
        return -1;
    }

    // --- The services ---
    std::vector<Kite::Equipment*> GetMachines() override
    {
        mCalls.push_back("GetMachines");
        std::vector<Kite::Equipment*> machines;
        for (const Machine& machine : mMachines)
            machines.push_back(Pointer(machine));
        return machines;
    }
    int GetMachineKind(const Kite::Equipment* machine) override
    {
        mCalls.push_back("GetMachineKind " + std::to_string(MachineIndex(machine)));
        const Machine* found = Find(machine);
        return found != nullptr ? found->kind : 10;
    }
    float GetMachineWorkTime(const Kite::Equipment* machine) override
    {
        mCalls.push_back("GetMachineWorkTime " + std::to_string(MachineIndex(machine)));
        const Machine* found = Find(machine);
        return found != nullptr ? found->workTime : 0.0f;
    }
    Kite::Equipment* GetEquipmentByType(int kind) override
    {
        mCalls.push_back("GetEquipmentByType " + std::to_string(kind));
        // The first machine added wins: with kinds 8, 3, 8 scripted in that order, a request for 8
        // returns the machine of index 0.
        for (const Machine& machine : mMachines) {
            if (machine.kind == kind)
                return Pointer(machine);
        }
        return nullptr;
    }
    const Kite::CustomerTemplate* FindTemplate(int id) override
    {
        mCalls.push_back("FindTemplate " + std::to_string(id));
        return FindById(mTemplates, id);
    }
    const Kite::CustomerDifficultyTable* FindDifficulty(int id) override
    {
        mCalls.push_back("FindDifficulty " + std::to_string(id));
        return FindById(mDifficulties, id);
    }
    // Only logged: entries already in mScheduled stay, so a test judges the clearing by its place
    // in mCalls.
    void RemoveAllCustomers() override { mCalls.push_back("RemoveAllCustomers"); }
    void ClearArrivalTimes() override { mCalls.push_back("ClearArrivalTimes"); }
    void SetMostLayers(int layers) override
    {
        mCalls.push_back("SetMostLayers " + std::to_string(layers));
    }
    void ScheduleCustomer(std::unique_ptr<Kite::ZozuDescriptor> descriptor,
                          const Kite::DrinkRequest& drink, const std::string& name, int difficulty,
                          int arrivalTime, int cake, bool partner, bool kindThree, int secondZozu,
                          float executeTime1, float executeTime2) override
    {
        // The line and the record are pushed together, so the n-th "ScheduleCustomer" line and
        // mScheduled[n - 1] describe the same customer.
        mCalls.push_back("ScheduleCustomer " + name);
        mScheduled.push_back(RecordedCustomer::Scheduled(
            std::move(descriptor), drink, name, difficulty, arrivalTime, cake, partner, kindThree,
            secondZozu, executeTime1, executeTime2));
    }

    // The calls whose log line begins with `prefix`, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        // The qualification is needed: inside the class the bare name finds this one-argument
        // member, which hides the free function.
        return TestSupport::CallsStartingWith(mCalls, prefix);
    }

    std::deque<Machine> mMachines;
    std::deque<Kite::CustomerTemplate> mTemplates;
    std::deque<Kite::CustomerDifficultyTable> mDifficulties;
    std::vector<std::string> mCalls;
    std::vector<RecordedCustomer> mScheduled;

private:
    // For duplicate ids the record added first is found; an unknown id gives null. The pointer
    // aims into the deque itself, so later edits to the record show through it.
    template <typename Record>
    static const Record* FindById(const std::deque<Record>& records, int id)
    {
        for (const Record& record : records) {
            if (record.id == id)
                return &record;
        }
        return nullptr;
    }
    static Kite::Equipment* Pointer(const Machine& machine)
    {
        return reinterpret_cast<Kite::Equipment*>(const_cast<Machine*>(&machine));
    }
    const Machine* Find(const Kite::Equipment* machine) const
    {
        const int index = MachineIndex(machine);
        // Goes through the index instead of casting the pointer back, so a pointer from elsewhere
        // gives null and is not read as a Machine.
        return index >= 0 ? &mMachines[static_cast<size_t>(index)] : nullptr;
    }
};

} // namespace TestSupport
