#pragma once

// A point, size or scale in floats.
struct Vec2 {
    float x = 0;
    float y = 0;
};
