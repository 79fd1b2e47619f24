// Collision shapes and geometry: the polygon built from an animation shape
// and carried into world space, the overlap test of two objects, the
// segment and point tests, the tip marker and the angle and segment
// helpers.

#include "src/gameobject.h"

#include "src/contact.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CollisionBounds;
using AppLib::Contact;
using AppLib::GameObject;

// Pi as a float, used for the quarter turn of the tip test and as the bound on AngleDiff's result.
constexpr float kPi = 3.1415927f;

// The outline of a square of the half side around (0, 0), clockwise on
// screen from the top-left corner.
std::vector<Vec2> Square(float half)
{
    // The four corners in order, so consecutive points give the square's four sides.
    return { { -half, -half }, { half, -half }, { half, half }, { -half, half } };
}

CollisionEdge Edge(Vec2 from, Vec2 to)
{
    // The trailing 0 is the edge's extra value, which the tests expect built edges to carry as
    // zero.
    return { { from.x, from.y, to.x, to.y }, 0 };
}

// An object whose shape look-up answers what the test sets, without an
// animation.
class ShapeAnswerObject : public ProbeObject {
public:
    // Ignores the name and leaves the transform unwritten, so a test can make the look-up succeed
    // or fail without binding any anim.
    bool GetAnimShape(const std::string& /*name*/, std::vector<Vec2>* points, Matrix3* /*transform*/) override
    {
        *points = shape;
        return found;
    }
    bool found = true;
    std::vector<Vec2> shape;
};

class CollisionTest : public GameWorldTest {
protected:
    // Binds a one-frame animation to the object whose frame holds the shape
    // under the name (and, when given, the "tip" marker); its origin is
    // (0, 0), so the shape's points are model coordinates.
    void GiveShape(GameObject& object, const std::vector<Vec2>& points, const std::string& name = "collision",
        const Vec2* tip = nullptr)
    {
        AnimLib::AnimFrame frame { ShapeRecord(name, points) };
        if (tip)
            frame.push_back(MarkerRecord("tip", tip->x, tip->y));
        // The counter gives each call a new anim name, so one object can be given a second shape
        // without reusing a template.
        const std::string animName = "test/shape" + std::to_string(++mAnims);
        world.AddAnim(animName, MakeBakedTemplate({ frame }));
        // Binding is enough to build the collision shape; the closing-outline test checks the
        // edges without calling BuildCollisionShape.
        object.SetAnim(AnimLib::GetAnim(animName));
    }

    // A polygon object at the position, its world edges up to date.
    std::unique_ptr<ProbeObject> Polygon(float x, float y, const std::vector<Vec2>& points)
    {
        auto object = std::make_unique<ProbeObject>();
        GiveShape(*object, points);
        object->SetPosXY(x, y);
        // Carries the shape into world space, so the returned object's transform is no longer
        // dirty.
        object->UpdateBounds();
        return object;
    }

    std::unique_ptr<ProbeObject> Circle(float x, float y, float radius)
    {
        auto object = std::make_unique<ProbeObject>();
        // No anim is bound; the circle tests rely on the object's default collision type to treat
        // it as a circle of this radius.
        object->SetRadius(radius);
        object->SetPosXY(x, y);
        return object;
    }

private:
    int mAnims = 0;
};

// ---------------------------------------------------------------------------
// Building the polygon

