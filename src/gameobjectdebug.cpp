// A game object's debug overlay: its heading, its collision shape with the
// normals of a polygon, and a marker at its position, drawn in board
// coordinates over the object.

#include "src/gameobject.h"

#include "appframework/color.h"
#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kHeadingLength = 30.0f;
constexpr int kMarkerSize = 4;
constexpr float kTwoPi = 6.28318530718f;

// Bit 0 of an edge's extra value marks it: such an edge is drawn red.
constexpr uint32_t kMarkedEdgeBit = 0x1;

// The overlay's colours: the collision shape's, and its normals'.
struct ShapeColors {
    Color edge;
    Color normal;
};

ShapeColors ColorsFor(bool collidable)
{
    if (collidable)
        return { Color(GetTuningInt(0, TUNING_KEY, 32), GetTuningInt(0, TUNING_KEY, 255),
                     GetTuningInt(0, TUNING_KEY, 255)),
            Color(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
                GetTuningInt(0, TUNING_KEY, 0)) };
    return { Color(GetTuningInt(0, TUNING_KEY, 16), GetTuningInt(0, TUNING_KEY, 128),
                 GetTuningInt(0, TUNING_KEY, 128), GetTuningInt(0, TUNING_KEY, 255)),
        Color(GetTuningInt(0, TUNING_KEY, 64), GetTuningInt(0, TUNING_KEY, 64),
            GetTuningInt(0, TUNING_KEY, 0)) };
}

void Line(IGraphicsDevice* device, float x1, float y1, float x2, float y2)
{
    device->DrawLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

void DrawPolygon(IGraphicsDevice* device, const std::vector<CollisionEdge>& edges,
    const std::vector<Vec2>& normals, const ShapeColors& colors)
{
    const Color marked(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const float normalLength = static_cast<float>(GetTuningInt(0, TUNING_KEY, 4));
    for (size_t i = 0; i < edges.size(); ++i) {
        const CollisionEdge& edge = edges[i];
        device->SetColor((edge.mExtra & kMarkedEdgeBit) ? marked : colors.edge);
        Line(device, edge.x0, edge.y0, edge.x1, edge.y1);
        // An edge without its normal (the lists out of step) shows no normal.
        if (i >= normals.size())
            continue;
        const float midX = (edge.x0 + edge.x1) * 0.5f;
        const float midY = (edge.y0 + edge.y1) * 0.5f;
        device->SetColor(colors.normal);
        Line(device, midX, midY, midX + normals[i].x * normalLength, midY + normals[i].y * normalLength);
    }
}

// N segments round the circle; none for N below 1.
void DrawCircle(IGraphicsDevice* device, Vec2 centre, float radius, const Color& color)
{
    const int segments = GetTuningInt(0, TUNING_KEY, 16);
    if (segments < 1)
        return;
    device->SetColor(color);
    const float step = kTwoPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float from = step * static_cast<float>(i);
        const float to = step * static_cast<float>(i + 1);
        Line(device, centre.x + std::cos(from) * radius, centre.y - std::sin(from) * radius,
            centre.x + std::cos(to) * radius, centre.y - std::sin(to) * radius);
    }
}

} // namespace

void GameObject::DrawDebug(IGraphicsDevice* device)
{
    const Color savedColor = device->GetColor();
    const int savedMode = device->GetDrawMode();
    const Vec2 position = GetWorldPos();

    device->SetColorRGB(32, 255, 32);
    device->SetDrawMode(0);
    const float angle = GetWorldAngle();
    Line(device, position.x, position.y, position.x + std::cos(angle) * kHeadingLength,
        position.y - std::sin(angle) * kHeadingLength);
    device->SetColorRGBA(255, 255, 255, 255);

    const ShapeColors colors = ColorsFor(CanCollide(false));
    const int type = GetCollisionType();
    if (type == COLLISION_POLY)
        DrawPolygon(device, mWorldEdges, mWorldNormals, colors);
    else if (type == COLLISION_RADIAL)
        DrawCircle(device, GetCollisionPos(), GetCollisionRadius(), colors.edge);

    device->SetColorRGB(0, 255, 255);
    device->FillRect(
        static_cast<int>(position.x - 2.0f), static_cast<int>(position.y - 2.0f), kMarkerSize, kMarkerSize);

    device->SetColor(savedColor);
    device->SetDrawMode(savedMode);
}

} // namespace AppLib
