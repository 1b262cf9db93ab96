#pragma once

#include <memory>

namespace Kite {

class ZozuDescriptor;

// One further order of an arriving customer, placed after the first one is served. Copies
// share the descriptors.
struct MultiOrder
{
    // Layer counts of the generated cakes; -1 for none.
    int firstZozu = -1;
    int secondZozu = -1;
    // Exact looks asked for instead of generated cakes; empty for none.
    std::shared_ptr<ZozuDescriptor> firstDescriptor;
    std::shared_ptr<ZozuDescriptor> secondDescriptor;
    // The drink ordered; -1 for none.
    int drinkID = -1;
};

} // namespace Kite
