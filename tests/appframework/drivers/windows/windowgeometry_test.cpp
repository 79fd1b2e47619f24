#include "appframework/drivers/windows/windowgeometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets failures print the edges.
namespace Platform {
inline std::ostream& operator<<(std::ostream& out, const ClientEdges& e)
{
    return out << e.left << "," << e.top << "," << e.right << "," << e.bottom;
}
} // namespace Platform

namespace TEST_FILE_SCOPE {

struct SnapCase {
    uint64_t edge;
    ClientEdges proposed;
    ClientEdges expected;
};

// A 1366 x 768 game.
TEST(WindowGeometry, SnapKeepsAspectAndSnapsNearTheGameSize)
{
    using namespace Platform;
    const SnapCase cases[] = {
        // Width leads: 800 wide gives trunc(800 / 1.7786) = 449 high.
        {EdgeRight, {0, 0, 800, 300}, {0, 0, 800, 449}},
        // Within 5 % of 1366 snaps to exactly 1366; the right edge moves.
        {EdgeRight, {10, 20, 1400, 100}, {10, 20, 1376, 788}},
        // Dragging the left edge moves the left edge when snapping.
        {EdgeLeft, {100, 0, 1440, 10}, {74, 0, 1440, 768}},
        {EdgeBottomLeft, {100, 0, 1440, 10}, {74, 0, 1440, 768}},
        // Not near: no snap, the bottom follows.
        {EdgeBottomRight, {0, 0, 1000, 10}, {0, 0, 1000, 562}},
        // Height leads: 400 high gives trunc(400 * 1.7786) = 711 wide.
        {EdgeBottom, {0, 0, 10, 400}, {0, 0, 711, 400}},
        // The bottom edge snaps by moving the bottom.
        {EdgeBottom, {0, 50, 10, 800}, {0, 50, 1366, 818}},
        // The top edges snap by moving the top.
        {EdgeTop, {0, 50, 10, 800}, {0, 32, 1366, 800}},
        {EdgeTopRight, {5, 0, 10, 400}, {5, 0, 716, 400}},
        // Top-left: the left edge follows instead of the right.
        {EdgeTopLeft, {0, 0, 1000, 400}, {289, 0, 1000, 400}},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(SnapClientToAspect(c.edge, c.proposed, 1366, 768), c.expected) << "edge " << c.edge;
}

TEST(WindowGeometry, SnapWithoutAGameSizeChangesNothing)
{
    const ClientEdges client{1, 2, 3, 4};
    EXPECT_EQ(SnapClientToAspect(Platform::EdgeRight, client, 0, 0), client);
}

TEST(WindowGeometry, EdgesSurvivePacking)
{
    const ClientEdges cases[] = {{0, 0, 0, 0}, {-100, -5, 1920, 1080}, {-32768, 32767, -1, 1}};
    for (const ClientEdges& edges : cases)
        EXPECT_EQ(Platform::UnpackEdges(Platform::PackEdges(edges)), edges);
}

} // namespace
