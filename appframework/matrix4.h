#pragma once

// A 4x4 float matrix, row-major, mapping column vectors (x, y, z, 1): the
// translation lies in m[3], m[7] and m[11]. Translate and Scale multiply
// from the left (this := T * this), so each acts after the transform held.
class Matrix4 {
public:
    // Identity when asked; otherwise all elements 0, for the caller to fill.
    explicit Matrix4(bool identity);

    void LoadIdentity();
    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);

    float m[16];
};
