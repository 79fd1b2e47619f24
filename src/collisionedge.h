#pragma once

#include "src/segment.h"

#include <cstdint>

// One edge of a game object's collision polygon: a segment and one further
// value, 0 in every edge built from an animation and carried unchanged from
// a model edge to its world edge.
struct CollisionEdge : Segment {
    uint32_t mExtra = 0;
};
