#pragma once

#include "src/legs/krelleg.h"
#include "src/projectile.h"

namespace AppLib {

// The egg-laying limb, registered as "ChickenLeg": it never touches
// anything (no melee) and answers each "fire" event of its anim with a
// cluck and one "Egg" from its tip (speed 6, splash damage 20, life 0.4 s).
class ChickenLeg : public Krelleg {
public:
    // Shot "Egg", speed 6, damage 20, life 0.4 s, "Attack Rate" 0.4; not
    // collidable.
    ChickenLeg();

    // "images/krel/legs/tentacle_chicken.m5k"; then LoadKind.
    void Load() override;
    // When mPlayCluck is set, "SOUND_BAKAW" (one time in ten), "SOUND_BOK1"
    // or "SOUND_BOK2" at a pitch offset in [-3, 3] semitones; then the egg.
    GameObject* Fire() override;

    // Cluck with the next Fire.
    bool mPlayCluck = true;

protected:
    // The kind's anim; the egg's and the splash's anims cached; stamp
    // frame 0; then the limb's own loading (the shot preload).
    void LoadKind(const char* animFile);
};

// A chicken leg that lays a second, silent egg 0.2 s after each first one,
// registered as "SuperChickenLeg". A limb grounded when the 0.2 s run out
// lays none; a new Fire before then restarts the wait.
class SuperChickenLeg : public ChickenLeg {
public:
    // "Attack Rate" 0.25.
    SuperChickenLeg();

    // "images/krel/legs/tentacle_superchicken_shoot.m5k".
    void Load() override;
    // The limb's update, then the wait for the second egg.
    void Update() override;
    // Clucks again, arms the second egg, then ChickenLeg's Fire.
    GameObject* Fire() override;
    // 2: the item tables count both eggs.
    int GetShotsPerAttack() override;

    // Seconds until the second egg; 0 when none is pending.
    float mSecondEggTimer = 0;
};

// The chicken's egg, registered as "Egg": a player shot that flies straight
// and bursts into an "Eggsplosion" on the first enemy or enemy shot it
// touches. It deals no damage itself (a hit that only counts as one); its
// splash deals what the limb gave it as damage.
class Egg : public Projectile {
public:
    // Speed 6, no damage, no lifetime; colliding with and damaging enemies
    // and buildings (0x9); a random heading.
    Egg();

    // "images/krel/legs/egg.m5k", looping from frame 0.
    void Load() override;
    // The shot's update; then, out of water, dead once more than 100 x
    // screen scale below the ground line.
    void Update() override;
    // Against an object that collides with limbs or player shots (an
    // enemy or an enemy's shot): a hit of the egg's own damage, a splash at
    // the egg's world position along its world heading, "SOUND_SPLAT1",
    // dead. Any other object is passed through.
    void OnCollide(Contact& contact) override;
    // 24 x screen scale.
    float GetRadius() override;
    // Stores the splash damage: the egg's own damage stays 0.
    void SetDamage(int damage) override;

    // What the egg's splash deals.
    int mSplashDamage = 0;

private:
    // The splash, added to the board at once, and its sound.
    void Burst();
};

} // namespace AppLib
