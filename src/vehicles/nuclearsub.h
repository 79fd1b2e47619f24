#pragma once

#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

// The nuclear blast, registered as "NuclearExplosion": a one-shot anim
// ("images/explosion/nuke.m5k") that damages every enemy and every limb
// it touches during its first 0.18 s, each object once, and primes the
// nuclear vehicles in its reach to go off one after another, 0.25 s apart,
// so that they blow up in a chain. It counts the objects it touched for
// the profile's "medal_nuclearblast". It cannot be hit, shocked or frozen,
// and leaves the board when its anim has played (at once without one).
//
// The player's retaliation blast derives from it: it replaces the anim,
// turns the medal count off and answers IsKilled for itself.
class NuclearExplosion : public Enemy {
public:
    // Contact damage 100; the enemy and player-shot type bits, never
    // eaten, handling every contact of a step; touching and damaging
    // enemies and the player's limbs.
    NuclearExplosion();
    ~NuclearExplosion() override;

    // The blast's anim, not looping.
    void Load() override;
    // Joins as a plain object, plays its anim once from the start with the
    // nuclear sound, and under water throws a ring of bubbles.
    void AddedToBoard(BaseGame* board) override;
    // The object update; the blast stops touching things 0.18 s after it
    // could first, and goes when its anim has stopped.
    void Update() override;
    // A nuclear vehicle is primed rather than damaged; anything else takes
    // the blast's damage. Every object handled is noted, and counted for
    // the medal.
    void DoDamage(Contact& contact) override;
    // Any object not yet handled by this blast.
    bool CanDamage(GameObject* other, int flags) override;
    // 187 x screen scale x its horizontal scale.
    float GetRadius() override;
    // A blast is never hit, shocked or frozen.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    void Shock(float seconds, GameObject* source) override;
    void Freeze(float seconds) override;
    // False: the blast has no hit points to lose, and it must go on
    // handling every contact of a step, however many there are.
    bool IsKilled() override;

    // Whether the object's contact was already handled by this blast.
    bool HasHit(const GameObject* object) const;

    // Nuclear vehicles this blast set off; the n-th waits 0.25 x n s.
    int mChainCount = 0;
    // Ids of the objects whose contact was handled, oldest first. Ids, not
    // addresses: an object made later in a freed victim's memory is a new
    // victim.
    std::vector<int> mHitObjects;
    // Seconds the blast has been able to touch things.
    float mElapsed = 0;
    // Reports its victims to "medal_nuclearblast".
    bool mCountsForMedal = true;

private:
    // Sets the anim back to its first frame, playing once. False when
    // there is nothing to play.
    bool RestartOnce();
};

// The nuclear submarine, registered as "NuclearSub": a vehicle of 20 hit
// points that trails nuclear bubbles besides its own, goes off at once
// when the player's head or a buddy strikes it, and dies as a nuclear
// blast (no wreckage). A blast that reaches it primes it: it goes off
// when its countdown runs out.
class NuclearSub : public EnemyVehicle {
public:
    NuclearSub();

    // "images/vehicles/vehicle_NukeSub.m5k", and the blast's anim read in
    // advance.
    void Load() override;
    // The vehicle update; the anim restarts when a freeze ends, and the
    // primed countdown runs.
    void Update() override;
    // Ignored while the sub is already going. A strike of a player object
    // sets it off whatever its hit points; other hits wear them down and
    // set it off at 0.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The nuclear blast is the whole death.
    void Die(GameObject* killer) override;
    // Frozen, it shows the first frame of "freeze".
    void Freeze(float seconds) override;
    bool IsNuclear() override;
    // A "nuclearbubble" from the tower, then the ordinary bubble.
    void EmitBubble() override;

    // Seconds until a blast's priming sets the sub off; 0 not counting.
    float mDetonateCountdown = 0;
    // Id of the attacker whose hit doomed the sub (0 for none): the killer
    // its death is credited to, while it exists.
    int mKillerId = 0;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);
};

// Reads the blast's anim into the cache ahead of the first death: a blast
// made by name and thrown away.
void PreloadNuclearExplosion();

} // namespace AppLib

// The nuclear sub's city form, registered as "NuclearPlane": a nuclear
// balloon, always drawn upright and unmirrored, reading the sub's
// parameters. Out of the water it makes no bubbles.
class NuclearPlane : public AppLib::NuclearSub {
public:
    // "images/vehicles/City_NukeBalloon.m5k", never flipped by its heading.
    void Load() override;
    // Never mirrored.
    void UpdateFacing(bool force) override;
    // 0: the balloon is never rotated, not even by a hit's wobble.
    float GetAngle() override;
    // "NuclearSub".
    std::string GetParmsGroup() override;
};
