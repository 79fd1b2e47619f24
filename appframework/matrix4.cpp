/*
 * Fills and edits a row-major 4x4 matrix in place, applying translation and scaling as
 * multiplications from the left without building a second matrix.
 */
#include "appframework/matrix4.h"

Matrix4::Matrix4(bool identity)
    : m {}
{
    if (identity) {
        LoadIdentity();
    }
}

void Matrix4::LoadIdentity()
{
    for (int i = 0; i < 16; ++i) {
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

void Matrix4::Translate(float x, float y, float z)
{
    // Row r gains offset r times row 3.
    const float offsets[3] = { x, y, z };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            m[row * 4 + column] += offsets[row] * m[12 + column];
        }
    }
}

void Matrix4::Scale(float x, float y, float z)
{
    const float factors[3] = { x, y, z };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Scaling from the left multiplies all of row r by its factor; row 3 is never touched.
            m[row * 4 + column] *= factors[row];
        }
    }
}
