#pragma once

#include "appframework/color.h"
#include "appframework/matrix3.h"

namespace AppLib {

// One falling paper piece of the confetti that rains over the end of the
// game. It starts above the top edge at a random place across the screen
// and drifts down, turning and tumbling; motion is per update, not per
// second. Owned by the award screen that made it.
struct ConfettiPiece {
    // Random starting values for a screen of the size (pixels), drawn in
    // the order of the fields below.
    ConfettiPiece(int screenWidth, int screenHeight);

    // One update: moved by its speeds, tumbled and turned.
    void Move();
    // Below 1.25 screen heights, or more than a quarter of the width beside
    // the screen: the piece is gone.
    bool IsOut(int screenWidth, int screenHeight) const;
    // Scaled by the size and the cosines of the tumble (which flip the
    // piece as it falls), turned by the angle, then moved to the position.
    Matrix3 Transform() const;

    // Position, pixels.
    float x;
    float y;
    // Motion per update, pixels.
    float vx;
    float vy;
    // Tumble phases of the width and the height, radians, and their change
    // per update.
    float phaseX;
    float phaseY;
    float phaseSpeedX;
    float phaseSpeedY;
    // Scale of the confetti image.
    float size;
    // Rotation, radians, and its change per update.
    float angle;
    float spin;
    Color color;
};

// The confetti's colours: magenta, yellow, red, cyan, green, blue and cyan
// again (so cyan is picked twice as often), all opaque.
constexpr int kConfettiColorCount = 7;
const Color& ConfettiColor(int index);

} // namespace AppLib
