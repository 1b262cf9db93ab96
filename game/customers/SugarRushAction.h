#pragma once

namespace Kite {

// The actions of the heroine the sugar rush counts, as the power-up files name them: menus
// given, money taken, ovens, frosters and decorators started.
enum SugarRushAction : unsigned
{
    ACTION_MENUS_GIVEN = 0,
    ACTION_MONEY_TAKEN = 1,
    ACTION_OVENS_STARTED = 2,
    ACTION_FROST_STARTED = 3,
    ACTION_DECOR_STARTED = 4,
};

} // namespace Kite
