/*
 * Checks the routes that PathNetwork::Build works out from node positions and a matrix of directed
 * edges, and the queries that read them. GetRoute answers with node indexes and a length, FindPath
 * with positions, and FindNearestNode turns a position into a node index. Build comes before the
 * queries and replaces the network it finds; on an empty network they answer with an empty result
 * or -1. The last route and the last path also stay in mRoute and mRoutePoints.
 */
#include "game/toolkit/PathNetwork.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Dulcetta3HelperLib::PathNetwork;
using Kite::Point;
using Rows = std::vector<std::vector<int>>;
using Route = std::vector<int>;

// A(0,0) - B(100,0) - C(200,0), both ways.
class Line : public ::testing::Test
{
protected:
    // Row is the start and column the end of an edge. The 1 merely says that the edge exists; its
    // weight comes from the positions, here 100 for each edge.
    void SetUp() override
    {
        mNetwork.Build({{0, 0}, {100, 0}, {200, 0}}, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
    }
    PathNetwork mNetwork;
};

TEST_F(Line, RoutesThroughTheMiddleNode)
{
    ASSERT_EQ(mNetwork.mNodeCount, 3);
    // Starting at -1 shows that GetRoute wrote the distance, even where the answer is 0.
    int distance = -1;
    EXPECT_EQ(mNetwork.GetRoute(0, 2, &distance), (Route{0, 1, 2}));
    EXPECT_EQ(distance, 200);
    EXPECT_EQ(mNetwork.mRoute, (Route{0, 1, 2}));
    EXPECT_EQ(mNetwork.GetRoute(2, 0, &distance), (Route{2, 1, 0}));
    EXPECT_EQ(distance, 200);
    EXPECT_EQ(mNetwork.GetRoute(0, 1, &distance), (Route{0, 1})); // neighbours
    EXPECT_EQ(distance, 100);
    EXPECT_EQ(mNetwork.FindPath(0, 2), (std::vector<Point>{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(mNetwork.mRoutePoints, (std::vector<Point>{{0, 0}, {100, 0}, {200, 0}}));
}

TEST_F(Line, TheSameNodeGivesTwoNodesAndNoPath)
{
    int distance = -1;
    // A valid pair yields at least its start and its end, here the same node twice, with distance
    // 0. FindPath turns that into an empty path.
    EXPECT_EQ(mNetwork.GetRoute(1, 1, &distance), (Route{1, 1}));
    EXPECT_EQ(distance, 0);
    EXPECT_TRUE(mNetwork.FindPath(1, 1).empty());
}

TEST_F(Line, InvalidIndexesGiveAnEmptyRouteAndDistanceZero)
{
    // 3 is the first index past the three nodes and -1 the last one before them, each tried as
    // start and as end.
    const int cases[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {-1, -1}, {1000, 2}};
    for (const auto& c : cases) {
        int distance = -1;
        EXPECT_TRUE(mNetwork.GetRoute(c[0], c[1], &distance).empty()) << c[0] << ", " << c[1];
        EXPECT_EQ(distance, 0);
        EXPECT_TRUE(mNetwork.FindPath(c[0], c[1]).empty()) << c[0] << ", " << c[1];
    }
    // The distance pointer may be null, on this refused call as well as on a successful one.
    EXPECT_TRUE(mNetwork.GetRoute(-1, 0, nullptr).empty());
}

TEST_F(Line, ClearKeepsTheLimitAndTheRadius)
{
    // With radius 0 the search has no limit, so the -1 below comes from having no nodes and not
    // from the distance. The value must also survive Clear, as the node limit does.
    mNetwork.mSnapRadiusSquared = 0;
    mNetwork.Clear();
    EXPECT_EQ(mNetwork.mNodeCount, 0);
    EXPECT_TRUE(mNetwork.mNodes.empty());
    EXPECT_TRUE(mNetwork.mDistance.empty());
    EXPECT_EQ(mNetwork.mMaxNodes, 100);
    EXPECT_EQ(mNetwork.mSnapRadiusSquared, 0);
    EXPECT_EQ(mNetwork.FindNearestNode(0, 0), -1);
    EXPECT_TRUE(mNetwork.GetRoute(0, 1, nullptr).empty());
}

TEST(PathNetwork, EqualRoutesGoThroughTheLowerIntermediateNode)
{
    // 0 at the left, 3 at the right; 1 above and 2 below, each route 2 x 50 long.
    //      1
    //   0     3
    //      2
    PathNetwork network;
    // Each leg is 30 across and 40 up or down, so 50 long, and both routes measure 100. The tie is
    // settled by index.
    network.Build({{0, 0}, {30, -40}, {30, 40}, {60, 0}},
                  {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}});
    int distance = 0;
    EXPECT_EQ(network.GetRoute(0, 3, &distance), (Route{0, 1, 3}));
    EXPECT_EQ(distance, 100);
    EXPECT_EQ(network.GetRoute(3, 0, &distance), (Route{3, 1, 0}));

    // The same with the nodes numbered the other way round: node 1 is now below.
    network.Build({{0, 0}, {30, 40}, {30, -40}, {60, 0}},
                  {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}});
    // Node 1 is still chosen after swapping places with node 2, so the index decides and not the
    // position. The second Build also shows that nothing of the first network is left.
    EXPECT_EQ(network.FindPath(0, 3), (std::vector<Point>{{0, 0}, {30, 40}, {60, 0}}));
}

TEST(PathNetwork, WeightsAreRoundedAndOnlyAStrictlyShorterRouteReplacesOne)
{
    // A direct edge 0 -> 2 of 141.42 (141) against 0 -> 3 -> 2 of 70.71 (71) twice, 142, and
    // 0 -> 1 -> 2 of 100 twice: the direct edge stays.
    PathNetwork network;
    network.Build({{0, 0}, {100, 0}, {100, 100}, {50, 50}},
                  {{0, 1, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}});
    int distance = 0;
    EXPECT_EQ(network.GetRoute(0, 2, &distance), (Route{0, 2}));
    // Rounding to the nearest matters here: cut off instead, the two legs would be 70 + 70 = 140
    // and would beat the direct 141.
    EXPECT_EQ(distance, 141);
    EXPECT_EQ(network.GetRoute(3, 2, &distance), (Route{3, 2}));
    EXPECT_EQ(distance, 71);
    // Edges are directed: nothing leads from 2 back.
    EXPECT_EQ(network.GetRoute(2, 0, &distance), (Route{2, 0}));
    // An unreachable pair gives its two ends with distance 0, not an empty route; the empty route
    // stands for a bad index. Callers must read the distance to tell whether a way exists.
    EXPECT_EQ(distance, 0);

    // Rounded, the two short steps (1.41 -> 1 each) beat the direct 2.83 -> 3.
    network.Build({{0, 0}, {1, 1}, {2, 2}}, {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}});
    // 1 + 1 = 2 is strictly less than 3. Unrounded, both ways measure 2.83, so the detour wins
    // purely through the rounding.
    EXPECT_EQ(network.GetRoute(0, 2, &distance), (Route{0, 1, 2}));
    EXPECT_EQ(distance, 2);
}

TEST(PathNetwork, UnreachableNodesAndNodesAtOnePositionHaveNoRoute)
{
    PathNetwork network;
    // 0 -> 1 is an edge between two nodes at the same position: weight 0, no edge.
    network.Build({{5, 5}, {5, 5}, {50, 5}}, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}});
    int distance = -1;
    // The edge 0 -> 1 was the sole way out of node 0, so losing it cuts off node 2 as well. The
    // edge 1 -> 2 still works, with 50 - 5 = 45.
    EXPECT_EQ(network.GetRoute(0, 2, &distance), (Route{0, 2}));
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(network.GetRoute(0, 1, &distance), (Route{0, 1}));
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(network.GetRoute(1, 2, &distance), (Route{1, 2}));
    EXPECT_EQ(distance, 45);
}

