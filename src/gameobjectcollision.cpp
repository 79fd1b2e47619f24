// Collision shapes and geometry of game objects: the polygon taken from a
// named shape of the animation and carried into world space, the overlap
// test of two objects with its contact point, the segment and point tests,
// the "tip" marker, the bounds outside which no test finds a contact, and
// the two free helpers on angles and segments.
//
// The board tests the pairs of live objects whose bounds overlap each step;
// the cheap radius test comes first and the polygon work (edges times
// edges) only runs for pairs that pass it. World edges are rebuilt only while the transform is
// dirty; an object's own polygon is brought up to date where it is tested,
// the other object's is used as it stands.

#include "src/gameobject.h"

#include "appframework/tuning.h"
#include "src/contact.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace AppLib {

namespace {

// The angles AngleDiff works in, at the precision headings are kept in.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float SquaredLength(Vec2 v)
{
    return v.x * v.x + v.y * v.y;
}

Vec2 Scaled(Vec2 v, float factor)
{
    return { v.x * factor, v.y * factor };
}

CollisionEdge EdgeBetween(Vec2 from, Vec2 to)
{
    CollisionEdge edge;
    edge.x0 = from.x;
    edge.y0 = from.y;
    edge.x1 = to.x;
    edge.y1 = to.y;
    return edge;
}

void SetContact(Contact* out, Vec2 point, GameObject* other)
{
    out->x = point.x;
    out->y = point.y;
    out->other = other;
}

// Whether the object's polygon lies wholly inside the container: every
// start point of its world edges is inside. A polygon without world edges
// lies inside nothing (it has no points to test).
bool PolygonLiesIn(GameObject& object, GameObject& container)
{
    if (object.mWorldEdges.empty())
        return false;
    for (const CollisionEdge& edge : object.mWorldEdges) {
        if (!container.ContainsPoint({ edge.x0, edge.y0 }))
            return false;
    }
    return true;
}

// a's polygon against b's. Among all crossings of an edge of a with an edge
// of b, the one whose edge of a reaches least deep past the crossed edge of
// b gives the point; a polygon wholly inside the other, with no crossing,
// touches at a's collision position.
void PolygonAgainstPolygon(GameObject& a, GameObject& b, Contact* out)
{
    if (a.mTransformDirty)
        a.TransformCollisionEdges();
    const bool flipped = a.GetFlipY();
    float best = FLT_MAX;
    for (const CollisionEdge& e : a.mWorldEdges) {
        for (const CollisionEdge& f : b.mWorldEdges) {
            Vec2 crossing;
            if (!e.IntersectEdge(f, &crossing))
                continue;
            Vec2 normal { -(f.y1 - f.y0), f.x1 - f.x0 };
            if (flipped)
                normal = Scaled(normal, -1.0f);
            // The end of e on the far side of f.
            Vec2 deepest { e.x0, e.y0 };
            if ((deepest.x - crossing.x) * normal.x + (deepest.y - crossing.y) * normal.y > 0)
                deepest = { e.x1, e.y1 };
            Vec2 closest;
            float t = 0;
            const float depth
                = ClosestPointOnSegment(f.x0, f.y0, f.x1, f.y1, deepest.x, deepest.y, &closest, &t);
            if (depth < best) {
                best = depth;
                SetContact(out, crossing, &b);
            }
        }
        if (!out->other && (PolygonLiesIn(a, b) || PolygonLiesIn(b, a)))
            SetContact(out, a.GetCollisionPos(), &b);
    }
}

// The circle's object against the polygon's: the circle's centre when it
// lies inside, else the last edge crossing the circle.
void CircleAgainstPolygon(GameObject& circle, GameObject& polygon, Contact* out)
{
    const Vec2 centre = circle.GetCollisionPos();
    if (polygon.ContainsPoint(centre)) {
        SetContact(out, centre, &polygon);
        return;
    }
    const float radius = circle.GetCollisionRadius();
    for (const CollisionEdge& edge : polygon.mWorldEdges) {
        Vec2 crossing;
        if (edge.IntersectCircle(&crossing, centre.x, centre.y, radius))
            SetContact(out, crossing, &polygon);
    }
}

// The polygon's object against the circle's: of the circle's centre (when
// inside) and the edge crossings, the point nearest the polygon's
// collision position.
void PolygonAgainstCircle(GameObject& polygon, GameObject& circle, Contact* out)
{
    const Vec2 centre = circle.GetCollisionPos();
    const Vec2 own = polygon.GetCollisionPos();
    float best = FLT_MAX;
    if (polygon.ContainsPoint(centre)) {
        best = Distance(own, centre);
        SetContact(out, centre, &circle);
    }
    const float radius = circle.GetCollisionRadius();
    for (const CollisionEdge& edge : polygon.mWorldEdges) {
        Vec2 crossing;
        if (!edge.IntersectCircle(&crossing, centre.x, centre.y, radius))
            continue;
        const float distance = Distance(own, crossing);
        if (distance < best) {
            best = distance;
            SetContact(out, crossing, &circle);
        }
    }
}

// Equal to the bit: a rebuild that makes the same bits changes nothing.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class Element> bool SameBits(const std::vector<Element>& a, const std::vector<Element>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Element)) == 0);
}

