#pragma once

namespace Kite {

// What a treat is: the heroine carries and customers receive only these three.
enum TreatKind : int
{
    kTreatCake = 0,
    kTreatDrink = 3,
    kTreatCookie = 4,
};

} // namespace Kite
