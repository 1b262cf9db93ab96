/*
 * Shows a hint window and decides when its step is over. Execute opens the window and registers
 * the step with a customer or a machine; if it finds neither, Tick counts the time instead. Both
 * ways end in Complete, which closes the window before the base class finishes the step.
 */
#include "game/shopfloor/TutorialShowWindow.h"

#include "framework/util/StringUtils.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TutorialManager.h"
#include "game/shopfloor/TutorialScreenSeam.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

constexpr const char* kWaitForCustomer = "CUSTOMER";
// One update of the shop floor.
constexpr float kTickSeconds = 0.01f;

std::string TextOf(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

} // namespace

std::shared_ptr<TutorialShowWindow> TutorialShowWindow::Read(const tinyxml2::XMLElement& element)
{
    auto step = std::make_shared<TutorialShowWindow>();
    step->text = TextOf(element, "text");
    step->waitFor = TextOf(element, "waitFor");
    step->time = XmlReadInt(&element, "time", 0);
    step->windowID = XmlReadInt(&element, "windowID", 0);
    return step;
}

void TutorialShowWindow::Execute()
{
    TutorialScreenSeam& screens = TutorialManager::Instance()->Screen();
    GameTutorialScreen* screen = screens.CurrentTutorialScreen();
    if (!screen) {
        // Without a tutorial screen nothing could be shown, so the step ends at once instead of
        // waiting.
        Complete();
        return;
    }
    screens.ShowTutorialWindow(*screen, windowID, text);
    if (waitFor == kWaitForCustomer) {
        // The first customer on the floor completes the step when it pays.
        const auto& floor = CustomerManager::Instance()->mFloor;
        // On an empty floor waitedCustomer stays null, and Tick then ends the step by time.
        if (!floor.empty() && floor.front()) {
            waitedCustomer = floor.front();
            waitedCustomer->SetTutorialStep(this);
        }
        return;
    }
    waitedMachine =
        EquipmentManager::Instance()->GetEquipmentByType(Equipment::TypeFromName(waitFor));
    if (waitedMachine)
        waitedMachine->SetTutorialStep(this);
}

void TutorialShowWindow::Tick()
{
    if (waitedMachine || waitedCustomer)
        return;
    elapsed += kTickSeconds;
    // The fraction is dropped, so a time of 3 needs elapsed to reach 3.0, and a time of 0
    // completes on the first tick.
    if (static_cast<int>(elapsed) >= time)
        Complete();
}

void TutorialShowWindow::Complete()
{
    TutorialScreenSeam& screens = TutorialManager::Instance()->Screen();
    // The screen is asked for again because it may have changed since Execute.
    if (GameTutorialScreen* screen = screens.CurrentTutorialScreen())
        screens.CloseTutorialWindow(*screen, windowID);
    TutorialElement::Complete();
}

} // namespace Kite
