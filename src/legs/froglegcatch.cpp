// The frog limb's catch and the copy it holds: catching at the tip,
// placing the copy on the tongue, its blows against enemies and its ends.
//
// The catch and the blows run inside the board's collision pass (the
// limb's Intersects, which the copy's pairs reach as well): the copy joins
// the board at once and the caught enemy is only marked dead.

#include "src/legs/frogleg.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/frogattachedobject.h"

#include <algorithm>
#include <cmath>

using AppLib::GameObject;

namespace {

// The bits of objects the tongue never catches: bosses marked not edible,
// cloaked objects, clearable props and enemy shots.
constexpr uint32_t kNeverCaught = GameObject::FLAG_NOT_EDIBLE | GameObject::FLAG_CLOAKED
    | GameObject::FLAG_CLEARABLE | GameObject::FLAG_ENEMY_SHOT;

float Length(Vec2 v)
{
    return std::hypot(v.x, v.y);
}

Vec2 Minus(Vec2 a, Vec2 b)
{
    return { a.x - b.x, a.y - b.y };
}

// The unit vector of v; a zero vector stays zero.
Vec2 Unit(Vec2 v)
{
    const float length = Length(v);
    return length > 0 ? Vec2 { v.x / length, v.y / length } : Vec2 {};
}

// The whole-number tunable times the screen scale.
float ScaledWhole(int value)
{
    return static_cast<float>(value) * AppLib::ScreenScale();
}

} // namespace

// ---------------------------------------------------------------------------
// Holding, in the limb's update

Vec2 FrogLeg::HeldPos()
{
    // The copy's local origin taken through its full world transform, so a parent's placement
    // counts too; it is read before placement as the last position and for the ground tests.
    Matrix3 world;
    mHeldObject->GetWorldTransform(&world);
    return world.TransformPoint({ 0, 0 });
}

bool FrogLeg::UpdateHeldObject()
{
    if (!mHeldObject)
        return false;
    // Zero or fewer hit points mark the copy dead with no kill delay, so the branch below lets it
    // go in this same update.
    if (mHeldObject->GetHitPoints() <= 0) {
        mHeldObject->SetDead(true);
        mHeldObject->SetKillDelay(0);
    }
    if (mHeldObject->IsDead()) {
        mHeldObject = nullptr;
        // Letting go turns the tongue back: fabs makes an outgoing step negative and keeps a
        // returning one negative, while a zero step stays zero.
        mExtensionStep = -std::fabs(mExtensionStep);
        if (mAnim)
            mAnim->mSpeed = 1.0f;
        return false;
    }
    // The position before this update's placement is where StrikeWithHeld measures the club's
    // motion from, and the point tested against the sink line.
    const Vec2 before = HeldPos();
    mHeldLastPos = before;
    // The offset shrinks each update until it is within the limit. With the defaults, a copy
    // caught 40 units from the probe has a limit of 28: 40, 38, 36.1 and so on, at or under 28
    // after 7 updates.
    if (Length(mHeldOffset) > mPullLimit) {
        const float pull = GetTuningFloat(0, TUNING_KEY, 0.95f);
        mHeldOffset = { mHeldOffset.x * pull, mHeldOffset.y * pull };
    }
    const float probeAngle = mTipProbe->GetAngle();
    Matrix3 turn;
    // Turning the caught offset by the probe's turn since the catch keeps the copy fixed relative
    // to the tip as the tongue swings, and its angle keeps the same offset from the probe.
    turn.Rotate(probeAngle - mCatchTipAngle);
    const Vec2 offset = turn.TransformPoint(mHeldOffset);
    const Vec2 tip = mTipProbe->GetWorldPos();
    mHeldObject->SetPos({ tip.x + offset.x, tip.y + offset.y });
    mHeldObject->SetAngle(mHeldAngleOffset + probeAngle);
    mHeldObject->UpdateFacing(false);
    // It strikes only while the limb swings it.
    mHeldObject->SetCollidable(std::fabs(mWorldAngleDelta) > 0);
    if (mBoard && !mBoard->IsUnderwater()) {
        // Only where the board is not underwater: once the pre-placement y reaches the ground Y
        // plus 50 scaled units (floored), the copy is destroyed.
        const float sinkLine = std::floor(
            static_cast<float>(mBoard->GetGroundY()) + ScaledWhole(GetTuningInt(0, TUNING_KEY, 50)));
        if (before.y >= sinkLine)
            DestroyHeldObject();
    }
    return true;
}

float FrogLeg::GetGroundOffset()
{
    // With no board or no held copy, the limb's own offset is used. Otherwise 100 is returned only
    // while the copy's y is below the ground Y plus 30 scaled units.
    if (mHeldObject && mBoard) {
        const float line
            = static_cast<float>(mBoard->GetGroundY()) + ScaledWhole(GetTuningInt(0, TUNING_KEY, 30));
        if (HeldPos().y < line)
            return GetTuningFloat(0, TUNING_KEY, 100.0f);
    }
    return mGroundOffset;
}

