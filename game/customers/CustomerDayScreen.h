#pragma once

#include "framework/graphics/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

// What the customers and the heroine ask of a shop day's game screen, beyond what any shop
// scene answers: the day's money, its sugar-rush actions, the flying money and hints over the
// floor, the items served, and the nodes around the machines' work spots. The game screen
// implements it; other scenes do not, and nothing of this happens on them.
class CustomerDayScreen
{
public:
    virtual ~CustomerDayScreen() = default;

    // --- The day's counters ---
    virtual void AddMoney(uint16_t amount) = 0;
    virtual void SubtractMoney(uint16_t amount) = 0;
    // One action of the kind (a SugarRushAction) for the sugar rush.
    virtual void OnSugarRushAction(unsigned kind) = 0;

    // --- Over the floor ---
    // A floating text rising from the point in the layer; `isAmount` styles it as money.
    virtual void SpawnFlyingMoney(float x, float y, const std::string& text, int layer,
                                  bool isAmount) = 0;
    // Replaces any hint shown by a box at (x, y) holding `text` for `timeMs`.
    virtual void ShowHint(int x, int y, std::string text, int timeMs, bool modal) = 0;
    // Where the hint about a special customer stands.
    virtual Point GetSpecialCustomerHintPoint() = 0;
    // Takes the object out of the draw list and deletes it; false, and nothing done, when the
    // list does not hold it.
    virtual bool RemoveAndDelete(Dulcetta3HelperLib::ImageObject* object) = 0;
    // The path nodes nearest to the work spot; empty for a spot the layout lacks.
    virtual std::vector<int> GetWorkSpotNodes(int spot) = 0;
};

// The current screen when it is a shop day's game screen, else null.
CustomerDayScreen* CurrentDayScreen();

} // namespace Kite
