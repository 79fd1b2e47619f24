/*
 * Builds the shooter family: a glowing projectile and the vehicles that fire it. A shooter's Shoot
 * plays its shoot label, the anim's "fire" event reaches AnimEvent, and AnimEvent calls
 * FireProjectile, which takes a shot from EnemyVehicle and places it with AimShot. AnimDone then
 * returns the sub to "idle". The shot flies, trails embers, pulses and spins until a contact calls
 * Die, and the end of its "explode" label removes it. The air forms join a board through the
 * shared PlaceShooterPlane.
 */
#include "src/vehicles/shootersub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ShooterSubShot);
REGISTER_OBJECT_CLASS(ShooterSub);
REGISTER_OBJECT_CLASS(DoubleShooterSub);
REGISTER_OBJECT_CLASS(DoubleShooterPlane);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
// What the shot hits: the player's creature, and it is never eaten.
constexpr uint32_t kShotTargets = GameObject::FLAG_LIMB | GameObject::FLAG_NOT_EDIBLE;
// Shots are built at depth 37, and AnimEvent moves each fired shot to 36; embers are capped at
// kTopEmberLayer, which is also 37.
constexpr int kShotDepth = 37;
constexpr int kFiredShotDepth = 36;
constexpr int kTopEmberLayer = 37;

} // namespace

// ---------------------------------------------------------------------------
// The shot

ShooterSubShot::ShooterSubShot()
{
    mDamage = 1;
    mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mTargetSpeed = mSpeed;
    // Collision and damage use the same flags, so the shot meets and hurts the objects
    // kShotTargets names.
    mCollideFlags = kShotTargets;
    SetDamageFlags(kShotTargets);
    mLifetime = GetTuningFloat(0, TUNING_KEY, 4.0f);
    mFlags |= FLAG_ENEMY_SHOT;
    mZOrder = kShotDepth;
}

void ShooterSubShot::Load()
{
    SetAnimByName("images/vehicles/shooter_sub_shot.m5k");
    PlayAnim("idle", true);
}

float ShooterSubShot::GetRadius()
{
    const auto [width, height] = GetAnimSize();
    // Half the larger side times 0.4: an anim 100 by 60 gives 50 x 0.4 = 20.
    return static_cast<float>(std::max(width, height)) * 0.5f * GetTuningFloat(0, TUNING_KEY, 0.4f);
}

float ShooterSubShot::GetAngle()
{
    // Reports the drawing spin rather than mAngle, so the picture rotates while EmitEmbers keeps
    // using mAngle as the heading.
    return mSpin;
}

bool ShooterSubShot::CanCollideWith(GameObject* other, int flags)
{
    // Shot against shot is refused before the base check, so two projectiles pass through each
    // other.
    if (other && other->AsProjectile())
        return false;
    return Projectile::CanCollideWith(other, flags);
}

void ShooterSubShot::Update()
{
    Projectile::Update();
    // Embers stop once Die has switched the state to exploding, but the pulse and the spin keep
    // running through the explosion.
    if (mState == STATE_FLYING)
        EmitEmbers();
    UpdatePulse();
    UpdateSpin();
}

void ShooterSubShot::EmitEmbers()
{
    if (!mBoard)
        return;
    // The embers trail from the back of the shot, along its course.
    const float radius = GetRadius();
    const float heading = mAngle;
    // A negative multiple of the radius puts the ember source behind the centre. The y term is
    // subtracted, as in the ember velocity below, so both follow the same heading convention.
    const float back = radius * GetTuningFloat(0, TUNING_KEY, -1.0f);
    const Vec2 from { mPos.x + std::cos(heading) * back, mPos.y - std::sin(heading) * back };
    // One layer above the shot, but never above 37.
    const int layer = std::min(GetZOrder() + GetTuningInt(0, TUNING_KEY, 1), kTopEmberLayer);
    const int tries = GetTuningInt(0, TUNING_KEY, 5);
    // Five tries that each pass with a chance of 0.2 give about one ember per update on average.
    for (int i = 0; i < tries; ++i) {
        if (RandomFloat(1.0f) >= GetTuningFloat(0, TUNING_KEY, 0.2f))
            continue;
        auto* ember = new Particle(gGameApp->GetImageIfPresent("IMAGE_EMBER"));
        const float spread = radius * GetTuningFloat(0, TUNING_KEY, 0.75f);
        ember->SetPos(
            { from.x + RandomFloatRange(-spread, spread), from.y + RandomFloatRange(-spread, spread) });
        ember->SetScaleUniform(RandomFloatRange(1.0f, 1.5f) * GetTuningFloat(0, TUNING_KEY, 1.0f));
        ember->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.01f);
        ember->mAlpha = RandomFloatRange(0.75f, 1.0f);
        // The fade and slowdown rates are scaled by the step length, so they are amounts per
        // update.
        ember->mAlphaRate = RandomFloatRange(-0.5f, -0.05f) * StepSeconds();
        // The ember heads within 0.05 pi (9 degrees) of the shot's heading, either way.
        const float angle = heading + RandomFloatRange(-0.05f, 0.05f) * kPi;
        ember->SetAngle(angle);
        // A quarter to a half of the shot's speed, so the embers fall behind it.
        const float speed = mSpeed * RandomFloatRange(0.25f, 0.5f);
        ember->mVelocity = { std::cos(angle) * speed, -std::sin(angle) * speed };
        ember->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -1.0f) * StepSeconds();
        ember->mAdditive = GetTuningInt(0, TUNING_KEY, 1) != 0;
        mBoard->AddParticle(ember, layer);
    }
}