// Four floats side by side, as the processor's vector registers hold them.
using FourFloats = float __attribute__((vector_size(16)));
static_assert(sizeof(Segment) == sizeof(FourFloats), "an edge's ends are four packed floats");

// Adds the end points of the edges. Each edge's coordinates (x0, y0, x1,
// y1) are taken as one vector, whose lanes keep their lowest and highest
// values; the two ends are joined at the end, and finiteness is tested
// once a polygon instead of once a point. A box that is finite is the one
// CollisionBounds::Add makes of the ends, but for the sign of a zero
// bound (the order the ends are compared in differs), which the widening
// every caller applies takes away. In one that is not, a coordinate that
// is not a number may hide its edge's other end, which changes nothing:
// such a box says nothing.
void AddEdgeEnds(CollisionBounds& bounds, const std::vector<CollisionEdge>& edges)
{
    FourFloats low = { FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX };
    FourFloats high = -low;
    // A coordinate less itself is 0 when finite, else not a number.
    FourFloats notFinite = {};
    for (const CollisionEdge& edge : edges) {
        FourFloats ends;
        std::memcpy(&ends, static_cast<const Segment*>(&edge), sizeof ends);
        low = ends < low ? ends : low;
        high = high < ends ? ends : high;
        notFinite += ends - ends;
    }
    CollisionBounds box;
    box.minX = std::min(low[0], low[2]);
    box.minY = std::min(low[1], low[3]);
    box.maxX = std::max(high[0], high[2]);
    box.maxY = std::max(high[1], high[3]);
    box.finite = notFinite[0] + notFinite[1] + notFinite[2] + notFinite[3] == 0;
    bounds.AddBounds(box);
}

// So that rounding in the tests a box stands for cannot reach past it.
void WidenForRounding(CollisionBounds& bounds)
{
    bounds.Widen(1e-4f, 1e-3f);
}

// The box of the edges, as GetCollisionBounds measures a polygon's.
CollisionBounds BoxOfEdges(const std::vector<CollisionEdge>& edges)
{
    CollisionBounds bounds;
    AddEdgeEnds(bounds, edges);
    WidenForRounding(bounds);
    return bounds;
}

// Two objects whose collision positions lie further apart than this share
// of the sum of their collision radii take no shape test.
float RadiusGate()
{
    return GetTuningFloat(0, TUNING_KEY, 1.25f);
}

// Which quarter around the point the vertex lies in, counted
// counter-clockwise as seen with y growing upwards.
int Quadrant(Vec2 vertex, const Vec2& point)
{
    if (vertex.x > point.x)
        return vertex.y > point.y ? 0 : 3;
    return vertex.y > point.y ? 1 : 2;
}

} // namespace

// ---------------------------------------------------------------------------
// Building the polygon

bool GameObject::GetAnimShape(const std::string& name, std::vector<Vec2>* points, Matrix3* transform)
{
    if (!mAnim)
        return false;
    return mAnim->GetObjectPoints(name, points, transform);
}

bool GameObject::ShapeSourceUnchanged(const AnimLib::AnimFrame* frame)
{
    if (frame != mShapeSource.frame)
        return false;
    const Vec2 origin = GetOrigin();
    // The edges compared to the bit: edges as built are the same bits, and
    // any other edges are made again.
    return std::strcmp(mShapeSource.name.c_str(), GetCollisionName()) == 0 && origin.x == mShapeSource.origin.x
        && origin.y == mShapeSource.origin.y && mCollisionOffset.x == mShapeSource.offset.x
        && mCollisionOffset.y == mShapeSource.offset.y
        && GetTuningFloat(0, TUNING_KEY, 1.0f) == mShapeSource.closingGap && mCollisionType == mShapeSource.type
        && SameBits(mCollisionEdges, mShapeSource.edges);
}

