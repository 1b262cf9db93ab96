#pragma once

#include "game/shopfloor/TutorialElement.h"

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class Customer;
class Equipment;

// A "ShowText" step: opens a hint window on the tutorial screen and waits until the player
// has used the machine named by waitFor, until the first customer on the floor has paid
// ("CUSTOMER"), or, when there is nothing of that kind to wait for, until `time` seconds
// have passed. Completing it closes its window.
class TutorialShowWindow : public TutorialElement
{
public:
    // The step of a "ShowText" element: no "text" gives an empty text, no "windowID" window 0,
    // no "waitFor" a wait for the time, no "time" 0 seconds; numbers are read like atoi.
    static std::shared_ptr<TutorialShowWindow> Read(const tinyxml2::XMLElement& element);

    void Execute() override;
    void Tick() override;
    void Complete() override;

    // The window and the layout hint it shows.
    int windowID = 0;
    // Kept with the step; the window shows the hint's own text.
    std::string text;
    // "CUSTOMER", the type name of a machine, or empty.
    std::string waitFor;
    // Seconds to wait when nothing else is waited for.
    int time = 0;
    // Seconds counted by the ticks, in single precision.
    float elapsed = 0.0f;
    // What the step waits on; the step only compares them with null. Not owned.
    Equipment* waitedMachine = nullptr;
    Customer* waitedCustomer = nullptr;
};

} // namespace Kite
