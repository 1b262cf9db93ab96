#pragma once

#include <vector>

namespace Kite {

// One place of a shop layout: where a machine, a customer, a payment, an order or a cake box
// stands, the draw band of what stands there, whether it faces the other way, the path nodes
// from which the heroine serves it and the kinds of thing allowed on it.
class WorkSpot
{
public:
    // A spot with no place yet: band -1, both points at the origin, empty lists.
    WorkSpot() = default;
    WorkSpot(int x, int y, int x1, int y1, std::vector<int> nearest, std::vector<int> allowedKinds,
             int layer);

    std::vector<int> GetNearest() const { return nearest; }
    std::vector<int> GetAllowedKinds() const { return allowedKinds; }

    int layer = -1;
    bool flip = false;
    int x = 0;
    int y = 0;
    // The second point: an order's bubble, a sugar-rush hint's arrow.
    int x1 = 0;
    int y1 = 0;
    // Path node numbers.
    std::vector<int> nearest;
    // Kind numbers of the layout's "allow" names.
    std::vector<int> allowedKinds;
};

} // namespace Kite
