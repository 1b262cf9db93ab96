#pragma once

#include "framework/graphics/Point.h"

#include <vector>

namespace Dulcetta3HelperLib {

// The walk-path graph of a shop floor: node positions and directed edges between them, with
// every shortest route computed once when the network is built. A point on the floor snaps to
// its nearest node; a route between two nodes comes back as node indexes or as positions.
class PathNetwork
{
public:
    PathNetwork() = default;

    // Forgets the nodes, the routes and the last answers; the node limit and the snap radius
    // stay.
    void Clear();
    // Takes the node positions and one adjacency row per node (a value above 0 in column j of
    // row i is an edge from i to j, weighted by the rounded straight distance; two nodes at
    // one position have no edge). The first row's length is the node count; a count above
    // the limit, rows of other lengths, fewer rows or fewer positions than that leave the
    // network without routes. Rows beyond the count are ignored.
    void Build(std::vector<Kite::Point> positions, std::vector<std::vector<int>> adjacency);
    // The node nearest to (x, y) within the snap radius (any distance when it is 0); on equal
    // distances the lower index. -1 when none qualifies.
    int FindNearestNode(int x, int y) const;
    // The nodes from `from` to `to`, both included: [from, to] when there is no route or the
    // two are the same, empty when either is not a node of the routes. `distanceOut` (when
    // given) receives the route's length, 0 for no route or an invalid node.
    std::vector<int> GetRoute(int from, int to, int* distanceOut);
    // The positions of GetRoute's nodes in route order; empty when from equals to.
    std::vector<Kite::Point> FindPath(int from, int to);

    std::vector<std::vector<int>> mDistance; // route lengths in pixels, 0 for no route
    std::vector<std::vector<int>> mPrevious; // the node before b on the route from a to b
    int mMaxNodes = 100;
    int mNodeCount = 0;
    std::vector<int> mRoute;
    std::vector<Kite::Point> mNodes;
    std::vector<Kite::Point> mRoutePoints;
    int mSnapRadiusSquared = 10000; // 100 pixels; 0 means unlimited

private:
    void ComputeShortestRoutes(const std::vector<std::vector<int>>& weights);
};

} // namespace Dulcetta3HelperLib
