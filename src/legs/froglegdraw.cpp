// The frog limb's drawing: the limb, then its tongue as one strip of
// textured triangles along the chain, as wide as "IMAGE_FROGTONGUE" is
// high, u running from the root (0) to the tip (1), v across it.

#include "src/legs/frogleg.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "src/gameapp.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

Vertex MakeVertex(Vec2 at, Vec2 origin, float u, float v)
{
    Vertex vertex;
    // Whole pixels, as the device's origin moves them.
    vertex.x = std::trunc(at.x + origin.x);
    vertex.y = std::trunc(at.y + origin.y);
    vertex.z = 1.0f;
    vertex.color = kOpaqueWhite;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// Perpendicular to the segment, of unit length; zero for a segment of no
// length.
Vec2 SideOf(const TongueSegment& segment)
{
    const float dx = segment.end.x - segment.start.x;
    const float dy = segment.end.y - segment.start.y;
    const float length = std::hypot(dx, dy);
    if (length == 0)
        return {};
    return { -dy / length, dx / length };
}

Vec2 Offset(Vec2 point, Vec2 side, float distance)
{
    return { point.x + side.x * distance, point.y + side.y * distance };
}

} // namespace

void FrogLeg::DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass)
{
    Krelleg::DrawLimb(device, transform, secondPass);
    // Once a frame, over the limb's front part.
    if (secondPass && mTongueOut && !mSegments.empty())
        DrawTongue(device);
    mTipProbe->Draw(device);
    AppLib::gGameApp->SetShader(AppLib::SHADER_BASIC);
}

void FrogLeg::DrawTongue(IGraphicsDevice* device)
{
    const ImageRef image = AppLib::gGameApp->GetImageIfPresent("IMAGE_FROGTONGUE");
    Image* picture = image.Get();
    if (!picture)
        return;
    const float half = static_cast<float>(picture->GetHeight()) / 2.0f;
    const Vec2 origin = { static_cast<float>(device->mOriginX), static_cast<float>(device->mOriginY) };
    const float count = static_cast<float>(mSegments.size());
    std::vector<Vertex> vertices;
    vertices.reserve(mSegments.size() * 6);
    Vertex a;
    Vertex d;
    for (size_t i = 0; i < mSegments.size(); ++i) {
        const TongueSegment& segment = mSegments[i];
        const Vec2 side = SideOf(segment);
        const float u0 = static_cast<float>(i) / count;
        const float u1 = static_cast<float>(i + 1) / count;
        if (i == 0) {
            a = MakeVertex(Offset(segment.start, side, -half), origin, u0, 0);
            d = MakeVertex(Offset(segment.start, side, half), origin, u0, 1);
        }
        const Vertex b = MakeVertex(Offset(segment.end, side, -half), origin, u1, 0);
        const Vertex c = MakeVertex(Offset(segment.end, side, half), origin, u1, 1);
        vertices.insert(vertices.end(), { a, b, c, c, d, a });
        // The next segment starts where this one ends: no gaps.
        a = b;
        d = c;
    }
    device->DrawTrianglesTex(picture, nullptr, vertices.data(), static_cast<int>(mSegments.size() * 2));
}
