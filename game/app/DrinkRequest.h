#pragma once

namespace Kite {

// A drink a customer orders: `id` counts only when `given` is set.
struct DrinkRequest
{
    bool given = false;
    int id = -1;
};

} // namespace Kite