void FrogLeg::ObjectRemoved(GameObject* object)
{
    if (object && object == mHeldObject)
        mHeldObject = nullptr;
}

// ---------------------------------------------------------------------------
// The collision pass

bool FrogLeg::Intersects(GameObject* other, AppLib::Contact* out)
{
    if (!other)
        return false;
    // While a copy is held, every pair is a possible blow; a second catch is never tried.
    return mHeldObject ? StrikeWithHeld(other, out) : TryCatch(other, out);
}

bool FrogLeg::TryCatch(GameObject* other, AppLib::Contact* out)
{
    // mCanCatch is cleared at full extension and after a catch, so each shot catches at most once
    // and only on its way out.
    if (!mTongueOut || !mCanCatch || !mBoard)
        return false;
    // The other object's own shape test against the probe fills out.
    if (other->IsLarge() || (other->mFlags & kNeverCaught) || !other->Intersects(mTipProbe, out))
        return false;
    out->other = other;

    auto* copy = new AttachedObject(other);
    mHeldObject = copy;
    mHeldId = copy->mId;
    copy->mNuclear = other->IsNuclear();
    // The blow damage is at least 20: a copy with damage 5 strikes for 20, one with 35 for 35.
    // PrepareHeldObject then zeroes the damage of the copy and its children, and the next line
    // restores it on the copy alone.
    mHeldDamage = std::max(copy->GetDamage(), 20);
    if (other->HasGameFlags(GAMEFLAG_WAVE_MEMBER))
        other->ClearGameFlags(GAMEFLAG_WAVE_MEMBER);
    PrepareHeldObject(copy);
    copy->SetDamage(mHeldDamage);
    // With the default factor of 2, an enemy with 15 hit points left gives a copy with 30.
    copy->SetHitPoints(GetTuningInt(0, TUNING_KEY, 2) * other->GetHitPoints());
    copy->SetOwner(this);

    const float probeAngle = mTipProbe->GetAngle();
    // The angle and the offset from the probe at this moment, together with mCatchTipAngle, are
    // the frame UpdateHeldObject turns. The pull limit is 70 % of the first distance.
    mHeldAngleOffset = other->GetAngle() - probeAngle;
    mHeldLastPos = other->GetWorldPos();
    mHeldOffset = Minus(mHeldLastPos, mTipProbe->GetWorldPos());
    mPullLimit = GetTuningFloat(0, TUNING_KEY, 0.7f) * Length(mHeldOffset);
    mCatchTipAngle = probeAngle;
    mBoard->AddObject(copy, true);

    // The enemy leaves without loot.
    other->mLootKinds.clear();
    other->SetDead(true);
    RandomizeFollowFactor();
    mCanCatch = false;
    return true;
}

void FrogLeg::PrepareHeldObject(GameObject* object)
{
    object->SetDamage(0);
    object->ClearFlags(FLAG_ENEMY);
    if (object->GetFlipY())
        object->AddFlags(FLAG_NO_FLIP);
    object->ClearFlags(FLAG_AUTO_FLIP);
    object->SetSpeed(0);
    object->AddFlags(FLAG_LIMB);
    object->SetInvulnerable(true);
    object->SetCollideFlags(FLAG_ENEMY, true);
    for (size_t i = 0; i < object->mChildren.size(); ++i)
        PrepareHeldObject(object->mChildren[i]);
}

