/*
 * Implements a one-shot splash that scatters small blasts and debris when it joins a board, then
 * plays its anim once and dies. LoadKind must run before AddedToBoard, because it sets the anim
 * that each debris piece clones and the collision window that Update counts down. Damage and
 * contact both record the other object's id in mHitObjects, and CanCollideWith checks that list,
 * so each enemy is hit at most once per splash.
 */
#include "src/legs/eggsplosion.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Eggsplosion);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

} // namespace

Eggsplosion::Eggsplosion()
{
    mFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    SetCollideFlags(FLAG_ENEMY, true);
}

void Eggsplosion::Load()
{
    LoadKind("images/krel/legs/eggsplosion.m5k", GetTuningFloat(0, TUNING_KEY, 0.1f));
}

void Eggsplosion::LoadKind(const char* animFile, float collisionTime)
{
    SetAnimByName(animFile);
    // Frame 0 is set and the centre marker applied right away, so the splash is placed before any
    // Update runs.
    if (mAnim) {
        // An anim without frames stops here and has no frame to show.
        mAnim->GotoFrame(0, false);
        if (!mAnim->IsStopped()) {
            mAnim->Update(0.0f, true);
            mAnim->ApplyCenterMarker();
        }
    }
    mCollisionTime = collisionTime;
    GameObject::Load();
}

void Eggsplosion::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    const int debris = RandomIntRange(GetTuningInt(0, TUNING_KEY, 5), GetTuningInt(0, TUNING_KEY, 10));
    const int blasts = GetTuningInt(0, TUNING_KEY, 5);
    for (int i = 0; i < blasts; ++i)
        SpawnBabyExplosion();
    // Without particle placements there is nothing to pick from, so no debris is made.
    if (!mParticlePlacements.empty())
        SpawnDebris(debris);
}

void Eggsplosion::SpawnBabyExplosion()
{
    const float scale = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.7f));
    GameObject* blast = GetObjectFactory().CreateObjectByName("BabyExplosion", true, false);
    if (!blast)
        return;
    // Silent: the egg's splat is the burst's only sound.
    if (auto* explosion = dynamic_cast<BasicExplosion*>(blast))
        explosion->mSoundKind = 0;
    blast->SetScaleUniform(scale);
    // The distance from the centre: at screen scale 1 the radius is 62.5, so a blast lands 20 to
    // 32.5 pixels out. Only the outer bound is scaled.
    const float distance = RandomFloatRange(
        GetTuningFloat(0, TUNING_KEY, 20.0f), GetRadius() - GetTuningFloat(0, TUNING_KEY, 30.0f) * ScreenScale());
    const float angle = RandomFloat(kTwoPi);
    const Vec2 centre = GetWorldPos();
    blast->SetPos({ centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance });
    blast->SetAngle(RandomFloat(kTwoPi));
    blast->SetZOrder(GetZOrder() - 1);
    mBoard->AddObject(blast, true);
}

void Eggsplosion::SpawnDebris(int count)
{
    // With 5 pieces the step is 72 degrees, so baseAngle runs 0, 72, 144 and so on. Each piece's
    // own direction then varies by up to 0.1 pi (18 degrees) either way.
    const float step = kTwoPi / static_cast<float>(count);
    const Vec2 centre = GetWorldPos();
    // Every piece starts along the splash's heading (the egg's flight) and
    // flies off on its own share of the circle.
    const float heading = GetAngle();
    const float speed = GetTuningFloat(0, TUNING_KEY, 5.0f) * mScale.x;
    float baseAngle = 0;
    for (int k = 0; k < count; ++k) {
        const std::string& placement
            = mParticlePlacements[static_cast<size_t>(RandomInt(static_cast<int>(mParticlePlacements.size())))];
        auto* piece = new Particle(AnimLib::CloneAnim(mAnim));
        piece->PlayAnim(placement, true);
        piece->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.5f);
        // Alpha starts at 1.5 and the per-second fall of 1 to 2 is scaled by the step length, so a
        // piece fades from 1.5 to 0 in 0.75 to 1.5 seconds.
        piece->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, -1.0f))
            * StepSeconds();
        const float theta = baseAngle
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * kPi;
        piece->SetAngle(theta + GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
        const float along = RandomFloat(GetRadius());
        piece->SetPos({ centre.x + std::cos(heading) * along, centre.y + std::sin(heading) * along });
        piece->mVelocity = { std::cos(theta) * speed, -std::sin(theta) * speed };
        piece->mVelocityFactorRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.002f), GetTuningFloat(0, TUNING_KEY, -0.001f));
        const float size = GetTuningFloat(0, TUNING_KEY, 1.0f);
        piece->SetScaleXY(mScale.x * size, mScale.y * size);
        piece->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
        piece->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * kPi;
        // Each piece waits k times the tuned delay; with the default of 0, all start at once.
        piece->mDelay = GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(k);
        const int layer = GetZOrder() + 1;
        piece->SetZOrder(layer);
        mBoard->AddParticle(piece, layer);
        baseAngle += step;
    }
}

void Eggsplosion::Update()
{
    mOnScreen = true;
    // A splash without an anim (its file missing) has nothing to play.
    if (!mAnim || mAnim->IsStopped()) {
        SetDead(true);
        return;
    }
    // Only a positive time counts down, so collision is switched off once, on the update where the
    // time crosses zero. A splash loaded with 0 keeps its collidability.
    if (mCollisionTime > 0) {
        mCollisionTime -= StepSeconds();
        if (mCollisionTime <= 0)
            SetCollidable(false);
    }
    mAnim->Update(StepSeconds(), false);
}

float Eggsplosion::GetRadius()
{
    return GetTuningFloat(0, TUNING_KEY, 62.5f) * ScreenScale();
}

bool Eggsplosion::HasHit(const GameObject* other) const
{
    return std::find(mHitObjects.begin(), mHitObjects.end(), other->mId) != mHitObjects.end();
}

void Eggsplosion::NoteHit(const GameObject* other)
{
    if (!HasHit(other))
        mHitObjects.push_back(other->mId);
}

bool Eggsplosion::CanCollideWith(GameObject* other, int flags)
{
    // An object already recorded is refused before the base test; a null other falls through to
    // the base test.
    if (other && HasHit(other))
        return false;
    return GameObject::CanCollideWith(other, flags);
}

bool Eggsplosion::CanDamage(GameObject* other, int flags)
{
    return CanCollideWith(other, flags);
}

void Eggsplosion::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // The id is recorded before the hit, so the next collision test of this object already refuses
    // it.
    NoteHit(other);
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
}

void Eggsplosion::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // Touching a live enemy also records it, so an enemy touched without being damaged will not be
    // damaged later by this splash.
    if (other && other->AsEnemy() && !other->IsDead())
        NoteHit(other);
}

} // namespace AppLib
