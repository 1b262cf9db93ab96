#pragma once

#include "game/customers/TMMessage.h"
#include "game/shopfloor/Equipment.h"

namespace TestSupport {

// A machine kind for tests: it asks for its work as the kinds do (action 3 with the button
// value), lets the test switch its work on and off, and counts the door's and the fire's
// callbacks.
class TestMachine : public Kite::Equipment
{
public:
    explicit TestMachine(int kind, int upgradeStep = 0, int bindPoint = 0)
        : Equipment(kind, upgradeStep, bindPoint)
    {
    }

    void RequestWork(int value) override { PostRequest(Kite::kMessageActionStartWork, value); }
    void OnDoorClosed() override { ++doorClosings; }
    void OnFireFinished() override { ++fireEndings; }
    void SetWorking(bool on) { working = on; }

    int doorClosings = 0;
    int fireEndings = 0;
};

} // namespace TestSupport
