/*
 * Checks Matrix3, a row-major 3 by 3 affine transform of 2D points in the nine-element array m.
 * Translation sits in elements 2 and 5, and the bottom row stays 0, 0, 1. Each Translate, Rotate,
 * RotateDeg or Scale acts on points after the transform already held, and a product applies its
 * right factor first. Mapped points are compared within kTolerance because of float rounding.
 */
#include "appframework/matrix3.h"

#include <gtest/gtest.h>

#include <functional>

namespace TEST_FILE_SCOPE {

constexpr float kTolerance = 1e-4f;

// A transform built from identity by a sequence of operations, and where it
// must send two points.
struct TransformCase {
    const char* name;
    std::function<void(Matrix3&)> build;
    Vec2 from1, to1;
    Vec2 from2, to2;
};

// Positive angles turn +x towards -y, so rotating (1,0) by 90 degrees gives (0,-1). Translating by
// (10,0) and then rotating sends the origin to (0,-10); rotating first leaves the offset unturned
// at (10,0).
const TransformCase kTransformCases[] = {
    { "identity", [](Matrix3&) {}, { 3, -4 }, { 3, -4 }, { 0, 0 }, { 0, 0 } },
    { "translate then rotate 90",
        [](Matrix3& m) {
            m.Translate(10, 0);
            m.RotateDeg(90);
        },
        { 0, 0 }, { 0, -10 }, { 1, 0 }, { 0, -11 } },
    { "rotate 90 then translate",
        [](Matrix3& m) {
            m.RotateDeg(90);
            m.Translate(10, 0);
        },
        { 0, 0 }, { 10, 0 }, { 1, 0 }, { 10, -1 } },
    { "positive angle turns towards negative y", [](Matrix3& m) { m.Rotate(3.14159265f / 2); }, { 1, 0 },
        { 0, -1 }, { 0, 1 }, { 1, 0 } },
    { "scale", [](Matrix3& m) { m.Scale(2, 3); }, { 1, 1 }, { 2, 3 }, { -2, 0.5f }, { -4, 1.5f } },
    { "translate then scale scales the offset",
        [](Matrix3& m) {
            m.Translate(1, 2);
            m.Scale(2, 3);
        },
        { 0, 0 }, { 2, 6 }, { 1, 1 }, { 4, 9 } },
    { "rotate 180 degrees", [](Matrix3& m) { m.RotateDeg(180); }, { 2, 5 }, { -2, -5 }, { 0, 0 }, { 0, 0 } },
};

TEST(Matrix3, CompositionTable)
{
    for (const TransformCase& c : kTransformCases) {
        SCOPED_TRACE(c.name);
        Matrix3 m;
        c.build(m);
        for (const auto& pair : { std::make_pair(c.from1, c.to1), std::make_pair(c.from2, c.to2) }) {
            const Vec2 mapped = m.TransformPoint(pair.first);
            EXPECT_NEAR(mapped.x, pair.second.x, kTolerance);
            EXPECT_NEAR(mapped.y, pair.second.y, kTolerance);
        }
        // Every built transform keeps the bottom row 0, 0, 1 exactly.
        EXPECT_EQ(m.m[6], 0.0f);
        EXPECT_EQ(m.m[7], 0.0f);
        EXPECT_EQ(m.m[8], 1.0f);
    }
}

TEST(Matrix3, TransformOfTheOriginIsTheTranslation)
{
    Matrix3 m;
    m.Scale(4, 5);
    m.Rotate(0.3f);
    m.Translate(7, -8);
    const Vec2 origin = m.TransformPoint({ 0, 0 });
    EXPECT_EQ(origin.x, m.m[2]);
    EXPECT_EQ(origin.y, m.m[5]);
    EXPECT_FLOAT_EQ(origin.x, 7);
    EXPECT_FLOAT_EQ(origin.y, -8);
}

TEST(Matrix3, ProductAppliesTheRightFactorFirst)
{
    Matrix3 move;
    move.Translate(5, 0);
    Matrix3 scale;
    scale.Scale(2, 2);

    // scale * move applies move first: (1,1) becomes (6,1), then (12,2).
    const Vec2 scaledAfterMove = (scale * move).TransformPoint({ 1, 1 });
    EXPECT_FLOAT_EQ(scaledAfterMove.x, 12);
    EXPECT_FLOAT_EQ(scaledAfterMove.y, 2);

    Matrix3 product = move;
    // *= multiplies on the right, so scale acts first: (1,1) becomes (2,2), then (7,2). move
    // itself stays unchanged.
    product *= scale;
    const Vec2 movedAfterScale = product.TransformPoint({ 1, 1 });
    EXPECT_FLOAT_EQ(movedAfterScale.x, 7);
    EXPECT_FLOAT_EQ(movedAfterScale.y, 2);
    EXPECT_FLOAT_EQ(move.m[2], 5);
}

// The inverse of scale, rotate, translate is the opposite steps in reverse
// order; composing the two gives identity.
TEST(Matrix3, InverseStepsComposeToIdentity)
{
    struct Case {
        float sx, sy, degrees, tx, ty;
    };
    const Case cases[] = {
        { 2, 3, 30, 10, -4 },
        { 0.5f, 0.25f, -135, -100, 7 },
        { 1, 1, 0, 0, 0 },
        { -1, 1, 90, 3, 3 },
    };
    for (const Case& c : cases) {
        Matrix3 forward;
        forward.Scale(c.sx, c.sy);
        forward.RotateDeg(c.degrees);
        forward.Translate(c.tx, c.ty);

        Matrix3 inverse;
        inverse.Translate(-c.tx, -c.ty);
        inverse.RotateDeg(-c.degrees);
        // Reciprocal scales need non-zero factors, as every case has. The case with sx of -1
        // checks a mirror.
        inverse.Scale(1 / c.sx, 1 / c.sy);

        const Matrix3 identity = inverse * forward;
        const Matrix3 reference;
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(identity.m[i], reference.m[i], kTolerance)
                << "element " << i << ", angle " << c.degrees;
        }
        const Vec2 back = inverse.TransformPoint(forward.TransformPoint({ 12, -34 }));
        // The round trip of (12,-34) uses a looser bound than kTolerance for these larger
        // coordinates.
        EXPECT_NEAR(back.x, 12, 1e-3f);
        EXPECT_NEAR(back.y, -34, 1e-3f);
    }
}

TEST(Matrix3, ConstructionAndIdentity)
{
    const Matrix3 identity;
    // Default construction and the true argument both give identity, and LoadIdentity discards an
    // earlier translation.
    const Matrix3 also(true);
    const float expected[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(identity.m[i], expected[i]);
        EXPECT_EQ(also.m[i], expected[i]);
    }
    Matrix3 changed;
    changed.Translate(3, 4);
    changed.LoadIdentity();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(changed.m[i], expected[i]);
    }
}

} // namespace
