#pragma once

#include "appframework/vec2.h"

// One straight link of the frog limb's tongue, in world coordinates.
struct TongueSegment {
    // This update's length of every link: the tongue's length over the
    // link count.
    float length = 0;
    // World direction, radians (screen direction (cos a, -sin a)).
    float angle = 0;
    // The previous link's end, or the tongue's root for the first link.
    Vec2 start;
    Vec2 end;
};
