#pragma once

#include "game/customers/CustomerStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

// The contents of one animation description file: its guid and its pictures in file order.
// The records are shared with any object that keeps a copy of their pointers.
struct CustomerAnimationSet
{
    // The first record with that id; null when there is none.
    const CustomerStatus* FindImage(const std::string& imageId) const;

    std::string guid;
    std::vector<std::shared_ptr<CustomerStatus>> images;
};

} // namespace Kite