void ShooterSubShot::UpdatePulse()
{
    // A new pulse starts from phase 0 every 0.5 s. The phase gains 4 pi per second, so it reaches
    // pi after 0.25 s and the pulse stops.
    mPulseTimer -= StepSeconds();
    if (mPulseTimer <= 0) {
        mPulseTimer = GetTuningFloat(0, TUNING_KEY, 0.5f);
        mPulsePhase = 0;
        mPulsing = true;
    }
    if (!mPulsing)
        return;
    mPulsePhase += StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 4.0f);
    if (mPulsePhase >= kPi)
        mPulsing = false;
    // Scale is 1 − sin(phase) × 0.25: 1 at both ends and 0.75 at phase pi/2, halfway through.
    SetScaleUniform(1.0f - std::sin(mPulsePhase) * GetTuningFloat(0, TUNING_KEY, 0.25f));
}

void ShooterSubShot::UpdateSpin()
{
    // Adds 2 pi per second, one turn. Wrapping by subtraction keeps whatever went past 2 pi.
    mSpin += StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 2.0f);
    if (mSpin > kTwoPi)
        mSpin -= kTwoPi;
}

void ShooterSubShot::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->BeginPerfEvent("ShooterSubShot Draw");
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetDrawMode(0);
    // One plain pass in mode 0, then glow passes in mode 1 at alpha 64 of 255. Each pass switch
    // and the glow count are tuning values.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        Projectile::DrawAt(device, parentTransform);
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        device->SetDrawMode(1);
        device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 64));
        const int glows = GetTuningInt(0, TUNING_KEY, 1);
        for (int i = 0; i < glows; ++i)
            Projectile::DrawAt(device, parentTransform);
        device->SetDrawMode(0);
    }
    // The colour is reset to opaque white so that later draws are not tinted by the glow alpha.
    device->SetColorRGBA(255, 255, 255, 255);
    device->EndPerfEvent();
}

void ShooterSubShot::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // Die must come first because it zeroes the speed, which would undo the knock-away below. With
    // no object, or another projectile, the shot simply ends.
    Die(other);
    if (!other || other->AsProjectile())
        return;
    // A Krelleg gives the exploding shot its own world angle and a speed of 3 screen-scaled units.
    // The target speed is set to match, so the speed does not drift back.
    if (dynamic_cast<Krelleg*>(other)) {
        SetAngle(other->GetWorldAngle());
        const float knock = ScreenScale() * GetTuningFloat(0, TUNING_KEY, 3.0f);
        SetSpeed(knock);
        SetTargetSpeed(knock);
    }
}

void ShooterSubShot::Die(GameObject* /*killer*/)
{
    // Repeated deaths are ignored, so a second contact cannot restart the explosion.
    if (mState == STATE_EXPLODING)
        return;
    SetCollidable(false);
    SetSpeed(0);
    SetTargetSpeed(0);
    mState = STATE_EXPLODING;
    SetDead(false);
    // Without an "explode" label nothing would ever end the shot.
    if (!mAnim || !mAnim->PlayLabel(false, "explode"))
        SetDead(true);
}

void ShooterSubShot::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Only the end of "explode" removes the shot; any animation ending while it flies is ignored.
    if (mState == STATE_EXPLODING)
        SetDead(true);
}

// ---------------------------------------------------------------------------
// The shooter sub

ShooterSub::ShooterSub()
{
    mShotSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mShotLife = GetTuningFloat(0, TUNING_KEY, 4.0f);
    mAttackCooldownMin = GetTuningFloat(0, TUNING_KEY, 2.2f);
    mShotClassName = "ShooterSubShot";
}

void ShooterSub::Load()
{
    LoadAnim("images/vehicles/shooter_sub.m5k", true);
}

void ShooterSub::LoadAnim(const std::string& file, bool playIdle)
{
    SetAnimByName(file);
    if (playIdle)
        PlayAnim("idle", true);
}

