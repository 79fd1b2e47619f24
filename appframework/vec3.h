#pragma once

// A point in floats; the control points of a CatmullRomSpline.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
