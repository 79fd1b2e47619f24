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