float ShooterSub::GetRadius()
{
    return EnemyVehicle::GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

void ShooterSub::Shoot()
{
    // With no shots left it returns before re-arming the timer, so the sub stops attacking for
    // good.
    if (mShotsLeft <= 0)
        return;
    mFiring = true;
    // An odd count picks "shoot2" when the anim has it. A double shooter with 2 shots plays
    // "shoot" at 2, then "shoot2" at 1.
    const bool second = mShotsLeft % 2 == 1 && mAnim && mAnim->FindLabel("shoot2") != -1;
    PlayAnim(second ? "shoot2" : "shoot", false);
    mShotTimer = mAttackCooldownMin;
}

void ShooterSub::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "fire")
        return;
    // Only the "fire" event launches a shot.
    if (GameObject* shot = FireProjectile())
        shot->SetZOrder(kFiredShotDepth);
}

GameObject* ShooterSub::FireProjectile()
{
    if (mShotsLeft <= 0)
        return nullptr;
    GameObject* shot = EnemyVehicle::FireProjectile();
    if (!shot)
        return nullptr;
    float angle = 0;
    Vec2 position;
    AimShot(&angle, &position);
    shot->SetPos(position);
    shot->SetAngle(angle);
    --mShotsLeft;
    // The step is fixed once, from the target speed at the first shot. Target 1.0 and a volley of
    // 2 give 1.0 x 0.5 / 2 = 0.25 per shot, so after both shots the target is 0.5, half the
    // original.
    if (mRecoilStep == 0)
        mRecoilStep
            = mTargetSpeed * GetTuningFloat(0, TUNING_KEY, 0.5f) / static_cast<float>(mShotsPerVolley);
    mTargetSpeed -= mRecoilStep;
    return shot;
}

void ShooterSub::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (!mFiring)
        return;
    // Firing ends first: an "idle" of one frame ends as it starts.
    mFiring = false;
    PlayAnim("idle", false);
}

void ShooterSub::AimShot(float* angle, Vec2* position)
{
    // The muzzle is the sub's world position moved by TipOffset.
    const Vec2 offset = TipOffset();
    const Vec2 world = GetWorldPos();
    *position = { world.x + offset.x, world.y + offset.y };

    GameObject* head = mBoard ? mBoard->mPlayer : nullptr;
    if (!head) {
        *angle = 0;
        return;
    }
    const Vec2 target = head->GetWorldPos();
    // The spread depends on the distance from the muzzle, not from the sub's centre.
    const float distance = std::hypot(target.x - position->x, target.y - position->y);
    *angle = AngleTo(head) + ShotSpreadBesideHead(distance);
}

float ShotSpreadBesideHead(float distance)
{
    // 18 degrees minus 10 for every 500 units. At 250 it is 13, at 900 it is 0, and farther away
    // it turns negative before the random sign flip.
    float spread = GetTuningFloat(0, TUNING_KEY, 18.0f) - distance / 500.0f * 10.0f;
    if (RandomInt(2) == 0)
        spread = -spread;
    return spread * kPi / 180.0f;
}

// ---------------------------------------------------------------------------
// The double shooter and the air forms

DoubleShooterSub::DoubleShooterSub()
{
    // The shot count is a tuning value (2). The volley size copies it, so FireProjectile's recoil
    // spreads the half-speed loss over all the shots.
    mShotSpeed = 3.0f;
    mShotsLeft = GetTuningInt(0, TUNING_KEY, 2);
    mShotsPerVolley = mShotsLeft;
}

void DoubleShooterSub::Load()
{
    // Unlike the other forms, it does not start "idle".
    LoadAnim("images/vehicles/doubleshootersub.m5k", false);
}

void DoubleShooterPlane::Load()
{
    LoadAnim("images/vehicles/doubleShooter_Plane.m5k", true);
}

void DoubleShooterPlane::AddedToBoard(BaseGame* board)
{
    PlaceShooterPlane(*this, board);
}

std::string DoubleShooterPlane::GetParmsGroup()
{
    return "doubleshootersub";
}

void PlaceShooterPlane(EnemyVehicle& plane, BaseGame* board)
{
    // Calls Enemy's joining directly, which skips EnemyVehicle's and any other override between
    // Enemy and the plane's class.
    plane.Enemy::AddedToBoard(board);
    if (plane.mTurnToTarget) {
        plane.SetAngle(plane.AngleTo(board ? board->mPlayer : nullptr));
        plane.UpdateFacing(true);
    }
    // Underwater planes keep the height they were placed at. Others have y scaled by 0.5, so a y
    // of 600 becomes 300.
    if (plane.mFlags & EnemyVehicle::FLAG_UNDERWATER)
        return;
    const Vec2 position = plane.GetPos();
    plane.SetPos({ position.x, position.y * GetTuningFloat(0, TUNING_KEY, 0.5f) });
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(ShooterPlane);

void ShooterPlane::Load()
{
    LoadAnim("images/vehicles/city_ShooterPlane.m5k", true);
}

void ShooterPlane::AddedToBoard(AppLib::BaseGame* board)
{
    AppLib::PlaceShooterPlane(*this, board);
}

std::string ShooterPlane::GetParmsGroup()
{
    return "ShooterSub";
}
