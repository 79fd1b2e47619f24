#pragma once

namespace AppLib {

class GameObject;

// What the falling hazards and pickups of the buddy minigames share.

// Whether the object has fallen through nine tenths of its board's height
// (its own position, not its world one); never off a board.
bool HasFallenOffBoard(GameObject& object);

// A hazard that fell off leaves without a trace: no death effects, no
// sound, and nothing for the board to drop.
void RemoveFallenHazard(GameObject& hazard);

// Falls at the speed at once: speed and target speed both set.
void SetFallSpeed(GameObject& object, float speed);

// The object's anim back at its first frame, that frame applied and its
// origin on the "center" marker; nothing without an anim.
void RewindAnim(GameObject& object);

} // namespace AppLib
