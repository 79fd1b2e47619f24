/*
 * Implements the transform steps of Matrix3: each one builds an affine matrix with RowsOf and
 * multiplies it onto the left of the matrix held.
 */
#include "appframework/matrix3.h"

#include <cmath>

namespace {

Matrix3 RowsOf(float m0, float m1, float m2, float m3, float m4, float m5)
{
    Matrix3 matrix(false);
    // Row 2 is fixed at 0 0 1, so every product keeps the affine form.
    const float elements[9] = { m0, m1, m2, m3, m4, m5, 0, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        matrix.m[i] = elements[i];
    }
    return matrix;
}

} // namespace

Matrix3& Matrix3::operator*=(const Matrix3& other)
{
    *this = *this * other;
    return *this;
}

void Matrix3::MultiplyFromLeft(const Matrix3& left)
{
    *this = left * *this;
}

void Matrix3::Translate(float tx, float ty)
{
    MultiplyFromLeft(RowsOf(1, 0, tx, 0, 1, ty));
}

void Matrix3::Scale(float sx, float sy)
{
    MultiplyFromLeft(RowsOf(sx, 0, 0, 0, sy, 0));
}

void Matrix3::Rotate(float angle)
{
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    MultiplyFromLeft(RowsOf(c, s, 0, -s, c, 0));
}

void Matrix3::RotateDeg(float degrees)
{
    // 3.1415927f is pi in float; 90 degrees gives about 1.5707964 radians.
    Rotate(degrees * 3.1415927f / 180.0f);
}
