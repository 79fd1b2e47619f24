#pragma once

#include "appframework/color.h"
#include "appframework/vec2.h"

#include <vector>

namespace AppLib {

class GameObject;
class Particle;

// One update of a shot's sparkle trail: one or two sparkles of
// "images/vehicles/particle_sparkle" in the colour, each with a glow twin
// at half its size, scattered up to 20 x screen scale around the shot and
// drifting outward, on the board's particle layer 32. A sparkle grows and
// fades out in 20 to 25 updates; its twin shrinks as particles do. Nothing
// without a board or without the picture.
void EmitSparkleTrail(GameObject& shot, const Color& colour);

// One burst of such sparkles about the object's position, each followed by
// its twin, drifting by the extra velocity on top of their own; the caller
// owns them. Empty without the picture.
std::vector<Particle*> MakeSparkleBurst(GameObject& around, const Color& colour, Vec2 drift);

} // namespace AppLib
