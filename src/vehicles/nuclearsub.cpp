/*
 * Covers the nuclear blast and the nuclear vehicles that cause it. Dying, a NuclearSub spawns a
 * NuclearExplosion. The blast damages other objects in reach once each, and for each NuclearSub it
 * touches it sets a countdown that grows with how many subs it has already primed; the sub's
 * Update calls Die when that countdown runs out, which spawns the next blast of the chain.
 * mHitObjects keeps a blast from handling any object twice. mKillerId carries the credited
 * attacker from TakeHit to a delayed Die, where it is looked up again by id.
 */
#include "src/vehicles/nuclearsub.h"

#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AppLib {

REGISTER_OBJECT_CLASS(NuclearExplosion);
REGISTER_OBJECT_CLASS(NuclearSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The blast's type bits: an enemy and a player shot; it touches and
// damages enemies and the player's limbs.
constexpr uint32_t kBlastFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_PLAYER_SHOT
    | GameObject::FLAG_NOT_EDIBLE | GameObject::FLAG_ALL_CONTACTS;
constexpr uint32_t kBlastTargets = GameObject::FLAG_ENEMY | GameObject::FLAG_LIMB;

// The info group is compared in lower case.
bool IsBlast(GameObject* attacker)
{
    if (!attacker)
        return false;
    return StringToLower(attacker->GetInfoGroup()) == "nuclearexplosion";
}

} // namespace

void PreloadNuclearExplosion()
{
    // If creation fails the result is null, and deleting a null pointer does nothing.
    delete GetObjectFactory().CreateObjectByName("NuclearExplosion", true, false);
}

// ---------------------------------------------------------------------------
// The blast

NuclearExplosion::NuclearExplosion()
{
    mDamage = GetTuningInt(0, TUNING_KEY, 100);
    mFlags = kBlastFlags;
    mCollideFlags = kBlastTargets;
    SetDamageFlags(kBlastTargets);
    SetCollidable(true);
}

NuclearExplosion::~NuclearExplosion() = default;

void NuclearExplosion::Load()
{
    SetAnimByName("images/explosion/nuke.m5k");
    if (mAnim)
        mAnim->SetLoop(false);
}

bool NuclearExplosion::RestartOnce()
{
    if (!mAnim)
        return false;
    // A baked anim is reset field by field. An empty one has nothing to play, so it is stopped,
    // and Update then removes the blast.
    if (mAnim->mKind == AnimLib::ANIM_KIND_BAKED) {
        if (mAnim->GetFrames().empty()) {
            mAnim->Stop();
            return false;
        }
        mAnim->mCurFrame = 0;
        mAnim->mPrevFrame = -1.0f;
        mAnim->mStopped = false;
        mAnim->mLoop = false;
        mAnim->mLabelStart = 0;
    } else if (mAnim->mKind == AnimLib::ANIM_KIND_MOVIE) {
        // A movie anim rewinds through its own calls. Any other kind is left as it is, but this
        // still returns true.
        mAnim->SetLoop(false);
        mAnim->Rewind();
    }
    return true;
}

void NuclearExplosion::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (RestartOnce()) {
        // Frame 0 is applied at once with a zero step, along with its center marker, rather than
        // waiting for the first Update.
        mAnim->Update(0.0f, true);
        mAnim->ApplyCenterMarker();
    }
    PlaySound("SOUND_EXPLOSION_NUCLEAR", 0.0f, false, true);
    // kBlastFlags has no underwater bit, so bubbles appear only when that bit is set on the blast
    // after construction.
    if (mFlags & EnemyVehicle::FLAG_UNDERWATER)
        EmitBubbles();
}

void NuclearExplosion::Update()
{
    GameObject::Update();
    // The window counts only while the blast is collidable and alive. Once it passes 0.18 s by
    // default, collisions are switched off for good, so nothing new is touched.
    if (GetCollisionType() != COLLISION_NONE && mCollidable && !IsDead()) {
        mElapsed += StepSeconds();
        if (mElapsed >= GetTuningFloat(0, TUNING_KEY, 0.18f)) {
            SetCollideFlags(0, true);
            SetCollidable(false);
        }
    }
    // Without an anim there is nothing to wait for.
    if (!mAnim || mAnim->IsStopped())
        SetDead(true);
}

bool NuclearExplosion::HasHit(const GameObject* object) const
{
    // This is a linear search of a list that grows by one for each handled contact.
    return std::find(mHitObjects.begin(), mHitObjects.end(), object->mId) != mHitObjects.end();
}

bool NuclearExplosion::CanDamage(GameObject* other, int /*flags*/)
{
    // Refusing objects already handled means each one is damaged or primed at most once per blast,
    // across all steps.
    return other && !HasHit(other);
}

void NuclearExplosion::DoDamage(Contact& contact)
{
    GameObject* victim = contact.other;
    if (!victim)
        return;
    if (!victim->IsDead()) {
        if (auto* sub = dynamic_cast<NuclearSub*>(victim)) {
            // Primed once: a sub already counting down or on its way out is
            // left alone.
            if (sub->mDetonateCountdown == 0 && sub->GetKillDelay() == 0) {
                ++mChainCount;
                // Example: the third sub this blast primes waits 3 x 0.25 = 0.75 s by default, so
                // the chain goes off 0.25 s apart. A sub already at 0 hit points still raises
                // mChainCount but gets no countdown.
                if (sub->GetHitPoints() > 0)
                    sub->mDetonateCountdown
                        = GetTuningFloat(0, TUNING_KEY, 0.25f) * static_cast<float>(mChainCount);
            }
        } else {
            GameObject::DoDamage(contact);
        }
    }
    // The id is recorded even for dead victims and for subs that were skipped, so none of them is
    // handled again.
    mHitObjects.push_back(victim->mId);
    if (mCountsForMedal && gGameApp->mProfile)
        gGameApp->mProfile->SetMedalStat("medal_nuclearblast", static_cast<int32_t>(mHitObjects.size()));
}