TEST_F(CollisionTest, TheOutlineIsClosedOnlyWhenItsLastPointLiesMoreThanOneFromItsFirst)
{
    // The first point is (0, 0). A last point exactly 1 away, at (0, 1), adds no closing edge and
    // leaves 3 edges; at 1.01 or more, a fourth edge runs back to the start.
    const struct {
        const char* name;
        Vec2 last;
        size_t edges;
    } cases[] = {
        { "last point 1 away", { 0, 1 }, 3 },
        { "last point just over 1 away", { 0, 1.01f }, 4 },
        { "last point far", { 0, 10 }, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        GiveShape(object, { { 0, 0 }, { 10, 0 }, { 10, 10 }, c.last });
        EXPECT_EQ(object.mCollisionType, GameObject::COLLISION_POLY);
        ASSERT_EQ(object.mCollisionEdges.size(), c.edges);
        // Whatever the last point, the second edge runs from (10, 0) to (10, 10).
        const CollisionEdge& second = object.mCollisionEdges[1];
        EXPECT_EQ(second.x0, 10);
        EXPECT_EQ(second.y1, 10);
        const CollisionEdge& last = object.mCollisionEdges.back();
        // The closing edge exists only in the four-edge cases and runs from the last point back to
        // (0, 0).
        if (c.edges == 4) {
            EXPECT_EQ(last.x0, c.last.x);
            EXPECT_EQ(last.y0, c.last.y);
            EXPECT_EQ(last.x1, 0);
            EXPECT_EQ(last.y1, 0);
        }
        EXPECT_EQ(last.mExtra, 0u);
    }
}

TEST_F(CollisionTest, TheShapeDecidesTheTypeUnlessLocked)
{
    // A found shape of enough points makes any type a polygon. A missing or one-point shape turns
    // a polygon to none but leaves a circle as a circle. A locked shape keeps its type and edges.
    const struct {
        const char* name;
        int before;
        // The frame's shape is named "collision", or something else.
        bool named;
        std::vector<Vec2> points;
        bool locked;
        int after;
        size_t edges;
    } cases[] = {
        { "polygon without the shape", GameObject::COLLISION_POLY, false, Square(5), false,
            GameObject::COLLISION_NONE, 0 },
        { "circle without the shape", GameObject::COLLISION_RADIAL, false, Square(5), false,
            GameObject::COLLISION_RADIAL, 0 },
        { "circle with the shape", GameObject::COLLISION_RADIAL, true, Square(5), false,
            GameObject::COLLISION_POLY, 4 },
        { "none with the shape", GameObject::COLLISION_NONE, true, Square(5), false,
            GameObject::COLLISION_POLY, 4 },
        { "polygon with a shape of one point", GameObject::COLLISION_POLY, true, { { 3, 3 } }, false,
            GameObject::COLLISION_NONE, 0 },
        { "circle with a shape of one point", GameObject::COLLISION_RADIAL, true, { { 3, 3 } }, false,
            GameObject::COLLISION_RADIAL, 0 },
        { "locked polygon without the shape", GameObject::COLLISION_POLY, false, Square(5), true,
            GameObject::COLLISION_POLY, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        object.mCollisionType = c.before;
        // Two stale edges show whether the build replaced, cleared or kept the old edges.
        object.mCollisionEdges.resize(2);
        object.LockCollisionShape(c.locked);
        // Under "outline" the look-up for "collision" finds nothing.
        GiveShape(object, c.points, c.named ? "collision" : "outline");
        object.BuildCollisionShape();
        EXPECT_EQ(object.mCollisionType, c.after);
        EXPECT_EQ(object.mCollisionEdges.size(), c.edges);
    }
}

TEST_F(CollisionTest, ThePointsLoseTheOriginGainTheOffsetAndGiveTheBounds)
{
    ProbeObject object;
    object.mCollisionOffset = { 1, 2 };
    // All of it to the left of and above the object's position.
    GiveShape(object, { { -31.7f, -22.2f }, { -11.1f, -22.2f }, { -11.1f, -7.5f } });
    // The origin is changed after binding, and BuildCollisionShape picks up the new origin.
    object.GetAnim()->SetOrigin(0.5f, 0.5f);
    object.BuildCollisionShape();

    ASSERT_EQ(object.mCollisionEdges.size(), 3u);
    EXPECT_FLOAT_EQ(object.mCollisionEdges[0].x0, -31.2f);
    EXPECT_FLOAT_EQ(object.mCollisionEdges[0].y0, -20.7f);
    // From -31.2 to -10.6 across and from -20.7 to -6.0 down, each
    // truncated toward zero.
    EXPECT_EQ(object.mCollisionBounds.x, -31);
    EXPECT_EQ(object.mCollisionBounds.y, -20);
    // The width 20 and height 14 are the spans 20.6 and 14.7 cut to whole numbers; the difference
    // of the truncated ends would give a width of 21.
    EXPECT_EQ(object.mCollisionBounds.width, 20);
    EXPECT_EQ(object.mCollisionBounds.height, 14);
}

TEST_F(CollisionTest, AShapeWithoutPointsOrWithoutTheNameKeepsTheBounds)
{
    // The object's shape list is empty, so "found" gives a shape without points and "missing"
    // gives no shape.
    for (const bool found : { true, false }) {
        SCOPED_TRACE(found ? "found without points" : "missing");
        ShapeAnswerObject object;
        object.mCollisionType = GameObject::COLLISION_POLY;
        object.mCollisionEdges.resize(3);
        object.mCollisionBounds = Rect(-4, -5, 8, 10);
        object.found = found;

        object.BuildCollisionShape();
        EXPECT_EQ(object.mCollisionType, GameObject::COLLISION_NONE);
        EXPECT_TRUE(object.mCollisionEdges.empty());
        // The cleared shape marks the transform dirty while the old bounds stay as they were.
        EXPECT_TRUE(object.mTransformDirty);
        EXPECT_EQ(object.mCollisionBounds.x, -4);
        EXPECT_EQ(object.mCollisionBounds.y, -5);
        EXPECT_EQ(object.mCollisionBounds.width, 8);
        EXPECT_EQ(object.mCollisionBounds.height, 10);
    }
}

// The polygon is kept from one build to the next only while nothing it was
// made from has changed; anything else builds it anew.
TEST_F(CollisionTest, TheShapeIsBuiltAnewWhenItsFrameItsPlacementOrItsEdgesChange)
{
    // The first build uses frame 0's 5-square, whose first x is -5. The next frame gives -8,
    // offset 1 gives -4 and origin 1 gives -6. The name "outline" gives the 7-square's -7. The
    // other changes are undone by a rebuild from the same 5-square.
    const struct {
        const char* name;
        void (*change)(GameObject& object);
        float firstX;
    } cases[] = {
        { "nothing changed", [](GameObject&) {}, -5 },
        { "the next frame", [](GameObject& object) { object.GetAnim()->SetFrame(1); }, -8 },
        { "a new offset", [](GameObject& object) { object.mCollisionOffset = { 1, 0 }; }, -4 },
        { "a new origin", [](GameObject& object) { object.GetAnim()->SetOrigin(1, 0); }, -6 },
        { "a new shape name", [](GameObject& object) { object.SetCollisionName("outline"); }, -7 },
        { "the edges cleared", [](GameObject& object) { object.ClearCollisionShape(); }, -5 },
        { "an edge moved", [](GameObject& object) { object.mCollisionEdges[0].x0 = 50; }, -5 },
        { "an edge's extra value set", [](GameObject& object) { object.mCollisionEdges[0].mExtra = 3; }, -5 },
        { "the type turned", [](GameObject& object) { object.mCollisionType = GameObject::COLLISION_RADIAL; },
            -5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        // The case name goes into the anim name, so each case binds a fresh template.
        const std::string animName = "test/frames" + std::string(c.name);
        world.AddAnim(animName,
            MakeBakedTemplate({ { ShapeRecord("collision", Square(5)), ShapeRecord("outline", Square(7)) },
                { ShapeRecord("collision", Square(8)) } }));
        object.SetAnim(AnimLib::GetAnim(animName));
        object.BuildCollisionShape();
        c.change(object);
        object.BuildCollisionShape();

        ASSERT_EQ(object.mCollisionEdges.size(), 4u);
        EXPECT_FLOAT_EQ(object.mCollisionEdges[0].x0, c.firstX);
        EXPECT_EQ(object.mCollisionEdges[0].mExtra, 0u);
        EXPECT_EQ(object.mCollisionType, GameObject::COLLISION_POLY);
        // A build touches only model edges: the world edges stay empty and the transform dirty
        // until the edges are transformed.
        EXPECT_TRUE(object.mWorldEdges.empty());
        EXPECT_TRUE(object.mTransformDirty);
    }
}

// ---------------------------------------------------------------------------
// World space

TEST_F(CollisionTest, TheRadiusIsTheFarthestPointTimesTheLargerScaleWhateverTheTurn)
{
    ProbeObject object;
    GiveShape(object, { { 1, 0 }, { 3, 4 }, { 0, 1 } });
    object.SetPosXY(100, 50);
    object.SetAngle(1.0f);
    object.SetScaleXY(2, 1);
    object.UpdateBounds();

    // The farthest point, (3, 4), lies 5 from the origin; times the larger scale 2 that gives 10,
    // and the angle of 1 does not change it.
    EXPECT_FLOAT_EQ(object.GetRadius(), 10.0f);
    EXPECT_FALSE(object.mTransformDirty);
    ASSERT_EQ(object.mWorldEdges.size(), object.mCollisionEdges.size());
    ASSERT_EQ(object.mWorldNormals.size(), object.mCollisionEdges.size());
    Matrix3 transform;
    object.GetWorldTransform(&transform);
    // The second edge starts at the model point (3, 4), so its world start is that point through
    // the object's transform.
    const Vec2 expected = transform.TransformPoint({ 3, 4 });
    EXPECT_FLOAT_EQ(object.mWorldEdges[1].x0, expected.x);
    EXPECT_FLOAT_EQ(object.mWorldEdges[1].y0, expected.y);
}

// Each end of each edge goes through the world transform, whether or not
// the edge starts where the one before ends.
TEST_F(CollisionTest, EveryWorldEdgeIsItsModelEdgePlacedJoinedOrNot)
{
    const struct {
        const char* name;
        std::vector<CollisionEdge> model;
    } cases[] = {
        { "a closed outline", { Edge({ 0, 0 }, { 4, 0 }), Edge({ 4, 0 }, { 4, 3 }), Edge({ 4, 3 }, { 0, 0 }) } },
        { "apart", { Edge({ 0, 0 }, { 4, 0 }), Edge({ 5, 1 }, { 5, 6 }), Edge({ -2, 3 }, { 0, 9 }) } },
        { "an end moved off the next start", { Edge({ 0, 0 }, { 4, 1 }), Edge({ 4, 0 }, { 4, 3 }) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        object.SetPosXY(30, -12);
        object.SetAngle(0.7f);
        object.SetScaleXY(1.5f, 0.5f);
        // The edges are set by hand with no anim bound, so only the transform acts on them.
        object.mCollisionEdges = c.model;
        object.TransformCollisionEdges();

        Matrix3 placed;
        object.GetWorldTransform(&placed);
        ASSERT_EQ(object.mWorldEdges.size(), c.model.size());
        for (size_t i = 0; i < c.model.size(); ++i) {
            const Vec2 start = placed.TransformPoint({ c.model[i].x0, c.model[i].y0 });
            const Vec2 end = placed.TransformPoint({ c.model[i].x1, c.model[i].y1 });
            EXPECT_EQ(object.mWorldEdges[i], Edge(start, end)) << "edge " << i;
        }
    }
}

// The box holds every end of every world edge, the collision position, and
// is not known once a coordinate is not a number.
TEST_F(CollisionTest, TheCollisionBoundsHoldEveryEndOfTheWorldPolygon)
{
    const struct {
        const char* name;
        std::vector<CollisionEdge> world;
        bool known;
        float minX, minY, maxX, maxY;
    } cases[] = {
        { "a closed outline", { Edge({ 10, 5 }, { 40, 5 }), Edge({ 40, 5 }, { 40, 30 }), Edge({ 40, 30 }, { 10, 5 }) },
            true, 0, 0, 40, 30 },
        { "an open outline whose last end lies furthest",
            { Edge({ 10, 5 }, { 20, 5 }), Edge({ 20, 5 }, { 20, 8 }), Edge({ 20, 8 }, { 60, -25 }) }, true, 0, -25,
            60, 8 },
        { "edges apart", { Edge({ -5, 2 }, { 3, 2 }), Edge({ 7, 70 }, { 9, 71 }) }, true, -5, 0, 9, 71 },
        { "a corner not a number",
            { Edge({ 10, 5 }, { 20, 5 }), Edge({ 20, 5 }, { NAN, 8 }), Edge({ NAN, 8 }, { -3, 5 }) }, false, 0, 0, 0,
            0 },
        { "an end infinite", { Edge({ 10, 5 }, { 20, INFINITY }) }, false, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        object.mCollisionType = GameObject::COLLISION_POLY;
        object.mWorldEdges = c.world;
        CollisionBounds bounds;
        EXPECT_EQ(object.GetCollisionBounds(&bounds), c.known);
        // A box that is not known says nothing more.
        if (!c.known)
            continue;
        // Widened for rounding by less than a hundredth at these sizes.
        EXPECT_NEAR(bounds.minX, c.minX, 0.01f);
        EXPECT_NEAR(bounds.minY, c.minY, 0.01f);
        EXPECT_NEAR(bounds.maxX, c.maxX, 0.01f);
        EXPECT_NEAR(bounds.maxY, c.maxY, 0.01f);
        // The box lies strictly outside the expected corners, so the widening pushes outward
        // rather than rounding inward.
        EXPECT_LT(bounds.minX, c.minX);
        EXPECT_GT(bounds.maxY, c.maxY);
    }
}

// The first edge's normal is (0, 1) plain; the Y flip and the normals flag each turn it to (0,
// -1), and both together cancel.
TEST_F(CollisionTest, NormalsAreUnitLengthAndTurnOverWithTheFlipAndTheNormalsFlag)
{
    const struct {
        const char* name;
        bool flipY;
        bool flipNormals;
        float normalY;
    } cases[] = {
        { "plain", false, false, 1 },
        { "flipped", true, false, -1 },
        { "normals reversed", false, true, -1 },
        { "both", true, true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        // The first edge lies on the x axis, which the flip leaves in place.
        GiveShape(object, { { 0, 0 }, { 10, 0 }, { 0, 7 } });
        object.mFlipY = c.flipY;
        object.mFlipNormals = c.flipNormals;
        object.TransformCollisionEdges();
        EXPECT_EQ(object.mWorldEdges[0].x1, 10);
        EXPECT_FLOAT_EQ(object.mWorldNormals[0].x, 0);
        EXPECT_FLOAT_EQ(object.mWorldNormals[0].y, c.normalY);
    }
}

TEST_F(CollisionTest, ALockedShapeKeepsItsEdgesButItsWorldEdgesFollowTheObject)
{
    ProbeObject object;
    GiveShape(object, Square(5));
    // Once locked, binding a triangle leaves the square's four edges in place.
    object.LockCollisionShape(true);
    GiveShape(object, { { 0, 0 }, { 1, 0 }, { 1, 1 } });
    EXPECT_EQ(object.mCollisionEdges.size(), 4u);
    EXPECT_EQ(object.mCollisionEdges[0].x0, -5);

    object.SetPosXY(20, 0);
    object.UpdateBounds();
    // The model edge starts at x -5, and the move to 20 puts its world start at 15.
    EXPECT_EQ(object.mWorldEdges[0].x0, 15);
}

// A rebuild of the world polygon matters while it would change the edges,
// the normals or the radius, or clear a dirty mark a locked shape's next
// update goes by; a transform marked dirty but as it was does not.
TEST_F(CollisionTest, TheWorldPolygonIsStaleOnlyWhileARebuildWouldChangeIt)
{
    // Each case starts from a fresh polygon at (20, 10), so setting that position again changes
    // nothing.
    const struct {
        const char* change;
        void (*apply)(ProbeObject&);
        bool stale;
    } cases[] = {
        { "nothing", [](ProbeObject&) {}, false },
        { "the angle set again unchanged", [](ProbeObject& o) { o.SetAngle(o.GetAngle()); }, false },
        { "the position set again unchanged", [](ProbeObject& o) { o.SetPosXY(20, 10); }, false },
        { "a move", [](ProbeObject& o) { o.SetPosXY(21, 10); }, true },
        { "a turn", [](ProbeObject& o) { o.SetAngle(0.5f); }, true },
        { "a flip", [](ProbeObject& o) { o.mFlipY = true; o.MarkTransformDirty(); }, true },
        { "the normals turned over", [](ProbeObject& o) { o.mFlipNormals = true; o.MarkTransformDirty(); }, true },
        { "the radius changed", [](ProbeObject& o) { o.SetRadius(1); o.MarkTransformDirty(); }, true },
        { "the shape locked", [](ProbeObject& o) { o.LockCollisionShape(true); o.MarkTransformDirty(); }, true },
        { "an edge of the shape moved",
            [](ProbeObject& o) { o.mCollisionEdges[0].x0 += 1; o.MarkTransformDirty(); }, true },
        { "the world polygon cleared", [](ProbeObject& o) { o.mWorldEdges.clear(); o.MarkTransformDirty(); }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const auto object = Polygon(20, 10, Square(5));
        ASSERT_FALSE(object->mTransformDirty);
        c.apply(*object);
        // A rebuild must clear staleness in every case, including those that were not stale.
        EXPECT_EQ(object->IsWorldPolygonStale(), c.stale);
        object->TransformCollisionEdges();
        EXPECT_FALSE(object->IsWorldPolygonStale()) << "after the rebuild";
    }
}

// ---------------------------------------------------------------------------
// Object against object

TEST_F(CollisionTest, CirclesTouchingAtTheSumOfTheirRadiiMeetAtTheCallersPosition)
{
    // The centres are 8 apart and the radii sum to 5 + 3 = 8, so the circles just touch; the
    // contact point is the calling object's position.
    auto left = Circle(0, 0, 5);
    auto right = Circle(8, 0, 3);
    Contact contact;
    EXPECT_TRUE(left->Intersects(right.get(), &contact));
    EXPECT_EQ(contact.other, right.get());
    EXPECT_EQ(contact.x, 0);
    EXPECT_EQ(contact.y, 0);

    Contact reverse;
    EXPECT_TRUE(right->Intersects(left.get(), &reverse));
    EXPECT_EQ(reverse.other, left.get());
    EXPECT_EQ(reverse.x, 8);

    // At 8.01 apart the quick test allows up to 1.25 × 8 = 10, so the circles pass it and only the
    // exact test turns them down.
    right->SetPosXY(8.01f, 0);
    Contact apart;
    EXPECT_FALSE(left->Intersects(right.get(), &apart)) << "within the quick test's reach, yet apart";
    EXPECT_EQ(apart.other, nullptr);
}

TEST_F(CollisionTest, OverlappingShapesMeetWhereTheirTypesSay)
{
    // When a shape holds the other's position, the contact is the circle's centre or, for two
    // polygons, the first one's position. A circle crossing an edge meets where the edge enters
    // it.
    const struct {
        const char* name;
        // Polygons are squares of the half side; a circle has the radius.
        bool firstIsPolygon;
        Vec2 firstAt;
        float firstSize;
        bool secondIsPolygon;
        Vec2 secondAt;
        float secondSize;
        Vec2 point;
    } cases[] = {
        { "small polygon inside a large one", true, { 2, 1 }, 2, true, { 0, 0 }, 10, { 2, 1 } },
        { "large polygon around a small one", true, { 0, 0 }, 10, true, { 2, 1 }, 2, { 0, 0 } },
        // Of the two crossings, the one whose edge reaches least far past
        // the other polygon's edge.
        { "crossing polygons", true, { 0, 0 }, 10, true, { 15, 5 }, 10, { 10, -5 } },
        { "crossing polygons the other way", true, { 15, 5 }, 10, true, { 0, 0 }, 10, { 5, 10 } },
        { "circle centred in a polygon", false, { 3, 0 }, 1, true, { 0, 0 }, 10, { 3, 0 } },
        { "polygon around a circle's centre", true, { 0, 0 }, 10, false, { 3, 0 }, 1, { 3, 0 } },
        // The right edge enters the circle 3 from its centre at sqrt(16 - 9)
        // above it.
        { "circle across a polygon's edge", false, { 13, 0 }, 4, true, { 0, 0 }, 10, { 10, -2.6457513f } },
        { "polygon's edge across a circle", true, { 0, 0 }, 10, false, { 13, 0 }, 4, { 10, -2.6457513f } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One lambda makes either kind, so every case builds its two objects the same way.
        auto make = [&](bool polygon, Vec2 at, float size) {
            return polygon ? Polygon(at.x, at.y, Square(size)) : Circle(at.x, at.y, size);
        };
        auto first = make(c.firstIsPolygon, c.firstAt, c.firstSize);
        auto second = make(c.secondIsPolygon, c.secondAt, c.secondSize);
        Contact contact;
        EXPECT_TRUE(first->Intersects(second.get(), &contact));
        EXPECT_EQ(contact.other, second.get());
        EXPECT_FLOAT_EQ(contact.x, c.point.x);
        EXPECT_FLOAT_EQ(contact.y, c.point.y);
    }
}

TEST_F(CollisionTest, AnObjectAndItsOwnerNeverMeetButAParentAndItsChildMay)
{
    for (const bool polygons : { false, true }) {
        SCOPED_TRACE(polygons ? "polygons" : "circles");
        auto a = polygons ? Polygon(0, 0, Square(10)) : Circle(0, 0, 10);
        auto b = polygons ? Polygon(1, 1, Square(10)) : Circle(1, 1, 10);
        // Ownership in either direction rules out a meeting, and the contact's other object stays
        // null.
        b->SetOwner(a.get());
        Contact contact;
        EXPECT_FALSE(a->Intersects(b.get(), &contact));
        EXPECT_FALSE(b->Intersects(a.get(), &contact));
        EXPECT_EQ(contact.other, nullptr);

        b->SetOwner(nullptr);
        // The child is taken out of its unique_ptr and handed to the parent with AddChild.
        auto* child = polygons ? Polygon(1, 1, Square(10)).release() : Circle(1, 1, 10).release();
        a->AddChild(child);
        a->UpdateBounds();
        Contact withChild;
        EXPECT_TRUE(a->Intersects(child, &withChild));
        EXPECT_TRUE(child->Intersects(a.get(), &withChild));
    }
}

TEST_F(CollisionTest, NothingIsTestedBeyondTheQuickReachOfTheRadii)
{
    auto large = Polygon(0, 0, Square(10));
    auto small = Polygon(2, 0, Square(2));
    // The small one's radius says it is far smaller than it is.
    small->mRadius = 0.1f;
    large->mRadius = 1.0f;
    Contact contact;
    EXPECT_FALSE(large->Intersects(small.get(), &contact)) << "2 > 1.25 x 1.1";
    large->mRadius = 1.6f;
    EXPECT_TRUE(large->Intersects(small.get(), &contact)) << "2 <= 1.25 x 1.7";
}

TEST_F(CollisionTest, APolygonWithoutWorldEdgesLiesInsideNothing)
{
    auto large = Polygon(0, 0, Square(50));
    auto small = Polygon(1, 1, Square(2));
    // Built again without being carried into world space.
    small->BuildCollisionShape();
    ASSERT_TRUE(small->mWorldEdges.empty());
    ASSERT_EQ(small->mCollisionType, GameObject::COLLISION_POLY);

    Contact contact;
    EXPECT_FALSE(large->Intersects(small.get(), &contact));
    EXPECT_EQ(contact.other, nullptr);

    // Tested on itself, the polygon is brought up to date first.
    EXPECT_TRUE(small->Intersects(large.get(), &contact));
    EXPECT_FLOAT_EQ(contact.x, 1);
}

TEST_F(CollisionTest, AnObjectWithoutAShapeMeetsNothing)
{
    auto none = Circle(0, 0, 10);
    // Made as a circle, then set to have no shape at all.
    none->mCollisionType = GameObject::COLLISION_NONE;
    auto circle = Circle(1, 0, 10);
    auto polygon = Polygon(0, 1, Square(10));
    for (GameObject* other :
        { static_cast<GameObject*>(circle.get()), static_cast<GameObject*>(polygon.get()) }) {
        Contact contact;
        EXPECT_FALSE(none->Intersects(other, &contact));
        EXPECT_FALSE(other->Intersects(none.get(), &contact));
    }
}

// ---------------------------------------------------------------------------
// Segment and point

TEST_F(CollisionTest, ASegmentGivesOneContactPerObjectAtTheCrossingNearestItsStart)
{
    // The square spans -10 to 10, so a segment from x -20 first crosses it at x -10.
    auto square = Polygon(0, 0, Square(10));
    std::vector<Contact> hits;
    EXPECT_TRUE(square->IntersectSegment(-20, 0, 20, 0, &hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].x, -10);
    EXPECT_FLOAT_EQ(hits[0].y, 0);
    EXPECT_EQ(hits[0].other, square.get());
    EXPECT_FALSE(hits[0].canDamage);

    hits.clear();
    // Run the other way, the nearest crossing to the start is at x 10.
    EXPECT_TRUE(square->IntersectSegment(20, 0, -20, 0, &hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].x, 10);

    hits.clear();
    // At y 30 the segment passes 20 below the square.
    EXPECT_FALSE(square->IntersectSegment(-20, 30, 20, 30, &hits));
    EXPECT_TRUE(hits.empty());
}

TEST_F(CollisionTest, ASegmentAcrossAParentAndTwoChildrenGivesThreeContacts)
{
    auto parent = Polygon(0, 0, Square(10));
    auto* polygonChild = Polygon(30, 0, Square(5)).release();
    auto* circleChild = Circle(60, 0, 5).release();
    auto* shapelessChild = Circle(90, 0, 5).release();
    // The third child has no shape, so it adds no contact although the segment crosses its place.
    shapelessChild->mCollisionType = GameObject::COLLISION_NONE;
    parent->AddChild(polygonChild);
    parent->AddChild(circleChild);
    parent->AddChild(shapelessChild);
    parent->UpdateBounds();

    std::vector<Contact> hits;
    EXPECT_TRUE(parent->IntersectSegment(-20, 0, 120, 0, &hits));
    // The contacts come parent first, then the children in the order they were added.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].other, parent.get());
    EXPECT_FLOAT_EQ(hits[0].x, -10);
    EXPECT_EQ(hits[1].other, polygonChild);
    // The polygon child spans x 25 to 35 and the circle child 55 to 65, so the segment first meets
    // them at 25 and 55.
    EXPECT_FLOAT_EQ(hits[1].x, 25);
    EXPECT_EQ(hits[2].other, circleChild);
    EXPECT_FLOAT_EQ(hits[2].x, 55);

    hits.clear();
    // At x 50 the vertical segment passes between the polygon child's right side at 35 and the
    // circle child's left at 55.
    EXPECT_FALSE(parent->IntersectSegment(50, -20, 50, 20, &hits)) << "between the children";
    EXPECT_TRUE(hits.empty());
}

TEST_F(CollisionTest, ASegmentFromInsideACircleMeetsItWhereItLeaves)
{
    const struct {
        const char* name;
        Vec2 from;
        Vec2 to;
        bool hit;
        Vec2 point;
    } cases[] = {
        { "entering", { -10, 0 }, { 0, 0 }, true, { -5, 0 } },
        { "leaving", { 0, 0 }, { 10, 0 }, true, { 5, 0 } },
        { "wholly inside", { -2, 0 }, { 2, 0 }, false, {} },
        { "passing by", { -10, 6 }, { 10, 6 }, false, {} },
    };
    auto circle = Circle(0, 0, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Contact> hits;
        EXPECT_EQ(circle->IntersectSegment(c.from.x, c.from.y, c.to.x, c.to.y, &hits), c.hit);
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_FLOAT_EQ(hits[0].x, c.point.x);
            EXPECT_FLOAT_EQ(hits[0].y, c.point.y);
        }
    }
}

TEST_F(CollisionTest, APolygonOfFewerThanThreeEdgesContainsNothing)
{
    for (const size_t count : { 1u, 2u }) {
        SCOPED_TRACE(count);
        ProbeObject object;
        object.mCollisionType = GameObject::COLLISION_POLY;
        // The three points make a triangle around (0, -5); giving it only one or two edges must
        // still report the point outside.
        const std::vector<Vec2> points { { -10, -10 }, { 10, -10 }, { 0, 10 } };
        for (size_t i = 0; i < count; ++i) {
            CollisionEdge edge;
            edge.x0 = points[i].x;
            edge.y0 = points[i].y;
            // The modulo wraps the third edge's end back to the first point, though at most two
            // edges are built here.
            edge.x1 = points[(i + 1) % 3].x;
            edge.y1 = points[(i + 1) % 3].y;
            object.mWorldEdges.push_back(edge);
        }
        EXPECT_FALSE(object.ContainsPoint({ 0, -5 }));
    }
}

TEST_F(CollisionTest, AConcavePolygonContainsItsInsideButNotItsNotch)
{
    // An L: a bar along the top and a leg down the left.
    std::vector<Vec2> outline { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 10, 10 }, { 10, 30 }, { 0, 30 } };
    const struct {
        Vec2 point;
        bool inside;
    } cases[] = {
        { { 5, 5 }, true }, // the corner
        { { 15, 5 }, true }, // the bar
        { { 5, 25 }, true }, // the leg
        { { 15, 20 }, false }, // the notch
        { { 25, 5 }, false },
        { { -1, 5 }, false },
        { { 5, 31 }, false },
    };
    for (const bool reversed : { false, true }) {
        SCOPED_TRACE(reversed ? "counter-clockwise" : "clockwise");
        std::vector<Vec2> points = outline;
        if (reversed)
            points.assign(outline.rbegin(), outline.rend());
        auto object = Polygon(0, 0, points);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
            EXPECT_EQ(object->ContainsPoint(c.point), c.inside);
        }
    }
}

TEST_F(CollisionTest, ACircleContainsThePointsWithinItsRadiusOfItsWorldPosition)
{
    auto parent = Circle(100, 0, 50);
    // The child sits at (10, 0) within a parent at (100, 0), so its world centre is (110, 0) and
    // its reach ends at 115.
    auto* circle = Circle(10, 0, 5).release();
    parent->AddChild(circle);
    EXPECT_TRUE(circle->ContainsPoint({ 115, 0 })) << "on the edge";
    EXPECT_TRUE(circle->ContainsPoint({ 110, 4 }));
    EXPECT_FALSE(circle->ContainsPoint({ 115.1f, 0 }));
    EXPECT_FALSE(circle->ContainsPoint({ 10, 0 })) << "its position is relative to its parent";
}

// ---------------------------------------------------------------------------
// The tip marker

TEST_F(CollisionTest, TheTipIsTheMarkersPlaceThroughTheWorldTransform)
{
    const Vec2 marker { 12, 3 };
    const struct {
        const char* name;
        bool anim;
        bool tip;
        bool local;
        Vec2 expected;
    } cases[] = {
        { "no anim", false, false, false, { 0, 0 } },
        { "no anim, local", false, false, true, { 0, 0 } },
        { "no marker", true, false, false, { 100, 50 } },
        { "no marker, local", true, false, true, { 0, 0 } },
        // Scaled by 2 and turned a quarter counter-clockwise: (12, 3)
        // becomes (6, -24) from the position.
        { "marker", true, true, false, { 106, 26 } },
        { "marker, local", true, true, true, { 12, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        if (c.anim)
            GiveShape(object, Square(5), "collision", c.tip ? &marker : nullptr);
        object.SetPosXY(100, 50);
        object.SetScaleUniform(2);
        object.SetAngle(kPi / 2);
        // The tip starts at (-1, -1), so every case shows that GetTipPos writes both coordinates.
        Vec2 tip { -1, -1 };
        object.GetTipPos(&tip, c.local);
        EXPECT_NEAR(tip.x, c.expected.x, 1e-4);
        EXPECT_NEAR(tip.y, c.expected.y, 1e-4);
    }
}

// ---------------------------------------------------------------------------
// Helpers

TEST(AngleDiff, IsTheSignedTurnFromTheFirstAngleToTheSecond)
{
    // 0 to 3π/2 turns back a quarter rather than forward three. From 7, one whole turn less is
    // 0.7168147, and 0.5 - 0.7168147 = -0.2168147.
    const struct {
        float a;
        float b;
        float turn;
    } cases[] = {
        { 0, 3 * kPi / 2, -kPi / 2 },
        { 3 * kPi / 2, 0, kPi / 2 },
        { 0.5f, 1.0f, 0.5f },
        { 1.0f, 0.5f, -0.5f },
        { 7.0f, 0.5f, -0.2168147f },
        // Remainders of opposite signs lie more than a turn apart.
        { -5, 5, -2.5663707f },
        { 5, -5, 2.5663707f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        const float turn = AppLib::AngleDiff(c.a, c.b);
        EXPECT_NEAR(turn, c.turn, 1e-5);
        // Every result lies within half a turn either way.
        EXPECT_LE(std::fabs(turn), kPi);
    }
}

// The closest point lies on the line through the segment, not clamped to it: 15 past an end of 10
// gives t 1.5.
TEST(ClosestPointOnSegment, GivesThePointOfTheLineItsParameterAndTheDistance)
{
    const struct {
        const char* name;
        Vec2 start;
        Vec2 end;
        Vec2 point;
        Vec2 closest;
        float t;
        float distance;
    } cases[] = {
        { "no length", { 2, 3 }, { 2, 3 }, { 5, 7 }, { 2, 3 }, 0, 5 },
        { "beside the middle", { 0, 0 }, { 10, 0 }, { 4, 3 }, { 4, 0 }, 0.4f, 3 },
        { "beyond the end", { 0, 0 }, { 10, 0 }, { 15, -2 }, { 15, 0 }, 1.5f, 2 },
        { "before the start", { 0, 0 }, { 0, 10 }, { 1, -5 }, { 0, -5 }, -0.5f, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 closest { -1, -1 };
        float t = -9;
        const float distance = AppLib::ClosestPointOnSegment(
            c.start.x, c.start.y, c.end.x, c.end.y, c.point.x, c.point.y, &closest, &t);
        EXPECT_FLOAT_EQ(closest.x, c.closest.x);
        EXPECT_FLOAT_EQ(closest.y, c.closest.y);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(distance, c.distance);
    }
}

} // namespace
