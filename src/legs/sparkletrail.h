#pragma once

#include "appframework/color.h"

namespace AppLib {

class GameObject;

// One update of a shot's sparkle trail: one or two sparkles of
// "images/vehicles/particle_sparkle" in the colour, each with a glow twin
// at half its size, scattered up to 20 x screen scale around the shot and
// drifting outward, on the board's particle layer 32. A sparkle grows and
// fades out in 20 to 25 updates; its twin shrinks as particles do. Nothing
// without a board or without the picture.
void EmitSparkleTrail(GameObject& shot, const Color& colour);

} // namespace AppLib
