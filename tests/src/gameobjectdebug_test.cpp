// A game object's debug overlay, read from the world's graphics device call
// log: its heading, its collision polygon and normals or circle, and its
// position marker, in the colours of a collidable or a non-collidable
// object.

#include "src/gameobject.h"

#include "support/game_world.h"
#include "support/recording_graphics_device.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

uint32_t Packed(int r, int g, int b, int a = 255)
{
    return Color(r, g, b, a).ToInt();
}

// A line as x1, y1, x2, y2 and its colour.
struct Line {
    std::vector<int> points;
    uint32_t color;
};

class ObjectDebugTest : public GameWorldTest {
protected:
    ObjectDebugTest()
    {
        object->SetPosXY(100.6f, 200.4f);
        // Something else set before: the overlay puts it back.
        device.SetColorRGBA(10, 20, 30, 40);
        device.SetDrawMode(1);
    }

    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (const DeviceCall& call : device.CallsOf("DrawLine"))
            lines.push_back({ { call.x, call.y, call.x2, call.y2 }, call.color });
        return lines;
    }
    // A triangle whose middle edge is marked, each edge with a normal.
    void GiveTriangle()
    {
        object->mCollisionType = GameObject::COLLISION_POLY;
        const float points[3][4] = { { 10, 10, 50, 10 }, { 50, 10, 30, 40 }, { 30, 40, 10, 10 } };
        for (const auto& p : points) {
            CollisionEdge edge;
            edge.x0 = p[0];
            edge.y0 = p[1];
            edge.x1 = p[2];
            edge.y1 = p[3];
            object->mWorldEdges.push_back(edge);
        }
        object->mWorldEdges[1].mExtra = 0x3;
        object->mWorldNormals = { { 0, -1 }, { 0.8f, 0.6f }, { -0.6f, 0.8f } };
    }
    void ExpectRestored()
    {
        EXPECT_EQ(device.GetColor().ToInt(), Packed(10, 20, 30, 40));
        EXPECT_EQ(device.GetDrawMode(), 1);
    }

    RecordingGraphicsDevice& device = *world.device;
    std::unique_ptr<ProbeObject> object = std::make_unique<ProbeObject>();
};

TEST_F(ObjectDebugTest, APolygonShowsItsEdgesAndNormalsBrighterWhileItCanCollide)
{
    GiveTriangle();
    const struct {
        bool collidable;
        uint32_t edge;
        uint32_t normal;
    } cases[] = {
        { true, Packed(32, 255, 255), Packed(255, 255, 0) },
        { false, Packed(16, 128, 128), Packed(64, 64, 0) },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.collidable ? "collidable" : "not collidable");
        object->SetCollidable(test.collidable);
        device.ClearLog();
        object->DrawDebug(&device);

        const std::vector<Line> lines = Lines();
        ASSERT_EQ(lines.size(), 7u);
        // The heading first, along angle 0, in normal blending.
        EXPECT_EQ(lines[0].points, (std::vector<int> { 100, 200, 130, 200 }));
        EXPECT_EQ(lines[0].color, Packed(32, 255, 32));
        EXPECT_EQ(device.CallsOf("DrawLine")[0].drawMode, 0);
        // Each edge, then its normal from the edge's middle, 4 long; the
        // marked edge red.
        EXPECT_EQ(lines[1].points, (std::vector<int> { 10, 10, 50, 10 }));
        EXPECT_EQ(lines[1].color, test.edge);
        EXPECT_EQ(lines[2].points, (std::vector<int> { 30, 10, 30, 6 }));
        EXPECT_EQ(lines[2].color, test.normal);
        EXPECT_EQ(lines[3].points, (std::vector<int> { 50, 10, 30, 40 }));
        EXPECT_EQ(lines[3].color, Packed(255, 0, 0));
        EXPECT_EQ(lines[4].points, (std::vector<int> { 40, 25, 43, 27 }));
        EXPECT_EQ(lines[4].color, test.normal);
        EXPECT_EQ(lines[5].color, test.edge);
        EXPECT_EQ(lines[6].points, (std::vector<int> { 20, 25, 17, 28 }));

        // The marker: a 4 x 4 square round the position.
        const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        const Rect& marker = fills[0].destination;
        EXPECT_EQ((std::vector<int> { marker.x, marker.y, marker.width, marker.height }),
            (std::vector<int> { 98, 198, 4, 4 }));
        EXPECT_EQ(fills[0].color, Packed(0, 255, 255));
        ExpectRestored();
    }
}

TEST_F(ObjectDebugTest, AnEdgeWithoutItsNormalShowsNone)
{
    GiveTriangle();
    object->mWorldNormals.resize(1);
    object->DrawDebug(&device);
    EXPECT_EQ(Lines().size(), 1u + 3u + 1u);
}

TEST_F(ObjectDebugTest, ARadialObjectShowsItsCircleInSixteenSegments)
{
    object->mCollisionType = GameObject::COLLISION_RADIAL;
    object->mRadius = 50.0f;
    object->DrawDebug(&device);

    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u + 16u);
    const Vec2 centre = object->GetCollisionPos();
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Line& segment = lines[i];
        EXPECT_EQ(segment.color, Packed(32, 255, 255));
        // Every end lies on the circle (within the truncation).
        for (int end = 0; end < 2; ++end) {
            const float dx = static_cast<float>(segment.points[2 * end]) - centre.x;
            const float dy = static_cast<float>(segment.points[2 * end + 1]) - centre.y;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 50.0f, 1.5f);
        }
        // Joined up, counter-clockwise on the screen: the first starts at
        // angle 0, the second at 22.5 degrees, above the centre.
        if (i > 1) {
            EXPECT_EQ(segment.points[0], lines[i - 1].points[2]);
            EXPECT_EQ(segment.points[1], lines[i - 1].points[3]);
        }
    }
    EXPECT_EQ(lines[1].points[0], static_cast<int>(centre.x + 50.0f));
    EXPECT_EQ(lines[1].points[1], static_cast<int>(centre.y));
    EXPECT_LT(lines[2].points[1], static_cast<int>(centre.y));
    EXPECT_EQ(lines[16].points[2], lines[1].points[0]);
    EXPECT_EQ(lines[16].points[3], lines[1].points[1]);
    ExpectRestored();
}

TEST_F(ObjectDebugTest, WithoutAShapeOnlyTheHeadingAndMarkerShow)
{
    object->mCollisionType = GameObject::COLLISION_NONE;
    object->DrawDebug(&device);
    EXPECT_EQ(device.Ops(), (std::vector<std::string> { "DrawLine", "FillRect" }));
}

TEST_F(ObjectDebugTest, TheHeadingAddsTheParentsAngles)
{
    auto* child = new ProbeObject();
    child->mCollisionType = GameObject::COLLISION_NONE;
    child->SetPosXY(20.0f, 0.0f);
    child->mAngle = 0.25f;
    object->mAngle = 0.5f;
    object->AddChild(child);
    child->DrawDebug(&device);

    const Vec2 at = child->GetWorldPos();
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points,
        (std::vector<int> { static_cast<int>(at.x), static_cast<int>(at.y),
            static_cast<int>(at.x + std::cos(0.75f) * 30.0f),
            static_cast<int>(at.y - std::sin(0.75f) * 30.0f) }));
}

} // namespace
