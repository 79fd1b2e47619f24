#pragma once

#include "appframework/vec2.h"

// A 2D affine transform as a 3x3 float matrix, row-major: row 0 is m[0] m[1]
// m[2], row 1 m[3] m[4] m[5], row 2 m[6] m[7] m[8]. It maps column vectors
// (x, y, 1), so the translation lies in m[2] and m[5]; row 2 stays 0 0 1
// under every operation here.
//
// Translate, Scale and Rotate multiply from the left (this := T * this), so
// each acts after the transform already held. With x to the right and y
// down the screen, a positive angle turns (1, 0) towards (0, -1): counter-
// clockwise as seen on the screen.
class Matrix3 {
public:
    // Identity.
    Matrix3() { LoadIdentity(); }
    // Identity when asked; otherwise all elements 0, for the caller to fill.
    explicit Matrix3(bool identity);

    void LoadIdentity();

    // this * other.
    Matrix3 operator*(const Matrix3& other) const;
    Matrix3& operator*=(const Matrix3& other);

    // (m0 x + m1 y + m2, m3 x + m4 y + m5).
    Vec2 TransformPoint(const Vec2& point) const;

    void Translate(float tx, float ty);
    void Scale(float sx, float sy);
    // By angle radians; sine and cosine are taken in double precision.
    void Rotate(float angle);
    // By degrees, converted to radians in float.
    void RotateDeg(float degrees);

    float m[9];

private:
    // this := left * this.
    void MultiplyFromLeft(const Matrix3& left);
};

// The operations of every placement and collision test, inline in their
// callers' loops.

inline Matrix3::Matrix3(bool identity)
    : m {}
{
    if (identity)
        LoadIdentity();
}

inline void Matrix3::LoadIdentity()
{
    for (int i = 0; i < 9; ++i)
        m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

inline Matrix3 Matrix3::operator*(const Matrix3& other) const
{
    Matrix3 product(false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            product.m[row * 3 + column] = m[row * 3] * other.m[column] + m[row * 3 + 1] * other.m[3 + column]
                + m[row * 3 + 2] * other.m[6 + column];
        }
    }
    return product;
}

inline Vec2 Matrix3::TransformPoint(const Vec2& point) const
{
    return Vec2 { m[0] * point.x + m[1] * point.y + m[2], m[3] * point.x + m[4] * point.y + m[5] };
}

