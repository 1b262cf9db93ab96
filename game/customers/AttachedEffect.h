#pragma once

namespace Kite {

// An effect the customer manager attaches to a customer. The customer stops and forgets it
// when a treat is offered, the menu is given or read, the customer pays or is gone. It is
// not owned by the customer.
class AttachedEffect
{
public:
    virtual ~AttachedEffect() = default;

    virtual void Stop() = 0;
};

} // namespace Kite
