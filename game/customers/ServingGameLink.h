#pragma once

#include "framework/graphics/Point.h"

namespace Kite {

// What the customer manager asks of the serving mini-game while it runs: a customer that
// leaves unserved costs a life, shown where the customer stood.
class ServingGameLink
{
public:
    virtual ~ServingGameLink() = default;
    virtual void LoseLife(const Point& at) = 0;
};

} // namespace Kite