void GameObject::BuildCollisionShape()
{
    if (mCollisionShapeLocked)
        return;
    const AnimLib::AnimFrame* frame = mAnim ? mAnim->GetShowingBakedFrame() : nullptr;
    mWorldEdges.clear();
    MarkTransformDirty();
    if (frame && ShapeSourceUnchanged(frame))
        return;
    MakeCollisionShape(frame);
}

void GameObject::MakeCollisionShape(const AnimLib::AnimFrame* frame)
{
    // Most objects answer their own name: it is asked with as it is, without
    // a copy; another answer is kept in the shape's records.
    const char* name = GetCollisionName();
    const bool ownName = name == mCollisionName.c_str();
    if (!ownName)
        mShapeSource.name = name;
    const std::string& shapeName = ownName ? mCollisionName : mShapeSource.name;
    std::vector<Vec2> points;
    Matrix3 placement;
    const bool found = GetAnimShape(shapeName, &points, &placement);
    mCollisionEdges.clear();
    // The type becomes POLY again below as soon as an edge is made.
    if (mCollisionType == COLLISION_POLY)
        mCollisionType = COLLISION_NONE;
    // Only a baked frame's records stay put to be compared with next time.
    mShapeSource.frame = frame;
    if (!found)
        points.clear();
    // No points and no frame to note: there is nothing to make or keep (the
    // common case of an object without an animation).
    if (points.empty() && !frame)
        return;
    const Vec2 origin = GetOrigin();
    const float closingGap = GetTuningFloat(0, TUNING_KEY, 1.0f);
    MakeShapeFromPoints(std::move(points), origin, closingGap);
    if (!frame)
        return;
    mShapeSource.name = shapeName;
    mShapeSource.origin = origin;
    mShapeSource.offset = mCollisionOffset;
    mShapeSource.closingGap = closingGap;
    mShapeSource.type = mCollisionType;
    mShapeSource.edges = mCollisionEdges;
}

bool GameObject::ShapeBuildMarksTransformDirty()
{
    return !mCollisionShapeLocked;
}

void GameObject::MakeShapeFromPoints(std::vector<Vec2> points, Vec2 origin, float closingGapLimit)
{
    // A shape without points leaves the bounds as a missing one does: there
    // is nothing to measure.
    if (points.empty())
        return;
    for (Vec2& point : points)
        point = { point.x - origin.x + mCollisionOffset.x, point.y - origin.y + mCollisionOffset.y };
    for (size_t i = 1; i < points.size(); ++i) {
        mCollisionEdges.push_back(EdgeBetween(points[i - 1], points[i]));
        mCollisionType = COLLISION_POLY;
    }
    // Closed unless the outline already ends where it starts.
    const Vec2 first = points.front();
    const Vec2 last = points.back();
    const float closingGap = SquaredLength({ last.x - first.x, last.y - first.y });
    if (closingGap > closingGapLimit) {
        mCollisionEdges.push_back(EdgeBetween(last, first));
        mCollisionType = COLLISION_POLY;
    }

    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = -FLT_MAX;
    float maxY = -FLT_MAX;
    for (const Vec2& point : points) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    mCollisionBounds = Rect(static_cast<int32_t>(minX), static_cast<int32_t>(minY),
        static_cast<int32_t>(maxX - minX), static_cast<int32_t>(maxY - minY));
}

void GameObject::PlaceCollisionEdges(
    const Matrix3& world, std::vector<CollisionEdge>& edges, std::vector<Vec2>& normals, float& radius)
{
    const float scale = std::max(mScale.x, mScale.y);
    edges.resize(mCollisionEdges.size());
    normals.resize(mCollisionEdges.size());
    const bool flipped = GetFlipY();
    float radiusSquared = SquaredLength(Scaled({ mCollisionEdges[0].x0, mCollisionEdges[0].y0 }, scale));
    for (size_t i = 0; i < mCollisionEdges.size(); ++i) {
        const CollisionEdge& model = mCollisionEdges[i];
        const Vec2 start = world.TransformPoint({ model.x0, model.y0 });
        const Vec2 end = world.TransformPoint({ model.x1, model.y1 });
        CollisionEdge& edge = edges[i];
        edge = EdgeBetween(start, end);
        edge.mExtra = model.mExtra;

        const Vec2 along { end.x - start.x, end.y - start.y };
        Vec2 normal { -along.y, along.x };
        const float length = std::sqrt(SquaredLength(along));
        if (length != 0)
            normal = Scaled(normal, 1.0f / length);
        if (flipped)
            normal = Scaled(normal, -1.0f);
        if (mFlipNormals)
            normal = Scaled(normal, -1.0f);
        normals[i] = normal;

        radiusSquared = std::max(radiusSquared, SquaredLength(Scaled({ model.x1, model.y1 }, scale)));
    }
    radius = std::sqrt(radiusSquared);
}

