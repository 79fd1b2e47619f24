#pragma once

#include <string>

namespace AppLib {

class BaseGame;
class GameObject;

// The rules the electric pole shares with the arena fence, the two props
// that only the creature's head can break.

// An enemy type for the creature's attacks, clearable and sorted by y,
// colliding with and striking the creature for no damage, 20 hit points,
// at the depth.
void SetUpBreakableProp(GameObject& prop, int depth);

// Nobody may hit the prop while its world origin lies off screen by its
// board's test, or while it is on no board; otherwise only the board's
// player head may. Limbs, shots and enemies never break it.
bool BreakablePropCanBeHitBy(GameObject& prop, GameObject* attacker);

// The ring of 25 sparks a broken prop throws out from its world position,
// evenly around the full circle (each turned by up to a tenth of a half
// turn), fading over about 200 steps, at the prop's depth. Nothing off a
// board.
void EmitDebrisRing(GameObject& prop);

// The prop plays the label once, showing its first frame at once, and the
// bottom piece is put at the prop's position plus its anim's placement of
// the name (0, 0 without it) less the anim's origin, and added to the
// board, joining at its next object update. The prop's anim is left
// playing the label.
void PlaceBottomPiece(GameObject& prop, GameObject& bottom, BaseGame& board, const std::string& label,
    const std::string& placement);
// A prop leaving the board takes its bottom piece along: killed, hidden and
// let go (null), so it never outlives the prop on a board. Nothing for null.
void LetBottomPieceGo(GameObject*& bottom);

} // namespace AppLib
