#pragma once

namespace Kite {

class Graphics;

// An animation attached to a customer and drawn over it, such as the club that strikes it.
// The customer updates it every update while it waits and draws it after its own picture.
// An update may end with the customer's ClearClub, which drops the customer's reference
// while the club's own call still runs: the customer calls it through a copy of its pointer.
class AttachedClub
{
public:
    virtual ~AttachedClub() = default;

    virtual void Update() = 0;
    virtual void Draw(Graphics* graphics) = 0;
};

} // namespace Kite