GameObject::PolygonForm GameObject::ReadPolygonForm(const Matrix3& world)
{
    return { world, std::max(mScale.x, mScale.y), GetFlipY(), mFlipNormals };
}

bool GameObject::WorldPolygonPlacedFrom(const PolygonForm& form)
{
    const PolygonPlacement& placed = mPolygonPlacedFrom;
    return std::memcmp(form.world.m, placed.form.world.m, sizeof placed.form.world.m) == 0
        && SameBits(form.scale, placed.form.scale) && form.flipped == placed.form.flipped
        && form.flipNormals == placed.form.flipNormals && SameBits(mRadius, placed.radius)
        && SameBits(mCollisionEdges, placed.model) && mWorldEdges.size() == placed.model.size()
        && mWorldNormals.size() == placed.model.size();
}

void GameObject::TransformCollisionEdges()
{
    if (mCollisionEdges.empty())
        return;
    Matrix3 world;
    GetWorldTransform(&world);
    PlaceCollisionEdges(world, mWorldEdges, mWorldNormals, mRadius);
    // Field by field, so that the copy of the model reuses its storage.
    mPolygonPlacedFrom.form = ReadPolygonForm(world);
    mPolygonPlacedFrom.radius = mRadius;
    mPolygonPlacedFrom.model = mCollisionEdges;
    mTransformDirty = false;
    NoteGeometryChange();
}

bool GameObject::IsWorldPolygonStale(CollisionBounds* rebuilt)
{
    if (!mTransformDirty || mCollisionEdges.empty())
        return false;
    Matrix3 world;
    GetWorldTransform(&world);
    // Placed from the same as the polygon held: a rebuild makes it again.
    if (WorldPolygonPlacedFrom(ReadPolygonForm(world))) {
        if (ShapeBuildMarksTransformDirty())
            return false;
        if (rebuilt)
            *rebuilt = BoxOfEdges(mWorldEdges);
        return true;
    }
    // Main thread only, as every object: kept between calls so that a
    // check allocates nothing.
    static std::vector<CollisionEdge> edges;
    static std::vector<Vec2> normals;
    float radius = 0;
    PlaceCollisionEdges(world, edges, normals, radius);
    if (rebuilt)
        *rebuilt = BoxOfEdges(edges);
    return !ShapeBuildMarksTransformDirty() || !SameBits(edges, mWorldEdges) || !SameBits(normals, mWorldNormals)
        || !SameBits(radius, mRadius);
}

// ---------------------------------------------------------------------------
// Queries

bool GameObject::Intersects(GameObject* other, Contact* out)
{
    if (!other || mOwner == other || other->mOwner == this)
        return false;
    const float distance = Distance(GetCollisionPos(), other->GetCollisionPos());
    const float radii = GetCollisionRadius() + other->GetCollisionRadius();
    if (distance <= radii * RadiusGate()) {
        const int ownType = GetCollisionType();
        const int otherType = other->GetCollisionType();
        if (ownType == COLLISION_POLY && otherType == COLLISION_POLY)
            PolygonAgainstPolygon(*this, *other, out);
        else if (ownType == COLLISION_RADIAL && otherType == COLLISION_POLY)
            CircleAgainstPolygon(*this, *other, out);
        else if (ownType == COLLISION_POLY && otherType == COLLISION_RADIAL)
            PolygonAgainstCircle(*this, *other, out);
        else if (ownType == COLLISION_RADIAL && otherType == COLLISION_RADIAL && distance <= radii)
            SetContact(out, GetCollisionPos(), other);
    }
    return out->other != nullptr;
}

bool GameObject::GetCollisionBounds(CollisionBounds* out)
{
    CollisionBounds bounds;
    // The point the other object's ContainsPoint tests.
    const Vec2 position = GetCollisionPos();
    bounds.Add(position);
    const int type = GetCollisionType();
    // A circle's own tests: the overlap with a circle or a polygon, and
    // ContainsPoint.
    if (type == COLLISION_RADIAL) {
        bounds.AddCircle(position, GetCollisionRadius());
        bounds.AddCircle(GetWorldPos(), GetRadius());
    }
    // The polygon as it stands, which ContainsPoint and the shape tests use.
    // Rebuilding it is a change of geometry the pass hears of, and the one
    // a rebuild would make is IsWorldPolygonStale's.
    AddEdgeEnds(bounds, mWorldEdges);
    WidenForRounding(bounds);
    *out = bounds;
    return bounds.IsKnown();
}

