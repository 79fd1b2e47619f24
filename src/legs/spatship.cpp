/*
 * Drives a spinning ram launched by the player. It flies off at a random speed with its own spin
 * and dies after a second off screen. On contact it damages what it can hit, then pushes and
 * twists the victim along its own travel and may shock it. Then it takes blow-back damage itself.
 * mStartPos, taken on joining the board, sets the direction and size of every push.
 */
#include "src/legs/spatship.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

float Length(Vec2 v)
{
    return std::hypot(v.x, v.y);
}

} // namespace

SpatShip::SpatShip()
{
    mClassName = "spatship";
    // Speed is 0.6 of a random 3 to 10, times the screen scale, so it ranges from 1.8 to 6 at
    // scale 1.
    const float speed = ScreenScale()
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.0f), GetTuningFloat(0, TUNING_KEY, 10.0f)) * 0.6f;
    mSpeed = speed;
    mTargetSpeed = speed;
    // Without the enemy bit, the ram counts as the player's side.
    mFlags &= ~static_cast<uint32_t>(FLAG_ENEMY);
    // The player's own ram: breaking up pays nothing.
    mLootKinds.clear();
    mElectric = false;
    mSpinAngle = RandomFloat(2.0f * kPi);
    // The spin is 0.6 of 4 degrees; with 4 it is at most ±2.4° (about 0.042 rad) per update.
    const float spin = GetTuningFloat(0, TUNING_KEY, 4.0f) * 0.6f * kDegrees;
    mSpinRate = RandomFloatRange(-spin, spin);
}

SpatShip::~SpatShip() = default;

void SpatShip::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // The launch point; pushes point away from it.
    mStartPos = GetPos();
    if (!mElectric || !mAnim)
        return;
    if (mAnim->HasLabel("idle"))
        mAnim->PlayLabel(true, "idle");
    else
        mAnim->GotoFrame(0, true);
}

void SpatShip::Update()
{
    GameObject::Update();
    // Off screen for more than a second, the ram is removed.
    if (mOffScreenTime > GetTuningFloat(0, TUNING_KEY, 1.0f))
        SetDead(true);
    mSpinAngle += mSpinRate;
}

float SpatShip::GetAngle()
{
    // The drawn angle is the spin alone, not the direction of flight.
    return mSpinAngle;
}

bool SpatShip::IsShockable()
{
    return !mElectric && (mFlags & FLAG_SHOCKABLE);
}

void SpatShip::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Enemy::TakeHit(attacker, damage, x, y);
}

void SpatShip::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    const Vec2 travel = { mPos.x - mStartPos.x, mPos.y - mStartPos.y };
    // The push grows with distance flown but is capped at 2 × screen scale.
    const float push = std::min(Length(travel), GetTuningFloat(0, TUNING_KEY, 2.0f) * ScreenScale());
    const bool hitIt = RamHit(*other, contact);
    // The ram hits first; the push and shock need the victim to accept contact; the blow-back
    // happens either way.
    if (other->CanCollideWith(this, 0)) {
        PushAndTwist(*other, travel, push);
        if (mElectric)
            ShockVictim(*other);
    }
    TakeBlowBack(*other, hitIt, contact);
}

bool SpatShip::RamHit(GameObject& other, const Contact& contact)
{
    if (!other.CanBeHitBy(this))
        return false;
    other.TakeHit(this, mDamage, contact.x, contact.y);
    mDamageTimer = mDamageInterval;
    return true;
}

void SpatShip::PushAndTwist(GameObject& other, Vec2 travel, float push)
{
    const float length = Length(travel);
    // With no travel the zero vector is used, so nothing is pushed.
    const Vec2 direction = length > 0 ? Vec2 { travel.x / length, travel.y / length } : travel;
    other.Push(direction.x * push, direction.y * push, false);
    // Objects with FLAG_SORT_BY_Y are pushed but never spun.
    if (other.mFlags & FLAG_SORT_BY_Y)
        return;
    // Turned toward the side the ship passed it on.
    const Vec2 at = other.GetWorldPos();
    const float fromStart = std::atan2(-(at.y - mStartPos.y), at.x - mStartPos.x);
    const float fromShip = std::atan2(-(at.y - mPos.y), at.x - mPos.x);
    const float limit = GetTuningFloat(0, TUNING_KEY, 0.01f) * kPi;
    // The turn is 5 times the angle change between launch and ship as seen from the victim,
    // clamped to ±0.01·π.
    other.SetSpin(std::clamp(GetTuningFloat(0, TUNING_KEY, 5.0f) * (fromShip - fromStart), -limit, limit), false);
}

void SpatShip::ShockVictim(GameObject& other)
{
    if (other.IsShocked() || other.GetHitPoints() <= 0 || !other.IsShockable())
        return;
    // With 200 the shock lasts 200/60, about 3.3 s.
    const float seconds = GetTuningFloat(0, TUNING_KEY, 200.0f) / 60.0f;
    GameObject* made = GetObjectFactory().CreateObjectByName("JellyShock", true, false);
    if (auto* shock = dynamic_cast<JellyShock*>(made)) {
        other.AddChild(shock);
        shock->mJolting = true;
        shock->mDuration = seconds;
        shock->SetVisible(true);
    } else {
        // A factory object that isn't a JellyShock is deleted rather than attached.
        delete made;
    }
    // A longer shock already under way is kept.
    other.Shock(std::max(other.GetShockTime(), seconds), nullptr);
}

void SpatShip::TakeBlowBack(GameObject& other, bool hitIt, const Contact& contact)
{
    if (!Enemy::CanBeHitBy(&other))
        return;
    int damage = other.GetDamage();
    // A rammed victim that deals no damage still costs the ram 20.
    if (damage == 0 && hitIt)
        damage = GetTuningInt(0, TUNING_KEY, 20);
    Enemy::TakeHit(&other, damage, contact.x, contact.y);
    if (mHitPoints <= 0) {
        Die(&other);
        SetDead(true);
    }
}

} // namespace AppLib
