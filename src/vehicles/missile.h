#pragma once

#include "appframework/vec2.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

class MissileTarget;

// The enemy missile of the city and the boss fights, registered as
// "Missile". A launcher creates it by name, places it, gives it its speed,
// damage and aim point (mTargetPos, on the ground), may clear
// mCreateTarget, and adds it. It climbs along its launch heading (straight
// up) until 1.7 board heights above the view, then reappears 1.25 board
// heights above the view right over the aim point, shows its bullseye
// there and dives; reaching the aim point's height it explodes into crater
// debris. It trails a smoke puff every update while in view. A limb it
// touches takes its damage, and the missile explodes outward along the
// limb; a building sets it off on the spot. Only the head destroys it by
// a hit; it is never frozen and drops no loot.
//
// Base of the bosses' missiles: they run this Update first and add their
// own states (above 2), and may replace CreateTarget and Explode.
class Missile : public EnemyVehicle {
public:
    enum State {
        STATE_CLIMBING = 0,
        STATE_DIVING = 1,
        STATE_FINISHED = 2,
    };

    // Heading straight up; an enemy shot (not an enemy) touching the
    // player's limbs and buildings.
    Missile();
    // Deletes a bullseye it made but never handed to a board; one the board
    // holds is the board's.
    ~Missile() override;

    // "images/minigames/homingmissile.m5k".
    void Load() override;
    // The bullseye made (not shown yet), the enemy's joining, the anim
    // restarted, cruising at the speed it was given, climbing, no loot.
    void AddedToBoard(BaseGame* board) override;
    // A bullseye it holds is marked dead.
    void RemovedFromBoard(BaseGame* board) override;
    // The object update alone, then the climb or the dive and the smoke.
    void Update() override;
    // Nothing once finished. A building sets it off at the aim height; a
    // live object takes its damage and the missile dies, a limb's angle
    // noted for the blast.
    void OnCollide(Contact& contact) override;
    // Only the board's player (the head) destroys it; any other hit does
    // nothing.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0.2 of the anim's stage width.
    float GetRadius() override;
    // The heading: a missile does not wobble.
    float GetAngle() override;
    // Missiles cannot be frozen.
    void Freeze(float seconds) override;
    // The death effects, then hidden and dead.
    void Die(GameObject* killer) override;
    // The object's explosion; after a limb's touch it flies out along the
    // limb at 3 x screen scale an update.
    GameObject* Explode(float scale, float spread, int level) override;

    // Makes the bullseye "MissileTarget" in mTargetMarker (not on the board
    // yet). Subclasses may make another kind.
    virtual void CreateTarget();
    // Makes a bullseye of the class (a MissileTarget) in mTargetMarker, at
    // its depth; none when the factory cannot make one.
    void CreateTargetOfClass(const std::string& className);
    // The impact at the aim point: the bullseye goes, crater debris flies
    // and the missile dies.
    virtual void Explode();

    // The crumble sound and four to six crater pieces thrown up from the
    // missile.
    void SpawnImpactDebris();

    int mState = STATE_CLIMBING;
    // The bullseye; once handed to the board, the board's.
    MissileTarget* mTargetMarker = nullptr;
    // The aim point in board coordinates, set by the launcher.
    Vec2 mTargetPos;
    // AddedToBoard makes a bullseye.
    bool mCreateTarget = true;
    // A limb's touch destroyed the missile, and that limb's world angle.
    bool mHitLimb = false;
    float mHitLimbAngle = 0;

private:
    // Steps of Update, on a board.
    void UpdateClimb();
    void UpdateDive();
    void EmitSmokePuff();
    // The bullseye was handed to a board, which deletes it.
    bool mTargetHandedOver = false;
};

// The crumble sound and four to six crater pieces thrown up from the
// source's position (spread by its radius) onto the particle layer of its
// board: their speeds are -0.125..0.125 board widths across and -1..-0.75
// board heights up, times the factor, per update. Only the sound off a
// board.
void ThrowImpactDebris(GameObject& source, float speedFactor, int layer);

} // namespace AppLib