float GameObject::GetCollisionGateRadius()
{
    return GetCollisionRadius() * RadiusGate();
}

bool GameObject::IntersectSegment(float x0, float y0, float x1, float y1, std::vector<Contact>* hits)
{
    const CollisionEdge segment = EdgeBetween({ x0, y0 }, { x1, y1 });
    bool result = false;
    const int type = GetCollisionType();
    if (type == COLLISION_RADIAL) {
        const Vec2 centre = GetCollisionPos();
        Vec2 crossing;
        if (segment.IntersectCircle(&crossing, centre.x, centre.y, GetRadius())) {
            Contact hit;
            SetContact(&hit, crossing, this);
            hits->push_back(hit);
            result = true;
        }
    } else if (type == COLLISION_POLY) {
        // The crossing nearest the segment's start.
        bool crossed = false;
        Vec2 nearest;
        float nearestDistance = FLT_MAX;
        for (const CollisionEdge& edge : mWorldEdges) {
            Vec2 crossing;
            if (!segment.IntersectEdge(edge, &crossing))
                continue;
            const float distance = Distance({ x0, y0 }, crossing);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = crossing;
                crossed = true;
            }
        }
        if (crossed) {
            Contact hit;
            SetContact(&hit, nearest, this);
            hits->push_back(hit);
            result = true;
        }
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->IntersectSegment(x0, y0, x1, y1, hits))
            result = true;
    }
    return result;
}

bool GameObject::ContainsPoint(const Vec2& point)
{
    if (GetCollisionType() == COLLISION_RADIAL) {
        const Vec2 position = GetWorldPos();
        const float radius = GetRadius();
        return SquaredLength({ position.x - point.x, position.y - point.y }) <= radius * radius;
    }
    if (mWorldEdges.size() < 3)
        return false;
    // The winding number in quarter turns: the vertices are the start of
    // the first edge and the end of every edge.
    int16_t quarterTurns = 0;
    Vec2 from { mWorldEdges[0].x0, mWorldEdges[0].y0 };
    int fromQuadrant = Quadrant(from, point);
    for (const CollisionEdge& edge : mWorldEdges) {
        const Vec2 to { edge.x1, edge.y1 };
        const int toQuadrant = Quadrant(to, point);
        int delta = toQuadrant - fromQuadrant;
        if (delta == 3) {
            delta = -1;
        } else if (delta == -3) {
            delta = 1;
        } else if (delta == 2 || delta == -2) {
            // Across the point: the side the edge passes it on decides.
            const float crossingX = to.x - ((from.x - to.x) / (from.y - to.y)) * (to.y - point.y);
            if (crossingX > point.x)
                delta = -delta;
        }
        quarterTurns = static_cast<int16_t>(quarterTurns + delta);
        from = to;
        fromQuadrant = toQuadrant;
    }
    const int turns = std::abs(static_cast<int>(quarterTurns));
    return turns == 4 || (turns != 0 && turns % 4 == 0);
}

void GameObject::GetTipPos(Vec2* out, bool local)
{
    if (!mAnim) {
        *out = {};
        return;
    }
    Vec2 tip;
    Matrix3 marker;
    if (mAnim->GetObjectMatrix("tip", &marker))
        tip = { marker.m[2], marker.m[5] };
    if (!local) {
        Matrix3 world;
        GetWorldTransform(&world);
        tip = world.TransformPoint(tip);
    }
    *out = tip;
}

// ---------------------------------------------------------------------------
// Free helpers

float AngleDiff(float a, float b)
{
    const auto wrapOnce = [](float d) {
        if (d >= kPi)
            return d - kTwoPi;
        if (d <= -kPi)
            return d + kTwoPi;
        return d;
    };
    // Each remainder keeps the sign of its angle, so the difference can lie
    // up to two turns away; a second correction brings those back too.
    float d = wrapOnce(std::fmod(b, kTwoPi) - std::fmod(a, kTwoPi));
    if (d > kPi || d < -kPi)
        d = wrapOnce(d);
    return d;
}

float ClosestPointOnSegment(
    float x0, float y0, float x1, float y1, float px, float py, Vec2* closest, float* t)
{
    const Vec2 along { x1 - x0, y1 - y0 };
    const float lengthSquared = SquaredLength(along);
    if (lengthSquared == 0) {
        *closest = { x0, y0 };
        *t = 0;
    } else {
        *t = ((px - x0) * along.x + (py - y0) * along.y) / lengthSquared;
        *closest = { x0 + *t * along.x, y0 + *t * along.y };
    }
    return Distance(*closest, { px, py });
}

} // namespace AppLib