float NuclearExplosion::GetRadius()
{
    // Example: at screen scale 1 and horizontal scale 2 the radius is 374.
    return static_cast<float>(GetTuningInt(0, TUNING_KEY, 187)) * ScreenScale() * mScale.x;
}

void NuclearExplosion::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void NuclearExplosion::Shock(float /*seconds*/, GameObject* /*source*/) { }

void NuclearExplosion::Freeze(float /*seconds*/) { }

bool NuclearExplosion::IsKilled()
{
    return false;
}

// ---------------------------------------------------------------------------
// The nuclear sub

NuclearSub::NuclearSub()
{
    mBaseSpeed = 0.45f;
    mTargetSpeed = 0.45f;
    SetHitPoints(20);
    mDifficulty = 35;
}

void NuclearSub::Load()
{
    LoadAnim("images/vehicles/vehicle_NukeSub.m5k");
}

void NuclearSub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    PreloadNuclearExplosion();
}

bool NuclearSub::IsNuclear()
{
    return true;
}

void NuclearSub::Update()
{
    // The freeze time is sampled before the update so the step in which a freeze ends can be
    // detected.
    const float frozenBefore = GetFreezeTime();
    EnemyVehicle::Update();
    if (frozenBefore > 0 && GetFreezeTime() <= 0) {
        // This restarts anim 0 at normal speed, undoing the stopped "freeze" anim left by Freeze.
        PlayAnimIndex(0, true);
        if (mAnim)
            mAnim->mSpeed = 1.0f;
    }
    // A countdown of 0 or below means the sub is not primed.
    if (mDetonateCountdown <= 0)
        return;
    mDetonateCountdown -= StepSeconds();
    if (mDetonateCountdown <= 0)
        Die(FindLiveObject(mKillerId));
}

void NuclearSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // A set kill delay means the sub is already going, so further hits are ignored.
    if (GetKillDelay() > 0)
        return;
    // A hit without an attacker (the console's) is neither the player's nor
    // a blast's.
    const bool byPlayer = attacker && attacker->AsPlayerObject();
    const bool byBlast = IsBlast(attacker);
    // Player hits skip both the hit-point check and CanBeHitBy.
    if (!byPlayer && (GetHitPoints() <= 0 || !CanBeHitBy(attacker)))
        return;
    GameObject::TakeHit(attacker, damage, x, y);
    if (damage != 0) {
        PlaySound("SOUND_GET_HIT",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
            false, true);
        mHitPoints -= damage;
        mHitFlashTime = GetHitCooldown();
    }
    if (mParent)
        mParent->ChildDamaged(this, attacker);
    // A non-player hit that leaves hit points ends here. Player hits, and hits that reach 0, go on
    // to doom the sub.
    if (!byPlayer && GetHitPoints() > 0)
        return;
    mKillerId = attacker ? attacker->mId : 0;
    // For a blast, death is left to the countdown that NuclearExplosion::DoDamage set.
    if (!byBlast)
        Die(attacker);
}

void NuclearSub::Die(GameObject* /*killer*/)
{
    SpawnNuclearExplosion();
    // The countdown is cleared so Update cannot call Die a second time.
    mDetonateCountdown = 0;
}

void NuclearSub::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
    PlayAnim("freeze", false);
    if (mAnim)
        mAnim->Stop();
}

void NuclearSub::EmitBubble()
{
    if (!mBoard)
        return;
    // Without the bubble class the sub still makes its ordinary bubble.
    if (GameObject* bubble = GetObjectFactory().CreateObjectByName("nuclearbubble", true, false)) {
        Matrix3 local;
        GetLocalTransform(&local, false);
        // The tuned offset is in the sub's local frame, so it turns with the sub before it is
        // added to mPos.
        const Vec2 offset = local.TransformPoint({ static_cast<float>(GetTuningInt(0, TUNING_KEY, -2)),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, -35)) });
        bubble->SetPos({ mPos.x + offset.x, mPos.y + offset.y });
        // 7 to 15 divided by 30 gives a speed of about 0.23 to 0.5.
        bubble->SetSpeed(RandomFloatRange(7.0f, 15.0f) / 30.0f);
        // The bubble moves opposite the sub's heading, so it trails behind.
        bubble->SetAngle(mAngle + kPi);
        bubble->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.5f)));
        bubble->SetZOrder(GetZOrder() + 1);
        mBoard->AddObject(bubble, false);
    }
    EnemyVehicle::EmitBubble();
}

} // namespace AppLib

// ---------------------------------------------------------------------------
// The nuclear balloon

REGISTER_OBJECT_CLASS(NuclearPlane);

void NuclearPlane::Load()
{
    LoadAnim("images/vehicles/City_NukeBalloon.m5k");
    // Without auto-flip, the heading never mirrors the balloon.
    ClearFlags(FLAG_AUTO_FLIP);
}

void NuclearPlane::UpdateFacing(bool /*force*/)
{
    mFlipY = false;
}

float NuclearPlane::GetAngle()
{
    return 0.0f;
}

std::string NuclearPlane::GetParmsGroup()
{
    return "NuclearSub";
}
