#pragma once

#include "game/customers/Treat.h"

namespace Kite {

// A cookie of the cookies catalogue, showing the entry's picture at its own size.
class Cookie : public Treat
{
public:
    explicit Cookie(int id);

    // The entry's price; 0 for an id outside the catalogue.
    int GetPrice() override;
    virtual int GetId();

    int id;
};

} // namespace Kite
