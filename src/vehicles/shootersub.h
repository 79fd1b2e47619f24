#pragma once

#include "src/projectile.h"
#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The enemies' glowing shot, registered as "ShooterSubShot": it flies
// straight, sheds embers behind it, pulses (shrinking to 0.75 and back
// every 0.5 s), spins once a second in its picture, glows, and explodes on
// contact. Shots never meet one another. A limb that strikes it knocks the
// exploding shot away along its swing. It stays on the field, harmless,
// until its "explode" label has played, and goes at once without one.
// Base of the tank's shell.
class ShooterSubShot : public Projectile {
public:
    enum State {
        STATE_FLYING = 0,
        STATE_EXPLODING = 2,
    };

    // Damage 1, speed 1.0, a lifetime of 4 s, an enemy shot hitting the
    // player's creature (and objects never eaten), at depth 37.
    ShooterSubShot();

    // "images/vehicles/shooter_sub_shot.m5k", "idle" looping.
    void Load() override;
    // The projectile update; embers while flying; the pulse and the spin.
    void Update() override;
    // Drawn, then drawn again additively at a quarter of the opacity.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // 0.4 of half the anim's larger side.
    float GetRadius() override;
    // The spin: the picture turns, the course follows the heading.
    float GetAngle() override;
    // Never with another shot.
    bool CanCollideWith(GameObject* other, int flags) override;
    // The shot dies against the object; a limb knocks it away along the
    // limb's world angle.
    void OnCollide(Contact& contact) override;
    // Once: stops, no longer collides and plays "explode", after which it
    // goes.
    void Die(GameObject* killer) override;
    // The end of "explode" removes the shot.
    void AnimDone(AnimLib::Anim* anim) override;

    int mState = STATE_FLYING;
    // Drawing rotation, 0 to 2 pi.
    float mSpin = 0;
    // Phase of the running pulse, 0 to pi, and seconds to the next one.
    float mPulsePhase = 0;
    float mPulseTimer = 0;
    bool mPulsing = false;

protected:
    // The picture turns once a second, kept within 0 to 2 pi.
    void UpdateSpin();

private:
    // Steps of Update.
    void EmitEmbers();
    void UpdatePulse();
};

// The basic armed vehicle, registered as "ShooterSub": when its shot timer
// runs out it plays its shoot label, whose "fire" event launches a
// ShooterSubShot aimed beside the player's head (the nearer, the wider).
// It carries a fixed number of shots, never refilled, and each one slows
// it: after its last it moves at half its former target speed.
class ShooterSub : public EnemyVehicle {
public:
    // Shot speed 1.0, shot life 4 s, an attack cooldown of 2.2 s and one
    // shot of "ShooterSubShot".
    ShooterSub();

    // "images/vehicles/shooter_sub.m5k", "idle" looping.
    void Load() override;
    // The vehicle's radius.
    float GetRadius() override;
    // Nothing once the shots are spent (the timer is not re-armed);
    // otherwise "shoot" ("shoot2" on an odd count when the anim has it),
    // once, and the timer re-armed with the attack cooldown.
    void Shoot() override;
    // One shot from AimShot's point and heading, one less shot left, and
    // the recoil's loss of target speed. Null once the shots are spent or
    // when no shot could be made.
    GameObject* FireProjectile() override;
    // "fire" launches the shot, drawn at depth 36.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The end of the shoot label: "idle", and firing ends.
    void AnimDone(AnimLib::Anim* anim) override;

    // The shot's start (the anim's "tip" through the sub's own transform,
    // else the sub's world position) and its heading: toward the player's
    // head, turned 18 degrees to either side at the muzzle, less by 10
    // degrees every 500 pixels. Without a head: heading 0, no turn.
    void AimShot(float* angle, Vec2* position);

    bool mFiring = false;
    int mShotsLeft = 1;
    int mShotsPerVolley = 1;
    // Target speed lost per shot; fixed at the first shot.
    float mRecoilStep = 0;

protected:
    // Load's steps on the anim of the file, with "idle" looping when asked.
    void LoadAnim(const std::string& file, bool playIdle);
};

// The two-shot shooter sub, registered as "DoubleShooterSub": faster
// shots, "shoot" then "shoot2".
class DoubleShooterSub : public ShooterSub {
public:
    DoubleShooterSub();

    // "images/vehicles/doubleshootersub.m5k" from its first frame.
    void Load() override;
};

// The double shooter's air form, registered as "DoubleShooterPlane": it
// reads the double shooter's parameters and flies in the upper half of
// the view on land.
class DoubleShooterPlane : public DoubleShooterSub {
public:
    // "images/vehicles/doubleShooter_Plane.m5k", "idle" looping.
    void Load() override;
    // The enemy's joining, facing the player when turning to it; on land
    // at half its height.
    void AddedToBoard(BaseGame* board) override;
    // "doubleshootersub".
    std::string GetParmsGroup() override;
};

// The turn off the line to the player's head that shooters give their
// shots, in radians: 18 degrees at the muzzle, 10 less every 500 pixels of
// the distance to the head, to either side at random.
float ShotSpreadBesideHead(float distance);

// Where a shooter's air form joins: as an enemy, facing the player when
// it turns to its target, and on land at half the height it was put at.
void PlaceShooterPlane(EnemyVehicle& plane, BaseGame* board);

} // namespace AppLib

// The shooter sub's air form, registered as "ShooterPlane": it reads the
// shooter sub's parameters and flies in the upper half of the view on
// land.
class ShooterPlane : public AppLib::ShooterSub {
public:
    // "images/vehicles/city_ShooterPlane.m5k", "idle" looping.
    void Load() override;
    // As the double shooter's air form.
    void AddedToBoard(AppLib::BaseGame* board) override;
    // "ShooterSub".
    std::string GetParmsGroup() override;
};
