/*
 * Runs a beak limb's eat cycle as a small state machine held in mEatState. DoDamage opens the beak
 * and starts the spit countdown. The anim's "chomp" and "chompdone" events bracket the window in
 * which touching enemies are recorded into mEaten and removed. Update counts mSpitTimer down only
 * while the limb is off the ground, and when the countdown crosses its threshold it plays "fire",
 * whose event makes Spit turn each recorded item into a SpatShip at the beak tip. AnimDone and
 * RefreshAnim keep the looping anim in step with the state, and while chomping the collision shape
 * becomes a circle at the tip.
 */
#include "src/legs/pelican.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/enemy.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/spatship.h"
#include "src/objectfactory.h"

#include <memory>

namespace AppLib {

REGISTER_OBJECT_CLASS(Pelican);

namespace {

// The spread of spat ships is given as a fraction of this.
constexpr float kPi = 3.14159265358979f;
constexpr const char* kIdleLabel = "idle";
constexpr const char* kEatLabel = "eat";
constexpr const char* kEatIdleLabel = "eat idle";
constexpr const char* kFireLabel = "fire";
// The type bit of enemies the pelican never swallows.
constexpr uint32_t kNotSwallowed = 0x8;

} // namespace

// The limb deals no damage (mDamage 0); with all contacts flagged, DoDamage uses contacts only to
// open the beak and to swallow.
Pelican::Pelican()
{
    mFlags |= FLAG_ALL_CONTACTS;
    mDamage = 0;
    mAttackLabel = kIdleLabel;
}

Pelican::~Pelican() = default;

void Pelican::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/pelican.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, kIdleLabel);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    Krelleg::Load();
}

void Pelican::SyncAttackAnimRate() { }

int Pelican::GetDamagePerSecond()
{
    return 100;
}

// ---------------------------------------------------------------------------
// Eating

void Pelican::DoDamage(Contact& contact)
{
    Enemy* enemy = contact.other ? contact.other->AsEnemy() : nullptr;
    if (!enemy || (enemy->mFlags & FLAG_NOT_EDIBLE))
        return;
    // Only an idle mouth opens, and each new opening resets the countdown to the tuned number of
    // steps (333 by default) in seconds, e.g. 333/60 ≈ 5.55 s at 60 steps a second. A holding or
    // spitting mouth ignores touches.
    if (mEatState == EAT_IDLE) {
        // A touch while the beak is already opening leaves it opening: an
        // enemy that stays at the beak would otherwise restart "eat" on
        // every update, and the chomp would never come.
        if (mAnim && mAnim->GetCurrentLabel() == kEatLabel && !mAnim->IsStopped())
            return;
        mSpitTimer = GetTuningFloat(0, TUNING_KEY, 333.0f) * StepSeconds();
        PlayAnim(kEatLabel, false);
    } else if (mEatState == EAT_CHOMPING && !enemy->IsLarge() && !(enemy->mFlags & kNotSwallowed)) {
        Swallow(*enemy);
    }
}

void Pelican::Swallow(GameObject& enemy)
{
    // Records just enough to rebuild the enemy later: its class name, its anim and frame when it
    // has an anim (otherwise the item's defaults), and its scale.
    EatenItem item;
    item.className = enemy.GetInfoGroup();
    if (AnimLib::Anim* anim = enemy.GetAnim()) {
        item.animName = anim->GetName();
        item.frame = anim->GetFrame();
    }
    const Vec2 scale = enemy.GetScale();
    item.scaleX = scale.x;
    item.scaleY = scale.y;
    mEaten.push_back(item);
    // Removed without dying: no death effects and no loot.
    enemy.mLootKinds.clear();
    enemy.SetDead(true);
}

void Pelican::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "chomp")
        mEatState = EAT_CHOMPING;
    else if (event == "chompdone")
        ChompDone();
    // This is checked apart from the chomp events, so a "fire" event calls Spit whatever the eat
    // state.
    if (event == "fire")
        Spit();
}

void Pelican::ChompDone()
{
    // Nothing was caught, so the mouth goes back to idle. A timer of 0 can never cross the ready
    // threshold from above, so no spit follows.
    if (mEaten.empty()) {
        mEatState = EAT_IDLE;
        PlayAnim(kIdleLabel, true);
        mSpitTimer = 0;
        return;
    }
    PlaySound("SOUND_CHOMP", 0.0f, false, true);
    // While holding, DoDamage ignores touches, and the collision type is set to none.
    mEatState = EAT_HOLDING;
    mCollisionType = COLLISION_NONE;
}

// ---------------------------------------------------------------------------
// Spitting

void Pelican::Update()
{
    Krelleg::Update();
    // step is the ready threshold: the tuned number of steps (10 by default) in seconds, e.g.
    // 10/60 ≈ 0.167 s.
    const float step = GetTuningFloat(0, TUNING_KEY, 10.0f) * StepSeconds();
    const float previous = mSpitTimer;
    // ResumeAfterLanding runs on the first airborne update after a grounded one; the countdown
    // advances only while airborne.
    if (!mGrounded) {
        if (mWasGrounded)
            ResumeAfterLanding(step);
        mSpitTimer -= StepSeconds();
    } else if (mEatState == EAT_SPITTING) {
        // A spit on the ground is called off; the countdown stands still.
        mEatState = EAT_HOLDING;
    }
    // The spit is ready only on the update that crosses the threshold downward, with previous
    // above it and the timer now at or below it. A timer already below, such as 0 after an empty
    // chomp, never qualifies.
    if (mSpitTimer <= step && step < previous)
        mSpitReady = true;
    // The fire anim starts once; Spit, driven by its "fire" event, clears mSpitReady.
    if (!mGrounded && mSpitReady && mEatState != EAT_SPITTING) {
        PlayAnim(kFireLabel, false);
        mEatState = EAT_SPITTING;
    }
    mWasGrounded = mGrounded;
}