TEST(PathNetwork, UnusableInputLeavesTheNetworkEmpty)
{
    const std::vector<Point> three = {{0, 0}, {100, 0}, {200, 0}};
    const Rows line = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    // One more than the limit of 100 nodes, spread out so that position and weight cannot be the
    // reason for the refusal.
    std::vector<Point> many(101);
    for (int i = 0; i < 101; ++i)
        many[i] = Point(i * 10, 0);
    struct Case
    {
        const char* mName;
        std::vector<Point> mPositions;
        Rows mRows;
    };
    // N is the length of the first row. There must be at least N rows and N positions, and every
    // row, even one beyond N, must have N entries; otherwise the whole input is refused and not
    // cut down.
    const Case cases[] = {
        {"101 nodes", many, Rows(101, std::vector<int>(101, 1))},
        {"a ragged row", three, {{0, 1, 0}, {1, 0}, {0, 1, 0}}},
        {"a ragged row beyond N", three, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}, {1}}},
        {"fewer rows than N", three, {{0, 1, 0}, {1, 0, 1}}},
        {"fewer positions than N", {{0, 0}, {100, 0}}, line},
        {"no rows", three, {}},
        {"an empty first row", three, {{}}},
    };
    for (const Case& c : cases) {
        PathNetwork network;
        network.Build(c.mPositions, c.mRows);
        EXPECT_EQ(network.mNodeCount, 0) << c.mName;
        EXPECT_TRUE(network.mDistance.empty()) << c.mName;
        EXPECT_TRUE(network.mPrevious.empty()) << c.mName;
        int distance = -1;
        EXPECT_TRUE(network.GetRoute(0, 1, &distance).empty()) << c.mName;
        EXPECT_EQ(distance, 0) << c.mName;
    }

    // 100 nodes are still fine.
    PathNetwork hundred;
    // Dropping one position brings the same data exactly to the limit, which is still accepted.
    many.pop_back();
    hundred.Build(many, Rows(100, std::vector<int>(100, 1)));
    EXPECT_EQ(hundred.mNodeCount, 100);
}

