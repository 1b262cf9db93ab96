#pragma once

#include "game/customers/Treat.h"

namespace Kite {

// A drink of the drinks catalogue, showing the entry's picture at its own size.
class Drink : public Treat
{
public:
    explicit Drink(int id);

    // The entry's price; 0 for an id outside the catalogue.
    int GetPrice() override;
    virtual int GetId();

    int id;
};

} // namespace Kite