bool FrogLeg::StrikeWithHeld(GameObject* other, AppLib::Contact* out)
{
    AttachedObject* held = mHeldObject;
    // A copy that died since the last update is dropped first, and the pair gets no contact.
    if (held->IsDead()) {
        LoseHeldObject();
        return false;
    }
    // The copy is collidable only in updates in which the limb's world angle changed.
    if (other == held || !held->mCollidable || other->AsProjectile() || other->IsDead()
        || (other->mFlags & FLAG_CLOAKED))
        return false;
    const Vec2 heldPos = held->GetWorldPos();
    // The qualified call uses the base shape test, not the copy's override, which would answer
    // with the limb. The copy's centre inside the other also counts, with the contact at that
    // centre.
    if (!held->GameObject::Intersects(other, out)) {
        if (!other->ContainsPoint(heldPos))
            return false;
        out->x = heldPos.x;
        out->y = heldPos.y;
    }
    out->other = other;
    const Vec2 moved = Minus(heldPos, mHeldLastPos);
    // The push speed is the copy's move since its last position, capped: a move of (3, 4) at
    // screen scale 1 gives min(5, 2) = 2.
    const float speed = std::min(Length(moved), GetTuningFloat(0, TUNING_KEY, 2.0f) * AppLib::ScreenScale());

    bool hurt = false;
    if (!other->IsKilled() && other->CanBeHitBy(held)) {
        const int before = other->GetHitPoints();
        other->TakeHit(held, GetTuningInt(0, TUNING_KEY, 1) * mHeldDamage, out->x, out->y);
        if (other->IsKilled())
            AppLib::GameApp::IncrementStat("stat_frogkills", 1);
        mDamageTimer = mDamageInterval;
        // hurt is true only if the hit really lowered the hit points; TakeBlowBack uses it for an
        // attacker with no damage of its own.
        hurt = other->GetHitPoints() < before;
    }
    if (other->CanCollideWith(held, 0)) {
        // Knocked across the line from the limb, the way the club moves,
        // and spun by the limb's own turn.
        const Vec2 away = Unit(Minus(other->GetWorldPos(), GetWorldPos()));
        const Vec2 motion = Unit(moved);
        // side is the direction away from the limb turned a quarter turn, then flipped to run with
        // the club. Example: away (1, 0) gives side (0, 1); a club moving (0, -3) gives a dot of
        // -3, so the push is (0, -2).
        Vec2 side = { -away.y, away.x };
        if (motion.x * side.x + motion.y * side.y < 0)
            side = { -side.x, -side.y };
        other->Push(side.x * speed, side.y * speed, false);
        other->SetSpin(GetTuningFloat(0, TUNING_KEY, 5.0f) * mAngleDelta, false);
    }
    // mHeldObject is read again after the calls above; if it no longer points at this copy, the
    // copy takes no blow back.
    if (mHeldObject != held)
        return false;
    // The copy can be hurt only during its own blow back, and it is made invulnerable again only
    // if it is still held.
    held->SetInvulnerable(false);
    if (held->Enemy::CanBeHitBy(other))
        TakeBlowBack(*held, *other, hurt, *out);
    if (mHeldObject == held && held->GetHitPoints() <= 0)
        HeldWornOut();
    if (mHeldObject == held)
        held->SetInvulnerable(true);
    return false;
}

void FrogLeg::TakeBlowBack(AttachedObject& held, GameObject& other, bool hurt, const AppLib::Contact& at)
{
    const int cap = GetTuningInt(0, TUNING_KEY, 20);
    int damage = other.GetDamage();
    if (damage == 0 && hurt)
        damage = GetTuningInt(0, TUNING_KEY, 20);
    // The running total restarts at each new update count. With the cap 20, blows of 15, 12 and 8
    // in one update cost 15, then 5, then 0, and a blow of 0 is skipped.
    if (mHitTick != mUpdateCount) {
        mHitTaken = 0;
        mHitTick = mUpdateCount;
    }
    // At most the cap an update, whatever it hits.
    damage = std::min(damage, cap - mHitTaken);
    mHitTaken += damage;
    if (damage != 0)
        held.TakeHit(&other, damage, at.x, at.y);
}

void FrogLeg::HeldWornOut()
{
    AttachedObject* held = mHeldObject;
    if (held->mNuclear)
        held->SpawnNuclearExplosion();
    // The limb forgets the copy before Die is called; the tongue turns back and this shot can no
    // longer catch.
    mHeldObject = nullptr;
    held->SetKillDelay(0);
    held->Die(nullptr);
    held->SetDead(true);
    mExtensionStep = -std::fabs(mExtensionStep);
    mCanCatch = false;
}

void FrogLeg::LoseHeldObject()
{
    mHeldObject = nullptr;
    mExtensionStep = -std::fabs(mExtensionStep);
    mCanCatch = false;
    if (mAnim)
        mAnim->mSpeed = 1.0f;
}

// ---------------------------------------------------------------------------
// Letting go

void FrogLeg::DestroyHeldObject()
{
    AttachedObject* held = mHeldObject;
    if (!held)
        return;
    // The copy is made an enemy and vulnerable again so the 10000 hit from the head lands.
    // Enemy::TakeHit skips the copy's override, so the damage look is shown here only if it
    // survives.
    held->ClearFlags(FLAG_LIMB);
    held->AddFlags(FLAG_ENEMY);
    held->SetInvulnerable(false);
    // Credited to the head, not to the frog's kills.
    const Vec2 at = HeldPos();
    held->Enemy::TakeHit(mParent, 10000, at.x, at.y);
    if (held->GetHitPoints() > 0)
        held->UpdateDamageAnim(false);
    // The tongue is not turned here: SetAttackEnabled and the grounded branch of Update handle it.
    held->SetOwner(nullptr);
    if (held->mNuclear)
        held->SpawnNuclearExplosion();
    mHeldObject = nullptr;
}

void FrogLeg::ReleaseHeldObject()
{
    if (!mHeldObject)
        return;
    // Only a copy that still exists is touched.
    if (GameObject::FindLiveObject(mHeldId) == mHeldObject) {
        mHeldObject->SetOwner(nullptr);
        mHeldObject->SetDead(true);
    }
    mHeldObject = nullptr;
}
