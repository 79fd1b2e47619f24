#include "appframework/matrix3.h"

#include <cmath>

namespace {

Matrix3 RowsOf(float m0, float m1, float m2, float m3, float m4, float m5)
{
    Matrix3 matrix(false);
    const float elements[9] = { m0, m1, m2, m3, m4, m5, 0, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        matrix.m[i] = elements[i];
    }
    return matrix;
}

} // namespace

Matrix3::Matrix3(bool identity)
    : m {}
{
    if (identity) {
        LoadIdentity();
    }
}

void Matrix3::LoadIdentity()
{
    for (int i = 0; i < 9; ++i) {
        m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    }
}

Matrix3 Matrix3::operator*(const Matrix3& other) const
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

Matrix3& Matrix3::operator*=(const Matrix3& other)
{
    *this = *this * other;
    return *this;
}

Vec2 Matrix3::TransformPoint(const Vec2& point) const
{
    return Vec2 { m[0] * point.x + m[1] * point.y + m[2], m[3] * point.x + m[4] * point.y + m[5] };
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
    Rotate(degrees * 3.1415927f / 180.0f);
}