TEST(PathNetwork, PositionsAndRowsBeyondNTakeNoPartInRoutes)
{
    PathNetwork network;
    // The first row has two entries, so N is 2; the third row and the last two positions are
    // surplus.
    network.Build({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{0, 1}, {1, 0}, {1, 1}});
    ASSERT_EQ(network.mNodeCount, 2);
    EXPECT_EQ(network.GetRoute(0, 1, nullptr), (Route{0, 1}));
    // The extra position can still be the nearest node, but it is no node of the routes.
    EXPECT_EQ(network.FindNearestNode(290, 0), 3);
    // An index from FindNearestNode can therefore be one that GetRoute and FindPath refuse with an
    // empty answer.
    EXPECT_TRUE(network.GetRoute(0, 3, nullptr).empty());
    EXPECT_TRUE(network.FindPath(3, 0).empty());
}

TEST(PathNetwork, SnapsWithinTheRadiusInclusive)
{
    PathNetwork network;
    // Nodes 1 and 2 share a position, so any point is equally far from both and the lower index
    // must win.
    network.Build({{100, 100}, {400, 100}, {400, 100}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}});
    struct Case
    {
        const char* mName;
        int mRadiusSquared;
        int mX;
        int mY;
        int mNode;
    };
    // The radius is kept squared: 10000 stands for 100 pixels. (60, 80) gives 3600 + 6400 = 10000
    // and still snaps; (60, 81) gives 10161 and does not.
    const Case cases[] = {
        {"on the node", 10000, 100, 100, 0},
        {"99 px", 10000, 199, 100, 0},
        {"100 px", 10000, 100, 200, 0},
        {"101 px", 10000, 100, 201, -1},
        {"100 px on a diagonal (60, 80)", 10000, 160, 180, 0},
        {"just past it (60, 81)", 10000, 160, 181, -1},
        {"equal distances: the lower index", 10000, 400, 150, 1},
        {"between two nodes, nearer the second", 10000, 320, 100, 1},
        {"radius 0 is unlimited", 0, 5000, 5000, 1},
        {"radius 0 far to the left", 0, -9000, 100, 0},
    };
    for (const Case& c : cases) {
        network.mSnapRadiusSquared = c.mRadiusSquared;
        EXPECT_EQ(network.FindNearestNode(c.mX, c.mY), c.mNode) << c.mName;
    }
    network.mSnapRadiusSquared = 0;
    // 100 - INT32_MIN does not fit in 32 bits, so the differences need a wider type. Node 0 is
    // nearer than node 1 because its x is 100 and not 400.
    EXPECT_EQ(network.FindNearestNode(INT32_MIN, INT32_MAX), 0); // no overflow
    PathNetwork empty;
    EXPECT_EQ(empty.FindNearestNode(0, 0), -1);
}

} // namespace
