/*
 * Precomputes the shortest routes over a directed graph of floor positions and answers lookups
 * from the resulting tables. Build turns the adjacency rows into edge weights and runs
 * Floyd-Warshall to fill mDistance and mPrevious; GetRoute follows mPrevious backwards, and
 * FindPath maps its indexes to positions. A distance of 0 means no route throughout.
 * FindNearestNode searches mNodes alone, so it still answers when Build rejects the adjacency, but
 * GetRoute then returns an empty route for its index.
 */
#include "game/toolkit/PathNetwork.h"

#include <climits>
#include <cmath>

namespace Dulcetta3HelperLib {
namespace {

// The straight distance in float, rounded to the nearest pixel.
int EdgeWeight(const Kite::Point& a, const Kite::Point& b)
{
    const float dx = static_cast<float>(a.mX) - static_cast<float>(b.mX);
    const float dy = static_cast<float>(a.mY) - static_cast<float>(b.mY);
    const float length = std::round(std::sqrt(dx * dx + dy * dy));
    // INT_MAX becomes 2147483648 as a float, so any length below it fits an int; casting a larger
    // one would be undefined.
    return length >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

} // namespace

void PathNetwork::Clear()
{
    mDistance.clear();
    mPrevious.clear();
    mNodeCount = 0;
    mRoute.clear();
    mNodes.clear();
    mRoutePoints.clear();
}

void PathNetwork::Build(std::vector<Kite::Point> positions, std::vector<std::vector<int>> adjacency)
{
    Clear();
    mNodes = std::move(positions);
    if (adjacency.empty() || adjacency[0].empty())
        return;
    const size_t count = adjacency[0].size();
    if (count > static_cast<size_t>(mMaxNodes) || adjacency.size() < count || mNodes.size() < count)
        return;
    for (const std::vector<int>& row : adjacency) {
        if (row.size() != count)
            return;
    }
    std::vector<std::vector<int>> weights(count, std::vector<int>(count, 0));
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < count; ++j) {
            if (adjacency[i][j] > 0)
                weights[i][j] = EdgeWeight(mNodes[i], mNodes[j]);
        }
    }
    ComputeShortestRoutes(weights);
}

// All pairs, k outermost. A route replaces another only when strictly shorter, so among equal
// routes the one through the lower intermediate node stays.
void PathNetwork::ComputeShortestRoutes(const std::vector<std::vector<int>>& weights)
{
    const int n = static_cast<int>(weights.size());
    mNodeCount = n;
    mDistance = weights;
    // Each node starts with the row's own node as predecessor. That is right for a direct edge,
    // and for a pair without a route it ends GetRoute's walk at once.
    mPrevious.assign(n, std::vector<int>(n, 0));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            mPrevious[i][j] = i;
    }
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            // A leg of 0 is a missing route and must not be summed as a free one.
            if (i == k || mDistance[i][k] == 0)
                continue;
            for (int j = 0; j < n; ++j) {
                if (j == i || j == k || mDistance[k][j] == 0)
                    continue;
                // Summed wide: lengths near the int range must not overflow.
                const long long through = static_cast<long long>(mDistance[i][k]) + mDistance[k][j];
                if (through > INT_MAX)
                    continue;
                // With edges 0 to 1 of 30 and 1 to 2 of 40 but none from 0 to 2, k = 1 sets the
                // distance from 0 to 2 to 70 and its predecessor to mPrevious[1][2], which is 1.
                if (mDistance[i][j] == 0 || mDistance[i][j] > through) {
                    mDistance[i][j] = static_cast<int>(through);
                    // Taken from k's row rather than set to k, since the route from k to j may
                    // have nodes of its own.
                    mPrevious[i][j] = mPrevious[k][j];
                }
            }
        }
    }
}

int PathNetwork::FindNearestNode(int x, int y) const
{
    // In double: exact for every floor-sized distance, and no overflow for any int inputs.
    int nearest = -1;
    double nearestSquared = 0;
    for (size_t i = 0; i < mNodes.size(); ++i) {
        const double dx = static_cast<double>(x) - mNodes[i].mX;
        const double dy = static_cast<double>(y) - mNodes[i].mY;
        const double squared = dx * dx + dy * dy;
        // Both sides are squared: the default 10000 still accepts a node exactly 100 pixels away.
        if (mSnapRadiusSquared != 0 && squared > mSnapRadiusSquared)
            continue;
        if (nearest < 0 || squared < nearestSquared) {
            nearest = static_cast<int>(i);
            nearestSquared = squared;
        }
    }
    return nearest;
}

std::vector<int> PathNetwork::GetRoute(int from, int to, int* distanceOut)
{
    mRoute.clear();
    if (from < 0 || from >= mNodeCount || to < 0 || to >= mNodeCount) {
        if (distanceOut)
            *distanceOut = 0;
        return mRoute;
    }
    // Walked back from the end; the step limit guards against a cycle in the table.
    const int stepLimit = mNodeCount * mNodeCount;
    int u = to;
    // Collects only the nodes between the ends. For the route 0, 1, 2 it starts at 2, inserts 1,
    // and stops because the predecessor of 1 is 0.
    for (int steps = 0; mPrevious[from][u] != from && steps < stepLimit; ++steps) {
        u = mPrevious[from][u];
        mRoute.insert(mRoute.begin(), u);
    }
    mRoute.insert(mRoute.begin(), from);
    mRoute.push_back(to);
    if (distanceOut)
        *distanceOut = mDistance[from][to];
    return mRoute;
}

std::vector<Kite::Point> PathNetwork::FindPath(int from, int to)
{
    mRoutePoints.clear();
    // Needed because GetRoute would answer the same node twice here.
    if (from == to)
        return mRoutePoints;
    // Build sets up routes only when every routed node has a position, so the index stays in
    // range.
    for (const int node : GetRoute(from, to, nullptr))
        mRoutePoints.push_back(mNodes[node]);
    return mRoutePoints;
}

} // namespace Dulcetta3HelperLib
