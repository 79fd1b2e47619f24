#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"

namespace AppLib {

// A traffic cone of the city street, registered as "Cone". Placed from the
// level data, it stands in a short row with a companion; whatever runs into
// it knocks it flying, spinning and bouncing along its own ground line
// until it rests. Shots and blows do nothing to it, and a knocked cone
// never touches anything again. It stays on the board wherever it ends up.
// Main thread only.
class Cone : public GameObject {
public:
    // Clearable and sorted by y; collides with enemies, the creature, the
    // creature's shots and every y-sorted object; depth 28; damages nothing.
    Cone();
    ~Cone() override;

    // The cone's animation, its "idle" played once.
    void Load() override;
    // The base, then, while mSpawnRow is set, the row's companions.
    void AddedToBoard(BaseGame* board) override;
    // The base update; a knocked cone flies, falls, bounces and spins.
    void Update() override;
    // Any collision knocks the cone.
    void OnCollide(Contact& contact) override;
    // Nothing: shots and blows leave a cone standing.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // False: a cone hurts nothing.
    bool CanDamage(GameObject* other, int flags) override;
    // Nothing: a cone reads no parameters.
    void LoadParms() override;
    bool CanBeHitBy(GameObject* attacker) override;
    // Knocked: the crush label and bump, no more collisions, and a flight
    // up and to either side. The killer is not used.
    void Die(GameObject* killer) override;

    // The line a knocked cone bounces on: its y when knocked.
    float mGroundY = 0;
    // Knocked and still moving.
    bool mTumbling = false;
    // Flight velocity, pixels per second.
    Vec2 mVelocity;
    // Radians per second while tumbling.
    float mSpinSpeed = 0;
    // Joining a board adds the row's companions; a companion has it clear.
    bool mSpawnRow = true;

private:
    // The row: along the street, or diagonally after the cone stepped back.
    void SpawnRow(BaseGame& board);
    // A step of the flight.
    void Tumble();
};

} // namespace AppLib
