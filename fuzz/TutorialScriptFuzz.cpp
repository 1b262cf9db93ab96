// Feeds arbitrary bytes to the tutorial manager as a parsed script and runs it for 300 updates
// on a shop of an oven and a froster with one customer on the floor, the steps seeing a
// tutorial screen that opens and closes its hint windows (detached: without an application a
// window is only built). Half way the oven is used and later the customer pays, so that
// machine and customer waits end as in a day. After every update the running step is one of
// the script's; after the run every step is released with nothing left pointing at it, and the
// windows still open are closed.
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Froster.h"
#include "game/shopfloor/GameTutorialScreen.h"
#include "game/shopfloor/Oven.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialManager.h"
#include "game/shopfloor/TutorialScreenSeam.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int kUpdates = 300;
constexpr int kOvenUsed = 100;
constexpr int kCustomerPays = 200;

// The steps always find the one tutorial screen of the run.
class FuzzTutorialScreen : public Kite::TutorialScreenSeam
{
public:
    Kite::GameTutorialScreen* CurrentTutorialScreen() override { return &mScreen; }

    Kite::GameTutorialScreen mScreen;
};

template <typename Kind> std::unique_ptr<Kind> Machine(std::initializer_list<int> values)
{
    auto machine = std::make_unique<Kind>(0, 0);
    for (int value : values)
        machine->AddButton(new Kite::EqButton(machine.get(), value));
    machine->AddTreatPlace(0, 0, 40, 40, 1.0f);
    return machine;
}

bool IsScriptStep(const Kite::TutorialManager& tutorial)
{
    if (!tutorial.currentStep)
        return true;
    for (const auto& step : tutorial.allSteps)
        if (step.get() == tutorial.currentStep)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    static FuzzTutorialScreen screen;
    Kite::TutorialManager* tutorial = Kite::TutorialManager::Instance();
    tutorial->SetScreenSeam(&screen);
    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();

    auto oven = Machine<Kite::Oven>({0, 1, 2});
    auto froster = Machine<Kite::Froster>({0, 1});
    equipment->machines = {oven.get(), froster.get()};
    Kite::CustomerTemplate type;
    type.name = "Customer_Fuzz";
    auto customer = std::make_unique<Kite::Customer>(type);
    customers->mFloor.push_back(customer.get());

    tinyxml2::XMLDocument document;
    document.Parse(reinterpret_cast<const char*>(data), size);
    tutorial->ReadScript(document);
    for (int update = 1; update <= kUpdates; ++update) {
        if (update == kOvenUsed)
            oven->StartWork(0);
        if (update == kCustomerPays && !customers->mFloor.empty()) {
            customers->mFloor.clear();
            customer->Pay();
        }
        tutorial->Step();
        if (!IsScriptStep(*tutorial))
            __builtin_trap();
    }

    // The machines and the customer go before the steps they may still hold.
    customers->mFloor.clear();
    equipment->machines.clear();
    customer.reset();
    froster.reset();
    oven.reset();
    tutorial->currentStep = nullptr;
    tutorial->stepStarted = false;
    tutorial->pendingSteps.clear();
    tutorial->allSteps.clear();
    equipment->ClearAllowedTreats();
    screen.mScreen.CloseAllTutorialWindows();
    return 0;
}
