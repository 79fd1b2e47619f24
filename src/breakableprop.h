#pragma once

namespace AppLib {

class GameObject;

// The rules the electric pole shares with the arena fence, the two props
// that only the creature's head can break.

// Nobody may hit the prop while its world origin lies off screen by its
// board's test, or while it is on no board; otherwise only the board's
// player head may. Limbs, shots and enemies never break it.
bool BreakablePropCanBeHitBy(GameObject& prop, GameObject* attacker);

// The ring of 25 sparks a broken prop throws out from its world position,
// evenly around the full circle (each turned by up to a tenth of a half
// turn), fading over about 200 steps, at the prop's depth. Nothing off a
// board.
void EmitDebrisRing(GameObject& prop);

} // namespace AppLib
