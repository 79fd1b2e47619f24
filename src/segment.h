#pragma once

// A line segment from (x0, y0) to (x1, y1).
struct Segment {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};
