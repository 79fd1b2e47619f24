/*
 * Runs the shooter leg's aim-and-fire cycle and builds its shots. Each tick UpdateAutoFire hands
 * its ShotCycle values to RunShotCycle, which moves mShotState from Ready to Loading; AnimDone
 * then moves Loading to Aiming and Firing back to Ready, and the "fire" event calls Shoot. Each
 * leg has its own re-arm flag, but the decision counter is a static shared by every shooter, so
 * the acting decisions of a cycle fall to whichever shooters take them.
 */
#include "src/bosses/roboshooterleg.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/projectile.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboShooterLeg);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kDegree = kPi / 180.0f;
constexpr int kShotDepth = 37;
// The idle pause after a shot: five sixths of a second.
constexpr float kIdlePause = 0.8333f;
// The type bit of the player's limbs.
constexpr uint32_t kPlayerLimbs = GameObject::FLAG_LIMB;

// Shots miss by 20 degrees at point-blank range, less with distance, and
// fly straight at 1024 pixels; either side at random.
float ShotOffset(float distance)
{
    // With the default 20 degrees, a shot from 256 pixels away misses by 20 - 5 = 15 degrees; the
    // random flip then picks the side.
    float offset = GetTuningFloat(0, TUNING_KEY, 20.0f) - distance * 10.0f / 512.0f;
    if (RandomInt(2) == 0)
        offset = -offset;
    return offset * kDegree;
}

} // namespace

int RoboShooterLeg::mShotCounter = 0;

RoboShooterLeg::RoboShooterLeg()
{
    mShotCounter = 0;
    mAutoFireTimer = 0;
}

GameObject* RoboShooterLeg::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

void RoboShooterLeg::Load()
{
    SetAnimByName("images/bosses/krelboss/krelboss_shooter.m5k");
    SetCollidable(false);
    SetCollideFlags(0, true);
}

void RoboShooterLeg::Update()
{
    Krelleg::Update();
    mCollisionType = COLLISION_NONE;
}

void RoboShooterLeg::UpdateAutoFire()
{
    const ShotCycle shooter { GetTuningFloat(0, TUNING_KEY, 3.0f), GetTuningInt(0, TUNING_KEY, 5),
        GetTuningInt(0, TUNING_KEY, 7) };
    RunShotCycle(shooter, mArmed, mShotCounter);
}

void RoboShooterLeg::RunShotCycle(const ShotCycle& cycle, bool& armed, int& counter)
{
    // Both angles are brought toward one range before they are compared: the player's into 0 to
    // 2π, the leg's world angle by a single wrap into -2π to 2π.
    float toPlayer = AngleTo(Player());
    if (toPlayer < 0)
        toPlayer += kTwoPi;
    float pointing = mAngle + (mParent ? mParent->GetAngle() : 0.0f);
    if (pointing > kTwoPi)
        pointing -= kTwoPi;
    else if (pointing < -kTwoPi)
        pointing += kTwoPi;
    float off = std::fabs(toPlayer - pointing);
    // Past half a turn the value goes negative: it never re-arms then.
    if (off > kPi)
        off -= kTwoPi;
    // To re-arm, the leg must swing more than 15 degrees (the default) off the player.
    if (!armed && off > GetTuningFloat(0, TUNING_KEY, 15.0f) * kDegree)
        armed = true;
    if (mShotState == Ready) {
        mAutoFireTimer -= StepSeconds();
        // The timer is reloaded when loading starts and counts down only in Ready, so after each
        // shot the leg idles that long before it loads again.
        if (mAutoFireTimer <= 0) {
            PlayAnim("load", false);
            mShotState = Loading;
            mAutoFireTimer = kIdlePause;
        }
    } else if (mShotState == Aiming && armed && std::fabs(off) <= cycle.aimTolerance * kDegree) {
        // With the shooter's defaults, decisions 0 to 4 of every 7 fire; decisions 5 and 6 only
        // disarm and advance the counter, and the leg stays in Aiming.
        if (counter < cycle.actingDecisions) {
            PlayAnim("fire", false);
            mShotState = Firing;
        }
        armed = false;
        if (++counter == cycle.cycleLength)
            counter = 0;
    }
}

void RoboShooterLeg::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mShotState == Loading) {
        PlayAnim("pause", true);
        mShotState = Aiming;
    } else if (mShotState == Firing) {
        PlayAnim("idle", true);
        mShotState = Ready;
    }
}

void RoboShooterLeg::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "fire")
        Shoot();
}

void RoboShooterLeg::Shoot()
{
    // Every setting is applied first; a shot with no board to join is deleted here.
    GameObject* shot = GetObjectFactory().CreateObjectByName("ShooterSubShot", true, false);
    if (!shot)
        return;
    if (Projectile* projectile = shot->AsProjectile()) {
        projectile->SetLifetime(mShotLife);
        shot->AddFlags(FLAG_ENEMY_SHOT);
    }
    shot->SetOwner(this);
    shot->SetZOrder(kShotDepth);
    shot->SetSpeed(mShotSpeed);
    shot->SetTargetSpeed(mShotSpeed);
    shot->SetDamage(mShotDamage);
    shot->SetCollideFlags(kPlayerLimbs, true);
    if (!mBoard) {
        delete shot;
        return;
    }
    // The shot joins the board before its position and angle are taken from the leg's tip.
    mBoard->AddObject(shot, false);
    Vec2 tip;
    GetTipPos(&tip, false);
    shot->SetPos(tip);
    if (GameObject* player = Player()) {
        const Vec2 at = player->GetWorldPos();
        const Vec2 from = shot->GetWorldPos();
        // The distance that sets the miss runs from the shot's own world position to the player's.
        shot->SetAngle(shot->AngleTo(player) + ShotOffset(std::hypot(at.x - from.x, at.y - from.y)));
    }
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
}

} // namespace AppLib