void Pelican::ResumeAfterLanding(float step)
{
    // With nothing held the mouth resets, and a chomping or holding mouth loops "eat idle".
    // Otherwise (idle or spitting with items held) the timer is put 0.1 s above the threshold, so
    // it crosses again after about 0.1 s of airborne time.
    if (mEaten.empty()) {
        PlayAnim(kIdleLabel, true);
        mEatState = EAT_IDLE;
    } else if (mEatState == EAT_CHOMPING || mEatState == EAT_HOLDING) {
        PlayAnim(kEatIdleLabel, true);
    } else {
        mSpitTimer = GetTuningFloat(0, TUNING_KEY, 0.1f) + step;
    }
}

void Pelican::Spit()
{
    PlaySound("SOUND_SPIT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false, true);
    // Without a board no ships are made, but the held items are still dropped.
    if (mBoard) {
        for (const EatenItem& item : mEaten)
            SpitShip(item);
    }
    mEaten.clear();
    mSpitReady = false;
}

void Pelican::SpitShip(const EatenItem& item)
{
    // A class the factory cannot make again gives no ship.
    const std::unique_ptr<GameObject> original(GetObjectFactory().CreateObjectByName(item.className, true, false));
    if (!original)
        return;
    auto* ship = new SpatShip();
    ship->SetAnimByName(item.animName);
    ship->FindDamageAnims();
    // Jumping to the stored frame and updating at zero time shows the swallowed pose at once.
    if (AnimLib::Anim* anim = ship->GetAnim()) {
        anim->GotoFrame(item.frame, true);
        anim->Update(0.0f, true);
    }
    Vec2 tip;
    GetTipPos(&tip, false);
    ship->mPos = tip;
    ship->MarkTransformDirty();
    // The launch angle is random within ±0.1π (by default) of the limb's world angle.
    const float spread = GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi;
    ship->SetAngle(GetWorldAngle() + RandomFloatRange(-spread, spread));
    ship->UpdateFacing(false);
    ship->SetZOrder(GetZOrder() + GetTuningInt(0, TUNING_KEY, 1));
    ship->SetScale({ item.scaleX, item.scaleY });
    ship->mSpinAngle = GetWorldAngle();
    // The ship gets twice the original's maximum hit points by default, e.g. 50 becomes 100.
    ship->SetHitPoints(GetTuningInt(0, TUNING_KEY, 2) * original->mMaxHitPoints);
    ship->mDamage = 20;
    ship->mDamageInterval = GetTuningFloat(0, TUNING_KEY, 0.2f);
    ship->SetCollideFlags(FLAG_ENEMY, true);
    ship->AddFlags(FLAG_ALL_CONTACTS | FLAG_LIMB);
    ship->mElectric = original->IsElectric();
    // At once: the ship flies from the beak in this very update.
    mBoard->AddObject(ship, true);
}

// ---------------------------------------------------------------------------
// Anim and collision

void Pelican::AnimDone(AnimLib::Anim* anim)
{
    Krelleg::AnimDone(anim);
    // After the base handling, a finished anim of a chomping or holding mouth gives way to looping
    // "eat idle", and the end of the spit returns the mouth to idle.
    if (mEatState == EAT_CHOMPING || mEatState == EAT_HOLDING) {
        PlayAnim(kEatIdleLabel, true);
    } else if (mEatState == EAT_SPITTING) {
        PlayAnim(kIdleLabel, true);
        mEatState = EAT_IDLE;
    }
}

void Pelican::RefreshAnim()
{
    if (mEatState == EAT_CHOMPING || mEatState == EAT_HOLDING) {
        PlayAnim(kEatIdleLabel, true);
    } else if (mEatState == EAT_SPITTING) {
        // While spitting with items still held, the current anim is left alone.
        if (mEaten.empty()) {
            mEatState = EAT_IDLE;
            PlayAnim(kIdleLabel, true);
        }
    } else {
        Krelleg::RefreshAnim();
    }
}

Vec2 Pelican::GetCollisionPos()
{
    if (mEatState != EAT_CHOMPING)
        return Krelleg::GetCollisionPos();
    Vec2 tip;
    GetTipPos(&tip, false);
    return tip;
}

int Pelican::GetCollisionType()
{
    return mEatState == EAT_CHOMPING ? COLLISION_RADIAL : Krelleg::GetCollisionType();
}

void Pelican::UpdateBounds()
{
    if (mEatState != EAT_CHOMPING) {
        Krelleg::UpdateBounds();
        return;
    }
    // The radius is the tuned 75 times ScreenScale, and it replaces the base bounds only during
    // the chomp window.
    mCollisionType = COLLISION_RADIAL;
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * ScreenScale());
}

} // namespace AppLib
